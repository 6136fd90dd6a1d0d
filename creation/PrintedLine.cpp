/*
 * Works out what prints along axis-aligned lines across the document: which art is topmost at each
 * point of each line, and whether it prints dark, light, paper or something unknown. Lines are
 * added with AddLine. Read then walks every visible layer in paint order, finds the lines each
 * art's bounds meet, and turns the art's fill, stroke or bounds into spans on those lines, each
 * with a rising paint order, chained per line in block storage. Clip groups narrow the spans of
 * the lines they meet. GetIntervals, PrintsAsBars and PrintAlike answer only after a successful
 * Read, and the first two resolve a line's spans into intervals with the latest paint on top.
 */
#include "PrintedLine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "M7LSuiteTable.h"

namespace {

using Ranges = std::vector<std::pair<double, double>>;
using Print = PrintedLine::Print;

// Halving a curve this often leaves pieces far below the flatness of any
// curve a document holds.
constexpr int kMaxSubdivisions = 30;
// FindLines tests a nested art's bounds directly against each line its parent group met when there
// are at most this many, and asks lineTree_ otherwise.
constexpr std::size_t kLinesTriedEach = 64;

// A point in the frame of a line: along it, and across it.
struct Local {
    double x;
    double y;
};

Local operator+(Local a, Local b) {
    return {a.x + b.x, a.y + b.y};
}
Local operator-(Local a, Local b) {
    return {a.x - b.x, a.y - b.y};
}
Local operator*(Local a, double factor) {
    return {a.x * factor, a.y * factor};
}
// Positive when b points to the left of a, as in a left turn from a to b; zero for parallel or
// opposite directions.
double Cross(Local a, Local b) {
    return a.x * b.y - a.y * b.x;
}
double Dot(Local a, Local b) {
    return a.x * b.x + a.y * b.y;
}
// The normal to the left of a direction.
Local LeftOf(Local direction) {
    // A quarter turn counterclockwise: (1, 0) gives (0, 1).
    return {-direction.y, direction.x};
}

// A line as the geometry sees it: a vertical line's frame swaps the axes,
// which mirrors the art and changes no area.
struct Frame {
    // True for a line read along the vertical axis; across is the line's fixed coordinate, and low
    // to high its stretch along the other one.
    bool alongY;
    double across;
    double low;
    double high;

    // For a vertical line the point (h 3, v 7) becomes (7, 3): x runs along the line and y across
    // it in both orientations.
    Local Of(const host::RealPoint& point) const {
        return alongY ? Local{point.v, point.h} : Local{point.h, point.v};
    }
    // Back from a place on the line to a document point, narrowed to float coordinates.
    host::RealPoint At(double along) const {
        const auto a = static_cast<float>(along);
        const auto c = static_cast<float>(across);
        return alongY ? host::RealPoint{c, a} : host::RealPoint{a, c};
    }
    // A point on the line's height counts as below it, so that of the
    // boundary of an area the bottom belongs to it and the top does not,
    // as the host counts points of a clip.
    bool Below(Local point) const { return point.y <= across; }
};

// Takes anything with orientation, across, low and high members.
Frame FrameOf(const auto& line) {
    return {line.orientation == kReadAlongY, line.across, line.low, line.high};
}

// The box a line lies in.
BoxTree::Box BoxOf(const auto& line) {
    // A vertical line is a box of no width at across, a horizontal one a box of no height.
    if (line.orientation == kReadAlongY) {
        return {line.across, line.low, line.across, line.high};
    }
    return {line.low, line.across, line.high, line.across};
}

using Cubic = std::array<Local, 4>;

struct Extent {
    double minX;
    double maxX;
    double minY;
    double maxY;
};

// The box of the four control points. The curve lies inside it, so a box clear of the line means
// the curve is clear too.
Extent ExtentOf(const Cubic& curve) {
    Extent e{curve[0].x, curve[0].x, curve[0].y, curve[0].y};
    for (const Local& p : curve) {
        e = {std::min(e.minX, p.x), std::max(e.maxX, p.x), std::min(e.minY, p.y),
             std::max(e.maxY, p.y)};
    }
    return e;
}

// De Casteljau's split at t = 0.5: middle is the curve's own point there, and the two halves
// together trace the whole curve.
void Halve(const Cubic& c, Cubic& first, Cubic& second) {
    const auto mid = [](Local a, Local b) { return (a + b) * 0.5; };
    const Local ab = mid(c[0], c[1]);
    const Local bc = mid(c[1], c[2]);
    const Local cd = mid(c[2], c[3]);
    const Local abc = mid(ab, bc);
    const Local bcd = mid(bc, cd);
    const Local middle = mid(abc, bcd);
    first = {c[0], ab, abc, middle};
    second = {middle, bcd, cd, c[3]};
}

// The projection onto the chord is clamped to its ends, so a handle beyond an end is measured to
// that end; a chord of no length measures to a.
double DistanceToChord(Local p, Local a, Local b) {
    const Local chord = b - a;
    const double length2 = Dot(chord, chord);
    const double t = length2 > 0 ? std::clamp(Dot(p - a, chord) / length2, 0.0, 1.0) : 0.0;
    const Local off = p - (a + chord * t);
    return std::sqrt(Dot(off, off));
}

// The curve lies in the hull of its points, so it keeps this close to its
// chord.
bool IsFlat(const Cubic& c) {
    // With both handles within kFlatnessPoints of the chord, the chord stands in for the curve.
    return DistanceToChord(c[1], c[0], c[3]) <= PrintedLine::kFlatnessPoints &&
           DistanceToChord(c[2], c[0], c[3]) <= PrintedLine::kFlatnessPoints;
}

// A unit vector from from to to; none when they coincide, and the negated test also turns away a
// length that is not a number.
std::optional<Local> Direction(Local from, Local to) {
    const Local d = to - from;
    const double length = std::sqrt(Dot(d, d));
    // Also catches a NaN length, which fails every comparison.
    if (!(length > 0)) {
        return std::nullopt;
    }
    return d * (1 / length);
}

// The segment from one anchor to the next: a curve where either has a handle
// on it.
Cubic EdgeOf(const host::PathSegment& from, const host::PathSegment& to, const Frame& f) {
    // A straight side is stored with each end doubled, {a, a, b, b}, so IsStraight spots it and
    // PieceOf still finds its direction.
    if (from.out == from.anchor && to.in == to.anchor) {
        const Local a = f.Of(from.anchor);
        const Local b = f.Of(to.anchor);
        return {a, a, b, b};
    }
    // Otherwise the cubic runs from the anchor through from's out handle and to's in handle to the
    // next anchor, in the line's frame.
    return {f.Of(from.anchor), f.Of(from.out), f.Of(to.in), f.Of(to.anchor)};
}

bool IsStraight(const Cubic& c) {
    // The comparison is exact: only edges whose handles sit on their anchors take the straight
    // path, and all others are subdivided.
    return c[0].x == c[1].x && c[0].y == c[1].y && c[2].x == c[3].x && c[2].y == c[3].y;
}

// Appends a range, joined to the last one where they meet.
void Append(Ranges& ranges, double low, double high) {
    // Expects lows in ascending order. After [1, 3], adding [3, 5] gives [1, 5] since touching
    // ranges join, and adding [2, 2.5] leaves [1, 3].
    if (!ranges.empty() && ranges.back().second >= low) {
        ranges.back().second = std::max(ranges.back().second, high);
        return;
    }
    ranges.emplace_back(low, high);
}

// Sorted, with overlapping and touching ranges joined.
void Normalize(Ranges& ranges) {
    // Sorting by low first is what lets Append join pieces that arrive in any order, as strokes
    // produce them.
    std::sort(ranges.begin(), ranges.end());
    Ranges joined;
    joined.reserve(ranges.size());
    for (const auto& [low, high] : ranges) {
        Append(joined, low, high);
    }
    ranges.swap(joined);
}

// Both inputs must be sorted and disjoint. a = [0, 4], [6, 9] with b = [3, 7] gives [3, 4], [6,
// 7]; ranges that only touch give nothing.
Ranges Intersect(const Ranges& a, const Ranges& b) {
    Ranges both;
    // Each step drops whichever range ends first, since it can meet nothing further in the other
    // list.
    for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        const double low = std::max(a[i].first, b[j].first);
        const double high = std::min(a[i].second, b[j].second);
        if (low < high) {
            both.emplace_back(low, high);
        }
        (a[i].second < b[j].second ? i : j)++;
    }
    return both;
}

