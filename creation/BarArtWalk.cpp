/*
 * Finds barcode bars among the host's artwork. The walk goes through each visible layer's art and
 * keeps, as bar candidates, paths that are a straight axis-parallel line stroked dark or an
 * axis-parallel rectangle filled dark, alone or as all children of a compound path; it collects
 * them into runs that most other art ends. Groups are walked into a run of their own, which joins
 * the run before them only when Continues accepts it. When a run ends, SymbolsOf cuts it at spaces
 * too wide for one symbol, rejoins a following piece that decodes together with it, and passes
 * each symbol of two or more bars to RunEnded. SortedBarEdges orders bar edges along the reading
 * direction for decoding.
 */
#include "BarArtWalk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <numeric>
#include <utility>

#include "BarcodeEdgeView.h"
#include "BarcodeProcessorIdentification.h"
#include "M7LSuiteTable.h"

namespace {

// Segment counts ShapeOf accepts: two anchors for a line, four for a rectangle.
constexpr std::int32_t kLineSegments = 2;
constexpr std::int32_t kRectangleSegments = 4;
// A rectangle whose last point repeats its first.
constexpr std::int32_t kClosedRectangleSegments = 5;

// Coordinates within kShapeTolerancePoints count as equal, so a shape slightly off the axes still
// counts as axis-parallel.
bool Same(float a, float b) {
    return std::fabs(a - b) <= kShapeTolerancePoints;
}

bool SamePoint(const host::RealPoint& a, const host::RealPoint& b) {
    return Same(a.h, b.h) && Same(a.v, b.v);
}

// A corner point: both handles sit on the anchor, so the segment meets its neighbours in straight
// lines.
bool HasNoHandles(const host::PathSegment& segment) {
    return SamePoint(segment.in, segment.anchor) && SamePoint(segment.out, segment.anchor);
}

// Anchors 0 to 3 go round an axis-parallel rectangle, starting on either
// kind of edge.
bool GoesRoundRectangle(const host::PathSegment* s) {
    const host::RealPoint& a = s[0].anchor;
    const host::RealPoint& b = s[1].anchor;
    const host::RealPoint& c = s[2].anchor;
    const host::RealPoint& d = s[3].anchor;
    // When a and b differ in h the first edge is horizontal and the edges must alternate
    // horizontal, vertical, horizontal, vertical; otherwise the first edge is vertical and they
    // alternate the other way. Example: (0,0), (10,0), (10,30), (0,30) passes the first branch.
    if (!Same(a.h, b.h)) {
        return Same(a.v, b.v) && Same(b.h, c.h) && Same(c.v, d.v) && Same(d.h, a.h);
    }
    return Same(b.v, c.v) && Same(c.h, d.h) && Same(d.v, a.v);
}

// kind is kNoBarShape, kLineBarShape or kRectangleBarShape; enclosesArea is set only for a
// rectangle whose width and height both exceed the tolerance, the only shape a fill can paint as a
// bar.
struct BarShape {
    std::int32_t kind;
    bool enclosesArea;
};

// At most five segments are read into a fixed array, so the count check must come first; any
// failing host call gives no shape.
BarShape ShapeOf(host::Art path) {
    constexpr BarShape kNone{kNoBarShape, false};
    std::int32_t count = 0;
    if (sAiPath->GetPathSegmentCount(path, &count) != host::kNoError ||
        (count != kLineSegments && count != kRectangleSegments &&
         count != kClosedRectangleSegments)) {
        return kNone;
    }
    std::array<host::PathSegment, kClosedRectangleSegments> segments{};
    if (sAiPath->GetPathSegments(path, 0, count, segments.data()) != host::kNoError ||
        !std::all_of(segments.begin(), segments.begin() + count, HasNoHandles)) {
        return kNone;
    }
    const host::RealPoint& a = segments[0].anchor;
    if (count == kLineSegments) {
        const host::RealPoint& b = segments[1].anchor;
        // A line must be horizontal or vertical; a line of zero length passes both tests.
        return Same(a.h, b.h) || Same(a.v, b.v) ? BarShape{kLineBarShape, false} : kNone;
    }
    // A fifth anchor must return to the first; only anchors 0 to 3 are then checked for the shape.
    if (count == kClosedRectangleSegments && !SamePoint(segments[4].anchor, a)) {
        return kNone;
    }
    if (!GoesRoundRectangle(segments.data())) {
        return kNone;
    }
    const host::RealPoint& c = segments[2].anchor;
    // Opposite corners a and c differing on both axes means area; a rectangle flattened to a line
    // keeps kRectangleBarShape but encloses none.
    return {kRectangleBarShape, !Same(a.h, c.h) && !Same(a.v, c.v)};
}

// Whether the boxes lie side by side along one axis, touching at most.
bool SideBySide(const std::vector<host::RealRect>& boxes) {
    // Sorts the spans on one axis by their low edge and fails when a span starts more than the
    // tolerance before the previous sorted span ends; spans that merely touch pass.
    const auto apart = [&boxes](float host::RealRect::*low, float host::RealRect::*high) {
        std::vector<std::pair<float, float>> spans;
        spans.reserve(boxes.size());
        for (const host::RealRect& box : boxes) {
            spans.emplace_back(box.*low, box.*high);
        }
        std::sort(spans.begin(), spans.end());
        for (std::size_t i = 1; i < spans.size(); ++i) {
            if (spans[i].first < spans[i - 1].second - kShapeTolerancePoints) {
                return false;
            }
        }
        return true;
    };
    // Apart on either axis passes, so the bars of a code read either way are accepted; no boxes
    // also passes.
    return apart(&host::RealRect::left, &host::RealRect::right) ||
           apart(&host::RealRect::bottom, &host::RealRect::top);
}

// Only paths and compound paths can themselves be bars.
bool IsContainerOfBars(host::ArtType type) {
    return type == host::ArtType::kPath || type == host::ArtType::kCompoundPath;
}

bool IsText(host::ArtType type) {
    return type == host::ArtType::kTextFrame || type == host::ArtType::kLegacyText;
}

// Through groups of one child each, from the children of group at depth on:
// the path or compound path the chain ends in, with its depth; none when it
// ends in anything else or below the deepest level read, and when art on
// the way paints nothing, which nothing tells.
host::Error DescendSingleChildren(host::Art group, int depth, host::Art* inner,
                                  host::ArtType* innerType, int* innerDepth, bool* nothing) {
    *inner = {};
    *nothing = false;
    host::Art current = group;
    // Levels past kMaxNestingDepth are not read; the loop then ends with inner still none.
    for (int level = depth; level <= BarArtWalk::kMaxNestingDepth; ++level) {
        host::Art child;
        if (const host::Error error = sAiArt->GetArtFirstChild(current, &child)) {
            return error;
        }
        // An empty group ends the chain with no inner art.
        if (!child) {
            return host::kNoError;
        }
        host::Art sibling;
        if (const host::Error error = sAiArt->GetArtSibling(child, &sibling)) {
            return error;
        }
        // A group of several children is left to the caller, which walks it as a group.
        if (sibling) {
            return host::kNoError;
        }
        // Art that paints nothing stops the descent and is reported through nothing, so the caller
        // skips the whole group.
        if (const host::Error error = PaintsNothing(child, nothing); error || *nothing) {
            return error;
        }
        host::ArtType type;
        if (const host::Error error = sAiArt->GetArtType(child, &type)) {
            return error;
        }
        if (IsContainerOfBars(type)) {
            *inner = child;
            *innerType = type;
            *innerDepth = level;
            return host::kNoError;
        }
        // Anything other than a group, path or compound path, text for instance, ends the chain
        // with no inner art.
        if (type != host::ArtType::kGroup) {
            return host::kNoError;
        }
        current = child;
    }
    return host::kNoError;
}

}  // namespace

