#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "BarcodeProcessor.h"
#include "BarcodeProcessor2of5.h"
#include "BarcodeProcessorBase1.h"
#include "BarcodeProcessorCodabar.h"
#include "BarcodeProcessorCode128.h"
#include "BarcodeProcessorPlessey.h"
#include "BarcodeReadingMemo.h"

namespace Strivelo {

// What the candidates of one identification read of its one edge list, kept
// for the candidates after them. The identifying call owns it and hands it to
// every screen and decoding of that list; a decoding handed none reads
// everything itself.
class BarcodeIdentificationScratch {
public:
    using ThresholdsMemo = BarcodeReadingMemo<BarcodeProcessor::WideNarrowThresholds>;

    // The wide/narrow thresholds for gapPeriod; null once as many other gap
    // periods as are kept were asked for.
    ThresholdsMemo* ThresholdsFor(std::uint32_t gapPeriod) {
        for (std::size_t i = 0; i < thresholdsUsed_; ++i) {
            if (thresholds_[i].gapPeriod == gapPeriod) {
                return &thresholds_[i].memo;
            }
        }
        if (thresholdsUsed_ == thresholds_.size()) {
            return nullptr;
        }
        GapThresholds& added = thresholds_[thresholdsUsed_++];
        added.gapPeriod = gapPeriod;
        return &added.memo;
    }

    BarcodeProcessorBase1::EAN13BarsMemo ean13Bars;
    // By kind, traditional second.
    BarcodeProcessorBase3::StartStopMemo codabarStartStop[2];
    // By layout, MSI second.
    BarcodeProcessorBase2::FrameMemo plesseyFrames[2];
    BarcodeProcessorBase2::BarsMemo plesseyBars[2];
    BarcodeProcessor2of5::SymbolMemo twoOfFive;
    BarcodeProcessorCode128::SymbolMemo code128;

private:
    // The families ask with two gap periods: none and Code 39's.
    struct GapThresholds {
        std::uint32_t gapPeriod = 0;
        ThresholdsMemo memo;
    };
    std::array<GapThresholds, 2> thresholds_;
    std::size_t thresholdsUsed_ = 0;
};

}  // namespace Strivelo