// ---- Filled areas: where the outlines cross the line, with their sense.

struct Crossings {
    // Each crossing at or past the line's low, with +1 for an edge going from below the line to
    // above it and -1 the other way.
    std::vector<std::pair<double, int>> along;  // within the line
    // Only the sum of these crossings affects winding inside the line.
    int beyond = 0;                             // past its high, summed
};

// An edge crosses only when its ends lie on different sides by Below, so b.y differs from a.y and
// the division below is defined.
void AddEdgeCrossing(Local a, Local b, const Frame& f, Crossings& crossings) {
    const bool aBelow = f.Below(a);
    if (aBelow == f.Below(b)) {
        return;
    }
    const int sense = aBelow ? 1 : -1;
    // Linear interpolation: from (0, 0) to (2, 4) with across 1 gives at = 0 + 1 * 2 / 4 = 0.5.
    const double at = a.x + (f.across - a.y) * (b.x - a.x) / (b.y - a.y);
    // Winding at a point counts the crossings to its right, so those before low never matter and
    // are dropped.
    if (at > f.high) {
        crossings.beyond += sense;
    } else if (at >= f.low) {
        crossings.along.emplace_back(at, sense);
    }
}

// Halves the curve only where it crosses the line within it; past the
// line's high only its sum counts, before its low nothing.
void AddCurveCrossings(const Cubic& c, const Frame& f, int depth, Crossings& crossings) {
    const Extent e = ExtentOf(c);
    // A curve wholly above the line, wholly at or below it, or wholly before its low changes no
    // winding on it; maxY <= across counts as below, matching Below.
    if (e.maxY <= f.across || e.minY > f.across || e.maxX < f.low) {
        return;
    }
    if (e.minX > f.high) {
        // Wholly past high, the net sense of all its crossings follows from its two ends alone, so
        // no subdividing is needed.
        crossings.beyond += (f.Below(c[0]) ? 1 : 0) - (f.Below(c[3]) ? 1 : 0);
        return;
    }
    // At the depth limit the chord stands in even when the curve is not flat.
    if (depth == kMaxSubdivisions || IsFlat(c)) {
        AddEdgeCrossing(c[0], c[3], f, crossings);
        return;
    }
    Cubic first;
    Cubic second;
    Halve(c, first, second);
    AddCurveCrossings(first, f, depth + 1, crossings);
    AddCurveCrossings(second, f, depth + 1, crossings);
}

// An open path is filled as if closed by a line.
void AddOutlineCrossings(std::span<const host::PathSegment> path, const Frame& f,
                         Crossings& crossings) {
    // The modulo joins the last anchor back to the first, closing an open path as filling does.
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Cubic edge = EdgeOf(path[i], path[(i + 1) % path.size()], f);
        if (IsStraight(edge)) {
            AddEdgeCrossing(edge[0], edge[3], f, crossings);
        } else {
            AddCurveCrossings(edge, f, 0, crossings);
        }
    }
}

// The box of a path drawn as a rectangle along the axes (four straight
// sides, closed or not, the first corner perhaps repeated) in document
// points; none for any other path.
std::optional<Extent> RectangleOf(std::span<const host::PathSegment> path) {
    // A fifth segment on the first anchor only repeats the start and is left out; any other count
    // is not a rectangle.
    std::size_t corners = path.size();
    if (corners == 5 && path.front().anchor == path.back().anchor) {
        corners = 4;
    }
    if (corners != 4) {
        return std::nullopt;
    }
    std::array<Local, 4> at;
    for (std::size_t i = 0; i < 4; ++i) {
        const host::PathSegment& segment = path[i];
        // A handle off its anchor makes a curved side.
        if (!(segment.in == segment.anchor) || !(segment.out == segment.anchor)) {
            return std::nullopt;
        }
        at[i] = {segment.anchor.h, segment.anchor.v};
    }
    // Sides alternate between along and across the axes, whichever comes
    // first.
    const bool alongFirst = at[0].y == at[1].y;
    for (std::size_t i = 0; i < 4; ++i) {
        const Local a = at[i];
        const Local b = at[(i + 1) % 4];
        // With alongFirst, sides 0 and 2 must keep y and sides 1 and 3 keep x, and the other way
        // round without it; a slanted side fails either test.
        if (alongFirst == (i % 2 == 0) ? a.y != b.y : a.x != b.x) {
            return std::nullopt;
        }
    }
    // Corners 0 and 2 are opposite, so together they give the whole box.
    return Extent{std::min(at[0].x, at[2].x), std::max(at[0].x, at[2].x),
                  std::min(at[0].y, at[2].y), std::max(at[0].y, at[2].y)};
}

// Where a rectangle fills the line: as its sides' crossings would give,
// its bottom in it and its top not.
void FillRectangle(const Extent& rectangle, const Frame& f, Ranges& filled) {
    // For a vertical line the rectangle's axes swap into the frame, as Frame::Of does for points.
    const Extent box = f.alongY
                           ? Extent{rectangle.minY, rectangle.maxY, rectangle.minX, rectangle.maxX}
                           : rectangle;
    filled.clear();
    const double low = std::max(box.minX, f.low);
    const double high = std::min(box.maxX, f.high);
    // The bottom counts and the top does not: a rectangle from y 0 to 10 fills a line at across 0
    // but not one at across 10. The range is cut to the line's stretch.
    if (box.minY <= f.across && f.across < box.maxY && low < high) {
        filled.emplace_back(low, high);
    }
}

