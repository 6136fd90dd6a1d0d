/*
 * Reads small SVG files and checks what art the host builds from them: groups, clip groups, clip
 * masks and art painted through an effect, hidden flags, and the paint and opacity left after
 * style sheets, cascade and inheritance. It also checks where each shape lands in points. Every
 * case opens its file in a new SvgScene, hands the group of the first layer to a check and ends
 * with ExpectNoViolations. Bounds are in points with y up from the page's bottom edge: at 0.75
 * points per unit, user y 30 becomes 100 − 22.5 = 77.5.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "SvgScene.h"

// What decides what a file prints, read as a browser shows it: style
// sheets, visibility, opacity, uses, viewports, switches, clips, effects.
namespace {

using storetest::kCall;
using svgtest::SvgScene;

// This is the allowed error in points for each rectangle edge; it absorbs float rounding after
// scaling by 0.75.
constexpr float kTolerancePoints = 1e-3f;

// A page of 100 by 100 points, a user unit of 0.75 points, y down.
std::string File(const std::string& body,
                 const std::string& root = R"(width="100pt" height="100pt")") {
    // The root attributes are pasted into the svg tag, so a case can swap the default size for its
    // own size and view box.
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )" +
           root + ">" + body + "</svg>";
}

// Edges are compared in the order left, top, right, bottom; with y up, top is the larger y.
void ExpectRect(const host::RealRect& expected, const host::RealRect& actual) {
    EXPECT_NEAR(actual.left, expected.left, kTolerancePoints);
    EXPECT_NEAR(actual.top, expected.top, kTolerancePoints);
    EXPECT_NEAR(actual.right, expected.right, kTolerancePoints);
    EXPECT_NEAR(actual.bottom, expected.bottom, kTolerancePoints);
}

// A non-zero result from the store fails the test, but the zeroed rectangle is still returned.
host::RealRect Bounds(SvgScene& s, host::Art art) {
    host::RealRect rect{};
    EXPECT_EQ(s.store.Bounds(kCall, art, &rect), host::kNoError);
    return rect;
}

// Returns the flags the host user sees on the art, such as hidden, clip group or clip mask; 0
// means none.
std::int32_t Attributes(SvgScene& s, host::Art art) {
    return standin::DocumentStore::UserAttributes(s.Record(art));
}

// The art of the document's layer, depth first, without the groups.
std::vector<host::Art> Leaves(SvgScene& s, host::Art art) {
    // Groups are expanded in place, so the leaves keep document order across nesting levels.
    std::vector<host::Art> leaves;
    for (const host::Art child : s.Children(art)) {
        if (s.Record(child).type == host::ArtType::kGroup) {
            const std::vector<host::Art> inner = Leaves(s, child);
            leaves.insert(leaves.end(), inner.begin(), inner.end());
        } else {
            leaves.push_back(child);
        }
    }
    return leaves;
}

TEST(SvgPrints, ReadsWhatDecidesWhatPrints) {
    struct Case {
        const char* what;
        std::string file;
        std::function<void(SvgScene&, host::Art)> check;  // with the layer's group
    };
    const Case cases[] = {
        {"visibility is inherited, and a child shows again",
         File(R"(<g visibility="hidden"><rect width="1" height="1"/>)"
              R"(<rect width="1" height="1" style="visibility:visible"/></g>)"),
         [](SvgScene& s, host::Art layer) {
             // The hidden group carries no flag itself; hiding shows on the child that inherits
             // it, and the child that sets visible again stays unflagged.
             const host::Art group = s.Children(layer).at(0);
             EXPECT_EQ(Attributes(s, group), 0);
             EXPECT_EQ(Attributes(s, s.Children(group).at(0)), host::kArtHidden);
             EXPECT_EQ(Attributes(s, s.Children(group).at(1)), 0);
         }},
        {"visibility from a style sheet, collapse hides too",
         File(R"(<style>.h{visibility:hidden}</style><rect class="h" width="1" height="1"/>)"
              R"(<rect visibility="collapse" width="1" height="1"/>)"),
         [](SvgScene& s, host::Art layer) {
             // A class rule sets visibility the same way an attribute would, and collapse is
             // flagged as hidden too.
             EXPECT_EQ(Attributes(s, s.Children(layer).at(0)), host::kArtHidden);
             EXPECT_EQ(Attributes(s, s.Children(layer).at(1)), host::kArtHidden);
         }},
        {"a class paints over the presentation attribute",
         File(R"(<style><![CDATA[.st0{fill:#FF0000}]]></style>)"
              R"(<rect class="st0" fill="#00FF00" width="1" height="1"/>)"),
         [](SvgScene& s, host::Art layer) {
             // Any sheet rule outranks a presentation attribute, so the CDATA rule's red wins over
             // the green attribute.
             EXPECT_EQ(s.Record(s.Children(layer).at(0)).style.fill.color, svgtest::Rgb(1, 0, 0));
         }},
        {"the style attribute over the sheet, an important rule over both",
         File(R"(<style>rect{fill:red} #a{fill:blue!important}</style>)"
              R"(<rect style="fill:lime" width="1" height="1"/>)"
              R"(<rect id="a" style="fill:lime" width="1" height="1"/>)"),
         [](SvgScene& s, host::Art layer) {
             // In the first rect, the style attribute's lime beats the sheet's red. In the second,
             // the sheet's important rule beats the style attribute and gives blue.
             EXPECT_EQ(s.Record(s.Children(layer).at(0)).style.fill.color, svgtest::Rgb(0, 1, 0));
             EXPECT_EQ(s.Record(s.Children(layer).at(1)).style.fill.color, svgtest::Rgb(0, 0, 1));
         }},
        {"specificity, then the later rule",
         File(R"(<style>g .b{fill:red} .b{fill:blue} rect.b{fill:lime} g>rect{fill:yellow})"
              R"(</style><g><rect class="b" width="1" height="1"/></g>)"),
         [](SvgScene& s, host::Art layer) {
             // "g .b" and "rect.b" each have one class and one type, which outranks ".b" and
             // "g>rect". "rect.b" comes later, so lime wins.
             const host::Art group = s.Children(layer).at(0);
             EXPECT_EQ(s.Record(s.Children(group).at(0)).style.fill.color, svgtest::Rgb(0, 1, 0));
         }},
        {"descendant and child combinators",
         File(R"(<style>#a .b{fill:red} #a>.c{fill:blue}</style>)"
              R"(<g id="a"><g><rect class="b" width="1" height="1"/>)"
              R"(<rect class="c" width="1" height="1"/></g></g>)"),
         [](SvgScene& s, host::Art layer) {
             // The first rect descends from #a through the inner group, so "#a .b" paints it red.
             // The second is not a direct child of #a, so "#a>.c" does not apply and its fill
             // stays Gray(1).
             const std::vector<host::Art> leaves = Leaves(s, layer);
             EXPECT_EQ(s.Record(leaves.at(0)).style.fill.color, svgtest::Rgb(1, 0, 0));
             EXPECT_EQ(s.Record(leaves.at(1)).style.fill.color, svgtest::Gray(1));
         }},
        {"a use draws its element at x and y, after its transform",
         File(R"(<defs><rect id="r" width="10" height="5"/></defs>)"
              R"svg(<use xlink:href="#r" x="20" y="30" transform="translate(5 0)"/>)svg"),
         [](SvgScene& s, host::Art layer) {
             ASSERT_EQ(s.Children(layer).size(), 1u);
             const host::Art use = s.Children(layer).at(0);
             EXPECT_EQ(s.Record(use).type, host::ArtType::kGroup);
             // The rect covers x 25 to 35 (use x 20 plus translate 5) and y 30 to 35 in user
             // units. At 0.75 points per unit that is 18.75 to 26.25 across and, y up, 77.5 down
             // to 73.75.
             ExpectRect({18.75f, 77.5f, 26.25f, 73.75f}, Bounds(s, s.Children(use).at(0)));
         }},
        {"uses of uses, a symbol fitted by its view box and clipped to its viewport",
         File(R"(<defs><symbol id="s" viewBox="0 0 10 10"><rect width="20" height="10"/></symbol>)"
              R"(<g id="u"><use href="#s" width="20" height="20"/></g></defs>)"
              R"(<use href="#u" x="4"/>)"),
         [](SvgScene& s, host::Art layer) {
             const std::vector<host::Art> leaves = Leaves(s, layer);
             ASSERT_EQ(leaves.size(), 2u);
             // The symbol's viewport, 20 units square starting at x 4, becomes the clip mask and
             // is listed first: 3 to 18 points across, 100 to 85 down.
             EXPECT_EQ(Attributes(s, leaves[0]), host::kArtIsClipMask);
             ExpectRect({3, 100, 18, 85}, Bounds(s, leaves[0]));
             // Fitting the view box of 10 into 20 doubles the rect to 40 by 20 units, 3 to 33
             // points across. At 20 points it is clipped away; at 10 points it is not.
             ExpectRect({3, 100, 33, 85}, Bounds(s, leaves[1]));
             EXPECT_TRUE(s.store.ClippedAway(leaves[1], {20, 90}));
             EXPECT_FALSE(s.store.ClippedAway(leaves[1], {10, 90}));
         }},
        {"a nested svg: its viewport, view box and clip",
         File(R"(<svg x="10" y="10" width="20" height="20" viewBox="0 0 2 2">)"
              R"(<rect width="4" height="1"/></svg>)"),
         [](SvgScene& s, host::Art layer) {
             const host::Art viewport = s.Children(layer).at(0);
             // The nested svg's viewport clips its content, so the svg becomes a clip group.
             EXPECT_EQ(Attributes(s, viewport), host::kArtClipGroup);
             ASSERT_EQ(s.Children(viewport).size(), 2u);
             // Its first child is the viewport mask, 10 to 30 units, which is 7.5 to 22.5 points.
             // The view box of 2 in 20 scales by 10, so the 4 by 1 rect becomes 40 by 10 units
             // from (10, 10), with its right edge at 37.5 and its bottom at 85.
             ExpectRect({7.5f, 92.5f, 22.5f, 77.5f}, Bounds(s, s.Children(viewport)[0]));
             ExpectRect({7.5f, 92.5f, 37.5f, 85}, Bounds(s, s.Children(viewport)[1]));
         }},
        {"a switch draws its first child without required extensions",
         File(R"(<switch><rect requiredExtensions="urn:x" width="1" height="1"/>)"
              R"(<rect systemLanguage="xx" width="3" height="3"/><rect width="5" height="5"/>)"
              R"(</switch>)"),
         [](SvgScene& s, host::Art layer) {
             const host::Art group = s.Children(layer).at(0);
             ASSERT_EQ(s.Children(group).size(), 1u);
             // The one child kept is 2.25 points square, the 3 unit rect: the rect with
             // requiredExtensions is skipped and the one with systemLanguage is drawn.
             ExpectRect({0, 100, 2.25f, 97.75f}, Bounds(s, s.Children(group)[0]));
         }},
        {"a link is a group", File(R"(<a href="x"><rect width="1" height="1"/></a>)"),
         [](SvgScene& s, host::Art layer) {
             const host::Art group = s.Children(layer).at(0);
             // An a element becomes a plain group holding its child.
             EXPECT_EQ(s.Record(group).type, host::ArtType::kGroup);
             EXPECT_EQ(s.Children(group).size(), 1u);
         }},
        {"circles and ellipses are closed paths of four curves",
         File(R"(<circle cx="10" cy="10" r="10"/><ellipse cx="20" cy="10" rx="20" ry="4"/>)"),
         [](SvgScene& s, host::Art layer) {
             for (const host::Art art : s.Children(layer)) {
                 const standin::ArtRecord& path = s.Record(art);
                 EXPECT_EQ(path.type, host::ArtType::kPath);
                 EXPECT_TRUE(path.closed);
                 ASSERT_EQ(path.segments.size(), 4u);
                 // The first anchor's in handle differs from the anchor, so the sides are curves
                 // rather than straight lines.
                 EXPECT_NE(path.segments[0].in, path.segments[0].anchor);
             }
             // The circle spans 0 to 20 units each way, 15 points. The ellipse spans x 0 to 40 and
             // y 6 to 14, which is 0 to 30 points across and, y up, 95.5 to 89.5.
             ExpectRect({0, 100, 15, 85}, Bounds(s, s.Children(layer)[0]));
             ExpectRect({0, 95.5f, 30, 89.5f}, Bounds(s, s.Children(layer)[1]));
         }},
        {"a clip path makes a clip group whose first child clips",
         File(R"(<clipPath id="c"><rect width="10" height="100"/></clipPath>)"
              R"svg(<g clip-path="url(#c)"><rect width="20" height="20"/></g>)svg"),
         [](SvgScene& s, host::Art layer) {
             const host::Art group = s.Children(layer).at(0);
             EXPECT_EQ(Attributes(s, group), host::kArtClipGroup);
             ASSERT_EQ(s.Children(group).size(), 2u);
             EXPECT_EQ(Attributes(s, s.Children(group)[0]), host::kArtIsClipMask);
             const host::Art rect = s.Children(group)[1];
             // The mask is 10 units wide, 7.5 points: a point 5 units in stays, and a point 15
             // units in is clipped away. The mask itself reports clipped away even at a point
             // inside its own rect.
             EXPECT_FALSE(s.store.ClippedAway(rect, {3.75f, 96.25f}));
             EXPECT_TRUE(s.store.ClippedAway(rect, {11.25f, 96.25f}));
             EXPECT_TRUE(s.store.ClippedAway(s.Children(group)[0], {3.75f, 96.25f}));
         }},
        {"a clipped shape stands in a clip group of its own; a clip of nothing clips nothing",
         File(R"(<clipPath id="c"><circle r="5"/></clipPath>)"
              R"svg(<rect clip-path="url(#c)" width="20" height="20"/>)svg"
              R"svg(<rect clip-path="url(#missing)" width="20" height="20"/>)svg"),
         [](SvgScene& s, host::Art layer) {
             ASSERT_EQ(s.Children(layer).size(), 2u);
             const host::Art wrapper = s.Children(layer)[0];
             // The rect with a working clip is wrapped in a clip group of mask and rect. The rect
             // that names a missing clip path stays a plain path, unclipped at 15 units.
             EXPECT_EQ(Attributes(s, wrapper), host::kArtClipGroup);
             EXPECT_EQ(s.Children(wrapper).size(), 2u);
             EXPECT_EQ(s.Record(s.Children(layer)[1]).type, host::ArtType::kPath);
             EXPECT_FALSE(s.store.ClippedAway(s.Children(layer)[1], {11.25f, 96.25f}));
         }},
        {"masks, filters and clips the host does not draw paint through an effect",
         File(R"svg(<g filter="url(#f)"><rect width="1" height="1"/></g>)svg"
              R"svg(<rect mask="url(#m)" width="1" height="1"/>)svg"
              R"svg(<rect style="clip-path:inset(1px)" width="1" height="1"/>)svg"
              R"(<rect width="1" height="1"/>)"),
         [](SvgScene& s, host::Art layer) {
             // The filter, the mask and the CSS inset clip are not drawn by the host, so those
             // three rects are flagged; the group's filter shows on its rect, which Leaves
             // reaches. The fourth rect is the unflagged control.
             const std::vector<host::Art> leaves = Leaves(s, layer);
             ASSERT_EQ(leaves.size(), 4u);
             for (std::size_t i = 0; i < 3; ++i) {
                 EXPECT_EQ(Attributes(s, leaves[i]), host::kArtPaintedThroughEffect) << i;
             }
             EXPECT_EQ(Attributes(s, leaves[3]), 0);
         }},
        {"the art's and the paints' opacities",
         File(R"(<rect opacity="0.5" fill-opacity="0.3" stroke="black" stroke-opacity="60%")"
              R"( width="1" height="1"/>)"),
         [](SvgScene& s, host::Art layer) {
             const standin::ArtRecord& rect = s.Record(s.Children(layer).at(0));
             // opacity lands on the art and compares exactly; fill-opacity and stroke-opacity land
             // on each paint, with 60% read as 0.6.
             EXPECT_EQ(rect.opacity, 0.5);
             EXPECT_FLOAT_EQ(rect.style.fill.opacity, 0.3f);
             EXPECT_FLOAT_EQ(rect.style.stroke.opacity, 0.6f);
         }},
        {"gradients and patterns as their kinds; a paint of nothing takes its fallback",
         File(R"(<linearGradient id="g"/><pattern id="p"/>)"
              R"svg(<rect fill="url(#g)" stroke="url('#p')" width="1" height="1"/>)svg"
              R"(<rect fill="url(#none) #ff0000" width="1" height="1"/>)"),
         [](SvgScene& s, host::Art layer) {
             const standin::ArtRecord& painted = s.Record(s.Children(layer).at(0));
             // References to gradients and patterns keep only their kind, and quotes inside url()
             // are accepted.
             EXPECT_EQ(painted.style.fill.color.kind, host::ColorKind::kGradient);
             EXPECT_TRUE(painted.style.strokePaint);
             EXPECT_EQ(painted.style.stroke.color.kind, host::ColorKind::kPattern);
             // url(#none) names nothing, so the colour written after it is used.
             EXPECT_EQ(s.Record(s.Children(layer).at(1)).style.fill.color, svgtest::Rgb(1, 0, 0));
         }},
        {"colours of every form; their alpha is the paint's opacity",
         File(R"(<rect fill="DarkBlue" width="1" height="1"/>)"
              R"svg(<rect fill="rgba(255, 0, 0, 0.5)" fill-opacity="0.5" width="1" height="1"/>)svg"
              R"svg(<rect fill="hsl(120 100% 25%)" width="1" height="1"/>)svg"
              R"(<rect fill="#0000ff80" width="1" height="1"/>)"
              R"(<rect fill="transparent" width="1" height="1"/>)"
              R"(<g color="red"><rect fill="currentColor" width="1" height="1"/></g>)"),
         [](SvgScene& s, host::Art layer) {
             const std::vector<host::Art> leaves = Leaves(s, layer);
             ASSERT_EQ(leaves.size(), 6u);
             const auto fill = [&](std::size_t i) { return s.Record(leaves[i]).style.fill; };
             // DarkBlue is blue at 139 of 255.
             EXPECT_EQ(fill(0).color, svgtest::Rgb(0, 0, static_cast<float>(139 / 255.0)));
             EXPECT_EQ(fill(1).color, svgtest::Rgb(1, 0, 0));
             // rgba's alpha of 0.5 times fill-opacity 0.5 gives 0.25 on the paint, while the
             // colour stays pure red.
             EXPECT_FLOAT_EQ(fill(1).opacity, 0.25f);
             // hsl with full saturation and 25% lightness gives green at half of 255, compared as
             // 128/255.
             EXPECT_EQ(fill(2).color, svgtest::Rgb(0, static_cast<float>(128 / 255.0), 0));
             EXPECT_EQ(fill(3).color, svgtest::Rgb(0, 0, 1));
             // The last two digits of an eight-digit hex colour are its alpha: 0x80 is 128/255.
             EXPECT_NEAR(fill(3).opacity, 128 / 255.0, 1e-6);
             EXPECT_EQ(fill(4).opacity, 0.0f);
             // transparent still counts as a fill paint, just with opacity 0.
             EXPECT_TRUE(s.Record(leaves[4]).style.fillPaint);
             // currentColor takes the color the group passes down.
             EXPECT_EQ(fill(5).color, svgtest::Rgb(1, 0, 0));
         }},
        {"lengths in percent of the viewport, which the view box fits in the middle",
         File(R"(<rect x="10%" width="50%" height="25%"/><circle r="10%"/>)",
              R"(width="100pt" height="100pt" viewBox="0 0 200 100")"),
         [](SvgScene& s, host::Art layer) {
             // Half a point per user unit, 25 points from the top.
             ExpectRect({10, 75, 60, 62.5f}, Bounds(s, s.Children(layer).at(0)));
             // A radius of the diagonal over the square root of two.
             const auto r = static_cast<float>(0.1 * std::sqrt((200.0 * 200 + 100 * 100) / 2) / 2);
             // The 200 by 100 view box fits 100 points at half a point per unit, so it is 50
             // points tall and centred with 25 points above. The circle's centre therefore sits at
             // (0, 75), and its radius, 10% of about 158.1 units, is about 7.9 points.
             ExpectRect({-r, 75 + r, r, 75 - r}, Bounds(s, s.Children(layer).at(1)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SvgScene scene;
        const standin::DocumentId id = scene.OpenText(c.file);
        // A file that does not open skips its check; ExpectNoViolations still runs on the scene.
        if (id) {
            // The file's top-level elements sit under the group of the document's first layer.
            c.check(scene, scene.store.PeekLayer(scene.store.Document(id).layers.at(0))->group);
        }
        scene.ExpectNoViolations();
    }
}

}  // namespace