std::int32_t GetBarShape(host::Art path) {
    return ShapeOf(path).kind;
}

// path gives the geometry and paintedBy the style, so a compound path's children are judged with
// the compound's paint. Paint with zero opacity counts as none. A fill counts only on a shape with
// area; a shape both filled that way and stroked is not a bar, and neither is one with no paint.
bool IsBarCandidate(host::Art path, host::Art paintedBy) {
    host::PathStyle style{};
    if (sAiPathStyle->GetPathStyle(paintedBy, &style) != host::kNoError) {
        return false;
    }
    const bool stroke = style.strokePaint && style.stroke.opacity > 0.0f;
    if (!stroke && !(style.fillPaint && style.fill.opacity > 0.0f)) {
        return false;
    }
    const BarShape shape = ShapeOf(path);
    const bool fill = style.fillPaint && style.fill.opacity > 0.0f && shape.enclosesArea;
    if (fill && !stroke) {
        return shape.kind == kRectangleBarShape && IsDarkColor(style.fill.color);
    }
    if (stroke && !fill) {
        return shape.kind == kLineBarShape && IsDarkColor(style.stroke.color);
    }
    return false;
}

// Follows the first child of each group down to the first art that is not a group, which need not
// be a path; an empty group is itself the result.
host::Error DescendToBarPath(host::Art bar, host::Art* path) {
    *path = bar;
    for (;;) {
        host::ArtType type;
        if (const host::Error error = sAiArt->GetArtType(*path, &type)) {
            return error;
        }
        if (type != host::ArtType::kGroup) {
            return host::kNoError;
        }
        host::Art child;
        if (const host::Error error = sAiArt->GetArtFirstChild(*path, &child)) {
            return error;
        }
        if (!child) {
            return host::kNoError;
        }
        *path = child;
    }
}

