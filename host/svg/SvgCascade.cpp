#include "SvgCascade.h"

namespace standin::svg {

std::optional<Property> PropertyNamed(std::string_view name) {
    for (std::size_t i = 0; i < kPropertyCount; ++i) {
        if (kProperties[i].name == name) {
            return static_cast<Property>(i);
        }
    }
    return std::nullopt;
}

void Specified::Set(std::string_view name, std::string_view value) {
    if (const std::optional<Property> property = PropertyNamed(name)) {
        values_[static_cast<std::size_t>(*property)] = value;
    }
}

void Specified::Specify(const Tree& tree, NodeIndex element, const StyleSheet& sheet,
                        const SelectorElement& selector) {
    values_.fill(std::nullopt);
    for (const TreeAttribute& attribute : tree.AttributesOf(element)) {
        const QualifiedName& name = tree.Name(attribute.name);
        if (name.uri.empty()) {
            if (const std::optional<Property> property = PropertyNamed(name.local);
                property && kProperties[static_cast<std::size_t>(*property)].presentation) {
                values_[static_cast<std::size_t>(*property)] = attribute.value;
            }
        }
    }
    matched_.clear();
    if (!sheet.Empty()) {
        sheet.Match(selector, matched_);
    }
    if (const std::optional<std::string_view> style = tree.Attribute(element, "style")) {
        style_ = ParseDeclarations(*style);
        matched_.insert(matched_.end(), style_.declarations.begin(), style_.declarations.end());
    }
    // Normal declarations, the sheet's before the style attribute's, then
    // the important ones in the same order.
    for (const bool important : {false, true}) {
        for (std::size_t i = 0; i < matched_.size(); ++i) {
            if (matched_[i].important == important) {
                Set(matched_[i].property, matched_[i].value);
            }
        }
    }
}

}  // namespace standin::svg
