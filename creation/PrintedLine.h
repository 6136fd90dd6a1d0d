#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "BarArtWalk.h"
#include "BoxTree.h"
#include "host/AiArtSuites.h"
#include "host/HostErrors.h"
#include "host/HostGeometry.h"
#include "host/HostHandles.h"

// What prints along horizontal and vertical lines of the document: every
// piece of art of the visible layers in paint order, back to front, the
// topmost deciding where it paints. All lines asked are read in one walk of
// the document, which steps into a group only where its bounds reach a line,
// so reading lines across many barcodes costs one walk.
//
// A line along the edge of an area lies in it at the area's bottom or left
// edge and outside at its top or right edge, as the host tells clipped
// points. What the plug-in cannot see exactly, and how it is taken:
// - curves are flattened to within kFlatnessPoints; a stroke along a curve
//   is the union of its chords with round joins between them;
// - a dashed stroke prints unknown where the solid stroke would paint;
// - art is found through the host's bounds, which leave out the caps of a
//   path of more than two points and the point of a miter sharper than a
//   right angle: where only these reach a line, they are missed;
// - clip boundaries come from the clip masks' outlines, and the host decides
//   for each piece between them whether it is clipped away; a mask that is
//   no path makes what it clips print unknown;
// - text prints dark over its bounds, whatever its colour; placed images
//   and art of other kinds print unknown over their bounds, and so does a
//   group nested deeper than the walks read.
// How far beyond a symbol's outermost bars nothing dark may print, in
// modules of the symbol: what is read there is no fragment of a larger one.
inline constexpr double kClearModules = 5.0;

class PrintedLine {
public:
    static constexpr double kFlatnessPoints = 0.001;

    enum class Print : std::uint8_t {
        kPaper,  // nothing
        kDark,
        kLight,
        // Partly transparent, blended, through an effect, a gradient or a
        // pattern, light paint that overprints, or not known.
        kUnknown,
    };

    // A stretch of a line in document points along it, and the art on top
    // there: a path, compound path, text frame, image or group, with its
    // place in paint order among the art the reading reached (later is
    // higher); none and 0 on paper.
    struct Interval {
        double low;
        double high;
        Print print;
        host::Art art;
        std::uint64_t order;

        friend bool operator==(const Interval&, const Interval&) = default;
    };

    PrintedLine() = default;
    PrintedLine(const PrintedLine&) = delete;
    PrintedLine& operator=(const PrintedLine&) = delete;

    // A line for the next reading, its index: along x (kReadAlongX) at the
    // height across, or along y at across in x, from low to high.
    std::size_t AddLine(std::uint8_t orientation, double across, double low, double high);
    // Reads every line added in one walk. A line that is not finite or whose
    // low is not below its high is refused with kErrorBadArgument; the first
    // host error ends the walk and is the result; either way no line is read.
    host::Error Read();
    // The same in a document as the index holds it, visiting only the art
    // on its layers that the index tells may reach a line.
    host::Error Read(const PageIndex* index);
    // What prints along the line in ascending order, from its low to its
    // high without gaps; neighbours differ in print or art. Nothing for a
    // line not read. Worked out from what the walk found on each call: a
    // page's lines at once would take far more memory than their spans.
    std::vector<Interval> GetIntervals(std::size_t line);
    // Whether the line prints the bars between the edges (document points
    // along it, ascending, two per bar) and nothing else: each bar dark, each
    // space between them and the quiet zone beyond the outermost bars paper,
    // light, or unknown only where painted below every bar (a background
    // whose colours the host keeps as a kind). Anything else fails, and so
    // does a line that does not reach that far. Within kEdgeTolerance of an
    // edge either print is taken.
    // False for a line not read.
    bool PrintsAsBars(std::size_t line, std::span<const double> edges, double quietZone);
    // Whether the two lines, both read, meet the same art in the same places
    // from low to high, so that they print alike there: far cheaper to tell
    // than what either prints.
    bool PrintAlike(std::size_t line, std::size_t other, double low, double high);

    // How far the measured edges may lie from where the art's outlines meet
    // the line: the bounds are floats.
    static constexpr double kEdgeTolerance = 0.01;

private:
    using Ranges = std::vector<std::pair<double, double>>;  // low, high

    // One paint operation of a piece of art along a line.
    struct Span {
        double low;
        double high;
        std::uint64_t order;
        Print print;
        // The line's next span in paint order, kNoSpan after its last.
        std::uint32_t next;
        host::Art art;
    };
    static constexpr std::uint32_t kNoSpan = 0xffffffff;

