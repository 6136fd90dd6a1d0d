// What prints along a line of a document opened from SVG: the intervals,
// what each prints and the art on top there, named by its element's id.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "CreationScene.h"
#include "PrintedLine.h"
#include "SvgReader.h"
#include "SvgSource.h"
#include "host/HostSuites.h"

namespace {

using creationtest::CreationScene;
using Print = PrintedLine::Print;

// One-letter aliases of the four Print values, so each expected interval in the tables below fits
// on one line as {low, P, ""}.
constexpr Print P = Print::kPaper;
constexpr Print D = Print::kDark;
constexpr Print L = Print::kLight;
constexpr Print U = Print::kUnknown;

// Where a curve's crossing may lie off the true ellipse: the flattening and
// the host's four-arc ellipse, which is off by 0.03 % of its radius.
constexpr double kCurve = 0.005;
// Text and images come with single-precision bounds.
constexpr double kFloat = 1e-5;

// Where the curve from (90, 150) over handles (90, 160) and (110, 160) to
// (110, 150) crosses the height 155: y = 150 + 30 t (1 - t), x = 90 + 20 (3 t^2 - 2 t^3).
double ArchCrossing(bool first) {
    // Solving 150 + 30 t (1 - t) = 155 gives t^2 - t + 1/6 = 0, so t = (1 ± sqrt(1/3)) / 2, about
    // 0.211 and 0.789. The first puts x at about 92.30; by the curve's symmetry about x = 100, the
    // second puts it at about 107.70.
    const double t = (1 + (first ? -1 : 1) * std::sqrt(1.0 / 3)) / 2;
    return 90 + 20 * (3 * t * t - 2 * t * t * t);
}

// The page is 200 points square; inside a layer y grows upwards.
std::string Layer(const std::string& content, const std::string& attributes = "") {
    // The attributes go into the opening tag of the layer group, so passing display="none" hides
    // the whole layer. The matrix maps each content point (x, y) to (x, 200 - y).
    return "<g strivelo:layer=\"L\" transform=\"matrix(1 0 0 -1 0 200)\" " + attributes + ">" +
           content + "</g>";
}

std::string Svg(const std::string& body) {
    // The strivelo namespace must be declared for strivelo:layer, strivelo:fill and strivelo:blend
    // to be read as such. A viewBox the same size as the 200pt width and height makes one user
    // unit one point, so every number in the cases is in points.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:strivelo=\"urn:x-strivelo:svg\" "
           "width=\"200pt\" height=\"200pt\" viewBox=\"0 0 200 200\">" +
           body + "</svg>";
}

// Three upright bars from 100 to 200 high: 20-30, 40-44, 50-60.
const std::string kBars =
    "<rect id=\"b1\" x=\"20\" y=\"100\" width=\"10\" height=\"100\"/>"
    "<rect id=\"b2\" x=\"40\" y=\"100\" width=\"4\" height=\"100\"/>"
    "<rect id=\"b3\" x=\"50\" y=\"100\" width=\"10\" height=\"100\"/>";

// A stroked frame from 10 to 110 and 110 to 190, 2 wide.
std::string Frame(const std::string& join) {
    // The 2-wide stroke reaches 1 to each side of the outline. A line across at 150 therefore
    // meets the sides from 9 to 11 and from 109 to 111, as the frame's sides case expects.
    return "<rect id=\"f\" x=\"10\" y=\"110\" width=\"100\" height=\"80\" fill=\"none\" "
           "stroke=\"black\" stroke-width=\"2\" stroke-linejoin=\"" +
           join + "\"/>";
}

// The content in groups g1 (outermost) to gN.
std::string Nested(int groups, const std::string& content) {
    // Wrapping runs from the innermost group outwards. For two groups, the content first becomes
    // g2's child and then g1 wraps that, leaving g1 outermost as the ids promise.
    std::string nested = content;
    for (int i = groups; i >= 1; --i) {
        nested = "<g id=\"g" + std::to_string(i) + "\">" + nested + "</g>";
    }
    return nested;
}

// One expected interval, matched in order against what the reading finds; it runs from low to the
// next entry's low.
struct Expected {
    double low;
    Print print;
    std::string id;  // of the art on top, "" on paper
};

// What kBars print across at 150, alone and with art from 25 to 45 over
// them.
const std::vector<Expected> kBarsRead = {{0, P, ""},  {20, D, "b1"}, {30, P, ""}, {40, D, "b2"},
                                         {44, P, ""}, {50, D, "b3"}, {60, P, ""}};
// The box over 25 to 45 hides the right half of b1, the space after it, all of b2 and one point of
// the next space. So b2 drops out, and from 25 the box's print and id take its place.
std::vector<Expected> OverBars(Print print, const char* id) {
    return {{0, P, ""}, {20, D, "b1"}, {25, print, id}, {45, P, ""}, {50, D, "b3"}, {60, P, ""}};
}

// A white box from 10 to 20 + 10 n under n bars 4 wide, every 10 from 20,
// painted from the right, and what they print across at 150: painted so,
// each bar lies apart from the one before it in paint order.
std::string BarsFromTheRight(int n) {
    // For n = 2 the box spans 10 to 40, and b1 at 30 to 34 is painted before b0 at 20 to 24. The
    // reading is then paper, w from 10, b0 from 20, w from 24, b1 from 30, w from 34 and paper
    // from 40.
    std::string svg = "<rect id=\"w\" x=\"10\" y=\"120\" width=\"" + std::to_string(10 * n + 10) +
                      "\" height=\"60\" fill=\"white\"/>";
    for (int i = n - 1; i >= 0; --i) {
        svg += "<rect id=\"b" + std::to_string(i) + "\" x=\"" + std::to_string(20 + 10 * i) +
               "\" y=\"100\" width=\"4\" height=\"100\"/>";
    }
    return svg;
}
std::vector<Expected> BarsFromTheRightRead(int n) {
    // Paper runs up to where the box begins at 10, and the box shows until the first bar.
    std::vector<Expected> read = {{0, P, ""}, {10, L, "w"}};
    for (int i = 0; i < n; ++i) {
        // Builds the ids "b0", "b1" and so on, the same ones BarsFromTheRight gives its bars.
        read.push_back({20.0 + 10 * i, D, std::string(1, 'b').append(std::to_string(i))});
        read.push_back({24.0 + 10 * i, L, "w"});
    }
    // The box ends at 10 + (10 n + 10) = 20 + 10 n, and from there paper runs to the line's high.
    read.push_back({20.0 + 10 * n, P, ""});
    return read;
}

// A line to read, along x or along y, at the fixed coordinate across, from low to high. For
// example, the along-y case at 25 from 0 to 200 runs up through b1 and finds it dark from 100.
struct Line {
    std::uint8_t orientation;
    double across;
    double low;
    double high;
};

// At height 150 the line crosses kBars halfway up, and it also crosses the white boxes of the
// cases, which span 120 to 180.
const Line kAcross{kReadAlongX, 150, 0, 200};

// The tolerance loosens only the comparison of each interval's low; print and id must match
// exactly.
struct Case {
    const char* what;
    std::string svg;
    Line line;
    std::vector<Expected> intervals;  // each to the next one's low, the last to the line's high
    double tolerance;
};

// No art stands for paper and gives "", as the tables expect. Art with no known SVG origin, or
// with no id, gives "?", which matches no expected id, so such a case fails with the id shown. The
// dynamic_cast on a reference throws std::bad_cast if the document's source is of another kind.
std::string IdOf(const CreationScene& scene, standin::DocumentId document, host::Art art) {
    if (!art) {
        return "";
    }
    const auto& source =
        dynamic_cast<const standin::SvgSource&>(*scene.store.Document(document).source);
    const standin::SvgSource::Origin* origin = source.OriginOf(art);
    return origin == nullptr
               ? "?"
               : std::string(source.Tree().Attribute(origin->node, "id").value_or("?"));
}

// Names for the failure message; the trailing "?" covers values outside the four enumerators.
const char* NameOf(Print print) {
    switch (print) {
        case Print::kPaper:
            return "paper";
        case Print::kDark:
            return "dark";
        case Print::kLight:
            return "light";
        case Print::kUnknown:
            return "unknown";
    }
    return "?";
}

// %.17g prints enough digits for any double to read back exactly, so a low that misses by a hair
// shows its full value in the message.
std::string Describe(double low, Print print, const std::string& id) {
    char number[32];
    std::snprintf(number, sizeof number, "%.17g", low);
    return std::string(number) + " " + NameOf(print) + (id.empty() ? "" : ":" + id) + ", ";
}

TEST(PrintedLine, ReadsWhatPrintsTopmostFirst) {
    const std::string whiteBox =
        "<rect id=\"w\" x=\"25\" y=\"120\" width=\"20\" height=\"60\" fill=\"white\"/>";
    const std::string lineBar =
        "<line id=\"l\" x1=\"70\" y1=\"100\" x2=\"70\" y2=\"200\" stroke=\"black\" "
        "stroke-width=\"3\" ";
    const Case cases[] = {
        {"bars and spaces", Svg(Layer(kBars)), kAcross, kBarsRead, 0},
        {"a vertical line along a bar",
         Svg(Layer(kBars)),
         {kReadAlongY, 25, 0, 200},
         {{0, P, ""}, {100, D, "b1"}},
         0},
        {"bars as paths: from a corner up, five points, open",
         Svg(Layer("<path id=\"b1\" d=\"M20 100V200H30V100Z\"/>"
                   "<path id=\"b2\" d=\"M40 100H44V200H40V100\"/>"
                   "<path id=\"b3\" d=\"M60 200L50 200L50 100L60 100\"/>")),
         kAcross, kBarsRead, 0},
        {"a line at a bar's lower edge, and at its upper edge",
         Svg(Layer("<rect id=\"b1\" x=\"20\" y=\"150\" width=\"10\" height=\"50\"/>"
                   "<rect id=\"b2\" x=\"40\" y=\"100\" width=\"4\" height=\"50\"/>")),
         kAcross,
         {{0, P, ""}, {20, D, "b1"}, {30, P, ""}},
         0},
        {"a white box over bars", Svg(Layer(kBars + whiteBox)), kAcross, OverBars(L, "w"), 0},
        {"a white box under bars",
         Svg(Layer(whiteBox + kBars)),
         kAcross,
         {{0, P, ""},
          {20, D, "b1"},
          {30, L, "w"},
          {40, D, "b2"},
          {44, L, "w"},
          {45, P, ""},
          {50, D, "b3"},
          {60, P, ""}},
         0},
        {"bars painted from the right over a white box",
         Svg(Layer("<rect id=\"w\" x=\"10\" y=\"120\" width=\"60\" height=\"60\" fill=\"white\"/>"
                   "<rect id=\"b3\" x=\"50\" y=\"100\" width=\"10\" height=\"100\"/>"
                   "<rect id=\"b2\" x=\"40\" y=\"100\" width=\"4\" height=\"100\"/>"
                   "<rect id=\"b1\" x=\"20\" y=\"100\" width=\"10\" height=\"100\"/>")),
         kAcross,
         {{0, P, ""},
          {10, L, "w"},
          {20, D, "b1"},
          {30, L, "w"},
          {40, D, "b2"},
          {44, L, "w"},
          {50, D, "b3"},
          {60, L, "w"},
          {70, P, ""}},
         0},
        {"seventeen bars painted from the right over a white box", Svg(Layer(BarsFromTheRight(17))),
         kAcross, BarsFromTheRightRead(17), 0},
        {"a black ellipse over a space",
         Svg(Layer(kBars + "<ellipse id=\"e\" cx=\"35\" cy=\"150\" rx=\"4\" ry=\"5\"/>")),
         {kReadAlongX, 153, 0, 200},
         {{0, P, ""},
          {20, D, "b1"},
          {30, P, ""},
          {31.8, D, "e"},
          {38.2, P, ""},
          {40, D, "b2"},
          {44, P, ""},
          {50, D, "b3"},
          {60, P, ""}},
         kCurve},
        {"a curve",
         Svg(Layer("<path id=\"a\" d=\"M 90 150 C 90 160 110 160 110 150 Z\"/>")),
         {kReadAlongX, 155, 0, 200},
         {{0, P, ""}, {ArchCrossing(true), D, "a"}, {ArchCrossing(false), P, ""}},
         PrintedLine::kFlatnessPoints},
        {"a circle crossed off its centre",
         Svg(Layer("<circle id=\"c\" cx=\"100\" cy=\"150\" r=\"10\"/>")),
         {kReadAlongX, 156, 0, 200},
         {{0, P, ""}, {92, D, "c"}, {108, P, ""}},
         kCurve},
        {"text over bars",
         Svg(Layer(kBars + "<text id=\"t\" transform=\"matrix(1 0 0 -1 22 140)\" "
                           "font-family=\"OCRB\" font-size=\"10\">00</text>")),
         {kReadAlongX, 145, 0, 200},
         {{0, P, ""},
          {20, D, "b1"},
          {22, D, "t"},
          {34, P, ""},
          {40, D, "b2"},
          {44, P, ""},
          {50, D, "b3"},
          {60, P, ""}},
         kFloat},
        {"a placed image over bars",
         Svg(Layer(kBars + "<image id=\"i\" x=\"25\" y=\"120\" width=\"20\" height=\"60\"/>")),
         kAcross, OverBars(U, "i"), kFloat},
        {"a clip cutting bars",
         Svg("<clipPath id=\"c\"><rect x=\"25\" y=\"0\" width=\"20\" height=\"200\"/></clipPath>" +
             Layer("<g clip-path=\"url(#c)\">" + kBars + "</g>" +
                   "<rect id=\"b4\" x=\"70\" y=\"100\" width=\"10\" height=\"100\"/>")),
         kAcross,
         {{0, P, ""},
          {25, D, "b1"},
          {30, P, ""},
          {40, D, "b2"},
          {44, P, ""},
          {70, D, "b4"},
          {80, P, ""}},
         0},
        {"clips within clips",
         Svg("<clipPath id=\"c\"><rect x=\"25\" y=\"0\" width=\"30\" height=\"200\"/></clipPath>"
             "<clipPath id=\"d\"><rect x=\"42\" y=\"0\" width=\"100\" height=\"200\"/></clipPath>" +
             Layer("<g clip-path=\"url(#c)\"><g clip-path=\"url(#d)\">" + kBars + "</g></g>")),
         kAcross,
         {{0, P, ""}, {42, D, "b2"}, {44, P, ""}, {50, D, "b3"}, {55, P, ""}},
         0},
        {"a clip by a circle",
         Svg("<clipPath id=\"c\"><circle cx=\"47\" cy=\"100\" r=\"10\"/></clipPath>" +
             Layer("<g clip-path=\"url(#c)\">" + kBars + "</g>")),
         {kReadAlongX, 106, 0, 200},
         {{0, P, ""}, {40, D, "b2"}, {44, P, ""}, {50, D, "b3"}, {55, P, ""}},
         kCurve},
        {"fill-opacity 0 over bars",
         Svg(Layer(kBars + "<rect id=\"w\" x=\"0\" y=\"0\" width=\"200\" height=\"200\" "
                           "fill=\"white\" fill-opacity=\"0\"/>")),
         kAcross, kBarsRead, 0},
        {"a half transparent box over bars",
         Svg(Layer(kBars + "<rect id=\"w\" x=\"25\" y=\"120\" width=\"20\" height=\"60\" "
                           "fill=\"white\" fill-opacity=\"0.5\"/>")),
         kAcross, OverBars(U, "w"), 0},
        {"a group of opacity 0 over bars",
         Svg(Layer(kBars + "<g opacity=\"0\">" + whiteBox + "</g>")), kAcross, kBarsRead, 0},
        {"bars in a half transparent group",
         Svg(Layer("<g opacity=\"0.5\">" + kBars + "</g>")),
         {kReadAlongX, 150, 0, 35},
         {{0, P, ""}, {20, U, "b1"}, {30, P, ""}},
         0},
        {"a blurred box over bars",
         Svg("<filter id=\"blur\"><feGaussianBlur stdDeviation=\"1\"/></filter>" +
             Layer(kBars + "<rect id=\"w\" x=\"25\" y=\"120\" width=\"20\" height=\"60\" "
                           "fill=\"white\" filter=\"url(#blur)\"/>")),
         kAcross, OverBars(U, "w"), 0},
        {"a white box that overprints",
         Svg(Layer(kBars + "<rect id=\"w\" x=\"25\" y=\"120\" width=\"20\" height=\"60\" "
                           "fill=\"white\" strivelo:fill=\"gray 0\" "
                           "strivelo:fill-overprint=\"true\"/>")),
         kAcross, OverBars(U, "w"), 0},
        {"a multiplying white box",
         Svg(Layer(kBars + "<rect id=\"w\" x=\"25\" y=\"120\" width=\"20\" height=\"60\" "
                           "fill=\"white\" strivelo:blend=\"multiply\"/>")),
         kAcross, OverBars(U, "w"), 0},
        {"a box of a gradient",
         Svg("<linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"white\"/>"
             "</linearGradient>" +
             Layer("<rect id=\"w\" x=\"25\" y=\"120\" width=\"20\" height=\"60\" "
                   "fill=\"url(#g)\"/>")),
         kAcross,
         {{0, P, ""}, {25, U, "w"}, {45, P, ""}},
         0},
        {"a hidden bar",
         Svg(Layer("<rect id=\"b1\" x=\"20\" y=\"100\" width=\"10\" height=\"100\" "
                   "visibility=\"hidden\"/>")),
         kAcross,
         {{0, P, ""}},
         0},
        {"a bar shown again in a hidden group",
         Svg(Layer("<g visibility=\"hidden\"><rect x=\"0\" y=\"0\" width=\"200\" height=\"200\"/>"
                   "<rect id=\"b\" x=\"20\" y=\"100\" width=\"10\" height=\"100\" "
                   "visibility=\"visible\"/></g>")),
         kAcross,
         {{0, P, ""}, {20, D, "b"}, {30, P, ""}},
         0},
        {"a path of no paint over bars",
         Svg(Layer(kBars + "<rect x=\"0\" y=\"0\" width=\"200\" height=\"200\" fill=\"none\"/>")),
         {kReadAlongX, 150, 15, 35},
         {{15, P, ""}, {20, D, "b1"}, {30, P, ""}},
         0},
        {"a filled line encloses nothing",
         Svg(Layer("<path id=\"p\" d=\"M 70 100 V 200\"/>")),
         kAcross,
         {{0, P, ""}},
         0},
        {"a stroked line as a bar",
         Svg(Layer(lineBar + "/>")),
         kAcross,
         {{0, P, ""}, {68.5, D, "l"}, {71.5, P, ""}},
         0},
        {"a line bar of stroke-opacity 0",
         Svg(Layer(lineBar + "stroke-opacity=\"0\"/>")),
         kAcross,
         {{0, P, ""}},
         0},
        {"a dashed line bar",
         Svg(Layer(lineBar + "stroke-dasharray=\"2 2\"/>")),
         kAcross,
         {{0, P, ""}, {68.5, U, "l"}, {71.5, P, ""}},
         0},
        // Open or closed, which the host does not tell, decides the caps.
        {"square caps along a line bar",
         Svg(Layer(lineBar + "stroke-linecap=\"square\"/>")),
         {kReadAlongY, 70, 0, 210},
         {{0, P, ""}, {98.5, D, "l"}, {201.5, P, ""}},
         0},
        {"a black box under its white stroke",
         Svg(Layer("<rect id=\"s\" x=\"20\" y=\"100\" width=\"20\" height=\"100\" fill=\"black\" "
                   "stroke=\"white\" stroke-width=\"4\"/>")),
         kAcross,
         {{0, P, ""}, {18, L, "s"}, {22, D, "s"}, {38, L, "s"}, {42, P, ""}},
         0},
        {"a frame's sides",
         Svg(Layer(Frame("miter"))),
         kAcross,
         {{0, P, ""}, {9, D, "f"}, {11, P, ""}, {109, D, "f"}, {111, P, ""}},
         0},
        // The layer's flip makes the frame start at its top left corner,
        // which is closed or capped.
        {"a frame's miter joins",
         Svg(Layer(Frame("miter"))),
         {kReadAlongY, 9.5, 0, 200},
         {{0, P, ""}, {109, D, "f"}, {191, P, ""}},
         0},
        {"a frame's bevel joins",
         Svg(Layer(Frame("bevel"))),
         {kReadAlongY, 9.5, 0, 200},
         {{0, P, ""}, {109.5, D, "f"}, {190.5, P, ""}},
         0},
        {"a frame's round joins",
         Svg(Layer(Frame("round"))),
         {kReadAlongY, 9.5, 0, 200},
         {{0, P, ""}, {110 - std::sqrt(0.75), D, "f"}, {190 + std::sqrt(0.75), P, ""}},
         1e-12},
        {"a compound path with a hole",
         Svg(Layer(
             "<path id=\"h\" d=\"M 80 100 H 120 V 200 H 80 Z M 90 120 H 110 V 180 H 90 Z\"/>")),
         kAcross,
         {{0, P, ""}, {80, D, "h"}, {90, P, ""}, {110, D, "h"}, {120, P, ""}},
         0},
        {"a path wound twice fills by the non-zero rule",
         Svg(Layer("<path id=\"n\" d=\"M 80 100 H 120 V 200 H 80 V 100 L 90 120 H 110 V 180 "
                   "H 90 V 120 Z\"/>")),
         kAcross,
         {{0, P, ""}, {80, D, "n"}, {120, P, ""}},
         0},
        {"a hidden layer over bars", Svg(Layer(kBars) + Layer(whiteBox, "display=\"none\"")),
         kAcross, kBarsRead, 0},
        {"a shown layer over bars", Svg(Layer(kBars) + Layer(whiteBox)), kAcross, OverBars(L, "w"),
         0},
        {"art nested deeper than the walks read",
         Svg(Layer(Nested(70, "<rect x=\"20\" y=\"100\" width=\"10\" height=\"100\"/>"))),
         kAcross,
         {{0, P, ""}, {20, U, "g65"}, {30, P, ""}},
         0},
        {"paint order across groups and layers",
         Svg(Layer("<g><rect id=\"r1\" x=\"10\" y=\"100\" width=\"40\" height=\"100\"/>"
                   "<rect id=\"r4\" x=\"75\" y=\"100\" width=\"20\" height=\"100\"/></g>"
                   "<g><rect id=\"r2\" x=\"30\" y=\"100\" width=\"40\" height=\"100\" "
                   "fill=\"white\"/></g>") +
             Layer("<rect id=\"r3\" x=\"60\" y=\"100\" width=\"20\" height=\"100\"/>")),
         kAcross,
         {{0, P, ""}, {10, D, "r1"}, {30, L, "r2"}, {60, D, "r3"}, {80, D, "r4"}, {95, P, ""}},
         0},
    };
    // Every case opens its SVG into a fresh scene and reads a single line, so nothing one case
    // draws or injects carries into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CreationScene scene;
        const standin::SvgOpened opened =
            standin::ReadSvgDocument(scene.store, scene.host.Fonts(), c.svg, "in.svg");
        // The cases rely on the SVG opening whole; an error stops the case before any line is
        // read.
        ASSERT_EQ(opened.error, "");
        PrintedLine printed;
        const std::size_t line =
            printed.AddLine(c.line.orientation, c.line.across, c.line.low, c.line.high);
        ASSERT_EQ(printed.Read(), host::kNoError);
        const std::vector<PrintedLine::Interval>& intervals = printed.GetIntervals(line);
        std::string got;
        std::string expected;
        // When the counts differ, close is false from the start and the per-interval comparison is
        // skipped. The got string is still built, so the message shows everything that was read.
        bool close = intervals.size() == c.intervals.size();
        for (std::size_t i = 0; i < intervals.size(); ++i) {
            const PrintedLine::Interval& interval = intervals[i];
            const std::string id = IdOf(scene, opened.document, interval.art);
            got += Describe(interval.low, interval.print, id);
            // The intervals must tile the line exactly: each ends where the next begins, and the
            // last ends at the line's high. These bounds are compared with no tolerance.
            const double high = i + 1 < intervals.size() ? intervals[i + 1].low : c.line.high;
            EXPECT_EQ(interval.high, high);
            if (close) {
                const Expected& e = c.intervals[i];
                // Only the low has slack, c.tolerance, which is 0 for straight edges and set for
                // curves, text and images.
                close = std::fabs(interval.low - e.low) <= c.tolerance &&
                        interval.print == e.print && id == e.id;
            }
        }
        // The expected side is written the same way, so the two strings line up in the failure
        // message.
        for (const Expected& e : c.intervals) {
            expected += Describe(e.low, e.print, e.id);
        }
        EXPECT_TRUE(close) << "got      " << got << "\nexpected " << expected;
        // Checked before back(), which has no defined result on an empty vector. A read line
        // always ends at its high, so at least one interval is expected.
        ASSERT_FALSE(intervals.empty());
        EXPECT_EQ(intervals.back().high, c.line.high);
        scene.ExpectBalancedAndClean();
    }
}

