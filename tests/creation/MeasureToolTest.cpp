// The measure tool: the line it shows while dragging, what the document is
// after the release, and what a reading puts into the palette.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BarcodeFourCC.h"
#include "BarcodeProcessorRegistry.h"
#include "M7LUnits.h"
#include "MeasureTool.h"
#include "PaletteScene.h"
#include "SymbolArt.h"

namespace {

using creationtest::PaletteScene;
using Strivelo::BarcodeProcessor;
using Strivelo::FourCC;

// Error code that an injected host fault returns; the failing cases expect the mouse-up to give
// back exactly this value.
constexpr host::Error kInjected = host::FourCharCode("FAIL");

// Makes an engine processor of the given type holding the code. A rejected code fails the test
// through EXPECT, but the processor is still returned, so the test goes on.
std::unique_ptr<BarcodeProcessor> Processor(std::int32_t type, const char* code) {
    std::unique_ptr<BarcodeProcessor> processor = Strivelo::CreateByType(type);
    EXPECT_TRUE(processor->SetCode(code));
    return processor;
}

// Every layer and every piece of art of the document, in tree order.
struct Content {
    std::vector<standin::LayerRecord> layers;
    std::vector<standin::ArtRecord> art;
    // The defaulted equality compares both vectors element by element, so any added, removed or
    // changed layer or art record makes two snapshots differ.
    bool operator==(const Content&) const = default;
};

// Takes a snapshot in depth-first pre-order: each layer's record, then its group and, recursively,
// every descendant, parents before children.
Content ContentOf(PaletteScene& scene) {
    Content content;
    // A std::function captured by reference lets the lambda call itself; a plain auto lambda could
    // not name itself inside its own body.
    const std::function<void(host::Art)> collect = [&](host::Art art) {
        content.art.push_back(scene.Record(art));
        for (const host::Art child : scene.Children(art)) {
            collect(child);
        }
    };
    for (const host::Layer layer : scene.store.Document(scene.document).layers) {
        content.layers.push_back(*scene.store.PeekLayer(layer));
        collect(scene.store.PeekLayer(layer)->group);
    }
    return content;
}

// A pressed and dragged line leaves the document as it was, on any current
// layer; it shows one line while dragging, along the axis the drag went
// further.
TEST(MeasureTool, ShowsOneLineWhileDraggingAndLeavesNoTrace) {
    struct Case {
        const char* what;
        bool visible;
        bool editable;
        // Only the last drag point decides the line: in "dragged on", (180, 110) is 80 across and
        // 10 down, so the line ends at (180, 100).
        std::vector<host::RealPoint> drags;  // from (100, 100)
        // Also where the mouse-up is sent.
        host::RealPoint lineEnd;
        // Beeps expected after the release: none for a plain click, one for any drag here, since
        // no drag crosses a symbol.
        int beeps;
    };
    // A drag that goes as far down as across keeps the vertical: (130, 70) moves 30 each way and
    // ends at (100, 70). (140, 90) moves 40 across against 10 down and ends at (140, 100).
    const Case cases[] = {
        {"a click", true, true, {}, {100, 100}, 0},
        {"right and down as far", true, true, {{130, 70}}, {100, 70}, 1},
        {"further right than down", true, true, {{140, 90}}, {140, 100}, 1},
        {"straight up", true, true, {{100, 105}}, {100, 105}, 1},
        {"dragged on", true, true, {{120, 140}, {180, 110}}, {180, 100}, 1},
        {"on a hidden layer", false, true, {{140, 100}}, {140, 100}, 1},
        {"on a locked layer", true, false, {{140, 100}}, {140, 100}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One layer whose visible and editable flags come from the case, so the shown line is
        // checked on hidden and locked layers too.
        PaletteScene scene({{"Ebene 1", c.visible, c.editable}});
        scene.MakePalette();
        scene.MakeTools();
        // Snapshot taken before any mouse event, to compare against after the release.
        const Content before = ContentOf(scene);
        const host::RealPoint start{100, 100};
        ASSERT_EQ(scene.host.SendTool(MeasureTool::kName, host::kSelectorMouseDown, start),
                  host::kNoError);
        for (const host::RealPoint drag : c.drags) {
            ASSERT_EQ(scene.host.SendTool(MeasureTool::kName, host::kSelectorMouseDrag, drag),
                      host::kNoError);
        }
        // While dragging, the shown line is the only child of the layer group.
        const std::vector<host::Art> shown = scene.Children(scene.LayerGroup());
        ASSERT_EQ(shown.size(), 1u);
        const standin::ArtRecord& line = scene.Record(shown[0]);
        // The line is two corner points, start and end, with no curve handles.
        ASSERT_EQ(line.segments.size(), 2u);
        EXPECT_EQ(line.segments[0], creationtest::Corner(start.h, start.v));
        EXPECT_EQ(line.segments[1], creationtest::Corner(c.lineEnd.h, c.lineEnd.v));
        EXPECT_TRUE(line.closed);
        EXPECT_FALSE(line.style.fillPaint);
        EXPECT_TRUE(line.style.strokePaint);
        EXPECT_EQ(line.style.stroke.color, creationtest::Gray(1));
        EXPECT_EQ(line.style.stroke.width, 1.0f);
        // Code captured while the line is still shown, to tell afterwards whether the release
        // changed the palette.
        const std::string code = scene.ShownCode();
        EXPECT_EQ(scene.host.SendTool(MeasureTool::kName, host::kSelectorMouseUp, c.lineEnd),
                  host::kNoError);
        // After the release the shown line is gone, and no layer or art record differs from the
        // snapshot.
        EXPECT_TRUE(ContentOf(scene) == before);
        EXPECT_EQ(scene.Beeps(), c.beeps);
        // A click leaves the palette's code as it was; a drag that reads nothing empties it.
        EXPECT_EQ(scene.ShownCode(), c.beeps == 0 ? code : "");
        // Shutdown runs before the balance check, so the check sees the state after the tools and
        // palette have gone.
        scene.Shutdown();
        scene.ExpectBalancedAndClean();
    }
}

// A reading puts the symbol into the palette with its deviations and the
// height of the bar its symbology names, and selects its bars: only them,
// or with shift held besides what was selected.
TEST(MeasureTool, ReadsTheSymbolIntoThePaletteAndSelectsItsBars) {
    // Runs the same reading twice, once with shift held and once without.
    for (const bool shift : {false, true}) {
        SCOPED_TRACE(shift ? "with shift" : "without shift");
        PaletteScene scene;
        scene.MakePalette();
        scene.MakeTools();
        const std::unique_ptr<BarcodeProcessor> made = Processor(FourCC("eanD"), "4-006381-333931");
        const host::RealPoint origin{100, 300};
        const std::vector<host::Art> bars =
            creationtest::DrawBars(scene, scene.LayerGroup(), *made, origin);
        // Each bar of a height of its own, all across the line.
        for (std::size_t i = 0; i < bars.size(); ++i) {
            // Raises segments 1 and 2 to origin.v + 40 + i and sets their handles to the anchor so
            // the segments stay straight. Bar 0 ends at 340, bar 5 at 345, and so on, so each
            // bar's height tells which bar it is.
            std::vector<host::PathSegment> segments = scene.Record(bars[i]).segments;
            segments[1].anchor.v = segments[2].anchor.v = origin.v + 40 + static_cast<float>(i);
            segments[1].in = segments[1].out = segments[1].anchor;
            segments[2].in = segments[2].out = segments[2].anchor;
            ASSERT_EQ(scene.store.SetSegments(creationtest::kCall, bars[i], 0, segments),
                      host::kNoError);
        }
        // An unrelated bar, selected beforehand, shows whether the reading adds to the selection
        // or replaces it.
        const host::Art earlier = scene.Bar(scene.LayerGroup(), 10, 10, 12, 50);
        scene.store.SetSelected(creationtest::kCall, earlier, true);
        const host::RealPoint from{50, 320};
        const host::RealPoint to{300, 320};
        // Reads along the same line straight through the engine, giving the deviations and the
        // height-bar edge that the palette should show.
        std::unique_ptr<BarcodeProcessor> expected = creationtest::ReadAlong(from, to);
        ASSERT_NE(expected, nullptr);
        // The edge is used as an index below, so it must not be negative.
        ASSERT_GE(expected->GetHeightBarEdge(), 0);

        ASSERT_EQ(scene.Drag(from, to, shift ? host::kModifierShift : 0), host::kNoError);
        EXPECT_EQ(scene.ShownType(), FourCC("eanD"));
        EXPECT_EQ(scene.ShownCode(), "4-006381-333931");
        const standin::DialogSnapshot view = scene.View();
        // Two edges per bar, so edge index / 2 gives the bar: edge 7 is bar 3.
        const host::Art heightBar =
            bars.at(static_cast<std::size_t>(expected->GetHeightBarEdge()) / 2);
        host::RealRect box{};
        scene.store.Bounds(creationtest::kCall, heightBar, &box);
        // Every bar has its own height, so a match within 1e-3 picks out the bar that the
        // symbology names.
        EXPECT_NEAR(view.items.at(BarcodeDialog::kBarHeightItem).number, box.top - box.bottom,
                    1e-3);
        const auto& maxDeviation = view.items.at(BarcodeDialog::kMaxDeviationItem);
        const auto& meanDeviation = view.items.at(BarcodeDialog::kMeanDeviationItem);
        EXPECT_TRUE(maxDeviation.visible && meanDeviation.visible);
        // The engine's deviations are multiplied by kPointsPerMillimetre to get the points that
        // the palette shows.
        EXPECT_NEAR(maxDeviation.number, expected->GetMaxDeviation() * kPointsPerMillimetre, 1e-6);
        EXPECT_NEAR(meanDeviation.number, expected->GetMeanDeviation() * kPointsPerMillimetre,
                    1e-6);
        // The palette's content height must equal the height it has when the deviation items are
        // shown.
        EXPECT_EQ(view.bounds.bottom - view.bounds.top - host::kDialogTitleBarHeight,
                  BarcodeDialog::kHeightWithDeviation);
        for (const host::Art bar : bars) {
            EXPECT_TRUE(scene.Record(bar).selected);
        }
        // The earlier selection survives only with shift held.
        EXPECT_EQ(scene.Record(earlier).selected, shift);
        EXPECT_EQ(scene.Beeps(), 0);
        scene.Shutdown();
        scene.ExpectBalancedAndClean();
    }
}

// A read-out that rounds to zero shows as zero: the palette never shows a
// sign that no digit carries. The Code 39 the create tool draws here
// measures a reduction a ten-millionth of a millimetre below zero.
TEST(MeasureTool, ShowsNoNegativeZero) {
    PaletteScene scene;
    // Palette and tools are made, with the type and code entered; the click below draws the symbol
    // with the create tool.
    ASSERT_TRUE(scene.Ready(FourCC("3of9"), "ABC-123"));
    ASSERT_EQ(scene.Click({100, 300}), host::kNoError);
    const std::unique_ptr<BarcodeProcessor> read = creationtest::ReadAlong({50, 310}, {400, 310});
    ASSERT_NE(read, nullptr);
    // Precondition: the raw reading is slightly below zero, so the zero shown below is a negative
    // zero rounded away.
    ASSERT_LT(read->GetBarWidthReduction(), 0.0);

    ASSERT_EQ(scene.Drag({50, 310}, {400, 310}), host::kNoError);
    EXPECT_EQ(scene.ShownCode(), "ABC-123");
    const standin::DialogSnapshot view = scene.View();
    for (const std::int32_t item :
         {BarcodeDialog::kBarWidthReductionItem, BarcodeDialog::kMaxDeviationItem,
          BarcodeDialog::kMeanDeviationItem}) {
        // No sign anywhere in the three read-outs, including the deviations.
        EXPECT_EQ(view.items.at(item).text.find('-'), std::string::npos)
            << item << ": " << view.items.at(item).text;
    }
    EXPECT_EQ(view.items.at(BarcodeDialog::kBarWidthReductionItem).text, "0.0000 pt");
    scene.Shutdown();
    scene.ExpectBalancedAndClean();
}

// A line that reads nothing empties the code field with a beep; a failing
// host call is the result, with nothing read.
TEST(MeasureTool, ToldWhenItReadsNothing) {
    // `arrange` runs after the drag and before the mouse-up; `result` is what the mouse-up
    // returns; `cleared` means the code field is emptied.
    struct Case {
        const char* what;
        host::RealPoint from;
        host::RealPoint to;
        std::function<void(PaletteScene&)> arrange;
        host::Error result;
        int beeps;
        bool cleared;
    };
    const auto none = [](PaletteScene&) {};
    // Builds an arrange step that makes the named function of the given suite fail with kInjected.
    // The suite is captured by reference.
    const auto failing = [](const host::SuiteVersions& suite, const char* function) {
        return [&suite, function](PaletteScene& s) {
            s.host.Core().GetFaults().FailCall(suite.name, function, kInjected);
        };
    };
    // The first three lines read nothing: they cross no bars, stop among them, or run along a bar.
    // The last two cross the symbol fully, but a host call fails.
    const Case cases[] = {
        {"a line across nothing", {50, 100}, {300, 100}, none, host::kNoError, 1, true},
        {"a line ending among the bars", {50, 320}, {150, 320}, none, host::kNoError, 1, true},
        {"a line through the bars lengthwise",
         {120, 250},
         {120, 400},
         none,
         host::kNoError,
         1,
         true},
        {"undo refused",
         {50, 320},
         {300, 320},
         failing(host::kAiUndoSuite, "UndoChanges"),
         kInjected,
         0,
         false},
        {"bars that cannot be measured",
         {50, 320},
         {300, 320},
         failing(host::kAiArtSuite, "GetArtBounds"),
         kInjected,
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaletteScene scene;
        // The palette first shows a different type and code than the symbol drawn next, so neither
        // a read nor a cleared field can be mistaken for the old content.
        ASSERT_TRUE(scene.Ready(FourCC("c128"), "AB123456"));
        creationtest::DrawSymbol(scene, scene.LayerGroup(),
                                 *Processor(FourCC("eanD"), "4-006381-333931"),
                                 {.origin = {100, 300}});
        // Return values are not checked here; only the mouse-up result matters.
        scene.host.SendTool(MeasureTool::kName, host::kSelectorMouseDown, c.from);
        scene.host.SendTool(MeasureTool::kName, host::kSelectorMouseDrag, c.to);
        // Faults are armed only after press and drag, so only the handling of the release hits
        // them.
        c.arrange(scene);
        EXPECT_EQ(scene.host.SendTool(MeasureTool::kName, host::kSelectorMouseUp, c.to), c.result);
        // Faults are cleared before the checks and shutdown so that those calls are not failed
        // too.
        scene.host.Core().GetFaults().Clear();
        EXPECT_EQ(scene.Beeps(), c.beeps);
        EXPECT_EQ(scene.ShownCode(), c.cleared ? "" : "AB123456");
        // The shown type stays as it was in every case, including those that empty the code.
        EXPECT_EQ(scene.ShownType(), FourCC("c128"));
        scene.Shutdown();
        scene.ExpectBalancedAndClean();
    }
}

// Before the palette exists a reading still selects the bars, and the
// symbol read goes.
TEST(MeasureTool, ReadsWithoutAPalette) {
    PaletteScene scene;
    // Tools without a palette.
    scene.MakeTools();
    const creationtest::DrawnSymbol symbol = creationtest::DrawSymbol(
        scene, scene.LayerGroup(), *Processor(FourCC("eanD"), "4-006381-333931"));
    // Clears the layer's selection, so any selected bar afterwards comes from the reading.
    scene.store.DeselectLayer(creationtest::kCall, scene.Layer());
    ASSERT_EQ(scene.Drag(symbol.lineStart, symbol.lineEnd), host::kNoError);
    // The bars are the children of the symbol group's second child.
    const std::vector<host::Art> bars = scene.Children(scene.Children(symbol.group).at(1));
    ASSERT_FALSE(bars.empty());
    for (const host::Art bar : bars) {
        EXPECT_TRUE(scene.Record(bar).selected);
    }
    EXPECT_EQ(scene.Beeps(), 0);
    scene.Shutdown();
    scene.ExpectBalancedAndClean();
}

}  // namespace
