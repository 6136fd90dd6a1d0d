#pragma once

#include <cstdint>
#include <vector>

#include "BarPaint.h"
#include "M7LBridges.h"
#include "M7LSuiteTable.h"
#include "M7LUnits.h"
#include "PageIndex.h"
#include "host/AiArtSuites.h"
#include "host/HostErrors.h"
#include "host/HostGeometry.h"
#include "host/HostHandles.h"

// What the two readers of bar art share: the tests that make a path a bar,
// the walk of the visible layers in paint order, and the sorted edge list
// they hand to the engine.

// Bars read along x stand upright and are crossed by a horizontal line; bars
// read along y lie and are crossed by a vertical one.
inline constexpr std::uint8_t kReadAlongY = 0;
inline constexpr std::uint8_t kReadAlongX = 1;

// Coordinates this close are one in the shape tests: float rounding, as of
// a drawing turned through a single-precision matrix, changes no shape.
inline constexpr float kShapeTolerancePoints = 0.001f;

// Hands the own group of every layer whose visibility is exactly true to
// visit, in the host's layer order; the first host error, of the layers or
// of visit, ends it and is the result.
template <typename Visit>
host::Error ForEachVisibleLayerGroup(Visit visit);

inline constexpr std::int32_t kNoBarShape = 0;
inline constexpr std::int32_t kRectangleBarShape = 1;
inline constexpr std::int32_t kLineBarShape = 2;

// A path of four corners (or five, the last closing on the first) round an
// axis-parallel rectangle, or a straight two-point line along an axis, all
// within kShapeTolerancePoints; the closed flag is not looked at.
// kNoBarShape for anything else, and when the host cannot tell.
std::int32_t GetBarShape(host::Art path);

// Dark fill on a rectangle, or dark stroke on a line, but not both paints;
// the paint is that of paintedBy (a compound path paints its children). A
// fill that encloses no area (a line, a rectangle without width or height)
// and a paint at opacity 0 paint nothing.
bool IsBarCandidate(host::Art path, host::Art paintedBy);

// The art a stored bar stands for: groups descended by their first child.
// A host error ends the descent and is the result; path holds what was
// reached so far.
host::Error DescendToBarPath(host::Art bar, host::Art* path);

// Selects the bars in the document; nothing, and 0, for fewer than two.
host::Error SelectBarArt(const std::vector<host::Art>& bars);

// The extent of a bar's bounds along the reading direction and across it,
// in millimetres.
struct BarExtent {
    double low;
    double high;
    double height;
};
BarExtent ExtentOf(const host::RealRect& bounds, std::uint8_t orientation);

// Bars inserted one by one into ascending edges, two per bar, a height per
// bar beside them and, where asked, the caller's index of each bar. Nothing
// is ever written at or beyond the capacity.
class SortedBarEdges {
public:
    // barIndices may be null; heights and barIndices hold half of maxEdges.
    SortedBarEdges(double* edges, double* heights, std::int32_t* barIndices,
                   std::uint32_t maxEdges);

    // False, leaving the list alone, when the bar overlaps or touches one
    // already in, or its edges would not fit.
    bool Insert(const BarExtent& bar, std::int32_t barIndex);
    std::uint32_t GetCount() const { return count_; }

private:
    double* edges_;
    double* heights_;
    std::int32_t* barIndices_;
    std::uint32_t maxEdges_;
    std::uint32_t count_ = 0;
};

// The walk of the visible layers as the readers see their art, in paint
// order. Art that paints nothing (hidden, a clip's own shape, at opacity 0)
// is passed over. A group holding one path or compound path (through single
// children) is that path; a compound path is a set of bars when each child
// is a bar candidate in the compound's paint and they lie side by side
// along one axis (so none lies inside another, as in a frame with a hole),
// and otherwise a path that is no bar. Any other group is walked at once
// with a run of its own; the run under way at its end continues the run
// before it when it is read the same way across the same line, beside its
// bars, and nothing inside the group ended a run. A run ends at the end of
// its layer and after art other than paths, text and groups; paths that are
// no bar candidates and text do not end it. An ended run is cut into the
// symbols it holds, each with its second part (an EAN/UPC add-on, a
// coupon's extension), which the reader gets one by one.
class BarArtWalk {
public:
    // Art nested deeper below its layer than this many groups and compound
    // paths is not read.
    static constexpr int kMaxNestingDepth = 64;
    // A symbol's bars lie no further apart than this many modules (Code 39's
    // gap between characters is up to 5.3), its quiet zones are 7 or more.
    // The module is taken as the mean of the narrowest bar and space among
    // this many bars next to a gap, on each side of it.
    static constexpr double kMaxGapInSymbolModules = 6.0;
    static constexpr std::size_t kModuleWindowBars = 10;
    // A symbol's second part, decoded with it, starts at most this many
    // modules after it: an EAN/UPC add-on 7 to 12, a coupon's extension
    // after the symbol's quiet zone and its own, 19; two more allow for a
    // module measured short from bars drawn narrower than their spaces.
    static constexpr double kMaxPartGapModules = 21.0;
    // A second part's bars are this share of the symbol's common length or
    // longer.
    static constexpr double kMinPartLengthShare = 0.5;
    // Bar lengths are counted in steps of 1/1000 point.
    static constexpr double kLengthStepsPerPoint = 1000.0;