// Fewer than two bars selects nothing; the first host error stops the loop and leaves the bars
// before it selected.
host::Error SelectBarArt(const std::vector<host::Art>& bars) {
    if (bars.size() < 2) {
        return host::kNoError;
    }
    for (const host::Art bar : bars) {
        host::Art path;
        if (const host::Error error = DescendToBarPath(bar, &path)) {
            return error;
        }
        if (const host::Error error =
                sAiArt->SetArtUserAttr(path, host::kArtSelected, host::kArtSelected)) {
            return error;
        }
    }
    return host::kNoError;
}

// Converts points to millimetres: low and high along the reading direction, the length across it.
// Example: read along X, left 10, right 12, top 50 and bottom 0 give low 10, high 12 and height
// 50, each times kMillimetresPerPoint.
BarExtent ExtentOf(const host::RealRect& bounds, std::uint8_t orientation) {
    if (orientation == kReadAlongX) {
        return {bounds.left * kMillimetresPerPoint, bounds.right * kMillimetresPerPoint,
                std::fabs(double{bounds.top} - bounds.bottom) * kMillimetresPerPoint};
    }
    return {bounds.bottom * kMillimetresPerPoint, bounds.top * kMillimetresPerPoint,
            std::fabs(double{bounds.right} - bounds.left) * kMillimetresPerPoint};
}

// The arrays belong to the caller: edges holds maxEdges values, heights and barIndices half as
// many; barIndices may be null.
SortedBarEdges::SortedBarEdges(double* edges, double* heights, std::int32_t* barIndices,
                               std::uint32_t maxEdges)
    : edges_(edges), heights_(heights), barIndices_(barIndices), maxEdges_(maxEdges) {}

// Keeps edges as low/high pairs in ascending order, bar i at 2i and 2i+1 with its height at i.
// Example: edges 0, 1, 5, 6 and a bar from 2 to 3 fit the gap at 2 (2 > 1 and 3 < 5), giving 0, 1,
// 2, 3, 5, 6.
bool SortedBarEdges::Insert(const BarExtent& bar, std::int32_t barIndex) {
    std::uint32_t position = 0;
    if (count_ == 0 || bar.high < edges_[0]) {
        position = 0;
    } else if (bar.low > edges_[count_ - 1]) {
        position = count_;
    } else {
        // Into the first gap between two bars that it fits; none fits when
        // it overlaps or touches a bar.
        position = count_;
        for (std::uint32_t gap = 2; gap < count_; gap += 2) {
            if (bar.low > edges_[gap - 1] && bar.high < edges_[gap]) {
                position = gap;
                break;
            }
        }
        if (position == count_) {
            return false;
        }
    }
    // Checked after the place is found, so a bar that fits nowhere and a full array both give
    // false with nothing changed.
    if (count_ + 2 > maxEdges_) {
        return false;
    }
    const std::uint32_t slot = position / 2;
    const std::uint32_t laterBars = count_ / 2 - slot;
    // Later edges move up by two and later heights and indices by one before the new bar is
    // written.
    std::memmove(edges_ + position + 2, edges_ + position, (count_ - position) * sizeof(double));
    std::memmove(heights_ + slot + 1, heights_ + slot, laterBars * sizeof(double));
    edges_[position] = bar.low;
    edges_[position + 1] = bar.high;
    heights_[slot] = bar.height;
    if (barIndices_ != nullptr) {
        std::memmove(barIndices_ + slot + 1, barIndices_ + slot, laterBars * sizeof(std::int32_t));
        barIndices_[slot] = barIndex;
    }
    count_ += 2;
    return true;
}