// Where the winding about the line's points is non-zero (or odd), from the
// crossings to the right of each point, as the host counts.
void FillRanges(Crossings& crossings, bool evenOdd, const Frame& f, Ranges& filled) {
    // Sorted by position so the walk below passes the crossings left to right.
    std::sort(crossings.along.begin(), crossings.along.end());
    // The winding at low counts every crossing to its right: those beyond high plus all those
    // along the line.
    int winding = crossings.beyond;
    for (const auto& [at, sense] : crossings.along) {
        winding += sense;
    }
    // In C++, -1 % 2 is -1, so odd negative windings also count as inside.
    const auto inside = [evenOdd](int w) { return evenOdd ? w % 2 != 0 : w != 0; };
    filled.clear();
    double from = f.low;
    // Passing a crossing removes it from what lies to the right. Crossings at 2 (+1) and 5 (-1)
    // from low 0 give winding 0 on [0, 2], -1 on [2, 5] and 0 after, so only [2, 5] fills,
    // whichever way the outline runs.
    for (const auto& [at, sense] : crossings.along) {
        if (inside(winding) && from < at) {
            Append(filled, from, at);
        }
        winding -= sense;
        from = at;
    }
    if (inside(winding) && from < f.high) {
        Append(filled, from, f.high);
    }
}

// ---- Strokes: the union of convex pieces along the outline.

// Where the line crosses a convex polygon.
void AddPolygon(std::span<const Local> polygon, const Frame& f, Ranges& out) {
    // A convex polygon meets the line in one stretch, from its lowest crossing to its highest; a
    // polygon touching the line at only a vertex adds nothing.
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Local a = polygon[i];
        const Local b = polygon[(i + 1) % polygon.size()];
        if (f.Below(a) != f.Below(b)) {
            const double at = a.x + (f.across - a.y) * (b.x - a.x) / (b.y - a.y);
            low = std::min(low, at);
            high = std::max(high, at);
        }
    }
    if (low < high) {
        out.emplace_back(low, high);
    }
}

// The chord of a disc at distance off from its centre: radius 2 and off 1 give half = sqrt(3),
// about 1.73. A line that only grazes the disc adds nothing.
void AddDisc(Local centre, double radius, const Frame& f, Ranges& out) {
    const double off = f.across - centre.y;
    if (off * off < radius * radius) {
        const double half = std::sqrt(radius * radius - off * off);
        out.emplace_back(centre.x - half, centre.x + half);
    }
}

// The stroke of a straight piece without its ends.
void AddBody(Local a, Local b, double half, const Frame& f, Ranges& out) {
    // A piece with no length adds no body; its joins and caps stand for it.
    const std::optional<Local> d = Direction(a, b);
    if (!d) {
        return;
    }
    // The body is the rectangle reaching half the stroke width to either side of the segment.
    const Local n = LeftOf(*d) * half;
    const std::array<Local, 4> corners{a + n, b + n, b - n, a - n};
    AddPolygon(corners, f, out);
}

// Chords of the curve where it comes near the line, with round joins
// between them; the curve's own ends get the path's joins or caps.
void AddCurveBody(const Cubic& c, double half, const Frame& f, int depth, bool atStart, bool atEnd,
                  Ranges& out) {
    // The bounds test is widened by half the width, since the stroke reaches that far past the
    // curve.
    const Extent e = ExtentOf(c);
    if (e.maxY < f.across - half || e.minY > f.across + half || e.maxX < f.low - half ||
        e.minX > f.high + half) {
        return;
    }
    if (depth == kMaxSubdivisions || IsFlat(c)) {
        AddBody(c[0], c[3], half, f, out);
        // Discs at chord ends inside the curve close the gaps between neighbouring chords, as a
        // round join would.
        if (!atStart) {
            AddDisc(c[0], half, f, out);
        }
        if (!atEnd) {
            AddDisc(c[3], half, f, out);
        }
        return;
    }
    Cubic first;
    Cubic second;
    Halve(c, first, second);
    // Only the first half keeps the curve's start and only the second its end, so inner ends get
    // discs and the real ends are left to the path's joins or caps.
    AddCurveBody(first, half, f, depth + 1, atStart, false, out);
    AddCurveBody(second, half, f, depth + 1, false, atEnd, out);
}

// A segment of a stroked outline that has length, with the directions in
// which it leaves its start and reaches its end.
struct Piece {
    Cubic edge;
    Local leaving;
    Local reaching;
};

// The leaving direction points towards the first control point apart from the start, and the
// reaching one comes from the last point apart from the end. For {a, a, b, b}, both run from a to
// b.
std::optional<Piece> PieceOf(const Cubic& edge) {
    std::optional<Local> leaving;
    for (int i = 1; i < 4 && !leaving; ++i) {
        leaving = Direction(edge[0], edge[i]);
    }
    std::optional<Local> reaching;
    for (int i = 2; i >= 0 && !reaching; --i) {
        reaching = Direction(edge[i], edge[3]);
    }
    // All four points on one place make a piece of no length, which strokes skip.
    if (!leaving || !reaching) {
        return std::nullopt;
    }
    return Piece{edge, *leaving, *reaching};
}

void AddPieceBody(const Piece& piece, double half, const Frame& f, Ranges& out) {
    if (IsStraight(piece.edge)) {
        AddBody(piece.edge[0], piece.edge[3], half, f, out);
    } else {
        AddCurveBody(piece.edge, half, f, 0, true, true, out);
    }
}

void AddJoin(Local at, Local reaching, Local leaving, const host::StrokeStyle& style, double half,
             const Frame& f, Ranges& out) {
    const double cross = Cross(reaching, leaving);
    const double dot = Dot(reaching, leaving);
    // Going straight on needs no join; a turn back on itself (cross 0, dot below 0) still gets
    // one.
    if (cross == 0 && dot > 0) {
        return;
    }
    if (style.join == host::LineJoin::kRound) {
        AddDisc(at, half, f, out);
        return;
    }
    // The outer side: the right one where the outline turns left.
    const double side = cross > 0 ? -1 : 1;
    const Local before = LeftOf(reaching) * side;
    const Local after = LeftOf(leaving) * side;
    const Local a = at + before * half;
    const Local b = at + after * half;
    // The miter's length over the stroke width is 1 / sin(angle / 2).
    if (style.join == host::LineJoin::kMiter && dot > -1 &&
        1 / std::sqrt((1 + dot) / 2) <= style.miterLimit) {
        // The tip lies half / cos(t / 2) from the corner, where t is the turn between the two
        // directions: before + after has length 2 cos(t / 2), and this scale stretches it to that.
        // A square turn has dot 0 and a ratio of 1.414. A turn right back, dot -1, is excluded
        // before dividing by 1 + dot.
        const std::array<Local, 4> miter{at, a, at + (before + after) * (half / (1 + dot)), b};
        AddPolygon(miter, f, out);
        return;
    }
    // Otherwise the corner is filled by the triangle between the ends of the two outer edges.
    const std::array<Local, 3> bevel{at, a, b};
    AddPolygon(bevel, f, out);
}