    struct Line {
        std::uint8_t orientation;
        double across;
        double low;
        double high;
    };

    // Where the clip groups around the art under way let a line paint.
    struct Clip {
        Ranges inside;
        bool unknown = false;
    };

    struct Outline {
        std::size_t first;
        std::size_t count;
        bool closed;
    };

    // The lines whose segment reaches the bounds and every group round the
    // art, which lies depth groups below the document (its layer's own
    // group at 0).
    void FindLines(const host::RealRect& bounds, int depth, std::vector<std::uint32_t>& found);

    host::Error WalkLayers();
    // unknown: a group round the art prints unknown where it paints.
    host::Error Visit(host::Art art, int depth, bool unknown);
    host::Error WalkContainer(host::Art container, int depth, bool unknown);
    // The clip of the group along each line, within the clips round it; no
    // clips, and paints false, when the group holds nothing but masks.
    host::Error ClipLines(host::Art group, const std::vector<std::uint32_t>& lines,
                          std::vector<Clip>& clips, bool* paints);
    host::Error PaintPath(host::Art art, host::ArtType type, const host::RealRect& bounds,
                          const std::vector<std::uint32_t>& lines, bool unknown);
    void PaintBounds(host::Art art, const host::RealRect& bounds, Print print,
                     const std::vector<std::uint32_t>& lines);
    // Appends the outlines of a path, or of a compound path's paths, to
    // segments_ and outlines_; false for other art, and for a compound path
    // holding any. Whether each is closed is read only for strokes.
    host::Error ReadOutlines(host::Art art, host::ArtType type, bool forStroke, bool* outlines);
    // The ranges, within the line's clip, as painted by one operation.
    void AddSpans(std::uint32_t line, Ranges& ranges, std::uint64_t order, Print print,
                  host::Art art);
    void Sweep(std::span<Span> spans, double low, double high, std::vector<Interval>& out);
    void LayOver(std::span<const Span> run, double low, double high,
                 std::vector<Interval>& out) const;
    // The most runs of spans side by side a line's spans come in that
    // Resolve lays one over the other rather than sweeps.
    static constexpr std::size_t kLaidRuns = 16;
    // What prints along the line from low to high, which lie on it, from
    // the spans the walk found for it.
    void Resolve(std::size_t line, double low, double high, std::vector<Interval>& intervals);

    std::vector<Line> lines_;
    bool read_ = false;
    // The index of the reading under way; the places of the art on a layer
    // that may reach each line, and any.
    const PageIndex* page_ = nullptr;
    std::vector<std::uint32_t> onLine_;
    std::vector<std::uint32_t> places_;
    // The lines' boxes, to find those a piece of art reaches.
    BoxTree lineTree_;
    // Per line: how many of the groups round the art under way it reaches,
    // and the innermost clip (none when unclipped).
    std::vector<int> reach_;
    std::vector<const Clip*> clips_;
    // The lines each piece of art reaches, per depth.
    std::vector<std::vector<std::uint32_t>> found_;
    // The outlines read last: their segments, and where each path's are.
    std::vector<host::PathSegment> segments_;
    std::vector<Outline> outlines_;
    // Where a path fills and strokes the line under way.
    Ranges filled_;
    Ranges stroked_;
    std::uint64_t paintOrder_ = 0;
    // Every line's spans as painted, each line's chained from its first to
    // its last, in blocks that never move, since a page holds very many.
    static constexpr std::uint32_t kSpanBlockBits = 10;
    Span& SpanAt(std::uint32_t at) {
        return spanBlocks_[at >> kSpanBlockBits][at & ((1u << kSpanBlockBits) - 1)];
    }
    std::vector<std::unique_ptr<Span[]>> spanBlocks_;
    std::uint32_t spanCount_ = 0;
    std::vector<std::uint32_t> firstSpan_;
    std::vector<std::uint32_t> lastSpan_;
    // One line's spans at a time, for Resolve.
    std::vector<Span> lineSpans_;
    // Where each run of spans side by side begins among them.
    std::vector<std::size_t> runs_;
    // What Resolve works in: where spans end, the spans under way by paint
    // order, what prints below the run laid next, and a line's intervals for
    // PrintsAsBars.
    std::vector<double> highs_;
    std::vector<Interval> below_;
    std::vector<Interval> intervals_;
    std::vector<std::pair<std::uint64_t, std::size_t>> onTop_;
};
