/*
 * Looks up properties by name and builds an element's specified values. PresentationAttributes
 * resolves once, per name index of the tree, which property an attribute of that name sets.
 * Specify then layers presentation attributes, matched sheet declarations and the style attribute
 * into values_. Later writes win, and normal declarations are applied before important ones.
 */
#include "SvgCascade.h"

namespace standin::svg {

// A linear search; the index is the enum value, since kProperties is in enum order.
std::optional<Property> PropertyNamed(std::string_view name) {
    for (std::size_t i = 0; i < kPropertyCount; ++i) {
        if (kProperties[i].name == name) {
            return static_cast<Property>(i);
        }
    }
    return std::nullopt;
}

PresentationAttributes::PresentationAttributes(const Tree& tree) : byName_(tree.NameCount()) {
    for (std::uint32_t name = 0; name < tree.NameCount(); ++name) {
        const QualifiedName& qualified = tree.Name(name);
        const std::optional<Property> property = PropertyNamed(qualified.local);
        // A namespaced name never counts, and neither does "marker" or "transform", whose entries
        // are not presentation attributes.
        if (qualified.uri.empty() && property &&
            kProperties[static_cast<std::size_t>(*property)].presentation) {
            byName_[name] = property;
        }
    }
}

void Specified::Set(std::string_view name, std::string_view value) {
    if (const std::optional<Property> property = PropertyNamed(name)) {
        values_[static_cast<std::size_t>(*property)] = value;
    }
}

void Specified::Specify(const Tree& tree, const PresentationAttributes& presentation,
                        NodeIndex element, const StyleSheet& sheet,
                        const SelectorElement& selector) {
    // Clears the previous element's values.
    values_.fill(std::nullopt);
    for (const TreeAttribute& attribute : tree.AttributesOf(element)) {
        if (const std::optional<Property> property = presentation.Of(attribute.name)) {
            values_[static_cast<std::size_t>(*property)] = attribute.value;
        }
    }
    matched_.clear();
    if (!sheet.Empty()) {
        sheet.Match(selector, matched_);
    }
    if (const std::optional<std::string_view> style = tree.Attribute(element, "style")) {
        style_ = ParseDeclarations(*style);
        // Appended after the sheet's declarations, so at equal importance the style attribute
        // wins.
        matched_.insert(matched_.end(), style_.declarations.begin(), style_.declarations.end());
    }
    // Normal declarations, the sheet's before the style attribute's, then
    // the important ones in the same order.
    for (const bool important : {false, true}) {
        // Each Set overwrites the last. For example, sheet fill red and style fill blue give blue,
        // but a sheet fill red marked important beats it.
        for (std::size_t i = 0; i < matched_.size(); ++i) {
            if (matched_[i].important == important) {
                Set(matched_[i].property, matched_[i].value);
            }
        }
    }
}

}  // namespace standin::svg
