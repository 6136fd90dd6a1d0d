/*
 * Moves the bars of one found barcode along its reading direction by millimetre deltas, for a
 * barcode processor's delta-bar driver. Each bar edge index maps through the found barcode's bar
 * indices to a path in the artwork. A two-segment path is moved as a stroked line by changing its
 * stroke width and centre; a path of three or more segments is moved as a rectangle whose low and
 * high sides shift separately. AcceptMoves first dry-runs a whole set of moves, collecting the
 * extent each bar would occupy and refusing overlaps, before ApplyBarDelta changes any art.
 * changed_ records whether the art really changed.
 */
#include "GlobalActionBarcodeDeltaBarDriver.h"

#include <algorithm>
#include <cmath>

#include "BarArtWalk.h"
#include "BarPaint.h"
#include "M7LSuiteTable.h"
#include "M7LUnits.h"
#include "host/HostPolicies.h"

namespace {

constexpr std::int32_t kLineSegments = 2;
constexpr std::int32_t kMinRectangleSegments = 3;

// A delta smaller in size than the dead band counts as no move.
bool InDeadBand(double deltaMm) {
    return std::fabs(deltaMm) < GlobalActionBarcodeDeltaBarDriver::kDeadBandMillimetres;
}

}  // namespace

GlobalActionBarcodeDeltaBarDriver::GlobalActionBarcodeDeltaBarDriver(
    const Strivelo::BarcodeProcessor& processor, const BarcodeArtList& list, std::size_t barcode)
    : BarcodeDeltaBarDriver(processor),
      list_(list),
      barcode_(barcode),
      orientation_(list.GetOrientation(barcode)) {}

// The whole barcode is checked before its first bar moves, so that a barcode
// whose bars cannot all move is left as it is instead of half moved.
bool GlobalActionBarcodeDeltaBarDriver::AcceptMoves(const std::vector<BarMove>& moves) {
    // Cleared so that extents from an earlier set are not compared with this one.
    checkedExtents_.clear();
    for (const BarMove& move : moves) {
        // A false result means the bar could not be read or would get a width that is not
        // positive.
        if (!MoveBar(move.barEdgeIndex, move.leftDeltaMm, move.rightDeltaMm, false)) {
            return false;
        }
    }
    return CheckedBarsApart();
}

bool GlobalActionBarcodeDeltaBarDriver::ApplyBarDelta(std::uint32_t barEdgeIndex,
                                                      double leftDeltaMm, double rightDeltaMm) {
    return MoveBar(barEdgeIndex, leftDeltaMm, rightDeltaMm, true);
}

bool GlobalActionBarcodeDeltaBarDriver::MoveBar(std::uint32_t barEdgeIndex, double leftDeltaMm,
                                                double rightDeltaMm, bool move) {
    // A bar that stays is still checked, for the space its neighbours keep.
    if (InDeadBand(leftDeltaMm) && InDeadBand(rightDeltaMm)) {
        if (move) {
            return true;
        }
        // Zeroed so the dry run records the bar where it is now, not shifted by an amount too
        // small to apply.
        leftDeltaMm = 0.0;
        rightDeltaMm = 0.0;
    }
    BarPath bar;
    if (ReadBar(barEdgeIndex, &bar) != host::kNoError) {
        return false;
    }
    if (bar.segmentCount == kLineSegments) {
        return MoveLine(bar, leftDeltaMm, rightDeltaMm, move);
    }
    if (bar.segmentCount >= kMinRectangleSegments) {
        return MoveRectangle(bar, leftDeltaMm, rightDeltaMm, move);
    }
    // A path of fewer than two segments is neither shape and fails.
    return false;
}

host::Error GlobalActionBarcodeDeltaBarDriver::ReadBar(std::uint32_t barEdgeIndex,
                                                       BarPath* bar) const {
    const std::vector<std::int32_t>& barIndices = list_.GetFound(barcode_).barIndices;
    // Two edges share one bar, so edges 2k and 2k+1 both name bar k; for example, edge 5 reads
    // barIndices[2].
    if (barEdgeIndex / 2 >= barIndices.size()) {
        return kErrorNoSuchBarcode;
    }
    const host::Art art =
        list_.GetBar(barcode_, static_cast<std::size_t>(barIndices[barEdgeIndex / 2]));
    if (!art) {
        return kErrorNoSuchBarcode;
    }
    bar->path = GetBarPathArt(art);
    if (const host::Error error = sAiPath->GetPathSegmentCount(bar->path, &bar->segmentCount)) {
        return error;
    }
    // The segments are read into a fixed array of kMaxBarSegments, so a longer path is refused
    // before reading.
    if (bar->segmentCount > kMaxBarSegments) {
        return host::kErrorTooManySegments;
    }
    return sAiPath->GetPathSegments(bar->path, 0, bar->segmentCount, bar->segments);
}

float& GlobalActionBarcodeDeltaBarDriver::Along(host::RealPoint& point) const {
    // Returns a reference so callers can shift the coordinate in place; kReadAlongX picks h, and
    // any other orientation picks v.
    return orientation_ == kReadAlongX ? point.h : point.v;
}