void AddCap(Local at, Local outward, host::LineCap cap, double half, const Frame& f, Ranges& out) {
    // A butt cap adds nothing beyond the body.
    if (cap == host::LineCap::kRound) {
        AddDisc(at, half, f, out);
    } else if (cap == host::LineCap::kProjecting) {
        // A projecting cap reaches half the width past the end and is as wide as the stroke.
        const Local n = LeftOf(outward) * half;
        const Local e = outward * half;
        const std::array<Local, 4> square{at + n, at + n + e, at - n + e, at - n};
        AddPolygon(square, f, out);
    }
}

// The stroke of one path into ranges.
void AddStroke(std::span<const host::PathSegment> path, bool closed, const host::StrokeStyle& style,
               const Frame& f, Ranges& ranges) {
    const double half = style.width / 2.0;
    std::vector<Piece> pieces;
    // Pieces go in path order, and each is joined to the previous piece that has length, bridging
    // segments with none.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        if (const std::optional<Piece> piece = PieceOf(EdgeOf(path[i], path[i + 1], f))) {
            AddPieceBody(*piece, half, f, ranges);
            if (!pieces.empty()) {
                AddJoin(piece->edge[0], pieces.back().reaching, piece->leaving, style, half, f,
                        ranges);
            }
            pieces.push_back(*piece);
        }
    }
    // An open path with no length strokes nothing; a closed one still goes on to its closing side.
    if (pieces.empty() && !closed) {
        return;
    }
    if (!closed) {
        // The start cap faces back, against the direction the first piece leaves in.
        AddCap(pieces.front().edge[0], pieces.front().leaving * -1, style.cap, half, f, ranges);
        AddCap(pieces.back().edge[3], pieces.back().reaching, style.cap, half, f, ranges);
        return;
    }
    // open counts the pieces before the closing side, so the loop below adds only the joins still
    // missing.
    const std::size_t open = pieces.size();
    if (const std::optional<Piece> closing = PieceOf(EdgeOf(path.back(), path.front(), f))) {
        AddPieceBody(*closing, half, f, ranges);
        pieces.push_back(*closing);
    }
    // With three pieces and a closing one, k runs from 2 to 3: joins 2 to 3 and 3 back to 0.
    // Without a closing piece, k = 2 joins 2 to 0 through the modulo.
    for (std::size_t k = open == 0 ? 0 : open - 1; k < pieces.size(); ++k) {
        const Piece& next = pieces[(k + 1) % pieces.size()];
        AddJoin(next.edge[0], pieces[k].reaching, next.leaving, style, half, f, ranges);
    }
}

// What a paint prints; none where it paints nothing.
std::optional<Print> PrintOf(const host::Color& color, bool overprint, float opacity,
                             bool unknown) {
    // No opacity, or one that is not a number, paints nothing at all.
    if (!(opacity > 0)) {
        return std::nullopt;
    }
    // Partial opacity, patterns, gradients and anything Visit marked unknown can't be judged dark
    // or light.
    if (unknown || opacity < 1 || color.kind == host::ColorKind::kPattern ||
        color.kind == host::ColorKind::kGradient) {
        return Print::kUnknown;
    }
    if (IsDarkColor(color)) {
        return Print::kDark;
    }
    // Light paint that overprints leaves what lies below.
    return overprint ? Print::kUnknown : Print::kLight;
}

// Appends an interval, joined to the last one where they print alike.
inline void AppendInterval(std::vector<PrintedLine::Interval>& intervals,
                           const PrintedLine::Interval& interval) {
    // Expects interval to start where the last one ends; matching print, art and order extend the
    // last one instead of adding a new one.
    if (!intervals.empty()) {
        PrintedLine::Interval& last = intervals.back();
        if (last.print == interval.print && last.art == interval.art &&
            last.order == interval.order) {
            last.high = interval.high;
            return;
        }
    }
    intervals.push_back(interval);
}

}  // namespace

std::vector<PrintedLine::Interval> PrintedLine::GetIntervals(std::size_t line) {
    std::vector<Interval> intervals;
    // Empty until a Read succeeds; otherwise the whole line's stretch, resolved.
    if (read_) {
        Resolve(line, lines_[line].low, lines_[line].high, intervals);
    }
    return intervals;
}

bool PrintedLine::PrintsAsBars(std::size_t line, std::span<const double> edges, double quietZone) {
    // Edges come in pairs, each a bar from one edge to the next. The line must reach a whole clear
    // zone past both the first and the last edge, or the answer is false.
    const Line& read = lines_[line];
    if (!read_ || edges.size() < 2 || edges.size() % 2 != 0 ||
        read.low > edges.front() - quietZone || read.high < edges.back() + quietZone) {
        return false;
    }
    // Only the stretch the test looks at is worked out.
    Resolve(line, edges.front() - quietZone, edges.back() + quietZone, intervals_);
    // Resolved into the member buffer, so repeated tests reuse its storage.
    const std::vector<Interval>& intervals = intervals_;
    // The intervals are sorted and meet end to end, so this finds the first one still going at
    // low.
    const auto first = [&intervals](double low) {
        return std::partition_point(intervals.begin(), intervals.end(),
                                    [low](const Interval& before) { return before.high <= low; });
    };
    // The lowest paint order of any dark interval between the first and last edge; the maximum
    // value when none is dark.
    std::uint64_t lowestBar = std::numeric_limits<std::uint64_t>::max();
    for (auto interval = first(edges.front());
         interval != intervals.end() && interval->low < edges.back(); ++interval) {
        if (interval->print == Print::kDark) {
            lowestBar = std::min(lowestBar, interval->order);
        }
    }
    // Unknown paint counts as not dark only when painted before every bar of the symbol; with no
    // dark intervals, every unknown passes.
    const auto notDark = [lowestBar](const Interval& interval) {
        return interval.print == Print::kPaper || interval.print == Print::kLight ||
               (interval.print == Print::kUnknown && interval.order < lowestBar);
    };
    const auto dark = [](const Interval& interval) { return interval.print == Print::kDark; };
    // Whether what prints between two places is all allowed there. The
    // places come in ascending order, so the sorted intervals are gone
    // through once.
    auto next = first(edges.front() - quietZone);
    // next only moves forward across all calls, which is why the stretches below must be asked in
    // ascending order.
    const auto only = [&intervals, &next](double low, double high, auto allowed) {
        while (next != intervals.end() && next->high <= low) {
            ++next;
        }
        for (auto interval = next; interval != intervals.end() && interval->low < high;
             ++interval) {
            if (!allowed(*interval)) {
                return false;
            }
        }
        return true;
    };
    // The leading clear zone, up to the tolerance before the first edge, must not be dark.
    if (!only(edges.front() - quietZone, edges.front() - kEdgeTolerance, notDark)) {
        return false;
    }
    // Each stretch is shrunk by kEdgeTolerance at both ends. Edges 10, 12, 15, 16 with a tolerance
    // of 0.1 give [10.1, 11.9] that must be dark, [12.1, 14.9] not dark and [15.1, 15.9] dark. A
    // stretch narrower than twice the tolerance is not tested.
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const double low = edges[i] + kEdgeTolerance;
        const double high = edges[i + 1] - kEdgeTolerance;
        if (low < high && !(i % 2 == 0 ? only(low, high, dark) : only(low, high, notDark))) {
            return false;
        }
    }
    // Last, the trailing clear zone past the final edge.
    return only(edges.back() + kEdgeTolerance, edges.back() + quietZone, notDark);
}

