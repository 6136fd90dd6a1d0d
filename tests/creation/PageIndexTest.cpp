/*
 * Tests PageIndex, which indexes the art placed straight on each visible layer and answers which
 * of it may meet a horizontal or vertical line. `Make` builds the index from the host document.
 * `ArtOf` then gives a layer group's art list, or null for a layer that was not indexed.
 * `FindOnLine` fills indexes into that list for a line at a cross coordinate running from low to
 * high. A host call that fails during `Make` returns its error and leaves no layer indexed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BarArtWalk.h"
#include "CreationScene.h"
#include "PageIndex.h"
#include "host/HostSuites.h"

namespace {

using creationtest::CreationScene;

// Error code given to the faulted GetArtBounds, expected back from Make.
constexpr host::Error kFailure = host::FourCharCode("FAIL");

// The art straight on the visible layers, found by whether it meets a
// line: with bounds on a line's edge or beside its end, without bounds,
// reaching across the whole page, and inside a group; a hidden layer is not
// held.
TEST(PageIndex, FindsTheArtThatMayMeetALine) {
    CreationScene scene({{"Ebene 1"}, {"Ebene 2"}});
    const host::Art layer = scene.LayerGroup(0);
    // Art order gives the indexes: 0 and 1 are bars, 2 is an empty group with no bounds, 3 covers
    // 0..1000 both ways, 4 is a thin bar, and 5 is a group holding one bar.
    scene.Bar(layer, 100, 100, 110, 200);
    scene.Bar(layer, 300, 150, 310, 250);
    scene.Group(layer);
    scene.Bar(layer, 0, 0, 1000, 1000, creationtest::Gray(0));
    scene.Bar(layer, 500, 240, 502, 260);
    scene.Bar(scene.Group(layer), 600, 120, 610, 130);
    // The same bar on the second layer, which is then hidden, so that layer must not be indexed.
    scene.Bar(scene.LayerGroup(1), 100, 100, 110, 200);
    ASSERT_EQ(scene.store.SetLayerFlag(creationtest::kCall, scene.Layer(1),
                                       &standin::LayerRecord::visible, false),
              host::kNoError);

    PageIndex page;
    ASSERT_EQ(page.Make(), host::kNoError);
    ASSERT_NE(page.ArtOf(layer), nullptr);
    EXPECT_EQ(*page.ArtOf(layer), scene.Children(layer));
    EXPECT_EQ(page.ArtOf(scene.LayerGroup(1)), nullptr);
    // For kReadAlongX, `across` is a vertical coordinate and low..high run horizontally. Edges
    // count: at 100, bar 0 (100..200 high) is found, and at 99.5 it is not. With low 111, bar 0
    // (ending at 110) is missed. The boundless group 2 is found for any line.
    const struct {
        std::uint8_t orientation;
        double across;
        double low;
        double high;
        std::vector<std::uint32_t> places;
    } cases[] = {
        {kReadAlongX, 99.5, 0, 2000, {2, 3}},      {kReadAlongX, 100, 0, 2000, {0, 2, 3}},
        {kReadAlongX, 125, 0, 2000, {0, 2, 3, 5}}, {kReadAlongX, 125, 110, 599, {0, 2, 3}},
        {kReadAlongX, 125, 111, 599, {2, 3}},      {kReadAlongX, 200, 0, 2000, {0, 1, 2, 3}},
        {kReadAlongX, 245, 0, 2000, {1, 2, 3, 4}}, {kReadAlongX, 245, 1001, 2000, {2}},
        {kReadAlongX, 1000.5, 0, 2000, {2}},       {kReadAlongX, -1, 0, 2000, {2}},
        {kReadAlongY, 105, 0, 2000, {0, 2, 3}},    {kReadAlongY, 105, 201, 2000, {2, 3}},
        {kReadAlongY, 310, 0, 2000, {1, 2, 3}},    {kReadAlongY, 605, 0, 2000, {2, 3, 5}},
        {kReadAlongY, 1000, 0, 2000, {2, 3}},
    };
    std::vector<std::uint32_t> places;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.orientation) + " at " + std::to_string(c.across) + " from " +
                     std::to_string(c.low));
        // `places` is reused across cases, so the exact match shows that FindOnLine replaces its
        // contents rather than appending to them.
        page.FindOnLine(layer, c.orientation, c.across, c.low, c.high, places);
        EXPECT_EQ(places, c.places);
    }
    page.FindOnLine(scene.LayerGroup(1), kReadAlongX, 150, 0, 2000, places);
    EXPECT_TRUE(places.empty());
    scene.ExpectBalancedAndClean();
}

// A host call that fails ends the index with its code and leaves it empty.
TEST(PageIndex, PassesAHostFailureOn) {
    CreationScene scene;
    scene.Bar(scene.LayerGroup(), 100, 100, 110, 200);
    // The first bounds request fails, so Make stops.
    scene.host.Core().GetFaults().FailCall(host::kAiArtSuite.name, "GetArtBounds", kFailure);
    PageIndex page;
    EXPECT_EQ(page.Make(), kFailure);
    scene.host.Core().GetFaults().Clear();
    // After a failure no layer is indexed.
    EXPECT_EQ(page.ArtOf(scene.LayerGroup()), nullptr);
    scene.ExpectBalancedAndClean();
}

}  // namespace
