#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "SvgStyleSheet.h"
#include "SvgTree.h"

// The properties the host reads, and where an element's value of each comes
// from.
namespace standin::svg {

enum class Property : std::uint8_t {
    kFill,
    kFillOpacity,
    kStroke,
    kStrokeOpacity,
    kStrokeWidth,
    kStrokeLinecap,
    kStrokeLinejoin,
    kStrokeMiterlimit,
    kStrokeDasharray,
    kStrokeDashoffset,
    kOpacity,
    kVisibility,
    kDisplay,
    kColor,
    kFontFamily,
    kFontSize,
    kTextAnchor,
    kWritingMode,
    kClipPath,
    kMask,
    kFilter,
    kOverflow,
    kMarkerStart,
    kMarkerMid,
    kMarkerEnd,
    kMarker,
    kTransform,
    kCount,
};
inline constexpr std::size_t kPropertyCount = static_cast<std::size_t>(Property::kCount);

struct PropertyInfo {
    std::string_view name;
    bool inherited;
    // Whether an attribute of the name sets it (the marker shorthand and
    // transform are no presentation attributes here: transform is the
    // element's own).
    bool presentation;
};
inline constexpr std::array<PropertyInfo, kPropertyCount> kProperties = {{
    {"fill", true, true},
    {"fill-opacity", true, true},
    {"stroke", true, true},
    {"stroke-opacity", true, true},
    {"stroke-width", true, true},
    {"stroke-linecap", true, true},
    {"stroke-linejoin", true, true},
    {"stroke-miterlimit", true, true},
    {"stroke-dasharray", true, true},
    {"stroke-dashoffset", true, true},
    {"opacity", false, true},
    {"visibility", true, true},
    {"display", false, true},
    {"color", true, true},
    {"font-family", true, true},
    {"font-size", true, true},
    {"text-anchor", true, true},
    {"writing-mode", true, true},
    {"clip-path", false, true},
    {"mask", false, true},
    {"filter", false, true},
    {"overflow", false, true},
    {"marker-start", true, true},
    {"marker-mid", true, true},
    {"marker-end", true, true},
    {"marker", true, false},
    {"transform", false, false},
}};

// The property of the name, or none.
std::optional<Property> PropertyNamed(std::string_view name);

// The property each name of the tree sets as a presentation attribute, if
// any.
class PresentationAttributes {
public:
    explicit PresentationAttributes(const Tree& tree);
    std::optional<Property> Of(std::uint32_t name) const { return byName_[name]; }

private:
    std::vector<std::optional<Property>> byName_;
};

// The value an element specifies for each property, none where it
// specifies nothing: its presentation attributes, over them the style
// sheet's rules, over those its style attribute; important declarations
// over all of these, the style attribute's over the sheet's.
class Specified {
public:
    std::optional<std::string_view> operator[](Property property) const {
        return values_[static_cast<std::size_t>(property)];
    }

    // The element's values; the sheet sees the element as selector says.
    void Specify(const Tree& tree, const PresentationAttributes& presentation, NodeIndex element,
                 const StyleSheet& sheet, const SelectorElement& selector);

private:
    void Set(std::string_view name, std::string_view value);

    std::array<std::optional<std::string_view>, kPropertyCount> values_{};
    std::vector<Declaration> matched_;
    DeclarationList style_;  // holds what the style attribute's values point into
};

}  // namespace standin::svg