// A page of bars under a clip, a box and a curve on two layers.
const std::string kMixed =
    Svg("<clipPath id=\"c\"><circle cx=\"40\" cy=\"150\" r=\"30\"/></clipPath>" +
        Layer("<g clip-path=\"url(#c)\"><g>" + kBars + "</g></g>" +
              "<rect id=\"w\" x=\"25\" y=\"120\" width=\"20\" height=\"60\" fill=\"white\"/>") +
        Layer("<ellipse id=\"e\" cx=\"35\" cy=\"150\" rx=\"4\" ry=\"5\"/>"));

// Lines read together read as each one alone: what one line finds never
// leaks into another, wherever their groups and clips part.
TEST(PrintedLine, ReadsManyLinesInOneWalk) {
    // Twenty lines across the mixed page: ten across at heights 105 to 195, and ten up at 22 to 58
    // from 90 to 190. Together they cut the clip circle, the bars, the box and the ellipse in many
    // places.
    std::vector<Line> lines;
    for (int i = 0; i < 10; ++i) {
        lines.push_back({kReadAlongX, 105.0 + 10 * i, 0, 200});
        lines.push_back({kReadAlongY, 22.0 + 4 * i, 90, 190});
    }
    // A one-point line from 41 to 42 at 150 lies where the white box covers b2 inside the clip, a
    // short extreme read among all the others.
    lines.push_back({kReadAlongX, 150, 41, 42});
    CreationScene scene;
    ASSERT_EQ(standin::ReadSvgDocument(scene.store, scene.host.Fonts(), kMixed, "in.svg").error,
              "");
    // Lines keep the index AddLine gives them, counted in the order added. So line i of the joint
    // reading is lines[i], and each lone reading's only line is 0.
    PrintedLine together;
    for (const Line& line : lines) {
        together.AddLine(line.orientation, line.across, line.low, line.high);
    }
    ASSERT_EQ(together.Read(), host::kNoError);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        PrintedLine alone;
        alone.AddLine(lines[i].orientation, lines[i].across, lines[i].low, lines[i].high);
        // Each lone reading builds its own PrintedLine with one line on the same scene, giving the
        // reference the joint reading is checked against.
        ASSERT_EQ(alone.Read(), host::kNoError);
        // Paint order places count only the art a reading reaches.
        const auto withoutOrder = [](std::vector<PrintedLine::Interval> intervals) {
            for (PrintedLine::Interval& interval : intervals) {
                interval.order = 0;
            }
            return intervals;
        };
        // Whole intervals are compared, bounds, print and art included, once order no longer
        // differs.
        EXPECT_EQ(withoutOrder(together.GetIntervals(i)), withoutOrder(alone.GetIntervals(0)));
    }
    scene.ExpectBalancedAndClean();
}