// Compares the two lines' span chains, not their resolved intervals, over [low, high). They print
// alike only when the spans reaching in match one for one in art, paint order, print and ends cut
// to the stretch.
bool PrintedLine::PrintAlike(std::size_t line, std::size_t other, double low, double high) {
    if (!read_) {
        return false;
    }
    // The span at or after at on its chain that reaches into [low, high);
    // null after the last.
    const auto within = [this, low, high](std::uint32_t at) -> const Span* {
        // Spans wholly outside the stretch are skipped on either chain, so spans elsewhere on the
        // lines don't matter.
        for (; at != kNoSpan;) {
            const Span& span = SpanAt(at);
            if (low < span.high && span.low < high) {
                return &span;
            }
            at = span.next;
        }
        return nullptr;
    };
    const Span* x = within(firstSpan_[line]);
    const Span* y = within(firstSpan_[other]);
    for (; x != nullptr && y != nullptr; x = within(x->next), y = within(y->next)) {
        if (x->order != y->order || x->art != y->art || x->print != y->print ||
            std::max(x->low, low) != std::max(y->low, low) ||
            std::min(x->high, high) != std::min(y->high, high)) {
            return false;
        }
    }
    // Alike only when both chains run out together.
    return x == y;
}

// Lines are never removed here; each Read reads all of them, and the index returned names the line
// in the queries.
std::size_t PrintedLine::AddLine(std::uint8_t orientation, double across, double low, double high) {
    lines_.push_back({orientation, across, low, high});
    return lines_.size() - 1;
}

// The index is used only during this read and forgotten afterwards, so a later Read() walks every
// art.
host::Error PrintedLine::Read(const PageIndex* index) {
    page_ = index;
    const host::Error error = Read();
    page_ = nullptr;
    return error;
}

host::Error PrintedLine::Read() {
    // Cleared first so a failed read answers nothing; resetting spanCount_ reuses the span blocks
    // already allocated.
    read_ = false;
    spanCount_ = 0;
    firstSpan_.assign(lines_.size(), kNoSpan);
    lastSpan_.assign(lines_.size(), kNoSpan);
    for (const Line& line : lines_) {
        // One bad line fails the whole read before any walk; the negated comparison also rejects
        // low equal to high and any NaN.
        if (!std::isfinite(line.across) || !std::isfinite(line.low) || !std::isfinite(line.high) ||
            !(line.low < line.high)) {
            return host::kErrorBadArgument;
        }
    }
    const auto count = static_cast<std::uint32_t>(lines_.size());
    std::vector<BoxTree::Box> boxes;
    boxes.reserve(count);
    for (const Line& line : lines_) {
        boxes.push_back(BoxOf(line));
    }
    // The lines get a tree of their own, so each art's bounds can find the lines they meet.
    lineTree_.Build(std::move(boxes));
    // reach_ holds the depth at which each line is still met: 0 at the layers, raised inside each
    // group whose bounds meet it.
    reach_.assign(count, 0);
    // No line starts inside a clip group.
    clips_.assign(count, nullptr);
    // One found list per depth, from the layer groups at 0 to groups too deep to open at
    // kMaxNestingDepth + 1, so a parent's list lasts while its children are visited.
    found_.resize(BarArtWalk::kMaxNestingDepth + 2);
    // Paint order counts up from zero as art is met, so later art is on top.
    paintOrder_ = 0;
    const host::Error error = WalkLayers();
    read_ = error == host::kNoError;
    return error;
}

void PrintedLine::FindLines(const host::RealRect& bounds, int depth,
                            std::vector<std::uint32_t>& found) {
    found.clear();
    const BoxTree::Box box{bounds.left, bounds.bottom, bounds.right, bounds.top};
    // Of few lines that reach the group round the art, each is tried.
    if (depth > 0 && found_[static_cast<std::size_t>(depth) - 1].size() <= kLinesTriedEach) {
        // The parent group's list holds exactly the lines its bounds met, the same ones reach_
        // marks at this depth.
        for (const std::uint32_t line : found_[static_cast<std::size_t>(depth) - 1]) {
            if (BoxTree::Meet(BoxOf(lines_[line]), box)) {
                found.push_back(line);
            }
        }
        return;
    }
    // Otherwise the tree finds every line the bounds meet, and reach_ keeps only those that every
    // enclosing group met too; at depth 0 it keeps all of them.
    lineTree_.ForEachMeeting(box, [&](std::uint32_t line) {
        if (reach_[line] == depth) {
            found.push_back(line);
        }
    });
}

host::Error PrintedLine::WalkLayers() {
    // Each layer group is visited at depth 0 as ordinary art, with nothing unknown above it.
    return ForEachVisibleLayerGroup([this](host::Art group) { return Visit(group, 0, false); });
}

host::Error PrintedLine::WalkContainer(host::Art container, int depth, bool unknown) {
    // Straight on a layer the index holds, only art that may reach a line
    // is visited: the rest would paint none of them.
    if (const std::vector<host::Art>* art =
            depth == 1 && page_ != nullptr ? page_->ArtOf(container) : nullptr) {
        // The places for every line are merged; sorting them and dropping repeats keeps paint
        // order, so later art still paints on top.
        places_.clear();
        for (const Line& line : lines_) {
            page_->FindOnLine(container, line.orientation, line.across, line.low, line.high,
                              onLine_);
            places_.insert(places_.end(), onLine_.begin(), onLine_.end());
        }
        std::sort(places_.begin(), places_.end());
        places_.erase(std::unique(places_.begin(), places_.end()), places_.end());
        for (const std::uint32_t place : places_) {
            if (const host::Error error = Visit((*art)[place], depth, unknown)) {
                return error;
            }
        }
        return host::kNoError;
    }
    // Without an index, every child is visited in paint order.
    host::Art item;
    if (const host::Error error = sAiArt->GetArtFirstChild(container, &item)) {
        return error;
    }
    while (item) {
        if (const host::Error error = Visit(item, depth, unknown)) {
            return error;
        }
        if (const host::Error error = sAiArt->GetArtSibling(item, &item)) {
            return error;
        }
    }
    return host::kNoError;
}

