/*
 * Path geometry for the document: a winding count of a point against a path of cubic pieces, a
 * path's bounds including its stroke, the union of two rectangles, and a hexagon outline for a
 * glyph box. Each segment's anchor and outgoing handle, with the next segment's incoming handle
 * and anchor, form one cubic piece; a piece whose handles sit on their anchors is treated as a
 * straight line. Rectangles keep top as the larger y.
 */
#include "ArtGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace standin {

namespace {

// Where the glyph polygon's slanted edges begin, as a share of the width.
constexpr float kGlyphInsetShare = 0.25f;

struct Vector {
    double x;
    double y;
};

Vector Of(const host::RealPoint& point) {
    return {point.h, point.v};
}

// A box grown point by point.
class Box {
public:
    void Add(Vector point) {
        // The first point seeds both corners; without the flag the box would also stretch to the
        // origin.
        if (!any_) {
            low_ = high_ = point;
            any_ = true;
            return;
        }
        low_ = {std::min(low_.x, point.x), std::min(low_.y, point.y)};
        high_ = {std::max(high_.x, point.x), std::max(high_.y, point.y)};
    }
    // The point and the points at distance `by` across and along the axes.
    void AddWidened(Vector point, double by) {
        // Two diagonal corners are enough, because the box keeps per-axis extremes. Point (10, 20)
        // by 2 covers x 8 to 12 and y 18 to 22.
        Add({point.x - by, point.y - by});
        Add({point.x + by, point.y + by});
    }
    std::optional<host::RealRect> Rect() const {
        if (!any_) {
            return std::nullopt;
        }
        return host::RealRect{static_cast<float>(low_.x), static_cast<float>(high_.y),
                              static_cast<float>(high_.x), static_cast<float>(low_.y)};
    }

private:
    bool any_ = false;
    Vector low_{};
    Vector high_{};
};

// The point of the cubic curve at t.
Vector CurvePoint(const std::array<Vector, 4>& p, double t) {
    const double u = 1 - t;
    const double a = u * u * u;
    const double b = 3 * u * u * t;
    const double c = 3 * u * t * t;
    const double d = t * t * t;
    return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
            a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

// The parameters in (0, 1) where one coordinate of the curve has a zero
// derivative: the roots of a t^2 + b t + c.
std::vector<double> Extrema(double p0, double p1, double p2, double p3) {
    // a, b and c are the derivative of the cubic coordinate, divided by 3 and expanded in powers
    // of t.
    const double a = -p0 + 3 * p1 - 3 * p2 + p3;
    const double b = 2 * (p0 - 2 * p1 + p2);
    const double c = p1 - p0;
    std::vector<double> roots;
    // With a at zero the equation is linear. With b zero too, the derivative is constant and there
    // is no turning point.
    if (a == 0) {
        if (b != 0) {
            roots.push_back(-c / b);
        }
    } else if (const double discriminant = b * b - 4 * a * c; discriminant >= 0) {
        const double root = std::sqrt(discriminant);
        roots.push_back((-b + root) / (2 * a));
        roots.push_back((-b - root) / (2 * a));
    }
    // Roots at or beyond the ends are dropped, because the ends are added separately; the negated
    // test also drops a NaN.
    std::erase_if(roots, [](double t) { return !(t > 0 && t < 1); });
    return roots;
}

// The curve's points at its ends and where it turns in x or y.
void AddCurve(Box& box, const std::array<Vector, 4>& p) {
    // Between its ends and turning points each coordinate is monotone, so these points give the
    // curve's exact box.
    box.Add(p[0]);
    box.Add(p[3]);
    for (const double t : Extrema(p[0].x, p[1].x, p[2].x, p[3].x)) {
        box.Add(CurvePoint(p, t));
    }
    for (const double t : Extrema(p[0].y, p[1].y, p[2].y, p[3].y)) {
        box.Add(CurvePoint(p, t));
    }
}

// The signed crossing of the segment from a to b with the ray from the
// point to the right: +1 upwards, -1 downwards, 0 for none.
int Crossing(Vector a, Vector b, Vector point) {
    // An end counts as below when it is at or under the point's height, so a vertex exactly on
    // that height is counted for one of its two segments, not both.
    if ((a.y <= point.y) == (b.y <= point.y)) {
        return 0;
    }
    // The cross product is positive when the point lies left of the direction from a to b. For
    // example, a (0, -1), b (0, 1) and point (-1, 0) give side 2, an upward crossing, so +1.
    const double side = (b.x - a.x) * (point.y - a.y) - (point.x - a.x) * (b.y - a.y);
    if (b.y > a.y) {
        return side > 0 ? 1 : 0;
    }
    return side < 0 ? -1 : 0;
}

}  // namespace

// Each segment joins the next and the last wraps to the first. For an open path that closing piece
// is a straight line, so the area counts as closed. Curves are cut into 64 chords, and a path with
// no segments gives 0.
int Winding(std::span<const host::PathSegment> segments, bool closed, host::RealPoint point) {
    constexpr int kCurveSteps = 64;
    const Vector at = Of(point);
    int winding = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const host::PathSegment& from = segments[i];
        const host::PathSegment& to = segments[(i + 1) % segments.size()];
        const std::array<Vector, 4> curve = {Of(from.anchor), Of(from.out), Of(to.in),
                                             Of(to.anchor)};
        const bool closing = i + 1 == segments.size();
        const bool straight =
            (closing && !closed) || (from.out == from.anchor && to.in == to.anchor);
        Vector previous = curve[0];
        for (int step = 1; step <= (straight ? 1 : kCurveSteps); ++step) {
            const Vector next =
                straight ? curve[3] : CurvePoint(curve, static_cast<double>(step) / kCurveSteps);
            winding += Crossing(previous, next, at);
            previous = next;
        }
    }
    return winding;
}