// A stroked line: its stroke widens by the difference of the moves and its
// centre follows their mean. A line of a compound path takes the compound
// path's paint with it when it leaves it for a stroke width of its own.
bool GlobalActionBarcodeDeltaBarDriver::MoveLine(BarPath& bar, double leftDeltaMm,
                                                 double rightDeltaMm, bool move) {
    host::Art painting;
    host::PathStyle style{};
    if (GetPaintingArt(bar.path, &painting) != host::kNoError ||
        sAiPathStyle->GetPathStyle(painting, &style) != host::kNoError) {
        return false;
    }
    // Moving the left edge left and the right edge right widens the line; for example, deltas of
    // -0.05 and +0.05 mm add 0.1 mm, converted to points.
    const double width =
        style.stroke.width + (rightDeltaMm - leftDeltaMm) * kFieldPointsPerMillimetre;
    // Only a stroked line needs a positive width; an unstroked line is still moved.
    if (style.strokePaint && !(width > 0.0)) {
        return false;
    }
    const auto shift =
        static_cast<float>((leftDeltaMm + rightDeltaMm) * kFieldHalfPointsPerMillimetre);
    if (!move) {
        // The first anchor gives the line's place along the reading direction. The extent spans
        // half the new width on each side, or a single point when the line is unstroked.
        const float centre = Along(bar.segments[0].anchor) + shift;
        const auto halfWidth = static_cast<float>(style.strokePaint ? width / 2.0 : 0.0);
        checkedExtents_.emplace_back(centre - halfWidth, centre + halfWidth);
        return true;
    }
    // painting differs from the path when the line's paint comes from an enclosing compound path,
    // which the line must leave before it takes its own stroke width.
    if (painting != bar.path && LeaveCompoundPath(bar.path, painting) != host::kNoError) {
        return false;
    }
    if (style.strokePaint) {
        style.stroke.width = static_cast<float>(width);
        if (sAiPathStyle->SetPathStyle(bar.path, &style) != host::kNoError) {
            return false;
        }
    }
    // The in and out handles move with their anchor, so curves keep their shape.
    for (std::int32_t i = 0; i < bar.segmentCount; ++i) {
        host::PathSegment& segment = bar.segments[i];
        Along(segment.anchor) += shift;
        Along(segment.in) += shift;
        Along(segment.out) += shift;
    }
    if (sAiPath->SetPathSegments(bar.path, 0, bar.segmentCount, bar.segments) != host::kNoError) {
        return false;
    }
    // Any successful line move counts as a change.
    changed_ = true;
    return true;
}

// The line goes to just above its compound path; a compound path left
// empty goes, since it would part the bars of the barcode.
host::Error GlobalActionBarcodeDeltaBarDriver::LeaveCompoundPath(host::Art line,
                                                                 host::Art compound) {
    if (const host::Error error = sAiArt->ReorderArt(line, host::PaintOrder::kAbove, compound)) {
        return error;
    }
    host::Art rest;
    if (const host::Error error = sAiArt->GetArtFirstChild(compound, &rest)) {
        return error;
    }
    // The compound path is kept only while it has a child left.
    return rest ? host::kNoError : sAiArt->DisposeArt(compound);
}

// A rectangle: the points on its low side along the reading direction move
// by the left delta, the others by the right delta.
bool GlobalActionBarcodeDeltaBarDriver::MoveRectangle(BarPath& bar, double leftDeltaMm,
                                                      double rightDeltaMm, bool move) {
    // The lowest and highest anchors along the reading direction stand for the rectangle's two
    // sides.
    float low = Along(bar.segments[0].anchor);
    float high = low;
    for (std::int32_t i = 1; i < bar.segmentCount; ++i) {
        low = std::min(low, Along(bar.segments[i].anchor));
        high = std::max(high, Along(bar.segments[i].anchor));
    }
    const auto lowShift = static_cast<float>(leftDeltaMm * kFieldPointsPerMillimetre);
    const auto highShift = static_cast<float>(rightDeltaMm * kFieldPointsPerMillimetre);
    // Refuses a move that would leave the rectangle with zero, negative or NaN width.
    if (!((high + highShift) - (low + lowShift) > 0.0f)) {
        return false;
    }
    if (!move) {
        checkedExtents_.emplace_back(low + lowShift, high + highShift);
        return true;
    }
    host::PathSegment moved[kMaxBarSegments];
    for (std::int32_t i = 0; i < bar.segmentCount; ++i) {
        moved[i] = bar.segments[i];
        // Anchors exactly at the low coordinate take the left delta; every other anchor takes the
        // right delta.
        const float shift = Along(moved[i].anchor) == low ? lowShift : highShift;
        Along(moved[i].anchor) += shift;
        Along(moved[i].in) += shift;
        Along(moved[i].out) += shift;
    }
    host::PathSegment written[kMaxBarSegments];
    // Reads back what the host stored, so changed_ reflects the art rather than the request.
    if (sAiPath->SetPathSegments(bar.path, 0, bar.segmentCount, moved) != host::kNoError ||
        sAiPath->GetPathSegments(bar.path, 0, bar.segmentCount, written) != host::kNoError) {
        return false;
    }
    changed_ = changed_ || !std::equal(written, written + bar.segmentCount, bar.segments);
    return true;
}

bool GlobalActionBarcodeDeltaBarDriver::CheckedBarsApart() {
    // Sorting by low edge and then high edge puts neighbours side by side. Each bar's high edge
    // must lie below the next bar's low edge, so extents (1,2) and (2,3) fail because 2 is not
    // below 2, and the whole set is refused.
    std::sort(checkedExtents_.begin(), checkedExtents_.end());
    return std::adjacent_find(checkedExtents_.begin(), checkedExtents_.end(),
                              [](const auto& bar, const auto& next) {
                                  return !(bar.second < next.first);
                              }) == checkedExtents_.end();
}