// Rounds each bar's length across the reading direction to steps of 1/kLengthStepsPerPoint point,
// counts equal steps and returns the most common one in points; no bars give 0.
double BarArtWalk::Run::CommonLength() const {
    std::map<std::int64_t, std::size_t> counts;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        ++counts[static_cast<std::int64_t>(LengthOf(i) * kLengthStepsPerPoint + 0.5)];
    }
    // Ascending, so that of equally common lengths the shorter one wins.
    auto mode = counts.begin();
    for (auto key = counts.begin(); key != counts.end(); ++key) {
        if (key->second > mode->second) {
            mode = key;
        }
    }
    return mode == counts.end() ? 0.0 : static_cast<double>(mode->first) / kLengthStepsPerPoint;
}

// In points: the height for bars read along X, the width otherwise.
float BarArtWalk::Run::LengthOf(std::size_t bar) const {
    const host::RealRect& box = bounds[bar];
    return orientation == kReadAlongX ? box.top - box.bottom : box.right - box.left;
}

// Whether the box reaches centreLine across the reading direction, its edges included.
bool BarArtWalk::Run::Crosses(const host::RealRect& box) const {
    return orientation == kReadAlongX ? box.bottom <= centreLine && centreLine <= box.top
                                      : box.left <= centreLine && centreLine <= box.right;
}

// bars, bounds and painted stay parallel: index i of each belongs to the same bar.
void BarArtWalk::Run::Append(const Run& later) {
    bars.insert(bars.end(), later.bars.begin(), later.bars.end());
    bounds.insert(bounds.end(), later.bounds.begin(), later.bounds.end());
    painted.insert(painted.end(), later.painted.begin(), later.painted.end());
}

namespace {

// A box's extent along the reading direction (points).
std::pair<float, float> SpanOf(const host::RealRect& box, std::uint8_t orientation) {
    return orientation == kReadAlongX ? std::pair(box.left, box.right)
                                      : std::pair(box.bottom, box.top);
}

// The bars' extent along the reading direction (points).
std::pair<float, float> SpanOf(const std::vector<host::RealRect>& bounds,
                               std::uint8_t orientation) {
    // Starts inverted so the first box sets both ends.
    std::pair<float, float> span{std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::lowest()};
    for (const host::RealRect& box : bounds) {
        const std::pair<float, float> bar = SpanOf(box, orientation);
        span.first = std::min(span.first, bar.first);
        span.second = std::max(span.second, bar.second);
    }
    return span;
}

// Whether a run that a group ended with goes on with the run before the
// group: read the same way across the same line, and beside its bars.
bool Continues(const BarArtWalk::Run& run, const BarArtWalk::Run& later) {
    if (later.orientation != run.orientation) {
        return false;
    }
    const std::pair<float, float> before = SpanOf(run.bounds, run.orientation);
    const std::pair<float, float> after = SpanOf(later.bounds, run.orientation);
    // Spans that overlap or touch along the reading direction mean the group's bars lie among the
    // earlier ones, not beside them.
    if (after.first <= before.second && before.first <= after.second) {
        return false;
    }
    return std::all_of(later.bounds.begin(), later.bounds.end(),
                       [&run](const host::RealRect& box) { return run.Crosses(box); });
}

// Whether the bars decode as a symbol of any symbology.
bool Decodes(const BarArtWalk::Run& run) {
    // Room for every bar but no more than kMaxEdgeCount edges, so a larger run fails on insertion,
    // as do overlapping or touching bars; ambiguous is not consulted.
    const auto maxEdges = static_cast<std::uint32_t>(
        std::min<std::size_t>(2 * run.bars.size(), Strivelo::kMaxEdgeCount));
    std::vector<double> edges(maxEdges);
    std::vector<double> heights(maxEdges / 2);
    SortedBarEdges sorted(edges.data(), heights.data(), nullptr, maxEdges);
    for (std::size_t i = 0; i < run.bars.size(); ++i) {
        if (!sorted.Insert(ExtentOf(run.bounds[i], run.orientation),
                           static_cast<std::int32_t>(i))) {
            return false;
        }
    }
    bool ambiguous = false;
    return Strivelo::IdentifyFromEdges(edges.data(), sorted.GetCount(), &ambiguous) != nullptr;
}

// Whether the bars after a symbol are its second part: long enough, and
// the two decode as one.
bool IsSecondPart(const BarArtWalk::Run& symbol, const BarArtWalk::Run& after) {
    // The part's most common bar length must be at least kMinPartLengthShare times the symbol's;
    // the joined run is a copy, so neither input changes.
    if (symbol.bars.size() < 2 || after.bars.size() < 2 ||
        after.CommonLength() < BarArtWalk::kMinPartLengthShare * symbol.CommonLength()) {
        return false;
    }
    BarArtWalk::Run joined = symbol;
    joined.Append(after);
    return Decodes(joined);
}

}  // namespace

