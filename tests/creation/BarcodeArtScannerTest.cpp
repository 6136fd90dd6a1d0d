/*
 * Checks BarcodeArtScanner against scenes built with CreationScene, whose host can be made to fail
 * single named calls. Each scanner test builds a fresh scene and runs Collect along a line. It
 * then reads the result through GetEdges, PrintsAsRead or SelectBars, so Collect must come before
 * those calls. IsDarkColor and GetBarShape, which decide what may count as a bar, are checked on
 * their own. The remaining tests cover which run of bars a reading keeps, what it skips as
 * unpainted, how host errors come back, and how edges are sorted, given in millimetres and fitted
 * to the caller's buffers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "BarArtWalk.h"
#include "BarcodeArtScanner.h"
#include "CreationScene.h"
#include "M7LUnits.h"
#include "PageIndex.h"

namespace {

using creationtest::Corner;
using creationtest::CreationScene;
using creationtest::Filled;
using creationtest::Gray;
using creationtest::Rectangle;
using creationtest::Stroked;

// Every fault armed in these tests returns this code, so a test can tell an error passed back from
// the host apart from one the scanner makes itself.
constexpr host::Error kFailure = host::FourCharCode("FAIL");
// Size of each edge buffer given to GetEdges. The heights buffer is half as long, since each bar
// gives two edges and one height, so 300 edges hold exactly 150 bars.
constexpr std::uint32_t kEdgeCapacity = 300;

// n upright bars of width points, pitch apart, from x on; 100 to 200 high.
std::vector<host::Art> Ladder(CreationScene& s, host::Art into, int n, float x = 100,
                              float width = 2, float pitch = 4) {
    std::vector<host::Art> bars;
    for (int i = 0; i < n; ++i) {
        // With the defaults the bars cover 100–102, 104–106, 108–110 and so on, leaving 2 point
        // gaps, and the line y = 150 used by most tests crosses every one.
        bars.push_back(s.Bar(into, x + pitch * i, 100, x + pitch * i + width, 200));
    }
    return bars;
}

// The edges a horizontal reading finds. Read again over an index of the
// page, it finds the same, and they print alike.
std::vector<double> ReadAcross(host::RealPoint from, host::RealPoint to) {
    PageIndex page;
    // The same index serves the second pass; a failed Make would leave the indexed reading
    // untested.
    EXPECT_EQ(page.Make(), host::kNoError);
    std::vector<double> read[2];
    bool printed[2] = {false, false};
    // Pass 0 reads with no index (nullptr), pass 1 through the page index. A fresh scanner each
    // pass keeps the two readings apart.
    for (const int indexed : {0, 1}) {
        BarcodeArtScanner scanner;
        EXPECT_EQ(scanner.Collect(from, to, indexed == 1 ? &page : nullptr), host::kNoError);
        std::vector<double>& edges = read[indexed];
        // The buffer is grown to full capacity for GetEdges to fill, then cut to the count it
        // returns, so a reading that yields nothing leaves an empty vector.
        edges.resize(kEdgeCapacity);
        std::vector<double> heights(kEdgeCapacity / 2);
        edges.resize(scanner.GetEdges(edges.data(), heights.data(), kEdgeCapacity));
        // PrintsAsRead gets exactly the edges read, with 1.0 as its third argument. Its verdict is
        // only compared between the passes, not checked against a fixed value.
        EXPECT_EQ(scanner.PrintsAsRead(edges.data(), static_cast<std::uint32_t>(edges.size()), 1.0,
                                       &printed[indexed]),
                  host::kNoError);
    }
    EXPECT_EQ(read[1], read[0]);
    EXPECT_EQ(printed[1], printed[0]);
    // The unindexed edges are returned in millimetres, as GetEdges gives them.
    return read[0];
}

host::Color Cmyk(float c, float m, float y, float k) {
    // Zero initialisation leaves every member but the CMYK channels empty.
    host::Color color{};
    color.kind = host::ColorKind::kCmyk;
    color.cmyk = {c, m, y, k};
    return color;
}

host::Color Rgb(float r, float g, float b) {
    // As Cmyk, with only the RGB channels set.
    host::Color color{};
    color.kind = host::ColorKind::kRgb;
    color.rgb = {r, g, b};
    return color;
}

TEST(BarcodeArtScanner, ReadsOnlyAlongAnAxis) {
    struct Case {
        const char* what;
        host::RealPoint from;
        host::RealPoint to;
        host::Error result;
        std::uint32_t edges;
    };
    // A point and a slanted line are refused. A horizontal line from either end crosses all five
    // bars: 10 edges. The vertical one at x = 103 runs up the gap between 100–102 and 104–106, so
    // it is accepted but crosses nothing.
    const Case cases[] = {
        {"a point", {150, 150}, {150, 150}, kErrorNotAxisLine, 0},
        {"slanted", {50, 140}, {300, 160}, kErrorNotAxisLine, 0},
        {"horizontal", {50, 150}, {300, 150}, host::kNoError, 10},
        {"horizontal from the right", {300, 150}, {50, 150}, host::kNoError, 10},
        {"vertical", {103, 50}, {103, 300}, host::kNoError, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CreationScene scene;
        const std::vector<host::Art> bars = Ladder(scene, scene.LayerGroup(), 5);
        BarcodeArtScanner scanner;
        // A reading first along the bars, which a refused line must forget.
        ASSERT_EQ(scanner.Collect({50, 150}, {300, 150}), host::kNoError);
        // A refused line must also drop the earlier reading: both refused cases expect 0 edges and
        // no selection.
        EXPECT_EQ(scanner.Collect(c.from, c.to), c.result);
        double edges[kEdgeCapacity];
        double heights[kEdgeCapacity / 2];
        EXPECT_EQ(scanner.GetEdges(edges, heights, kEdgeCapacity), c.edges);
        // SelectBars succeeds even with nothing read; the first bar ends up selected only when the
        // reading found edges.
        EXPECT_EQ(scanner.SelectBars(), host::kNoError);
        EXPECT_EQ(scene.Record(bars[0]).selected, c.edges > 0);
        scene.ExpectBalancedAndClean();
    }
}

TEST(BarcodeArtScanner, TellsDarkPaintFromLight) {
    struct Case {
        const char* what;
        std::function<host::Color(CreationScene&)> color;
        bool dark;
    };
    // Returns a maker that creates the spot colour in the scene's document when the case runs, so
    // each case gets its own colour, with the tint carried in the colour value.
    const auto custom = [](host::CustomColorKind kind, host::CmykValues cmyk, host::RgbValues rgb,
                           float tint) {
        return [=](CreationScene& s) {
            host::Color color{};
            color.kind = host::ColorKind::kCustom;
            color.custom = {s.store.NewCustomColor(s.document, "Spot", {kind, cmyk, rgb}), tint};
            return color;
        };
    };
    // Wraps a ready colour in the same maker shape so every case is called the same way.
    const auto fixed = [](host::Color color) { return [=](CreationScene&) { return color; }; };
    host::Color pattern{};
    pattern.kind = host::ColorKind::kPattern;
    host::Color gradient{};
    gradient.kind = host::ColorKind::kGradient;
    // The cases pin the thresholds. Grey and any one CMYK ink are dark from 0.05, and RGB is dark
    // once a channel drops to 0.95. A full black spot is dark at tint 0.95 but not 0.96. Spots of
    // another model and spots the host fails to give back are light. A pattern or gradient with no
    // values set is dark.
    const Case cases[] = {
        {"grey 0.049", fixed(Gray(0.049f)), false},
        {"grey 0.05", fixed(Gray(0.05f)), true},
        {"black ink 4 %", fixed(Cmyk(0, 0, 0, 0.04f)), false},
        {"black ink 5 %", fixed(Cmyk(0, 0, 0, 0.05f)), true},
        {"cyan 5 %", fixed(Cmyk(0.05f, 0, 0, 0)), true},
        {"yellow 5 %", fixed(Cmyk(0, 0, 0.05f, 0)), true},
        {"light RGB", fixed(Rgb(0.96f, 0.96f, 0.96f)), false},
        {"one RGB channel at 0.95", fixed(Rgb(0.95f, 1, 1)), true},
        {"full black spot, tint 0.96",
         custom(host::CustomColorKind::kCmyk, {0, 0, 0, 1}, {}, 0.96f), false},
        {"full black spot, tint 0.95",
         custom(host::CustomColorKind::kCmyk, {0, 0, 0, 1}, {}, 0.95f), true},
        {"RGB spot 0.9/1/1", custom(host::CustomColorKind::kRgb, {}, {0.9f, 1, 1}, 0), true},
        {"RGB spot white", custom(host::CustomColorKind::kRgb, {}, {1, 1, 1}, 0), false},
        {"spot of another model", custom(host::CustomColorKind::kOtherModel, {1, 1, 1, 1}, {}, 0),
         false},
        {"spot the host cannot define",
         [&custom](CreationScene& s) {
             // The fault is armed before the spot is built. Any GetCustomColor call the case leads
             // to fails, and the colour must then be judged light.
             s.host.Core().GetFaults().FailCall(host::kAiCustomColorSuite.name, "GetCustomColor",
                                                kFailure);
             return custom(host::CustomColorKind::kCmyk, {0, 0, 0, 1}, {}, 0)(s);
         },
         false},
        {"pattern", fixed(pattern), true},
        {"gradient", fixed(gradient), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CreationScene scene;
        // Each maker runs against its own fresh scene, so spot colours and armed faults never
        // reach the next case.
        EXPECT_EQ(IsDarkColor(c.color(scene)), c.dark);
        scene.ExpectBalancedAndClean();
    }
}

TEST(BarcodeArtScanner, KnowsRectanglesAndLinesAlongTheAxes) {
    const auto handled = [](std::vector<host::PathSegment> segments, std::size_t index) {
        // Moves one anchor's out handle a point sideways, making the segment leaving it a curve.
        segments[index].out.h += 1;
        return segments;
    };
    // The rectangle drawn with a fifth point that repeats the first.
    const std::vector<host::PathSegment> closing = {Corner(0, 0), Corner(0, 10), Corner(2, 10),
                                                    Corner(2, 0), Corner(0, 0)};
    struct Case {
        const char* what;
        std::vector<host::PathSegment> segments;
        bool closed;
        std::int32_t shape;
    };
    // Any of the tested corner orders counts, open or closed, and a fifth point counts only when
    // it repeats the first. Two-point paths along an axis, or of one point twice, are lines.
    // Turned, slanted, curved and three-point paths are no bar shape. The tolerance lies between
    // 0.0009 and 0.0011 points.
    const Case cases[] = {
        {"starting up a side", Rectangle(0, 0, 2, 10), true, kRectangleBarShape},
        {"starting along the bottom",
         {Corner(0, 0), Corner(2, 0), Corner(2, 10), Corner(0, 10)},
         true,
         kRectangleBarShape},
        {"the other way round",
         {Corner(2, 10), Corner(2, 0), Corner(0, 0), Corner(0, 10)},
         true,
         kRectangleBarShape},
        {"open", Rectangle(0, 0, 2, 10), false, kRectangleBarShape},
        {"five points closing on the first", closing, true, kRectangleBarShape},
        {"five points not closing",
         {Corner(0, 0), Corner(0, 10), Corner(2, 10), Corner(2, 0), Corner(0, 1)},
         true,
         kNoBarShape},
        {"a handle off its anchor", handled(Rectangle(0, 0, 2, 10), 2), true, kNoBarShape},
        {"a handle off the fifth anchor", handled(closing, 4), true, kNoBarShape},
        {"turned", {Corner(1, 0), Corner(0, 1), Corner(1, 2), Corner(2, 1)}, true, kNoBarShape},
        {"vertical line", {Corner(5, 0), Corner(5, 10)}, false, kLineBarShape},
        {"horizontal line", {Corner(0, 5), Corner(10, 5)}, false, kLineBarShape},
        {"a point twice", {Corner(5, 5), Corner(5, 5)}, false, kLineBarShape},
        {"slanted line", {Corner(0, 0), Corner(10, 5)}, false, kNoBarShape},
        {"curved line", handled({Corner(5, 0), Corner(5, 10)}, 0), false, kNoBarShape},
        {"three points", {Corner(0, 0), Corner(0, 10), Corner(2, 10)}, true, kNoBarShape},
        // Float rounding is no change of shape; a thousandth of a point is.
        {"a corner 0.0009 off",
         {Corner(0, 0), Corner(0.0009f, 10), Corner(2, 10), Corner(2, 0)},
         true,
         kRectangleBarShape},
        {"a corner 0.0011 off",
         {Corner(0, 0), Corner(0.0011f, 10), Corner(2, 10), Corner(2, 0)},
         true,
         kNoBarShape},
        {"the fifth point 0.0009 off the first",
         {Corner(0, 0), Corner(0, 10), Corner(2, 10), Corner(2, 0), Corner(0, 0.0009f)},
         true,
         kRectangleBarShape},
        {"a handle 0.0009 off its anchor",
         [] {
             std::vector<host::PathSegment> segments = Rectangle(0, 0, 2, 10);
             // An in handle moved 0.0009 stays within the tolerance, so the path is still a
             // rectangle.
             segments[1].in.h += 0.0009f;
             return segments;
         }(),
         true, kRectangleBarShape},
        {"a line 0.0009 off vertical", {Corner(5, 0), Corner(5.0009f, 10)}, false, kLineBarShape},
        {"a line 0.0011 off vertical", {Corner(5, 0), Corner(5.0011f, 10)}, false, kNoBarShape},
        // A quarter turn through a single-precision matrix, as drawn.
        {"turned through a float matrix",
         {Corner(99.99999f, -200.0000044f), Corner(100.0000044f, -100.00001f),
          Corner(102.0000044f, -100.00001f), Corner(102.00001f, -200.0000044f)},
         true,
         kRectangleBarShape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CreationScene scene;
        // Gray(1) is dark by the colour test above, so only the shape decides the result.
        const host::Art path =
            scene.Path(scene.LayerGroup(), c.segments, Filled(Gray(1)), c.closed);
        EXPECT_EQ(GetBarShape(path), c.shape);
        scene.ExpectBalancedAndClean();
    }
    CreationScene scene;
    // The compound path itself is no bar even when it holds a bar-shaped rectangle; the run tests
    // show its children judged one by one.
    const host::Art compound = scene.Make(host::ArtType::kCompoundPath, scene.LayerGroup());
    scene.Path(compound, Rectangle(0, 0, 2, 10), Filled(Gray(1)));
    EXPECT_EQ(GetBarShape(compound), kNoBarShape);
    const host::Art bar = scene.Bar(scene.LayerGroup(), 0, 0, 2, 10);
    // With its segments unreadable a true bar yields kNoBarShape rather than an error.
    scene.host.Core().GetFaults().FailCall(host::kAiPathSuite.name, "GetPathSegments", kFailure);
    EXPECT_EQ(GetBarShape(bar), kNoBarShape);
    scene.ExpectBalancedAndClean();
}

// Which bars of a scene a reading along y = 150 keeps, by the edges it
// gives: the number of bars and the left edge of the first (points).
struct Reading {
    std::size_t bars;
    // The test converts this to millimetres before comparing it with the first edge.
    double firstLeft;
};

TEST(BarcodeArtScanner, KeepsTheLongestUnbrokenRunCrossedByTheLine) {
    // Gray(0) is light, so this style draws art that is never read as a bar.
    const auto white = Filled(Gray(0));
    struct Case {
        const char* what;
        std::function<void(CreationScene&)> build;
        Reading reading;
        // Default end of the reading. One case stops it at 113, inside the fourth bar (112–114),
        // and only the three bars fully crossed are read.
        host::RealPoint to = {1000, 150};
    };
    const Case cases[] = {
        {"bars with their digits as text in one group",
         [](CreationScene& s) {
             const host::Art group = s.Group(s.LayerGroup());
             Ladder(s, group, 3);
             // Text between the bars neither counts nor breaks the run: both ladders join into six
             // bars from 100.
             s.Text(group, {100, 90}, u"12");
             Ladder(s, group, 3, 112);
             s.Text(group, {112, 90}, u"3");
         },
         {6, 100}},
        {"a white erase box behind the bars",
         [&white](CreationScene& s) {
             // The large light rectangle behind is passed over, leaving all five bars.
             s.Path(s.LayerGroup(), Rectangle(90, 80, 200, 220), white);
             Ladder(s, s.LayerGroup(), 5);
         },
         {5, 100}},
        {"the line ends inside the fourth bar",
         [](CreationScene& s) { Ladder(s, s.LayerGroup(), 6); },
         {3, 100},
         {113, 150}},
        {"a bar that the line passes below breaks the run",
         [](CreationScene& s) {
             Ladder(s, s.LayerGroup(), 2);
             // This bar spans 160 to 200, above y = 150. The line misses it, and the gap it leaves
             // splits 100–106 from 112–122, so the later three win.
             s.Bar(s.LayerGroup(), 108, 160, 110, 200);
             Ladder(s, s.LayerGroup(), 3, 112);
         },
         {3, 112}},
        {"bars whose ends the line touches",
         [](CreationScene& s) {
             for (int i = 0; i < 4; ++i) {
                 const float x = 100.0f + 4.0f * i;
                 // Even bars span 150–250 and odd ones 50–150, so the line only touches one end of
                 // each; touching is enough to read all four.
                 const float bottom = i % 2 == 0 ? 150.0f : 50.0f;
                 s.Bar(s.LayerGroup(), x, bottom, x + 2, bottom + 100);
             }
         },
         {4, 100}},
        {"a filled and stroked rectangle is passed over",
         [](CreationScene& s) {
             Ladder(s, s.LayerGroup(), 2);
             host::PathStyle both = Filled(Gray(1));
             both.strokePaint = true;
             // A rectangle both filled and stroked with this style is neither counted nor a break:
             // 2 + 3 = 5 bars.
             s.Path(s.LayerGroup(), Rectangle(108, 100, 110, 200), both);
             Ladder(s, s.LayerGroup(), 3, 112);
         },
         {5, 100}},
        {"stroked dark lines are bars",
         [](CreationScene& s) {
             for (int i = 0; i < 4; ++i) {
                 const float x = 101.0f + 4.0f * i;
                 // Lines at x = 101, 105 and so on, stroked 2 wide, read as 100–102, 104–106: the
                 // stroke width is spread evenly about the line.
                 s.Path(s.LayerGroup(), {Corner(x, 100), Corner(x, 200)}, Stroked(Gray(1), 2),
                        false);
             }
         },
         {4, 100}},
        {"a filled two-point path is no bar",
         [](CreationScene& s) {
             Ladder(s, s.LayerGroup(), 2);
             // The same two-point path filled instead is neither counted nor a break: 2 + 2 = 4.
             s.Path(s.LayerGroup(), {Corner(109, 100), Corner(109, 200)}, Filled(Gray(1)), false);
             Ladder(s, s.LayerGroup(), 2, 112);
         },
         {4, 100}},
        {"light bars are passed over",
         [](CreationScene& s) {
             Ladder(s, s.LayerGroup(), 2);
             // Gray(0.04) falls below the dark threshold, so this bar is passed over: 4.
             s.Bar(s.LayerGroup(), 108, 100, 110, 200, Gray(0.04f));
             Ladder(s, s.LayerGroup(), 2, 112);
         },
         {4, 100}},
        {"a group holding one bar through groups",
         [](CreationScene& s) {
             Ladder(s, s.LayerGroup(), 2);
             // A bar alone inside nested groups reads as part of the run: 5.
             s.Bar(s.Group(s.Group(s.LayerGroup())), 108, 100, 110, 200);
             Ladder(s, s.LayerGroup(), 2, 112);
         },
         {5, 100}},
        {"a group of several pieces breaks the run",
         [](CreationScene& s) {
             Ladder(s, s.LayerGroup(), 3);
             const host::Art group = s.Group(s.LayerGroup());
             // Two text items make the group more than one piece, which breaks the run; the four
             // bars from 120 beat the three before.
             s.Text(group, {0, 0}, u"A");
             s.Text(group, {0, 0}, u"B");
             Ladder(s, s.LayerGroup(), 4, 120);
         },
         {4, 120}},
        {"a group of bars away from the line breaks the run",
         [](CreationScene& s) {
             Ladder(s, s.LayerGroup(), 2);
             const host::Art group = s.Group(s.LayerGroup());
             // Both grouped bars lie at 300 to 400, off the line, yet the group still breaks the
             // run, unlike the single light bar in the next case.
             s.Bar(group, 108, 300, 110, 400);
             s.Bar(group, 112, 300, 114, 400);
             Ladder(s, s.LayerGroup(), 3, 120);
         },
         {3, 120}},
        {"a group of a light bar away from the line is passed over",
         [](CreationScene& s) {
             Ladder(s, s.LayerGroup(), 2);
             // A lone light bar in a group is passed over: 5.
             s.Bar(s.Group(s.LayerGroup()), 108, 300, 110, 400, Gray(0));
             Ladder(s, s.LayerGroup(), 3, 112);
         },
         {5, 100}},
        {"a placed image breaks the run",
         [](CreationScene& s) {
             Ladder(s, s.LayerGroup(), 4);
             host::Art image;
             // The image splits four bars from three, and the four win.
             s.store.NewPlacedImage(creationtest::kCall, host::PaintOrder::kInsideOnTop,
                                    s.LayerGroup(), {0, 10, 10, 0}, &image);
             Ladder(s, s.LayerGroup(), 3, 120);
         },
         {4, 100}},
        {"bars of a compound path",
         [](CreationScene& s) {
             const host::Art compound = s.Make(host::ArtType::kCompoundPath, s.LayerGroup());
             // The compound path's own dark style is what makes its children bars.
             s.store.SetPathStyle(creationtest::kCall, compound, Filled(Gray(1)));
             Ladder(s, compound, 5);
         },
         {5, 100}},
        {"a compound path paints its bars",
         [](CreationScene& s) {
             const host::Art compound = s.Make(host::ArtType::kCompoundPath, s.LayerGroup());
             s.store.SetPathStyle(creationtest::kCall, compound, Filled(Gray(1)));
             Ladder(s, compound, 5);
             for (const host::Art bar : s.Children(compound)) {
                 // Children restyled light still read as bars, so their own style does not decide.
                 s.store.SetPathStyle(creationtest::kCall, bar, Filled(Gray(0)));
             }
         },
         {5, 100}},
        {"a group holding a compound path of bars",
         [](CreationScene& s) {
             Ladder(s, s.LayerGroup(), 2);
             const host::Art compound =
                 s.Make(host::ArtType::kCompoundPath, s.Group(s.LayerGroup()));
             s.store.SetPathStyle(creationtest::kCall, compound, Filled(Gray(1)));
             // Two loose bars and four compound bars from 108 join into one run of six.
             Ladder(s, compound, 4, 108);
         },
         {6, 100}},
        {"a compound path with a shape other than a bar paints no bars",
         [](CreationScene& s) {
             Ladder(s, s.LayerGroup(), 3);
             const host::Art compound = s.Make(host::ArtType::kCompoundPath, s.LayerGroup());
             s.store.SetPathStyle(creationtest::kCall, compound, Filled(Gray(1)));
             // A three-point child that is no bar stops every child of the compound from being
             // read, leaving the first three bars.
             s.Path(compound, {Corner(0, 0), Corner(5, 5), Corner(0, 9)}, Filled(Gray(1)));
             Ladder(s, compound, 3, 112);
         },
         {3, 100}},
        {"a compound path of a frame round its hole paints no bars",
         [](CreationScene& s) {
             const host::Art compound = s.Make(host::ArtType::kCompoundPath, s.LayerGroup());
             s.store.SetPathStyle(creationtest::kCall, compound, Filled(Gray(1)));
             // Neither rectangle of the frame is read as a bar; the three bars from 110 inside the
             // hole make the run.
             s.Path(compound, Rectangle(96, 90, 140, 210), Filled(Gray(1)));
             s.Path(compound, Rectangle(98, 92, 138, 208), Filled(Gray(1)));
             Ladder(s, s.LayerGroup(), 3, 110);
         },
         {3, 110}},
        {"a group's bars beside the run continue it",
         [](CreationScene& s) {
             Ladder(s, s.LayerGroup(), 3);
             const host::Art group = s.Group(s.LayerGroup());
             // The group's bars from 112 follow the loose ones at 100 to 108 without overlap, so
             // the run is six.
             Ladder(s, group, 3, 112);
         },
         {6, 100}},
        {"a group's bars among the run's are a run of their own, on top",
         [](CreationScene& s) {
             Ladder(s, s.LayerGroup(), 3);
             const host::Art group = s.Group(s.LayerGroup());
             // One point along, the group's bars overlap the loose ones, giving two runs of three;
             // the group's run, on top, wins.
             Ladder(s, group, 3, 101);
         },
         {3, 101}},
        {"of equal runs on two layers the upper layer's",
         [](CreationScene& s) {
             Ladder(s, s.LayerGroup(0), 3, 200);
             // Of two runs of three, the one on LayerGroup(1), from 100, is kept.
             Ladder(s, s.LayerGroup(1), 3, 100);
         },
         {3, 100}},
        {"a longer run on the second layer",
         [](CreationScene& s) {
             Ladder(s, s.LayerGroup(0), 3, 200);
             // The longer run wins whichever layer holds it.
             Ladder(s, s.LayerGroup(1), 4, 100);
         },
         {4, 100}},
        {"bars on a hidden layer",
         [](CreationScene& s) {
             Ladder(s, s.LayerGroup(0), 2, 200);
             Ladder(s, s.LayerGroup(1), 4, 100);
             // With the second layer hidden its four bars are skipped, and the two on the first
             // layer are kept.
             s.store.SetLayerFlag(creationtest::kCall, s.Layer(1), &standin::LayerRecord::visible,
                                  false);
         },
         {2, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two layers, so LayerGroup(0) and LayerGroup(1) both exist for the layer cases.
        CreationScene scene({{"Ebene 1"}, {"Ebene 2"}});
        c.build(scene);
        const std::vector<double> edges = ReadAcross({50, 150}, c.to);
        EXPECT_EQ(edges.size(), 2 * c.reading.bars);
        if (!edges.empty()) {
            // Edges come back in millimetres, so the expected left edge is converted from points.
            EXPECT_NEAR(edges[0], c.reading.firstLeft * kMillimetresPerPoint, 1e-9);
        }
        scene.ExpectBalancedAndClean();
    }
}

// Art that paints nothing where the line crosses it is no bar and leaves
// the run whole; art that paints, however faintly, is. Each bar under test
// stands at 108 to 110, between two bars on either side.
TEST(BarcodeArtScanner, ReadsOnlyWhatPaints) {
    // Puts the art under test between bars at 100–106 and 112–118. Five bars mean it counts, four
    // that it is passed over, and two would mean it broke the run.
    const auto between = [](std::function<void(CreationScene&, host::Art layer)> add) {
        return [=](CreationScene& s) {
            Ladder(s, s.LayerGroup(), 2);
            add(s, s.LayerGroup());
            Ladder(s, s.LayerGroup(), 2, 112);
        };
    };
    // Sets the opacity on either the wrapping group or the bar itself.
    const auto opacity = [](double value, bool ofGroup) {
        return [=](CreationScene& s, host::Art layer) {
            const host::Art group = s.Group(layer);
            const host::Art bar = s.Bar(group, 108, 100, 110, 200);
            s.store.SetOpacity(creationtest::kCall, ofGroup ? group : bar, value);
        };
    };
    // Draws the rectangle with the fill and stroke opacities given separately.
    const auto paintOpacity = [](host::PathStyle style, float fill, float stroke) {
        return [=](CreationScene& s, host::Art layer) {
            host::PathStyle painted = style;
            painted.fill.opacity = fill;
            painted.stroke.opacity = stroke;
            s.Path(layer, Rectangle(108, 100, 110, 200), painted);
        };
    };
    // Hides either the wrapping group or the bar itself.
    const auto hidden = [](bool group) {
        return [=](CreationScene& s, host::Art layer) {
            const host::Art outer = s.Group(layer);
            const host::Art bar = s.Bar(outer, 108, 100, 110, 200);
            s.store.SetDrawingAttributes(creationtest::kCall, group ? outer : bar, host::kArtHidden,
                                         host::kArtHidden);
        };
    };
    // A clip group whose clip spans bottom to top over the bar.
    const auto clipped = [](float bottom, float top) {
        return [=](CreationScene& s, host::Art layer) {
            const host::Art group = s.Group(layer);
            // The clip spans 90 to 130 across, so only its bottom and top decide whether y = 150
            // falls inside it.
            const host::Art clip = s.Path(group, Rectangle(90, bottom, 130, top), Filled(Gray(1)));
            s.store.SetDrawingAttributes(creationtest::kCall, group, host::kArtClipGroup,
                                         host::kArtClipGroup);
            s.store.SetDrawingAttributes(creationtest::kCall, clip, host::kArtIsClipMask,
                                         host::kArtIsClipMask);
            s.Bar(group, 108, 100, 110, 200);
        };
    };
    // Dark fill and dark stroke, as the fill and stroke opacity cases need.
    host::PathStyle filledAndStroked = Filled(Gray(1));
    filledAndStroked.strokePaint = true;
    filledAndStroked.stroke.color = Gray(1);
    struct Case {
        const char* what;
        std::function<void(CreationScene&)> build;
        std::size_t bars;
    };
    // A bar of no width, of 0.0009 width or of no height is passed over. So is art with opacity 0
    // on fill, art or group, hidden art, a clip mask, or art clipped away at y = 150. Any opacity
    // above zero counts. With both paints, a zero fill opacity drops the rectangle and a zero
    // stroke opacity does not.
    const Case cases[] = {
        {"a stroked line with a fill, as SVG's default",
         between([&](CreationScene& s, host::Art layer) {
             // A two-point line with both fill and stroke is read as a bar.
             s.Path(layer, {Corner(109, 100), Corner(109, 200)}, filledAndStroked, false);
         }),
         5},
        {"a filled rectangle of no width",
         between([](CreationScene& s, host::Art layer) { s.Bar(layer, 109, 100, 109, 200); }), 4},
        {"a filled rectangle 0.0009 wide",
         between([](CreationScene& s, host::Art layer) { s.Bar(layer, 109, 100, 109.0009f, 200); }),
         4},
        {"a filled rectangle of no height",
         between([](CreationScene& s, host::Art layer) { s.Bar(layer, 108, 150, 110, 150); }), 4},
        {"fill opacity 0", between(paintOpacity(Filled(Gray(1)), 0, 1)), 4},
        {"fill opacity 0.001", between(paintOpacity(Filled(Gray(1)), 0.001f, 1)), 5},
        {"filled and stroked, the stroke at opacity 0",
         between(paintOpacity(filledAndStroked, 1, 0)), 5},
        {"filled and stroked, the fill at opacity 0", between(paintOpacity(filledAndStroked, 0, 1)),
         4},
        {"art opacity 0", between(opacity(0, false)), 4},
        {"art opacity 0.001", between(opacity(0.001, false)), 5},
        {"group opacity 0", between(opacity(0, true)), 4},
        {"group opacity 0.001", between(opacity(0.001, true)), 5},
        {"hidden", between(hidden(false)), 4},
        {"in a hidden group", between(hidden(true)), 4},
        {"a clip mask", between([](CreationScene& s, host::Art layer) {
             // A bar-shaped clip mask paints nothing itself.
             const host::Art clip = s.Bar(layer, 108, 100, 110, 200);
             s.store.SetDrawingAttributes(creationtest::kCall, clip, host::kArtIsClipMask,
                                          host::kArtIsClipMask);
         }),
         4},
        {"clipped away where the line crosses it", between(clipped(100, 140)), 4},
        {"clipped, but not where the line crosses it", between(clipped(140, 160)), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CreationScene scene;
        c.build(scene);
        const std::vector<double> edges = ReadAcross({50, 150}, {1000, 150});
        EXPECT_EQ(edges.size(), 2 * c.bars);
        scene.ExpectBalancedAndClean();
    }
}

TEST(BarcodeArtScanner, HandsHostErrorsBack) {
    struct Case {
        const char* suite;
        const char* function;
        host::Error result;
    };
    // A failed layer or art walk call comes back from Collect. A failure while styling or
    // measuring one path only makes it no bar, so Collect succeeds.
    const Case cases[] = {
        {host::kAiLayerSuite.name, "CountLayers", kFailure},
        {host::kAiLayerSuite.name, "GetNthLayer", kFailure},
        {host::kAiLayerSuite.name, "GetLayerVisible", kFailure},
        {host::kAiArtSuite.name, "GetFirstArtOfLayer", kFailure},
        {host::kAiArtSuite.name, "GetArtFirstChild", kFailure},
        {host::kAiArtSuite.name, "GetArtSibling", kFailure},
        {host::kAiArtSuite.name, "GetArtType", kFailure},
        {host::kAiArtSuite.name, "GetArtBounds", kFailure},
        // The art tests take a failure as no bar.
        {host::kAiPathStyleSuite.name, "GetPathStyle", host::kNoError},
        {host::kAiPathSuite.name, "GetPathSegmentCount", host::kNoError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        CreationScene scene;
        Ladder(scene, scene.LayerGroup(), 5);
        scene.host.Core().GetFaults().FailCall(c.suite, c.function, kFailure);
        BarcodeArtScanner scanner;
        EXPECT_EQ(scanner.Collect({50, 150}, {300, 150}), c.result);
        double edges[kEdgeCapacity];
        double heights[kEdgeCapacity / 2];
        // Faults are cleared first so only Collect's outcome is tested. A failed walk keeps no
        // edges, and failed style or segment reads leave every bar unread.
        scene.host.Core().GetFaults().Clear();
        EXPECT_EQ(scanner.GetEdges(edges, heights, kEdgeCapacity), 0u);
        scene.ExpectBalancedAndClean();
    }
}

TEST(BarcodeArtScanner, GivesSortedEdgesThatFitTheCaller) {
    struct Case {
        const char* what;
        std::function<void(CreationScene&)> build;
        bool vertical;
        std::uint32_t capacity;
        std::vector<double> edges;    // points
        std::vector<double> heights;  // points
    };
    // Each rect becomes a bar from left, bottom to right, top; as the heights show, {100, 200,
    // 102, 100} spans 100 to 200.
    const auto bars = [](std::vector<host::RealRect> rects) {
        return [=](CreationScene& s) {
            for (const host::RealRect& r : rects) {
                s.Bar(s.LayerGroup(), r.left, r.bottom, r.right, r.top);
            }
        };
    };
    // 25 mm along the line.
    constexpr float kWide = 25.0f / kMillimetresPerPoint;
    // Edges come sorted whatever the paint order, with heights in the same order. Any touching or
    // overlapping pair yields no edges at all. A 25 mm bar first or second is dropped as a frame,
    // but third it is kept. The vertical reading at x = 200 gives the lying bars' lengths, 180 and
    // 200, as heights. A buffer one edge short yields nothing.
    const Case cases[] = {
        {"in paint order",
         bars({{100, 200, 102, 100}, {104, 190, 107, 110}}),
         false,
         300,
         {100, 102, 104, 107},
         {100, 80}},
        {"painted from the right",
         bars({{104, 190, 107, 110}, {100, 200, 102, 100}}),
         false,
         300,
         {100, 102, 104, 107},
         {100, 80}},
        {"into a gap",
         bars({{100, 200, 102, 100}, {110, 200, 112, 100}, {105, 180, 106, 120}}),
         false,
         300,
         {100, 102, 105, 106, 110, 112},
         {100, 60, 100}},
        {"touching", bars({{100, 200, 102, 100}, {102, 200, 104, 100}}), false, 300, {}, {}},
        {"overlapping", bars({{100, 200, 103, 100}, {102, 200, 104, 100}}), false, 300, {}, {}},
        {"touching the first from before",
         bars({{104, 200, 106, 100}, {100, 200, 104, 100}}),
         false,
         300,
         {},
         {}},
        {"touching a neighbour in a gap",
         bars({{100, 200, 102, 100}, {110, 200, 112, 100}, {102, 200, 106, 100}}),
         false,
         300,
         {},
         {}},
        {"touching the next in a gap",
         bars({{100, 200, 102, 100}, {110, 200, 112, 100}, {104, 200, 110, 100}}),
         false,
         300,
         {},
         {}},
        {"overlapping a gap",
         bars({{100, 200, 102, 100}, {110, 200, 112, 100}, {101, 200, 111, 100}}),
         false,
         300,
         {},
         {}},
        {"a wide first bar is a frame",
         bars({{100, 200, 100 + kWide, 100}, {200, 200, 202, 100}, {204, 200, 206, 100}}),
         false,
         300,
         {200, 202, 204, 206},
         {100, 100}},
        {"a wide second bar is a frame",
         bars({{200, 200, 202, 100}, {100, 200, 100 + kWide, 100}, {204, 200, 206, 100}}),
         false,
         300,
         {200, 202, 204, 206},
         {100, 100}},
        {"a wide third bar is a bar",
         bars({{200, 200, 202, 100}, {204, 200, 206, 100}, {208, 200, 208 + kWide, 100}}),
         false,
         300,
         {200, 202, 204, 206, 208, 208 + kWide},
         {100, 100, 100}},
        {"lying bars read along y",
         bars({{100, 130, 300, 128}, {110, 124, 290, 120}}),
         true,
         300,
         {120, 124, 128, 130},
         {180, 200}},
        {"edges just fitting",
         bars({{100, 200, 102, 100}, {104, 190, 107, 110}}),
         false,
         4,
         {100, 102, 104, 107},
         {100, 80}},
        {"one edge too many", bars({{100, 200, 102, 100}, {104, 190, 107, 110}}), false, 3, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CreationScene scene;
        c.build(scene);
        BarcodeArtScanner scanner;
        ASSERT_EQ(c.vertical ? scanner.Collect({200, 50}, {200, 300})
                             : scanner.Collect({50, 150}, {1000, 150}),
                  host::kNoError);
        // A canary past the capacity on either array.
        std::vector<double> edges(c.capacity + 1, -1.0);
        // The heights buffer holds capacity / 2 plus its own canary; for capacity 3 that is one
        // slot plus the canary at index 1.
        std::vector<double> heights(c.capacity / 2 + 1, -1.0);
        const std::uint32_t count = scanner.GetEdges(edges.data(), heights.data(), c.capacity);
        ASSERT_EQ(count, c.edges.size());
        for (std::size_t i = 0; i < c.edges.size(); ++i) {
            // A tolerance of 1e-4 mm absorbs single-precision coordinates converted from points.
            EXPECT_NEAR(edges[i], c.edges[i] * kMillimetresPerPoint, 1e-4) << i;
        }
        for (std::size_t i = 0; i < c.heights.size(); ++i) {
            EXPECT_NEAR(heights[i], c.heights[i] * kMillimetresPerPoint, 1e-4) << i;
        }
        // GetEdges must not write past capacity, even when it yields nothing.
        EXPECT_EQ(edges[c.capacity], -1.0);
        EXPECT_EQ(heights[c.capacity / 2], -1.0);
        scene.ExpectBalancedAndClean();
    }
}

TEST(BarcodeArtScanner, TakesAsManyBarsAsTheCallerHasRoomFor) {
    for (const int bars : {150, 151}) {
        SCOPED_TRACE(bars);
        CreationScene scene;
        // Bars 1 point wide every 2 points from 10: the 150th ends at 309 and the 151st at 311,
        // both inside the line from 0 to 1000.
        Ladder(scene, scene.LayerGroup(), bars, 10, 1, 2);
        BarcodeArtScanner scanner;
        ASSERT_EQ(scanner.Collect({0, 150}, {1000, 150}), host::kNoError);
        std::vector<double> edges(kEdgeCapacity + 2, -1.0);
        std::vector<double> heights(kEdgeCapacity / 2 + 1, -1.0);
        // 150 bars fill exactly 300 edges. 151 would need 302, and then nothing is given rather
        // than a shortened run.
        EXPECT_EQ(scanner.GetEdges(edges.data(), heights.data(), kEdgeCapacity),
                  bars == 150 ? 300u : 0u);
        EXPECT_EQ(edges[kEdgeCapacity], -1.0);
        // Two edge canaries, matching the 302 edges the larger reading would want.
        EXPECT_EQ(edges[kEdgeCapacity + 1], -1.0);
        EXPECT_EQ(heights[kEdgeCapacity / 2], -1.0);
        scene.ExpectBalancedAndClean();
    }
}

TEST(BarcodeArtScanner, SelectsTheBarsItRead) {
    CreationScene scene;
    const host::Art layer = scene.LayerGroup();
    const host::Art loose = scene.Bar(layer, 100, 100, 102, 200);
    const host::Art inner = scene.Bar(scene.Group(scene.Group(layer)), 104, 100, 106, 200);
    const host::Art compound = scene.Make(host::ArtType::kCompoundPath, layer);
    scene.store.SetPathStyle(creationtest::kCall, compound, Filled(Gray(1)));
    const std::vector<host::Art> parts = Ladder(scene, compound, 2, 108);
    // Lies at 300 to 400, off the line, so it must stay unselected.
    const host::Art elsewhere = scene.Bar(layer, 500, 300, 502, 400);
    BarcodeArtScanner scanner;
    ASSERT_EQ(scanner.Collect({50, 150}, {1000, 150}), host::kNoError);
    // Only bar art is selected: the loose bar, the nested one and both compound children, never
    // the compound or the groups around the nested bar.
    EXPECT_EQ(scanner.SelectBars(), host::kNoError);
    for (const host::Art bar : {loose, inner, parts[0], parts[1]}) {
        EXPECT_TRUE(scene.Record(bar).selected);
    }
    EXPECT_FALSE(scene.Record(elsewhere).selected);
    EXPECT_FALSE(scene.Record(compound).selected);
    EXPECT_FALSE(scene.Record(scene.Record(inner).parent).selected);

    // One bar is no reading: nothing selected.
    scene.store.SetSelected(creationtest::kCall, loose, false);
    // The line stops at 103 and crosses only the loose bar. One bar is not a reading, so
    // SelectBars selects nothing.
    ASSERT_EQ(scanner.Collect({50, 150}, {103, 150}), host::kNoError);
    EXPECT_EQ(scanner.SelectBars(), host::kNoError);
    EXPECT_FALSE(scene.Record(loose).selected);

    ASSERT_EQ(scanner.Collect({50, 150}, {1000, 150}), host::kNoError);
    // Selection goes through SetArtUserAttr, and SelectBars hands its failure back.
    scene.host.Core().GetFaults().FailCall(host::kAiArtSuite.name, "SetArtUserAttr", kFailure);
    EXPECT_EQ(scanner.SelectBars(), kFailure);
    scene.ExpectBalancedAndClean();
}

}  // namespace
