#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace standin::svg {

// The refusal of a file with an element of more than `most` attributes
// ("line 3: <rect> has more than 10000 attributes"), or "" when it has none.
// One pass over the bytes before the XML parser sees them, since the
// parser's check for duplicate attributes takes time in the square of their
// number. It follows tags, quoted values, comments, CDATA sections,
// processing instructions and the document type declaration; on bytes that
// are not well-formed it may stop early, and the parser then says what is
// wrong.
std::string AttributeCountError(std::string_view bytes, std::size_t most);

}  // namespace standin::svg