// Each visible layer's group gets a fresh run that is ended after its art, so no run spans two
// layers; the indexed walk is used only when an index is set and holds art for the group.
host::Error BarArtWalk::WalkVisibleLayers() {
    return ForEachVisibleLayerGroup([this](host::Art group) {
        Run run;
        const std::vector<host::Art>* art = index_ != nullptr ? index_->ArtOf(group) : nullptr;
        if (const host::Error error =
                art != nullptr ? WalkIndexed(group, *art, run) : WalkContainer(group, 0, run)) {
            return error;
        }
        EndRun(run);
        return host::kNoError;
    });
}

// The index and its line are set for one walk and cleared afterwards, error or not, so a later
// plain walk reads all art.
host::Error BarArtWalk::WalkVisibleLayers(const PageIndex& index, std::uint8_t orientation,
                                          double across, double low, double high) {
    index_ = &index;
    indexOrientation_ = orientation;
    indexAcross_ = across;
    indexLow_ = low;
    indexHigh_ = high;
    const host::Error error = WalkVisibleLayers();
    index_ = nullptr;
    return error;
}

// As WalkContainer over a layer's own group, without the art that cannot
// reach the line while no run is under way: that art would only be passed
// over. Under way, each piece is walked in turn, as any may end the run.
host::Error BarArtWalk::WalkIndexed(host::Art group, const std::vector<host::Art>& art, Run& run) {
    // places_ must be ascending positions into art for lower_bound. Example: places 3 and 7 and no
    // run jump to art[3]; if a run starts there the walk goes on through 4, 5 and on until the run
    // empties, then jumps to the next place not below the current position.
    index_->FindOnLine(group, indexOrientation_, indexAcross_, indexLow_, indexHigh_, places_);
    auto next = places_.begin();
    for (std::size_t at = 0; at < art.size(); ++at) {
        if (run.bars.empty()) {
            next = std::lower_bound(next, places_.end(), at);
            if (next == places_.end()) {
                break;
            }
            at = *next;
        }
        if (!run.bars.empty() || MayHoldBars(art[at])) {
            if (const host::Error error = WalkArt(art[at], 0, run)) {
                return error;
            }
        }
    }
    return host::kNoError;
}

// Counts every end, even of an empty run, so WalkGroup can tell a run ended inside a group. Only
// the three lists are cleared; orientation and centre line stay.
void BarArtWalk::EndRun(Run& run) {
    ++runsEnded_;
    if (run.bars.size() >= 2) {
        for (Run& symbol : SymbolsOf(run)) {
            if (symbol.bars.size() >= 2) {
                RunEnded(symbol);
            }
        }
    }
    run.bars.clear();
    run.bounds.clear();
    run.painted.clear();
}

