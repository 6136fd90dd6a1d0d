/*
 * Reads the bars that one horizontal or vertical segment crosses. Collect records the line and
 * segment and walks the visible layers. During the walk, MayHoldBars passes over art that cannot
 * reach the segment, Candidate adds bars to a run or breaks it, and RunEnded keeps the best run in
 * bars_. GetEdges, ReadEdges, SelectBars and PrintsAsRead work on what the last Collect stored,
 * using the line fields it set.
 */
#include "BarcodeArtScanner.h"

#include <algorithm>

#include "BarcodeEdgeView.h"
#include "M7LSuiteTable.h"
#include "PrintedLine.h"

host::Error BarcodeArtScanner::Collect(host::RealPoint from, host::RealPoint to,
                                       const PageIndex* index) {
    page_ = index;
    bars_.clear();
    top_ = 0;
    // A point has both coordinates equal and a slanted line has neither, so either case returns
    // kErrorNotAxisLine before any walk, with bars_ already emptied.
    const bool horizontal = from.v == to.v;
    const bool vertical = from.h == to.h;
    if (horizontal == vertical) {
        return kErrorNotAxisLine;
    }
    lineOrientation_ = horizontal ? kReadAlongX : kReadAlongY;
    lineCoordinate_ = horizontal ? from.v : from.h;
    // Sorted so that from and to may be given in either direction; for example, from h=100 to h=40
    // gives the segment 40 to 100.
    segmentMinimum_ = horizontal ? std::min(from.h, to.h) : std::min(from.v, to.v);
    segmentMaximum_ = horizontal ? std::max(from.h, to.h) : std::max(from.v, to.v);
    return index != nullptr ? WalkVisibleLayers(*index, lineOrientation_, lineCoordinate_,
                                                segmentMinimum_, segmentMaximum_)
                            : WalkVisibleLayers();
}

BarcodeArtScanner::LineExtent BarcodeArtScanner::ExtentAlongLine(
    const host::RealRect& bounds) const {
    if (lineOrientation_ == kReadAlongX) {
        return {bounds.left, bounds.right, bounds.bottom, bounds.top};
    }
    return {bounds.bottom, bounds.top, bounds.left, bounds.right};
}

host::Error BarcodeArtScanner::Candidate(host::Art bar, Run& run) {
    host::RealRect bounds;
    if (const host::Error error = sAiArt->GetArtBounds(bar, &bounds)) {
        return error;
    }
    const LineExtent e = ExtentAlongLine(bounds);
    // The bar must lie wholly within the segment along the line and straddle the line across it.
    // Any other candidate ends the run, so a run only holds bars with no such candidate painted
    // between them.
    if (!(segmentMinimum_ <= e.low && e.high <= segmentMaximum_ && e.acrossLow <= lineCoordinate_ &&
          lineCoordinate_ <= e.acrossHigh)) {
        EndRun(run);
        return host::kNoError;
    }
    // Clipping is tested at one point only, where the line crosses the middle of the bar's extent.
    // A bar clipped there is skipped without ending the run.
    const float middle = (e.low + e.high) / 2;
    const host::RealPoint crossing = lineOrientation_ == kReadAlongX
                                         ? host::RealPoint{middle, lineCoordinate_}
                                         : host::RealPoint{lineCoordinate_, middle};
    bool clipped = false;
    if (const host::Error error = sAiArt->IsPointClippedAway(bar, crossing, &clipped)) {
        return error;
    }
    if (!clipped) {
        run.orientation = lineOrientation_;
        run.centreLine = lineCoordinate_;
        AddBar(run, bar, bounds);
    }
    return host::kNoError;
}

bool BarcodeArtScanner::MayHoldBars(host::Art art) {
    host::RealRect bounds;
    if (sAiArt->GetArtBounds(art, &bounds) != host::kNoError) {
        // An empty group, art without geometry, or the host cannot tell:
        // the walk decides.
        return true;
    }
    const LineExtent e = ExtentAlongLine(bounds);
    // Unlike Candidate, overlap along the line is enough here, because a group that only partly
    // reaches into the segment may still hold bars that lie wholly within it.
    return e.high >= segmentMinimum_ && e.low <= segmentMaximum_ &&
           e.acrossLow <= lineCoordinate_ && lineCoordinate_ <= e.acrossHigh;
}

void BarcodeArtScanner::RunEnded(Run& symbol) {
    // Of as many bars, those painted last are on top.
    const std::uint64_t top = *std::max_element(symbol.painted.begin(), symbol.painted.end());
    // A run only replaces the stored one with more bars, or with as many bars and a later topmost
    // paint place; for example, two runs of 30 bars whose topmost places are 12 and 40 keep the
    // second.
    if (symbol.bars.size() > bars_.size() || (symbol.bars.size() == bars_.size() && top > top_)) {
        bars_ = symbol.bars;
        top_ = top;
    }
}

host::Error BarcodeArtScanner::PrintsAsRead(const double* edges, std::uint32_t count,
                                            double quietZoneMm, bool* printed) const {
    *printed = false;
    if (count < 2) {
        return host::kNoError;
    }
    std::vector<double> points(edges, edges + count);
    for (double& edge : points) {
        edge /= kMillimetresPerPoint;
    }
    const double quietZone = quietZoneMm / kMillimetresPerPoint;
    PrintedLine line;
    // The line that is read spans the outermost edges plus twice the quiet zone on each side,
    // whatever the segment was; PrintsAsBars is then given the single quiet zone.
    const std::size_t index =
        line.AddLine(lineOrientation_, lineCoordinate_, points.front() - 2 * quietZone,
                     points.back() + 2 * quietZone);
    if (const host::Error error = line.Read(page_)) {
        return error;
    }
    *printed = line.PrintsAsBars(index, points, quietZone);
    return host::kNoError;
}

std::uint32_t BarcodeArtScanner::GetEdges(double* edges, double* heights,
                                          std::uint32_t maxEdges) const {
    if (bars_.size() < 2) {
        return 0;
    }
    SortedBarEdges sorted(edges, heights, nullptr, maxEdges);
    for (std::size_t j = 0; j < bars_.size(); ++j) {
        host::RealRect bounds;
        if (sAiArt->GetArtBounds(bars_[j], &bounds) != host::kNoError) {
            return 0;
        }
        const BarExtent extent = ExtentOf(bounds, lineOrientation_);
        // Only positions 0 and 1 are checked, so a frame drawn before the symbol is dropped, while
        // a wide bar later in the run is still inserted.
        if (j < 2 && extent.high - extent.low > kMaxLeadingBarWidthMm) {
            continue;
        }
        if (!sorted.Insert(extent, static_cast<std::int32_t>(j))) {
            return 0;
        }
    }
    return sorted.GetCount();
}

BarcodeArtScanner::Edges BarcodeArtScanner::ReadEdges() const {
    Edges read{std::vector<double>(Strivelo::kMaxEdgeCount),
               std::vector<double>(Strivelo::kMaxEdgeCount / 2)};
    const std::uint32_t count =
        GetEdges(read.edges.data(), read.heights.data(), Strivelo::kMaxEdgeCount);
    // Shrunk to the count, so an answer of 0 leaves both vectors empty.
    read.edges.resize(count);
    read.heights.resize(count / 2);
    return read;
}

host::Error BarcodeArtScanner::SelectBars() const {
    return SelectBarArt(bars_);
}