host::Error PrintedLine::Visit(host::Art art, int depth, bool unknown) {
    host::RealRect bounds;
    // Bounds come first, because art that meets no line skips all further host calls.
    if (const host::Error error = sAiArt->GetArtBounds(art, &bounds)) {
        // Art without geometry paints nothing.
        return error == host::kErrorNoGeometry ? host::kNoError : error;
    }
    // This depth's list is written here and read by the children below through FindLines.
    std::vector<std::uint32_t>& found = found_[static_cast<std::size_t>(depth)];
    FindLines(bounds, depth, found);
    if (found.empty()) {
        return host::kNoError;
    }
    std::int32_t attributes = 0;
    double opacity = 1;
    host::BlendMode mode = host::BlendMode::kNormal;
    host::ArtType type;
    if (const host::Error error =
            sAiArt->GetArtUserAttr(art,
                                   host::kArtHidden | host::kArtIsClipMask | host::kArtClipGroup |
                                       host::kArtPaintedThroughEffect,
                                   &attributes)) {
        return error;
    }
    // Hidden art paints nothing, and clip masks are read by ClipLines for their group instead.
    if ((attributes & (host::kArtHidden | host::kArtIsClipMask)) != 0) {
        return host::kNoError;
    }
    if (const host::Error error = sAiBlendStyle->GetOpacity(art, &opacity)) {
        return error;
    }
    if (!(opacity > 0)) {
        return host::kNoError;
    }
    if (const host::Error error = sAiBlendStyle->GetBlendingMode(art, &mode)) {
        return error;
    }
    if (const host::Error error = sAiArt->GetArtType(art, &type)) {
        return error;
    }
    // Anything uncertain about this art holds for all it contains, so unknown passes down.
    unknown = unknown || opacity < 1 || mode != host::BlendMode::kNormal ||
              (attributes & host::kArtPaintedThroughEffect) != 0;
    switch (type) {
        case host::ArtType::kPath:
        case host::ArtType::kCompoundPath:
            return PaintPath(art, type, bounds, found, unknown);
        case host::ArtType::kTextFrame:
        case host::ArtType::kLegacyText:
            // Text is judged by its bounds alone: the whole box counts as dark.
            PaintBounds(art, bounds, unknown ? Print::kUnknown : Print::kDark, found);
            return host::kNoError;
        case host::ArtType::kGroup:
            break;
        default:
            // Any other art type covers its bounds with unknown paint.
            PaintBounds(art, bounds, Print::kUnknown, found);
            return host::kNoError;
    }
    // The walks read art up to this many groups below its layer's own.
    if (depth > BarArtWalk::kMaxNestingDepth) {
        // Groups too deep to open cover their bounds with unknown paint.
        PaintBounds(art, bounds, Print::kUnknown, found);
        return host::kNoError;
    }
    // clips lives for this Visit, and clips_ points into it only while the group's children are
    // walked.
    std::vector<Clip> clips;
    std::vector<const Clip*> outer;
    if ((attributes & host::kArtClipGroup) != 0) {
        bool paints = false;
        if (const host::Error error = ClipLines(art, found, clips, &paints)) {
            return error;
        }
        // A clip group with nothing but masks shows nothing.
        if (!paints) {
            return host::kNoError;
        }
        // Each line's outer clip is saved, and this group's clip takes its place.
        for (std::size_t i = 0; i < found.size(); ++i) {
            outer.push_back(clips_[found[i]]);
            clips_[found[i]] = &clips[i];
        }
    }
    // Raising reach_ keeps the children from finding lines this group's bounds did not meet.
    for (const std::uint32_t line : found) {
        reach_[line] = depth + 1;
    }
    const host::Error error = WalkContainer(art, depth + 1, unknown);
    // Restored whether or not the walk failed, so sibling art sees the same lines and clips as
    // before.
    for (std::size_t i = 0; i < found.size(); ++i) {
        reach_[found[i]] = depth;
        if (!outer.empty()) {
            clips_[found[i]] = outer[i];
        }
    }
    return error;
}

host::Error PrintedLine::ClipLines(host::Art group, const std::vector<std::uint32_t>& lines,
                                   std::vector<Clip>& clips, bool* paints) {
    // The masks are the group's first children; the first other child asks
    // the host where the group's art is clipped away.
    segments_.clear();
    // segments_ and outlines_ are shared with PaintPath; the masks are fully used here before any
    // child is painted.
    outlines_.clear();
    bool readable = true;
    host::Art probe;
    if (const host::Error error = sAiArt->GetArtFirstChild(group, &probe)) {
        return error;
    }
    // The leading children with the clip mask attribute are the masks; the loop stops at the first
    // child without it.
    while (probe) {
        std::int32_t attributes = 0;
        if (const host::Error error =
                sAiArt->GetArtUserAttr(probe, host::kArtIsClipMask, &attributes)) {
            return error;
        }
        if (attributes == 0) {
            break;
        }
        host::ArtType type;
        if (const host::Error error = sAiArt->GetArtType(probe, &type)) {
            return error;
        }
        bool outlines = false;
        // A mask that is not a path or compound path leaves readable false and the clip unknown.
        if (const host::Error error = ReadOutlines(probe, type, false, &outlines)) {
            return error;
        }
        readable = readable && outlines;
        if (const host::Error error = sAiArt->GetArtSibling(probe, &probe)) {
            return error;
        }
    }
    *paints = static_cast<bool>(probe);
    // With only masks and no art, the group paints nothing.
    if (!probe) {
        return host::kNoError;
    }
    clips.resize(lines.size());
    std::vector<double> cuts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines_[lines[i]];
        // A clip inside another keeps only what the outer one lets through.
        const Clip* around = clips_[lines[i]];
        Clip& clip = clips[i];
        const Ranges whole{{line.low, line.high}};
        const Ranges& within = around != nullptr ? around->inside : whole;
        // An unreadable mask, or an unknown clip outside, keeps the outer stretch but marks
        // everything painted through it as unknown.
        clip.unknown = !readable || (around != nullptr && around->unknown);
        if (clip.unknown) {
            clip.inside = within;
            continue;
        }
        const Frame f = FrameOf(line);
        Crossings crossings;
        // The masks' crossings only mark where the clip can change; whether each piece is inside
        // is asked of the host.
        for (const Outline& outline : outlines_) {
            AddOutlineCrossings({segments_.data() + outline.first, outline.count}, f, crossings);
        }
        cuts.clear();
        for (const auto& [at, sense] : crossings.along) {
            cuts.push_back(at);
        }
        std::sort(cuts.begin(), cuts.end());
        // Within [0, 10] with cuts at 3 and 7, the pieces [0, 3], [3, 7] and [7, 10] are each
        // tested at their middle: 1.5, 5 and 8.5.
        for (const auto& [low, high] : within) {
            double from = low;
            // The first cut strictly after low.
            auto cut = std::upper_bound(cuts.begin(), cuts.end(), low);
            while (from < high) {
                const double to = cut != cuts.end() && *cut < high ? *cut++ : high;
                bool clipped = true;
                if (const host::Error error =
                        sAiArt->IsPointClippedAway(probe, f.At((from + to) / 2), &clipped)) {
                    return error;
                }
                // Pieces come in ascending order, as Append needs.
                if (!clipped) {
                    Append(clip.inside, from, to);
                }
                from = to;
            }
        }
    }
    return host::kNoError;
}

