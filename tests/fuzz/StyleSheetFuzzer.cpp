// Reads arbitrary bytes as a style sheet and as a style attribute, and
// matches the sheet, moved, against a few elements. Nothing may crash or
// read outside what the sheet owns; every property is in lower case and
// every value starts with its first token.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SvgStyleSheet.h"

namespace {

using standin::svg::Declaration;
using standin::svg::SelectorElement;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool IsCssSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Copies every text, so that the sanitizer sees a view that dangles.
void CheckDeclarations(const std::vector<Declaration>& declarations) {
    for (const Declaration& declaration : declarations) {
        const std::string property(declaration.property);
        const std::string value(declaration.value);
        Check(!property.empty() && property == declaration.property);
        Check(std::none_of(property.begin(), property.end(),
                           [](char c) { return c >= 'A' && c <= 'Z'; }));
        Check(value == declaration.value && (value.empty() || !IsCssSpace(value.front())));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckDeclarations(standin::svg::ParseDeclarations(text).declarations);

    standin::svg::StyleSheet added;
    added.Add(text);
    added.Add(text.substr(size / 2));
    const standin::svg::StyleSheet sheet = std::move(added);
    const SelectorElement root{"svg", "", "", nullptr};
    const SelectorElement group{"g", "a", "st0 bar", &root};
    const SelectorElement inner{"g", "", "b", &group};
    const SelectorElement rect{"rect", "i", "st1\ta a", &inner};
    for (const SelectorElement* element : {&root, &group, &inner, &rect}) {
        std::vector<Declaration> declarations;
        sheet.Match(*element, declarations);
        CheckDeclarations(declarations);
        Check(!sheet.Empty() || declarations.empty());
    }
    return 0;
}
