#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/AiArtSuites.h"

namespace standin::svg {

struct UserPoint {
    double x;
    double y;

    friend bool operator==(const UserPoint&, const UserPoint&) = default;
};

// A path's point in the user space of its element: the anchor and the
// handles of the curves into and out of it.
struct UserNode {
    UserPoint anchor;
    UserPoint in;
    UserPoint out;
};

struct Subpath {
    std::vector<UserNode> nodes;
    bool closed = false;
};

// Path data: every command of SVG's grammar, relative or absolute. Lines
// are nodes without handles; quadratic curves and arcs become cubic ones. A
// closing curve that ends on the subpath's first anchor merges into it, so
// the handle into the first anchor is the closing curve's. Fails with the
// reason on a syntax error or when a subpath grows past
// maxSubpathNodes or all of them past maxNodes.
struct PathData {
    std::vector<Subpath> subpaths;
    std::string error;  // empty when the data parsed
};
PathData ParsePathData(std::string_view data, std::size_t maxSubpathNodes, std::size_t maxNodes);

// An ellipse as SVG draws it: one closed subpath of four quarter curves,
// starting at (cx + rx, cy) and going through (cx, cy + ry), (cx - rx, cy)
// and (cx, cy - ry). The handle into the first anchor is the closing
// curve's, as ParsePathData makes it.
Subpath EllipseSubpath(double cx, double cy, double rx, double ry);

// A rect with rounded corners as SVG draws it: eight anchors, starting at
// (x + rx, y), the straight sides between quarter curves, and one anchor for
// a side of no length (rx or ry half the width or height); closed as an
// ellipse is. rx and ry are resolved and clamped to half the width and the
// height, and positive (a rect without rounding is four corners).
Subpath RoundedRectSubpath(double x, double y, double width, double height, double rx, double ry);

// The path data that draws the segments: lines where a segment and the next
// have no handles between them, cubic curves elsewhere. A closed path ends
// with a closing curve where the closing line would lose a handle, or where
// the last anchor lies on the first (so that the reader merges exactly the
// closing curve); ParsePathData reads back every anchor and every handle
// that lies between two anchors.
std::string WritePathData(std::span<const host::PathSegment> segments, bool closed);

}  // namespace standin::svg