// Lines alike where they meet the same art in the same places, whatever
// they meet beyond the stretch asked about.
TEST(PrintedLine, TellsLinesThatPrintAlike) {
    // The box spans 25 to 45 across and 120 to 180 up. The lines at 150 and 160 both cross it,
    // while the line at 110 passes below it over the bare bars.
    CreationScene scene;
    const std::string svg = Svg(Layer(
        kBars + "<rect id=\"w\" x=\"25\" y=\"120\" width=\"20\" height=\"60\" fill=\"white\"/>"));
    ASSERT_EQ(standin::ReadSvgDocument(scene.store, scene.host.Fonts(), svg, "in.svg").error, "");
    PrintedLine printed;
    EXPECT_FALSE(printed.PrintAlike(0, 0, 0, 200));
    const std::size_t inBox = printed.AddLine(kReadAlongX, 150, 0, 200);
    const std::size_t alsoInBox = printed.AddLine(kReadAlongX, 160, 0, 200);
    const std::size_t belowBox = printed.AddLine(kReadAlongX, 110, 0, 200);
    ASSERT_EQ(printed.Read(), host::kNoError);
    // Against the line at 110, the line at 150 differs only from 25 to 45, where it finds the box.
    // The stretches 46 to 200 and 0 to 24 are alike. The stretch 0 to 26 reaches into the box over
    // b1, and 44.5 to 200 reaches into the box's last point past b2.
    const struct {
        std::size_t other;
        double low;
        double high;
        bool alike;
    } cases[] = {
        {alsoInBox, 0, 200, true}, {belowBox, 0, 200, false}, {belowBox, 46, 200, true},
        {belowBox, 0, 24, true},   {belowBox, 0, 26, false},  {belowBox, 44.5, 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.other) + " from " + std::to_string(c.low));
        EXPECT_EQ(printed.PrintAlike(inBox, c.other, c.low, c.high), c.alike);
        // Each pair is asked both ways round, so the answer must not depend on which line comes
        // first.
        EXPECT_EQ(printed.PrintAlike(c.other, inBox, c.low, c.high), c.alike);
    }
    scene.ExpectBalancedAndClean();
}

