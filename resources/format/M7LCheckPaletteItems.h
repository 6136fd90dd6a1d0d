#pragma once

#include <cstdint>

// The items of the check palette's template by id, and the icons its status
// item and its list's rows show, as the palette, its list, the driver and
// the template name them.
namespace M7LCheckPalette {

inline constexpr std::int32_t kListItem = 1;
inline constexpr std::int32_t kCheckItem = 2;
inline constexpr std::int32_t kSelectItem = 3;
inline constexpr std::int32_t kReportItem = 4;
inline constexpr std::int32_t kTransferItem = 5;
inline constexpr std::int32_t kFixesItem = 6;
inline constexpr std::int32_t kProfileNameItem = 7;
inline constexpr std::int32_t kCountItem = 8;
inline constexpr std::int32_t kStatusItem = 9;
inline constexpr std::int32_t kCountLabelItem = 10;
inline constexpr std::int32_t kSideMenuItem = -5;

// The status of the last check, and of each row.
inline constexpr std::int32_t kStatusOKIcon = 26006;
inline constexpr std::int32_t kStatusErrorIcon = 26007;
inline constexpr std::int32_t kStatusFixedIcon = 26008;

}  // namespace M7LCheckPalette
