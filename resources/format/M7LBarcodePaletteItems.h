#pragma once

#include <cstdint>

// The items of the barcode palette's template by id, as the palette, the
// driver and the template itself name them. The palette takes them as its
// own names.
struct M7LBarcodePaletteItems {
    static constexpr std::int32_t kSideMenuItem = -5;
    static constexpr std::int32_t kTypeLabelItem = 1;
    static constexpr std::int32_t kRatioLabelItem = 6;
    static constexpr std::int32_t kTypePopUpItem = 12;
    static constexpr std::int32_t kTryAgainItem = 13;
    static constexpr std::int32_t kCodeItem = 14;
    static constexpr std::int32_t kCodeWarningItem = 15;
    static constexpr std::int32_t kBarWidthReductionItem = 16;
    static constexpr std::int32_t kBarWidthReductionWarningItem = 17;
    static constexpr std::int32_t kMagnificationItem = 18;
    static constexpr std::int32_t kMagnificationWarningItem = 19;
    static constexpr std::int32_t kBarHeightItem = 20;
    static constexpr std::int32_t kBarHeightWarningItem = 21;
    static constexpr std::int32_t kRatioItem = 22;
    static constexpr std::int32_t kRatioWarningItem = 23;
    static constexpr std::int32_t kMaxDeviationItem = 24;
    static constexpr std::int32_t kMeanDeviationItem = 25;
    static constexpr std::int32_t kOcrbItem = 27;
    static constexpr std::int32_t kQuietZoneItem = 28;
    static constexpr std::int32_t kBearerBarsItem = 29;
    static constexpr std::int32_t kTextScalingItem = 30;
    static constexpr std::int32_t kEndBarsItem = 33;
    static constexpr std::int32_t kTextAlignItem = 34;
};