// Appends to segments_ and outlines_, which the caller clears. outlines stays false for art other
// than paths, and for a compound path holding anything else, whose segments may then be only
// partly appended.
host::Error PrintedLine::ReadOutlines(host::Art art, host::ArtType type, bool forStroke,
                                      bool* outlines) {
    *outlines = false;
    host::Art path = art;
    // A compound path's outlines are its child paths; a plain path is its own single outline.
    if (type == host::ArtType::kCompoundPath) {
        if (const host::Error error = sAiArt->GetArtFirstChild(art, &path)) {
            return error;
        }
    } else if (type != host::ArtType::kPath) {
        return host::kNoError;
    }
    while (path) {
        if (path != art) {
            if (const host::Error error = sAiArt->GetArtType(path, &type)) {
                return error;
            }
            if (type != host::ArtType::kPath) {
                return host::kNoError;
            }
        }
        std::int32_t count = 0;
        if (const host::Error error = sAiPath->GetPathSegmentCount(path, &count)) {
            return error;
        }
        const std::size_t first = segments_.size();
        // Resizing first lets the host write the segments straight into place after those already
        // read.
        segments_.resize(first + static_cast<std::size_t>(count));
        if (const host::Error error =
                sAiPath->GetPathSegments(path, 0, count, segments_.data() + first)) {
            return error;
        }
        bool closed = false;
        // Only strokes care whether a path is closed; fills always close it.
        if (forStroke) {
            if (const host::Error error = sAiPath->GetPathClosed(path, &closed)) {
                return error;
            }
        }
        outlines_.push_back({first, static_cast<std::size_t>(count), closed});
        // A plain path is its own only outline, so its sibling is not read.
        if (path == art) {
            break;
        }
        if (const host::Error error = sAiArt->GetArtSibling(path, &path)) {
            return error;
        }
    }
    *outlines = true;
    return host::kNoError;
}

host::Error PrintedLine::PaintPath(host::Art art, host::ArtType type, const host::RealRect& bounds,
                                   const std::vector<std::uint32_t>& lines, bool unknown) {
    host::PathStyle style{};
    if (const host::Error error = sAiPathStyle->GetPathStyle(art, &style)) {
        return error;
    }
    // Each paint's print is worked out first; a paint that prints nothing is nullopt.
    const std::optional<Print> fill =
        style.fillPaint
            ? PrintOf(style.fill.color, style.fill.overprint, style.fill.opacity, unknown)
            : std::nullopt;
    // A stroke must have width, and a dashed stroke is unknown because its gaps are not traced.
    const std::optional<Print> stroke =
        style.strokePaint && style.stroke.width > 0
            ? PrintOf(style.stroke.color, style.stroke.overprint, style.stroke.opacity,
                      unknown || style.stroke.dash.count > 0)
            : std::nullopt;
    // Art that paints neither fill nor stroke leaves the lines untouched, without its outlines
    // being read.
    if (!fill && !stroke) {
        return host::kNoError;
    }
    segments_.clear();
    outlines_.clear();
    bool outlines = false;
    if (const host::Error error = ReadOutlines(art, type, stroke.has_value(), &outlines)) {
        return error;
    }
    // Outlines that can't be read cover the bounds with unknown paint.
    if (!outlines) {
        PaintBounds(art, bounds, Print::kUnknown, lines);
        return host::kNoError;
    }
    // A compound path fills by the even-odd rule over its paths.
    const bool evenOdd = type == host::ArtType::kCompoundPath;
    // The stroke's order is above the fill's, so the stroke paints on top; both orders are taken
    // even when one paint is missing.
    const std::uint64_t fillOrder = paintOrder_++;
    const std::uint64_t strokeOrder = paintOrder_++;
    Crossings crossings;
    Ranges& filled = filled_;
    Ranges& stroked = stroked_;
    // A single rectangle along the axes fills by its box, without counting crossings.
    const std::optional<Extent> rectangle =
        outlines_.size() == 1 ? RectangleOf({segments_.data(), outlines_.front().count})
                              : std::nullopt;
    for (const std::uint32_t index : lines) {
        const Frame f = FrameOf(lines_[index]);
        if (fill) {
            if (rectangle) {
                FillRectangle(*rectangle, f, filled);
            } else {
                // Crossings are reset for each line and gathered over all outlines, so a compound
                // path's paths count together.
                crossings.along.clear();
                crossings.beyond = 0;
                for (const Outline& outline : outlines_) {
                    AddOutlineCrossings({segments_.data() + outline.first, outline.count}, f,
                                        crossings);
                }
                FillRanges(crossings, evenOdd, f, filled);
            }
            // The same fill order on every line, since it is one paint of one art.
            AddSpans(index, filled, fillOrder, *fill, art);
        }
        if (stroke) {
            stroked.clear();
            for (const Outline& outline : outlines_) {
                AddStroke({segments_.data() + outline.first, outline.count}, outline.closed,
                          style.stroke, f, stroked);
            }
            // Stroke pieces overlap and come in path order, so they are sorted and joined before
            // AddSpans.
            Normalize(stroked);
            AddSpans(index, stroked, strokeOrder, *stroke, art);
        }
    }
    return host::kNoError;
}

void PrintedLine::PaintBounds(host::Art art, const host::RealRect& bounds, Print print,
                              const std::vector<std::uint32_t>& lines) {
    // One order for all lines: the whole art paints as one.
    const std::uint64_t order = paintOrder_++;
    for (const std::uint32_t index : lines) {
        const Frame f = FrameOf(lines_[index]);
        const Local low = f.Of({bounds.left, bounds.bottom});
        const Local high = f.Of({bounds.right, bounds.top});
        Ranges covered;
        // The same rule as fills: the bottom edge is in and the top is not.
        if (low.y <= f.across && f.across < high.y && low.x < high.x) {
            covered.emplace_back(low.x, high.x);
        }
        AddSpans(index, covered, order, print, art);
    }
}