    // The bars of a run, in paint order, with their bounds, the reading
    // direction and the centre line that the bars cross.
    struct Run {
        std::vector<host::Art> bars;
        std::vector<host::RealRect> bounds;
        // Each bar's place in the paint order of the walk's bars.
        std::vector<std::uint64_t> painted;
        std::uint8_t orientation = kReadAlongX;
        float centreLine = 0.0f;

        void Add(host::Art bar, const host::RealRect& box, std::uint64_t place) {
            bars.push_back(bar);
            bounds.push_back(box);
            painted.push_back(place);
        }
        // The most common bar length across the reading direction, the
        // shorter of equally common ones (points).
        double CommonLength() const;
        // A bar's length across the reading direction (points).
        float LengthOf(std::size_t bar) const;
        // Whether the centre line crosses the box.
        bool Crosses(const host::RealRect& box) const;
        void Append(const Run& later);
    };

protected:
    BarArtWalk() = default;
    ~BarArtWalk() = default;
    BarArtWalk(const BarArtWalk&) = delete;
    BarArtWalk& operator=(const BarArtWalk&) = delete;

    // Walks every layer whose visibility is true, in the host's layer order;
    // the first host error ends the walk (the run under way is dropped) and
    // is the result.
    host::Error WalkVisibleLayers();
    // The same for a reading along one line, in the orientation at across
    // from low to high, of a document as the index holds it: the art the
    // index tells cannot reach the line is passed over unasked while no run
    // is under way.
    host::Error WalkVisibleLayers(const PageIndex& index, std::uint8_t orientation, double across,
                                  double low, double high);
    // A bar candidate met in the run's container: bar is the art to store.
    virtual host::Error Candidate(host::Art bar, Run& run) = 0;
    // Drops bars of a symbol cut from a run that are not the symbol's,
    // before a second part is joined to it.
    virtual void KeepSymbolBars(Run& symbol) = 0;
    // One symbol of an ended run, of two bars or more, in order along the
    // reading direction.
    virtual void RunEnded(Run& symbol) = 0;
    // Whether the art, or art it holds, can be a bar that the walk keeps.
    // The walk passes over art that cannot while no run is under way, and
    // never walks into a group that cannot, which ends the run under way.
    virtual bool MayHoldBars(host::Art art) = 0;
    // Hands the run's symbols to RunEnded and empties it.
    void EndRun(Run& run);
    // Adds a bar met as a candidate to the run.
    void AddBar(Run& run, host::Art bar, const host::RealRect& bounds) {
        run.Add(bar, bounds, barsAdded_++);
    }

private:
    // The container's art at depth into run, which stays under way.
    host::Error WalkContainer(host::Art container, int depth, Run& run);
    // One piece of art of a container at depth, into the container's run.
    host::Error WalkArt(host::Art item, int depth, Run& run);
    // A group of several pieces, its art at depth.
    host::Error WalkGroup(host::Art group, int depth, Run& run);
    host::Error WalkCompoundPath(host::Art compound, int depth, Run& run);
    // The run cut at gaps wider than a symbol has, each symbol trimmed by
    // KeepSymbolBars and joined by its second part after it.
    std::vector<Run> SymbolsOf(const Run& run);

    host::Error WalkIndexed(host::Art group, const std::vector<host::Art>& art, Run& run);

    // The index of the reading under way and its line, with the places of
    // the art of the layer under way that may reach it.
    const PageIndex* index_ = nullptr;
    std::uint8_t indexOrientation_ = kReadAlongX;
    double indexAcross_ = 0;
    double indexLow_ = 0;
    double indexHigh_ = 0;
    std::vector<std::uint32_t> places_;
    // Counts the runs ended, so that a group's walk tells whether it broke
    // the run it is part of.
    std::uint64_t runsEnded_ = 0;
    std::uint64_t barsAdded_ = 0;
};

template <typename Visit>
host::Error ForEachVisibleLayerGroup(Visit visit) {
    return ForEachLayer([&visit](host::Layer layer) {
        bool visible = false;
        if (const host::Error error = sAiLayer->GetLayerVisible(layer, &visible)) {
            return error;
        }
        if (!visible) {
            return host::kNoError;
        }
        host::Art group;
        if (const host::Error error = sAiArt->GetFirstArtOfLayer(layer, &group)) {
            return error;
        }
        return visit(group);
    });
}
