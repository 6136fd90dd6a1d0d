/*
 * Checks the Bézier shapes the SVG reader builds for ellipses, circles and rounded rects. The
 * anchors and handles must be exact and in SVG's order, each curve must stay within a thousandth
 * of the true ellipse, and the result must match, to cairo's fixed-point step, the path data
 * rsvg-convert writes for the same shapes. Each node holds an anchor, an in handle toward the
 * previous node and an out handle toward the next, and a closed subpath wraps from its last node
 * to its first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FileText.h"
#include "SvgPathData.h"
#include "TempFolder.h"
#include "ToolRun.h"

namespace {

using standin::svg::Subpath;
using standin::svg::UserNode;
using standin::svg::UserPoint;

// The handle length of a quarter of a unit circle drawn as one cubic curve.
const double kKappa = 4.0 / 3.0 * (std::sqrt(2.0) - 1);
// rsvg-convert writes what it draws in cairo's fixed point.
constexpr double kCairoResolution = 1.0 / 256;

// Arguments come in the order anchor, in, out, matching the UserNode aggregate.
UserNode Node(UserPoint anchor, UserPoint in, UserPoint out) {
    return {anchor, in, out};
}

void ExpectNear(const UserPoint& actual, const UserPoint& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Every subpath compared must be closed; the size assert stops before indexing past a short list.
void ExpectNodes(const Subpath& actual, const std::vector<UserNode>& expected, double tolerance) {
    EXPECT_TRUE(actual.closed);
    ASSERT_EQ(actual.nodes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("node " + std::to_string(i));
        ExpectNear(actual.nodes[i].anchor, expected[i].anchor, tolerance);
        ExpectNear(actual.nodes[i].in, expected[i].in, tolerance);
        ExpectNear(actual.nodes[i].out, expected[i].out, tolerance);
    }
}

// A circle and an ellipse: the anchors where SVG puts them, in its order,
// and the handles a quarter arc has.
TEST(SvgShape, DrawsAnEllipseAsFourQuarterCurves) {
    struct Case {
        const char* what;
        double cx, cy, rx, ry;
    };
    const std::vector<Case> cases = {
        {"a circle", 50, 40, 10, 10},
        {"an ellipse", -3, 7.5, 40, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // hx and hy are handle lengths along x and y. Handles run tangent to the ellipse, so at
        // the right-hand anchor both sit on x = cx + rx, hy above and below it.
        const double hx = kKappa * c.rx;
        const double hy = kKappa * c.ry;
        // With y down the order is right, bottom, left, top: the circle at (50, 40) with radius 10
        // starts at (60, 40) and then goes to (50, 50).
        ExpectNodes(
            standin::svg::EllipseSubpath(c.cx, c.cy, c.rx, c.ry),
            {
                Node({c.cx + c.rx, c.cy}, {c.cx + c.rx, c.cy - hy}, {c.cx + c.rx, c.cy + hy}),
                Node({c.cx, c.cy + c.ry}, {c.cx + hx, c.cy + c.ry}, {c.cx - hx, c.cy + c.ry}),
                Node({c.cx - c.rx, c.cy}, {c.cx - c.rx, c.cy + hy}, {c.cx - c.rx, c.cy - hy}),
                Node({c.cx, c.cy - c.ry}, {c.cx - hx, c.cy - c.ry}, {c.cx + hx, c.cy - c.ry}),
            },
            1e-12);
    }
}

// Each curve stays on the ellipse, closing curve included.
TEST(SvgShape, KeepsEachCurveOnTheEllipse) {
    const double cx = 12;
    const double cy = -4;
    const double rx = 30;
    const double ry = 7;
    const Subpath ellipse = standin::svg::EllipseSubpath(cx, cy, rx, ry);
    ASSERT_EQ(ellipse.nodes.size(), 4u);
    for (std::size_t i = 0; i < ellipse.nodes.size(); ++i) {
        const UserNode& from = ellipse.nodes[i];
        const UserNode& to = ellipse.nodes[(i + 1) % ellipse.nodes.size()];
        // Only points inside each curve are sampled, since the anchors lie on the ellipse by
        // construction.
        for (const double t : {0.25, 0.5, 0.75}) {
            SCOPED_TRACE("curve " + std::to_string(i) + " at " + std::to_string(t));
            // This is a cubic Bézier in Bernstein form, with the from anchor, its out handle, the
            // next node's in handle and the next anchor as control points.
            const auto at = [&](double p0, double p1, double p2, double p3) {
                const double u = 1 - t;
                return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
            };
            const double x = at(from.anchor.x, from.out.x, to.in.x, to.anchor.x);
            const double y = at(from.anchor.y, from.out.y, to.in.y, to.anchor.y);
            // Dividing by the radii maps the ellipse onto a unit circle, so the distance from the
            // centre should be 1. The kappa fit is off by under 3e-4, inside the 1e-3 allowed.
            EXPECT_NEAR(std::hypot((x - cx) / rx, (y - cy) / ry), 1.0, 1e-3);
        }
    }
}

// A rounded rect: eight anchors from (x + rx, y), straight sides between
// quarter curves; a side of no length is one anchor.
TEST(SvgShape, DrawsARoundedRectAsSidesAndQuarterCurves) {
    struct Case {
        const char* what;
        double x, y, width, height, rx, ry;
        std::vector<UserNode> nodes;
    };
    const double h10 = kKappa * 10;
    const double h20 = kKappa * 20;
    const double h25 = kKappa * 25;
    const double h50 = kKappa * 50;
    // With corners of 10 by 20, the straight sides are 80 across and 10 down, so anchors fall at x
    // 20 and 100 and y 140 and 150; on a straight side the handle equals the anchor. With ry 25,
    // half the height, each vertical side has no length and its anchors merge into one with two
    // curve handles, six nodes in all. With radii of half each size, no side is left, and the four
    // nodes start at the top centre rather than at the right.
    const std::vector<Case> cases = {
        {"rounded corners",
         10,
         120,
         100,
         50,
         10,
         20,
         {
             Node({20, 120}, {20 - h10, 120}, {20, 120}),
             Node({100, 120}, {100, 120}, {100 + h10, 120}),
             Node({110, 140}, {110, 140 - h20}, {110, 140}),
             Node({110, 150}, {110, 150}, {110, 150 + h20}),
             Node({100, 170}, {100 + h10, 170}, {100, 170}),
             Node({20, 170}, {20, 170}, {20 - h10, 170}),
             Node({10, 150}, {10, 150 + h20}, {10, 150}),
             Node({10, 140}, {10, 140}, {10, 140 - h20}),
         }},
        {"round ends",
         0,
         0,
         100,
         50,
         10,
         25,
         {
             Node({10, 0}, {10 - h10, 0}, {10, 0}),
             Node({90, 0}, {90, 0}, {90 + h10, 0}),
             Node({100, 25}, {100, 25 - h25}, {100, 25 + h25}),
             Node({90, 50}, {90 + h10, 50}, {90, 50}),
             Node({10, 50}, {10, 50}, {10 - h10, 50}),
             Node({0, 25}, {0, 25 + h25}, {0, 25 - h25}),
         }},
        {"an ellipse from the top",
         0,
         0,
         100,
         50,
         50,
         25,
         {
             Node({50, 0}, {50 - h50, 0}, {50 + h50, 0}),
             Node({100, 25}, {100, 25 - h25}, {100, 25 + h25}),
             Node({50, 50}, {50 + h50, 50}, {50 - h50, 50}),
             Node({0, 25}, {0, 25 + h25}, {0, 25 - h25}),
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNodes(standin::svg::RoundedRectSubpath(c.x, c.y, c.width, c.height, c.rx, c.ry),
                    c.nodes, 1e-12);
    }
}

// The shapes are the curves rsvg-convert draws for <ellipse>, <circle> and
// <rect> with rx and ry: its SVG output writes them as path data.
TEST(SvgShape, DrawsTheCurvesRsvgConvertDraws) {
    const TempFolder folder;
    WriteFile(folder / "shapes.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="300">)"
              R"(<ellipse cx="70" cy="50" rx="40" ry="30"/>)"
              R"(<circle cx="200" cy="60" r="25.5"/>)"
              R"(<rect x="10.5" y="120" width="100" height="50" rx="10" ry="20"/>)"
              R"(<rect x="150" y="120" width="100" height="50" rx="10" ry="25"/>)"
              R"(</svg>)");
    // The test needs the external tool; a non-zero status fails it with the tool's error text.
    const ToolRun run = RunTool("rsvg-convert --format=svg '" + folder / "shapes.svg" + "'");
    ASSERT_EQ(run.status, 0) << "rsvg-convert (librsvg2-bin, scripts/install-deps.sh): "
                             << run.errors;
    // The expected shapes are in file order, because the output is searched front to back for one
    // d attribute per shape.
    const std::vector<Subpath> expected = {
        standin::svg::EllipseSubpath(70, 50, 40, 30),
        standin::svg::EllipseSubpath(200, 60, 25.5, 25.5),
        standin::svg::RoundedRectSubpath(10.5, 120, 100, 50, 10, 20),
        standin::svg::RoundedRectSubpath(150, 120, 100, 50, 10, 25),
    };
    std::size_t at = 0;
    for (const Subpath& shape : expected) {
        SCOPED_TRACE("shape " + std::to_string(&shape - expected.data()));
        // at moves past each match, so each search finds the next path; adding 4 skips the space,
        // d, equals sign and quote.
        at = run.output.find(" d=\"", at);
        ASSERT_NE(at, std::string::npos) << run.output;
        at += 4;
        const std::string data = run.output.substr(at, run.output.find('"', at) - at);
        // Only the error and the first subpath are used, and that subpath's nodes must match
        // within cairo's fixed-point step of 1/256.
        const standin::svg::PathData drawn = standin::svg::ParsePathData(data, 100, 100);
        ASSERT_EQ(drawn.error, "");
        ASSERT_FALSE(drawn.subpaths.empty());
        ExpectNodes(drawn.subpaths.front(), shape.nodes, kCairoResolution);
    }
}

}  // namespace