void PrintedLine::AddSpans(std::uint32_t index, Ranges& ranges, std::uint64_t order, Print print,
                           host::Art art) {
    Line& line = lines_[index];
    // Each caller passes its ranges sorted and disjoint, as Intersect needs.
    if (const Clip* clip = clips_[index]) {
        // Inside a clip group only what the clip lets through paints, and an unknown clip makes
        // all of it unknown.
        ranges = Intersect(ranges, clip->inside);
        if (clip->unknown) {
            print = Print::kUnknown;
        }
    }
    for (const auto& [low, high] : ranges) {
        // Cut to the line's stretch; pieces left with no length are dropped.
        const double from = std::max(low, line.low);
        const double to = std::min(high, line.high);
        if (from < to) {
            const std::uint32_t at = spanCount_++;
            // Spans live in blocks of 1 << kSpanBlockBits. As at rises by one, a new block is
            // needed just when at reaches the count already held; blocks from earlier reads are
            // reused.
            if ((at >> kSpanBlockBits) == spanBlocks_.size()) {
                // The block is not zeroed; each span is written whole before it is read.
                spanBlocks_.push_back(std::make_unique_for_overwrite<Span[]>(1u << kSpanBlockBits));
            }
            // The new span goes at the tail of the line's chain, or starts the chain when it is
            // empty, so each chain stays in paint order.
            SpanAt(at) = {from, to, order, print, kNoSpan, art};
            (lastSpan_[index] == kNoSpan ? firstSpan_[index] : SpanAt(lastSpan_[index]).next) = at;
            lastSpan_[index] = at;
        }
    }
}

// Sweeps spans from low to high, the latest painted on top, into intervals
// that cover the whole stretch.
void PrintedLine::Sweep(std::span<Span> spans, double low, double high,
                        std::vector<Interval>& out) {
    // Sorted by low only when needed; spans holds copies, so the line's chain is untouched.
    const auto byLow = [](const Span& a, const Span& b) { return a.low < b.low; };
    if (!std::is_sorted(spans.begin(), spans.end(), byLow)) {
        std::sort(spans.begin(), spans.end(), byLow);
    }
    // All the ends, sorted on their own, to find the next end above the current point.
    highs_.clear();
    for (const Span& span : spans) {
        highs_.push_back(span.high);
    }
    std::sort(highs_.begin(), highs_.end());
    // A heap of the spans begun, by paint order; those that have ended leave
    // it when they come on top. Each stretch ends where the next span begins
    // or the next one ends.
    onTop_.clear();
    std::size_t next = 0;
    std::size_t ended = 0;
    // Example: A on [0, 10] at order 1 and B on [4, 6] at order 2 give A on [0, 4], B on [4, 6]
    // and A on [6, 10].
    for (double at = low; at < high;) {
        for (; next < spans.size() && spans[next].low <= at; ++next) {
            // The heap is keyed by paint order, so the span painted last is on top.
            onTop_.emplace_back(spans[next].order, next);
            std::push_heap(onTop_.begin(), onTop_.end());
        }
        while (!onTop_.empty() && spans[onTop_.front().second].high <= at) {
            std::pop_heap(onTop_.begin(), onTop_.end());
            onTop_.pop_back();
        }
        while (ended < highs_.size() && highs_[ended] <= at) {
            ++ended;
        }
        double to = high;
        if (next < spans.size()) {
            to = std::min(to, spans[next].low);
        }
        if (ended < highs_.size()) {
            to = std::min(to, highs_[ended]);
        }
        // A stretch no span covers is paper.
        Interval interval{at, to, Print::kPaper, {}, 0};
        if (!onTop_.empty()) {
            const Span& top = spans[onTop_.front().second];
            interval = {at, to, top.print, top.art, top.order};
        }
        AppendInterval(out, interval);
        at = to;
    }
}

// Lays a run of spans side by side in order over what lies below them, in
// one pass over both.
void PrintedLine::LayOver(std::span<const Span> run, double low, double high,
                          std::vector<Interval>& out) const {
    // The run's spans are disjoint and ascending, since a run breaks wherever a span goes back;
    // the gaps between them show what lay below.
    out.clear();
    std::size_t under = 0;
    const auto layBelow = [&](double from, double to) {
        // under only moves forward, since the gaps come in order.
        while (under < below_.size() && below_[under].high <= from) {
            ++under;
        }
        for (std::size_t i = under; i < below_.size() && below_[i].low < to; ++i) {
            Interval piece = below_[i];
            piece.low = std::max(piece.low, from);
            piece.high = std::min(piece.high, to);
            AppendInterval(out, piece);
        }
    };
    double at = low;
    for (const Span& span : run) {
        if (at < span.low) {
            layBelow(at, span.low);
        }
        // Each span of the run covers whatever was below it.
        AppendInterval(out, {span.low, span.high, span.print, span.art, span.order});
        at = span.high;
    }
    if (at < high) {
        layBelow(at, high);
    }
}

// The spans come in paint order, mostly in runs of bars side by side over a
// background or the bars of a neighbour: each run is laid over what the
// runs before it print. A line of very many runs is swept instead, all but
// its last run, whose cost does not grow with the square of the runs.
void PrintedLine::Resolve(std::size_t index, double low, double high,
                          std::vector<Interval>& intervals) {
    // Spans are copied out cut to [low, high), in chain order, which is paint order.
    lineSpans_.clear();
    runs_.clear();
    for (std::uint32_t at = firstSpan_[index]; at != kNoSpan; at = SpanAt(at).next) {
        Span span = SpanAt(at);
        if (span.high <= low || high <= span.low) {
            continue;
        }
        span.low = std::max(span.low, low);
        span.high = std::min(span.high, high);
        // A span that starts before the last one ends starts a new run: [0, 2], [3, 5], [1, 4]
        // make runs starting at indices 0 and 2.
        if (lineSpans_.empty() || lineSpans_.back().high > span.low) {
            runs_.push_back(lineSpans_.size());
        }
        lineSpans_.push_back(span);
    }
    const std::span<Span> spans = lineSpans_;
    below_.clear();
    // Beyond kLaidRuns runs, everything before the last run is swept at once, and only the last
    // run is laid over that.
    if (runs_.size() > kLaidRuns) {
        Sweep(spans.first(runs_.back()), low, high, below_);
        runs_.erase(runs_.begin(), runs_.end() - 1);
    } else {
        // Otherwise the first run is laid over bare paper.
        below_.push_back({low, high, Print::kPaper, {}, 0});
    }
    // Each run is laid over the result so far; the swap leaves that result in below_ for the next
    // run.
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        const std::size_t end = r + 1 < runs_.size() ? runs_[r + 1] : spans.size();
        LayOver(spans.subspan(runs_[r], end - runs_[r]), low, high, intervals);
        std::swap(below_, intervals);
    }
    // The final result goes back into intervals.
    std::swap(below_, intervals);
}