std::optional<host::RealRect> PathBounds(std::span<const host::PathSegment> segments, bool closed,
                                         const host::PathStyle& style) {
    Box box;
    for (const host::PathSegment& segment : segments) {
        box.Add(Of(segment.anchor));
    }
    const double half = style.strokePaint ? style.stroke.width / 2.0 : 0.0;
    const std::size_t count = segments.size();
    // There are no pieces for fewer than two segments, count pieces when closed (the last wraps to
    // the first), and count - 1 when open. For example, three open segments give two pieces.
    const std::size_t pieces = count < 2 ? 0 : closed ? count : count - 1;
    for (std::size_t i = 0; i < pieces; ++i) {
        const host::PathSegment& from = segments[i];
        const host::PathSegment& to = segments[(i + 1) % count];
        const std::array<Vector, 4> curve{Of(from.anchor), Of(from.out), Of(to.in), Of(to.anchor)};
        const bool closing = i + 1 == segments.size();
        const bool straight =
            (closing && !closed) || (from.out == from.anchor && to.in == to.anchor);
        // A curve's exact box is widened by half the stroke on every side, whatever the curve's
        // direction.
        if (!straight) {
            Box piece;
            AddCurve(piece, curve);
            const host::RealRect r = *piece.Rect();
            box.AddWidened({r.left, r.bottom}, half);
            box.AddWidened({r.right, r.top}, half);
            continue;
        }
        // An unstroked straight piece reaches no further than its anchors, which are already in
        // the box.
        if (half == 0) {
            continue;
        }
        const double dx = curve[3].x - curve[0].x;
        const double dy = curve[3].y - curve[0].y;
        const double length = std::hypot(dx, dy);
        // A zero-length piece has no direction to offset across, and its anchor is already in the
        // box.
        if (length == 0) {
            continue;
        }
        // Across the segment, on both sides of both ends.
        const Vector across{-dy / length * half, dx / length * half};
        // For example, (0, 0) to (10, 0) with half 1 gives across (0, 1), so (0, ±1) and (10, ±1)
        // are added.
        for (const Vector end : {curve[0], curve[3]}) {
            box.Add({end.x + across.x, end.y + across.y});
            box.Add({end.x - across.x, end.y - across.y});
        }
    }
    // The caps of a two-point line reach along it.
    if (count == 2 && half > 0 && style.stroke.cap != host::LineCap::kButt) {
        const Vector start = Of(segments[0].anchor);
        const Vector end = Of(segments[1].anchor);
        const double length = std::hypot(end.x - start.x, end.y - start.y);
        // Round caps, or a two-point line with no direction, reach half the stroke from each end
        // in every direction.
        if (style.stroke.cap == host::LineCap::kRound || length == 0) {
            box.AddWidened(start, half);
            box.AddWidened(end, half);
        } else {
            // Any other non-butt cap reaches half past each end. For example, (0, 0) to (10, 0)
            // with half 1 adds (-1, ±1) and (11, ±1).
            const Vector along{(end.x - start.x) / length * half,
                               (end.y - start.y) / length * half};
            const Vector across{-along.y, along.x};
            for (const double side : {-1.0, 1.0}) {
                box.Add({start.x - along.x + side * across.x, start.y - along.y + side * across.y});
                box.Add({end.x + along.x + side * across.x, end.y + along.y + side * across.y});
            }
        }
    }
    // Without segments the box stays empty and no rectangle is answered.
    return box.Rect();
}

host::RealRect Union(const host::RealRect& first, const host::RealRect& second) {
    return {std::min(first.left, second.left), std::max(first.top, second.top),
            std::max(first.right, second.right), std::min(first.bottom, second.bottom)};
}

std::vector<host::PathSegment> GlyphPolygon(const host::RealRect& box) {
    // For example, left 0, right 8, bottom 0 and top 10 give inset 2 and middle 5, so the points
    // are (2, 0), (6, 0), (8, 5), (6, 10), (2, 10), (0, 5).
    const float inset = (box.right - box.left) * kGlyphInsetShare;
    const float middle = (box.top + box.bottom) / 2;
    const host::RealPoint points[] = {
        {box.left + inset, box.bottom}, {box.right - inset, box.bottom}, {box.right, middle},
        {box.right - inset, box.top},   {box.left + inset, box.top},     {box.left, middle},
    };
    std::vector<host::PathSegment> polygon;
    for (const host::RealPoint& point : points) {
        // Both handles sit on the anchor, so Winding and PathBounds treat every edge as straight.
        polygon.push_back({point, point, point, true});
    }
    return polygon;
}

}  // namespace standin