std::vector<BarArtWalk::Run> BarArtWalk::SymbolsOf(const Run& run) {
    const std::size_t count = run.bars.size();
    std::vector<std::size_t> order(count);
    // Orders bars by their low edge along the reading direction; stable, so equal edges keep walk
    // order.
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&run](std::size_t a, std::size_t b) {
        return SpanOf(run.bounds[a], run.orientation).first <
               SpanOf(run.bounds[b], run.orientation).first;
    });
    // In that order: each bar's width, and the space before it from the
    // furthest reach of the bars before it.
    std::vector<float> widths(count);
    std::vector<float> spaces(count, 0.0f);
    float reach = std::numeric_limits<float>::lowest();
    for (std::size_t k = 0; k < count; ++k) {
        const std::pair<float, float> span = SpanOf(run.bounds[order[k]], run.orientation);
        widths[k] = span.second - span.first;
        // A space is negative when a bar starts before the reach of earlier bars, that is,
        // overlaps them.
        spaces[k] = k == 0 ? 0.0f : span.first - reach;
        reach = std::max(reach, span.second);
    }
    // The module of the bars first to last (in that order) and the spaces
    // between them, the mean of the narrowest bar and space; 0 without a
    // space.
    const auto moduleOf = [&](std::size_t first, std::size_t last) {
        // Example: widths 1, 3, 1 with spaces 2 and 1 after the first bar give (1 + 1) / 2 = 1;
        // spaces of 0 or less are skipped.
        float bar = std::numeric_limits<float>::infinity();
        float space = bar;
        for (std::size_t k = first; k < last; ++k) {
            bar = std::min(bar, widths[k]);
            if (k > first && spaces[k] > 0.0f) {
                space = std::min(space, spaces[k]);
            }
        }
        return std::isinf(space) ? 0.0 : (double{bar} + space) / 2;
    };

    // A cut where the space is wider than a symbol has by the module on
    // either side of it, each side's read from its nearest bars, so that
    // symbols of different modules lie side by side.
    std::vector<std::size_t> pieceOf(count, 0);
    std::vector<double> moduleBefore = {0.0};
    std::vector<float> spaceBefore = {0.0f};
    for (std::size_t k = 1; k < count; ++k) {
        // before uses up to kModuleWindowBars bars ending at k - 1 and after as many starting at
        // k; the space at k enters neither module.
        const double before = moduleOf(k - std::min(k, kModuleWindowBars), k);
        const double after = moduleOf(k, std::min(count, k + kModuleWindowBars));
        const auto wider = [&](double module) {
            // spaces[k] must exceed kMaxGapInSymbolModules times each side's module; a side
            // without a module does not block the cut, but one side must have a module.
            return module == 0.0 || spaces[k] > kMaxGapInSymbolModules * module;
        };
        if ((before > 0.0 || after > 0.0) && wider(before) && wider(after)) {
            // Each cut keeps the module before it (after's when before has none) and its space,
            // for deciding on a second part below.
            moduleBefore.push_back(before > 0.0 ? before : after);
            spaceBefore.push_back(spaces[k]);
        }
        // pieceOf is indexed by walk order, not sorted position; the first bar in sorted order
        // stays in piece 0.
        pieceOf[order[k]] = spaceBefore.size() - 1;
    }
    std::vector<Run> pieces(spaceBefore.size());
    for (Run& piece : pieces) {
        piece.orientation = run.orientation;
        piece.centreLine = run.centreLine;
    }
    for (std::size_t i = 0; i < count; ++i) {
        pieces[pieceOf[i]].Add(run.bars[i], run.bounds[i], run.painted[i]);
    }
    for (Run& piece : pieces) {
        KeepSymbolBars(piece);
    }
    std::vector<Run> symbols;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        symbols.push_back(std::move(pieces[p]));
        // A piece joins the symbol before it only when the gap is within kMaxPartGapModules
        // modules and IsSecondPart accepts; p then skips the joined piece, so one symbol takes at
        // most two pieces.
        if (p + 1 < pieces.size() &&
            spaceBefore[p + 1] <= kMaxPartGapModules * moduleBefore[p + 1] &&
            IsSecondPart(symbols.back(), pieces[p + 1])) {
            symbols.back().Append(pieces[++p]);
        }
    }
    return symbols;
}

// Depth is the nesting depth of the container's children below their layer.
host::Error BarArtWalk::WalkContainer(host::Art container, int depth, Run& run) {
    // Children past the deepest level are skipped without ending the run.
    if (depth > kMaxNestingDepth) {
        return host::kNoError;
    }
    host::Art item;
    if (const host::Error error = sAiArt->GetArtFirstChild(container, &item)) {
        return error;
    }
    while (item) {
        // Art that cannot hold a bar the walk keeps at most ends the run
        // under way, which is nothing to do while the run is empty.
        if (!run.bars.empty() || MayHoldBars(item)) {
            if (const host::Error error = WalkArt(item, depth, run)) {
                return error;
            }
        }
        if (const host::Error error = sAiArt->GetArtSibling(item, &item)) {
            return error;
        }
    }
    return host::kNoError;
}

