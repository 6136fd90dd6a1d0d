#include "SvgAttributeScan.h"

#include <algorithm>

namespace standin::svg {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// Past the end of the next `close` from `from`, or kNone.
std::size_t After(std::string_view bytes, std::size_t from, std::string_view close) {
    const std::size_t at = bytes.find(close, from);
    return at == kNone ? kNone : at + close.size();
}

// Past the quoted value whose opening quote is at `quote`, or kNone.
std::size_t AfterQuoted(std::string_view bytes, std::size_t quote) {
    return After(bytes, quote + 1, bytes.substr(quote, 1));
}

// Past the '>' that ends the declaration begun at `from` ("<!" and a
// keyword), with its internal subset in brackets: the subset holds
// declarations with quoted values, comments and processing instructions,
// any of which may hold a '>' of its own.
std::size_t AfterDeclaration(std::string_view bytes, std::size_t from) {
    int subsets = 0;
    std::size_t at = from + 2;
    while (at != kNone && (at = bytes.find_first_of("\"'[]<>", at)) != kNone) {
        switch (bytes[at]) {
            case '"':
            case '\'':
                at = AfterQuoted(bytes, at);
                break;
            case '[':
                ++subsets;
                ++at;
                break;
            case ']':
                --subsets;
                ++at;
                break;
            case '<':
                at = bytes.compare(at, 4, "<!--") == 0 ? After(bytes, at + 4, "-->")
                     : bytes.compare(at, 2, "<?") == 0 ? After(bytes, at + 2, "?>")
                                                       : at + 1;
                break;
            default:  // '>'
                if (subsets <= 0) {
                    return at + 1;
                }
                ++at;
                break;
        }
    }
    return kNone;
}

std::string Refusal(std::string_view bytes, std::size_t tag, std::size_t most) {
    const std::string_view name =
        bytes.substr(tag + 1, bytes.find_first_of(" \t\r\n/>", tag) - tag - 1);
    const auto line =
        std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(tag), '\n') + 1;
    return "line " + std::to_string(line) + ": <" + std::string(name) + "> has more than " +
           std::to_string(most) + " attributes";
}

}  // namespace

std::string AttributeCountError(std::string_view bytes, std::size_t most) {
    std::size_t at = 0;
    while ((at = bytes.find('<', at)) != kNone) {
        const std::size_t tag = at;
        if (bytes.compare(at, 4, "<!--") == 0) {
            at = After(bytes, at + 4, "-->");
        } else if (bytes.compare(at, 9, "<![CDATA[") == 0) {
            at = After(bytes, at + 9, "]]>");
        } else if (bytes.compare(at, 2, "<!") == 0) {
            at = AfterDeclaration(bytes, at);
        } else if (bytes.compare(at, 2, "<?") == 0) {
            at = After(bytes, at + 2, "?>");
        } else if (bytes.compare(at, 2, "</") == 0) {
            at = After(bytes, at + 2, ">");
        } else {
            // A start tag: outside its quoted values, each attribute has
            // the one '=' of the tag. Names byte by byte; each value, path
            // data perhaps long, in one search for its closing quote.
            std::size_t attributes = 0;
            for (++at; at < bytes.size(); ++at) {
                const char c = bytes[at];
                if (c == '"' || c == '\'') {
                    if ((at = bytes.find(c, at + 1)) == kNone) {
                        break;
                    }
                } else if (c == '=' && ++attributes > most) {
                    return Refusal(bytes, tag, most);
                } else if (c == '>') {
                    break;
                }
            }
            at = at < bytes.size() ? at : kNone;
        }
        if (at == kNone) {
            break;
        }
    }
    return "";
}

}  // namespace standin::svg