// Lines it cannot read are refused, and a failing host call ends the
// reading with its code; either way no line is read.
TEST(PrintedLine, RefusesBadLinesAndPassesHostFailuresOn) {
    constexpr host::Error kInjected = host::FourCharCode("FAIL");
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // An empty suite injects no fault, leaving only the bad line to be refused. Otherwise the
    // named call fails with result, which Read must pass back as its own.
    struct Case {
        const char* what;
        Line line;
        const char* suite;
        const char* function;
        host::Error result;
    };
    // The first three lines are refused: one has no length, one runs from 30 down to 20, and one
    // lies at NaN. The rest read the good kAcross line while one host call fails.
    const Case cases[] = {
        {"a line of no length", {kReadAlongX, 150, 30, 30}, "", "", host::kErrorBadArgument},
        {"a line from high to low", {kReadAlongX, 150, 30, 20}, "", "", host::kErrorBadArgument},
        {"a line at no height", {kReadAlongX, kNaN, 0, 200}, "", "", host::kErrorBadArgument},
        {"bounds", kAcross, host::kAiArtSuite.name, "GetArtBounds", kInjected},
        {"the clip", kAcross, host::kAiArtSuite.name, "IsPointClippedAway", kInjected},
        {"a path", kAcross, host::kAiPathSuite.name, "GetPathSegments", kInjected},
        {"a paint", kAcross, host::kAiPathStyleSuite.name, "GetPathStyle", kInjected},
        {"an opacity", kAcross, host::kAiBlendStyleSuite.name, "GetOpacity", kInjected},
        {"a layer", kAcross, host::kAiLayerSuite.name, "GetLayerVisible", kInjected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CreationScene scene;
        ASSERT_EQ(standin::ReadSvgDocument(scene.store, scene.host.Fonts(), kMixed, "in.svg").error,
                  "");
        // Testing the first character separates the refusal cases, whose suite is "", from the
        // failing calls.
        if (*c.suite != 0) {
            scene.host.Core().GetFaults().FailCall(c.suite, c.function, c.result);
        }
        PrintedLine printed;
        // A good line is added first, so the empty results below show that a bad line or a failing
        // call leaves even the good line unread.
        printed.AddLine(kAcross.orientation, kAcross.across, kAcross.low, kAcross.high);
        printed.AddLine(c.line.orientation, c.line.across, c.line.low, c.line.high);
        EXPECT_EQ(printed.Read(), c.result);
        EXPECT_TRUE(printed.GetIntervals(0).empty());
        EXPECT_TRUE(printed.GetIntervals(1).empty());
        scene.host.Core().GetFaults().Clear();
        scene.ExpectBalancedAndClean();
    }
}

}  // namespace