host::Error BarArtWalk::WalkArt(host::Art item, int depth, Run& run) {
    host::ArtType type;
    if (const host::Error error = sAiArt->GetArtType(item, &type)) {
        return error;
    }
    bool nothing = false;
    // Art that paints nothing is passed over without ending the run.
    if (const host::Error error = PaintsNothing(item, &nothing); error || nothing) {
        return error;
    }
    host::Art inner = item;
    int innerDepth = depth;
    // A group that narrows through one-child groups to a path or compound path is judged as that
    // inner art; otherwise it is walked one level deeper when MayHoldBars accepts it, and ends the
    // run when not.
    if (type == host::ArtType::kGroup) {
        host::ArtType innerType = type;
        if (const host::Error error =
                DescendSingleChildren(item, depth + 1, &inner, &innerType, &innerDepth, &nothing);
            error || nothing) {
            return error;
        }
        if (!inner) {
            if (!MayHoldBars(item)) {
                EndRun(run);
                return host::kNoError;
            }
            return WalkGroup(item, depth + 1, run);
        }
        type = innerType;
    }
    if (type == host::ArtType::kCompoundPath) {
        return WalkCompoundPath(inner, innerDepth, run);
    }
    if (type == host::ArtType::kPath) {
        // The shape and paint come from the inner path, but the candidate recorded is the outer
        // item, the group when there is one.
        return IsBarCandidate(inner, inner) ? Candidate(item, run) : host::kNoError;
    }
    // A path or compound path that is not a bar and text both leave the run going; any other art
    // ends it.
    if (!IsText(type)) {
        EndRun(run);
    }
    return host::kNoError;
}

host::Error BarArtWalk::WalkGroup(host::Art group, int depth, Run& run) {
    // The group's art is walked into a fresh run. Example: the run holds bars A and a run ends
    // inside the group, which leaves bars B: A is ended and B becomes the run.
    Run later;
    const std::uint64_t ended = runsEnded_;
    if (const host::Error error = WalkContainer(group, depth, later)) {
        return error;
    }
    // A run ended inside the group: what came before is apart from what
    // follows.
    if (runsEnded_ != ended && !run.bars.empty()) {
        EndRun(run);
    }
    if (later.bars.empty()) {
        return host::kNoError;
    }
    // Bars left by the group join the run only when Continues accepts; otherwise the earlier run
    // ends first.
    if (!run.bars.empty() && !Continues(run, later)) {
        EndRun(run);
    }
    if (run.bars.empty()) {
        run = std::move(later);
    } else {
        run.Append(later);
    }
    return host::kNoError;
}

// A compound path whose children are all bars, side by side, gives them as
// bars of the run under way; any other paints no bar.
host::Error BarArtWalk::WalkCompoundPath(host::Art compound, int depth, Run& run) {
    // The children sit one level deeper; past the limit the compound is skipped without ending the
    // run.
    if (depth + 1 > kMaxNestingDepth) {
        return host::kNoError;
    }
    std::vector<host::Art> children;
    std::vector<host::RealRect> boxes;
    host::Art child;
    if (const host::Error error = sAiArt->GetArtFirstChild(compound, &child)) {
        return error;
    }
    while (child) {
        // Children are judged with the compound's paint; one child that is not a bar skips the
        // whole compound and leaves the run as it was.
        if (!IsBarCandidate(child, compound)) {
            return host::kNoError;
        }
        host::RealRect box;
        if (const host::Error error = sAiArt->GetArtBounds(child, &box)) {
            return error;
        }
        children.push_back(child);
        boxes.push_back(box);
        if (const host::Error error = sAiArt->GetArtSibling(child, &child)) {
            return error;
        }
    }
    // A compound with no children passes this and adds nothing.
    if (!SideBySide(boxes)) {
        return host::kNoError;
    }
    // Each child is passed to Candidate on its own, in child order.
    for (const host::Art bar : children) {
        if (const host::Error error = Candidate(bar, run)) {
            return error;
        }
    }
    return host::kNoError;
}
