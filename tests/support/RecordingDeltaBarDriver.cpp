/*
 * A bar-delta driver for tests that records every ApplyBarDelta call, refuses calls from a chosen
 * 1-based position on, and reports a change only for moves it accepted.
 */
#include "RecordingDeltaBarDriver.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace StriveloTest {

RecordingDeltaBarDriver::RecordingDeltaBarDriver(const Strivelo::BarcodeProcessor& processor)
    : BarcodeDeltaBarDriver(processor), initialReductionMm_(processor.GetBarWidthReduction()) {}

double RecordingDeltaBarDriver::ImpliedTarget() const {
    // Twice the first move's left delta plus the reduction at construction. A left delta of 0.01
    // mm on an initial 0.02 mm gives 0.04 mm; -1 when nothing moved.
    return moves_.empty() ? -1.0 : 2.0 * moves_.front().leftDeltaMm + initialReductionMm_;
}

bool RecordingDeltaBarDriver::ApplyBarDelta(std::uint32_t barEdgeIndex, double leftDeltaMm,
                                            double rightDeltaMm) {
    moves_.push_back({barEdgeIndex, leftDeltaMm, rightDeltaMm});
    // Refused moves are still recorded. With firstRefused_ 3, moves 1 and 2 return true, and the
    // third and later return false.
    return firstRefused_ == 0 || moves_.size() < firstRefused_;
}

bool RecordingDeltaBarDriver::HasChanged() const {
    // Only the accepted moves count: all of them when firstRefused_ is 0, otherwise the first
    // firstRefused_ − 1.
    const auto taken =
        firstRefused_ == 0 ? moves_.size() : std::min(moves_.size(), firstRefused_ - 1);
    return std::any_of(moves_.begin(), moves_.begin() + static_cast<std::ptrdiff_t>(taken),
                       [](const BarMove& move) {
                           return std::fabs(move.leftDeltaMm) >= kDeadBandMillimetres ||
                                  std::fabs(move.rightDeltaMm) >= kDeadBandMillimetres;
                       });
}

}  // namespace StriveloTest
