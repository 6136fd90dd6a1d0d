#pragma once

#include <optional>
#include <string>
#include <vector>

#include "PrintedBars.h"

// The bar width reduction that bars give against the nominal layout of
// their symbology, for tests only: the least-squares fit of every edge as
// offset + nominal place x module - reduction at the ends of bars.
namespace printed {

enum class Layout {
    kModules,     // every element a whole number of modules (Code 128)
    kEanUpc,      // modules, and the engine's 13th of a module on some digits
    kWideNarrow,  // narrow and wide elements of a free ratio
};

// The reduction in millimetres, none when the bars do not fit the layout.
// For EAN/UPC, `digits` are the main symbol's digits as printed (13 of
// EAN-13, 12 of UPC-A or 8 of EAN-8).
std::optional<double> ReductionMm(const std::vector<Bar>& bars, Layout layout,
                                  const std::string& digits);

}  // namespace printed