// A background whose colours the host keeps only as a kind.
const std::string kGradient =
    R"svg(<linearGradient id="g"/><rect x="0" y="100" width="200" height="100" fill="url(#g)"/>)svg";

// A line prints kBars as measured only with each bar dark, each space paper
// or light and nothing dark or unknown within the quiet zone beyond them.
TEST(PrintedLine, TellsWhetherALinePrintsTheBarsAsMeasured) {
    // The under and over art is painted in the same layer as kBars, before and after them, so the
    // bars cover under and over covers the bars.
    struct Row {
        const char* what;
        std::string under;  // painted below kBars
        std::string over;   // laid over kBars
        double quietZone;
        Line line;
        bool prints;
    };
    // The bars span 20 to 60, so with a quiet zone of 10 the stretches 10 to 20 and 60 to 70 must
    // hold nothing dark or unknown. A black box at 12 to 16 fails and one at 2 to 6 passes. A
    // white box at 62 to 68 is light and passes. A line starting at 15 leaves part of the left
    // quiet zone unread and fails.
    const Row rows[] = {
        {"the bars alone", "", "", 10, kAcross, true},
        {"a gradient behind the bars", kGradient, "", 10, kAcross, true},
        {"a gradient over a space", "",
         R"svg(<linearGradient id="g"/><rect x="32" y="120" width="4" height="60" fill="url(#g)"/>)svg",
         10, kAcross, false},
        {"a white box over a bar", "",
         R"(<rect x="22" y="120" width="4" height="60" fill="white"/>)", 10, kAcross, false},
        {"a black box over a space", "", R"(<rect x="32" y="120" width="4" height="60"/>)", 10,
         kAcross, false},
        {"a black box in the quiet zone", "", R"(<rect x="12" y="120" width="4" height="60"/>)", 10,
         kAcross, false},
        {"a black box beyond the quiet zone", "", R"(<rect x="2" y="120" width="4" height="60"/>)",
         10, kAcross, true},
        {"half-transparent black over a space", "",
         R"(<rect x="32" y="120" width="4" height="60" opacity="0.5"/>)", 10, kAcross, false},
        {"a white box in the quiet zone", "",
         R"(<rect x="62" y="120" width="6" height="60" fill="white"/>)", 10, kAcross, true},
        {"a line that ends inside the quiet zone", "", "", 10, {kReadAlongX, 150, 15, 200}, false},
    };
    // Edges where bar and space alternate, starting with a bar: 20 to 30 bar, 30 to 40 space, 40
    // to 44 bar, 44 to 50 space, 50 to 60 bar, matching kBars.
    const std::vector<double> edges = {20, 30, 40, 44, 50, 60};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CreationScene scene;
        const std::string svg = Svg(Layer(row.under + kBars + row.over));
        ASSERT_EQ(standin::ReadSvgDocument(scene.store, scene.host.Fonts(), svg, "in.svg").error,
                  "");
        PrintedLine printed;
        const std::size_t line =
            printed.AddLine(row.line.orientation, row.line.across, row.line.low, row.line.high);
        ASSERT_EQ(printed.Read(), host::kNoError);
        // Each row reads one line afresh and asks PrintsAsBars with the shared edges and the row's
        // quiet zone.
        EXPECT_EQ(printed.PrintsAsBars(line, edges, row.quietZone), row.prints);
        scene.ExpectBalancedAndClean();
    }
}
