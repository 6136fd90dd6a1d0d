/*
 * Tests BarcodeArtList against a simulated host scene. Each case draws bars through the generator
 * or by hand, calls Collect, and reads every listed run back through edge identification,
 * comparing orientation, type and code. The cases cover layer visibility, light and hidden bars,
 * nesting depth, bar-length filtering, gaps that split symbols or join add-ons, runs kept as
 * unreadable, and the choice between two common lengths. Further tests check bars, edges, heights,
 * bounds and selection of generator symbols, answers for out-of-range indices, the caller's edge
 * room, and host failures injected through the fault table. Every scene must end balanced and
 * clean.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "BarArtWalk.h"
#include "BarcodeArtList.h"
#include "BarcodeEdgeView.h"
#include "BarcodeFourCC.h"
#include "BarcodeProcessorIdentification.h"
#include "BarcodeProcessorRegistry.h"
#include "CaseName.h"
#include "CreationScene.h"
#include "M7LUnits.h"
#include "SymbolArt.h"

namespace {

using creationtest::BarArt;
using creationtest::CreationScene;
using creationtest::DrawBars;
using creationtest::Gray;
using Strivelo::BarcodeProcessor;
using Strivelo::FourCC;

// Injected as the host error in the fault cases; GetBounds and SelectBarcode are expected to pass
// it back unchanged.
constexpr host::Error kFailure = host::FourCharCode("FAIL");

struct Symbol {
    std::int32_t type;
    const char* code;
};
const Symbol kEan8{FourCC("ean8"), "9638-5074"};
const Symbol kEan13{FourCC("eanD"), "4-006381-333931"};
const Symbol kTwoOfFive{FourCC("2of5"), "1234"};
const Symbol kCode128{FourCC("c128"), "AB123456"};
const Symbol kLongCode39{FourCC("3of9"), "CODE39-0123456789-ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789"};

// A code the symbology rejects fails the test, but the processor is still returned.
std::unique_ptr<BarcodeProcessor> Processor(const Symbol& symbol) {
    std::unique_ptr<BarcodeProcessor> processor = Strivelo::CreateByType(symbol.type);
    EXPECT_TRUE(processor->SetCode(symbol.code));
    return processor;
}

// Draws bars only, with no text or erase box: upright unless lying, as rectangles, at Gray(1)
// unless told otherwise. The processor lives only for the call.
std::vector<host::Art> Bars(CreationScene& s, host::Art into, const Symbol& symbol,
                            host::RealPoint origin, bool lying = false,
                            BarArt art = BarArt::kRectangle, host::Color color = Gray(1)) {
    return DrawBars(s, into, *Processor(symbol), origin, lying, art, color);
}

// Makes every rectangle span bottom to top (points).
void SetBand(CreationScene& s, const std::vector<host::Art>& bars, float bottom, float top) {
    // This assumes four-segment rectangles: segments 0 and 3 are the lower corners and 1 and 2 the
    // upper. Handles are set to the anchors so the sides stay straight.
    for (const host::Art bar : bars) {
        std::vector<host::PathSegment> segments = s.Record(bar).segments;
        segments[0].anchor.v = segments[3].anchor.v = bottom;
        segments[1].anchor.v = segments[2].anchor.v = top;
        for (host::PathSegment& segment : segments) {
            segment.in = segment.out = segment.anchor;
        }
        EXPECT_EQ(s.store.SetSegments(creationtest::kCall, bar, 0, segments), host::kNoError);
    }
}

// The bars' extent along x (points).
std::pair<float, float> SpanOf(CreationScene& s, const std::vector<host::Art>& bars) {
    // Starts from an inverted interval so the first bar sets both ends.
    std::pair<float, float> span{1e9f, -1e9f};
    for (const host::Art bar : bars) {
        host::RealRect bounds{};
        EXPECT_EQ(s.store.Bounds(creationtest::kCall, bar, &bounds), host::kNoError);
        span = {std::min(span.first, bounds.left), std::max(span.second, bounds.right)};
    }
    return span;
}

// A group nested depth groups deep in the layer.
host::Art Nested(CreationScene& s, int depth) {
    host::Art group = s.LayerGroup();
    // Each step wraps a new group inside the last one, so depth 64 puts the bars 64 groups below
    // the layer group.
    for (int i = 0; i < depth; ++i) {
        group = s.Group(group);
    }
    return group;
}

// Type 0 with an empty code means identification found no reading. The defaulted == compares all
// three fields.
struct Found {
    std::uint8_t orientation;
    std::int32_t type;
    std::string code;

    bool operator==(const Found&) const = default;
};

// Bars that look like a barcode and decode as nothing.
const Found kUnreadable{kReadAlongX, 0, ""};

// Lets gtest print a Found in failure messages. Type 0 prints as unreadable, without code.
void PrintTo(const Found& found, std::ostream* os) {
    *os << (found.orientation == kReadAlongX ? "upright " : "lying ");
    if (found.type == 0) {
        *os << "unreadable";
        return;
    }
    *os << StriveloTest::TypeName(found.type) << " " << found.code;
}

// What each barcode of the list reads as, decoded from its edges.
std::vector<Found> Decoded(const BarcodeArtList& list, const std::vector<std::int32_t>& types) {
    // Each barcode gets buffers of kMaxEdgeCount edges and half as many heights and bar indices.
    // The case's expected type at the same position goes to CandidateOfType, and 0 beyond the
    // expected list. With no candidate the entry has type 0 and an empty code, which equals
    // kUnreadable when read along x.
    std::vector<Found> found;
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        std::vector<double> edges(Strivelo::kMaxEdgeCount);
        std::vector<double> heights(Strivelo::kMaxEdgeCount / 2);
        std::vector<std::int32_t> bars(Strivelo::kMaxEdgeCount / 2);
        const std::uint32_t count =
            list.GetEdges(i, edges.data(), heights.data(), bars.data(), Strivelo::kMaxEdgeCount);
        bool ambiguous = false;
        std::unique_ptr<BarcodeProcessor> reading = creationtest::CandidateOfType(
            Strivelo::IdentifyFromEdges(edges.data(), count, &ambiguous),
            i < types.size() ? types[i] : 0);
        found.push_back({list.GetOrientation(i), reading ? reading->GetType() : 0,
                         reading ? reading->GetCode() : ""});
    }
    return found;
}

// A document the case builds, and what the list finds in it.
struct ListCase {
    const char* what;
    std::function<void(CreationScene&)> build;
    std::vector<Found> found;
};

void ExpectFinds(std::span<const ListCase> cases) {
    // Each case gets a fresh scene and list, and the trace names the case in any failure.
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        CreationScene scene;
        c.build(scene);
        BarcodeArtList list;
        list.Collect();
        std::vector<std::int32_t> types;
        for (const Found& found : c.found) {
            types.push_back(found.type);
        }
        EXPECT_EQ(Decoded(list, types), c.found);
        scene.ExpectBalancedAndClean();
    }
}

TEST(BarcodeArtList, FindsEachBarcodeOfTheVisibleLayers) {
    const Found ean8{kReadAlongX, kEan8.type, kEan8.code};
    const Found lyingTwoOfFive{kReadAlongY, kTwoOfFive.type, kTwoOfFive.code};
    const Found twoOfFive{kReadAlongX, kTwoOfFive.type, kTwoOfFive.code};
    // An extra bar 10 wide painted before a 2 of 5 whose bars span 200 to
    // 250, 2 points left of it, of that length about their middle.
    const auto extraBarFirst = [](float length) {
        return [=](CreationScene& s) {
            const std::vector<host::Art> bars = Bars(s, s.LayerGroup(), kTwoOfFive, {100, 200});
            SetBand(s, bars, 200, 250);
            const float left = SpanOf(s, bars).first - 12;
            const host::Art extra =
                s.Bar(s.LayerGroup(), left, 225 - length / 2, left + 10, 225 + length / 2);
            s.store.ReorderArt(creationtest::kCall, extra, host::PaintOrder::kBelow, bars.front());
        };
    };
    // An extra bar 2 points after a 2 of 5 whose bars span 200 to 250, of
    // that length about their middle.
    const auto extraBarAfter = [](float length) {
        // The extra bar is 2 wide and the run's common length is 50. So 71 is 1.42 times it, 71.5
        // is 1.43, 35 is 0.7, 34.5 is 0.69, 25 is half and 100 twice.
        return [=](CreationScene& s) {
            const std::vector<host::Art> bars = Bars(s, s.LayerGroup(), kTwoOfFive, {100, 200});
            SetBand(s, bars, 200, 250);
            const float left = SpanOf(s, bars).second + 2;
            s.Bar(s.LayerGroup(), left, 225 - length / 2, left + 2, 225 + length / 2);
        };
    };
    const ListCase cases[] = {
        {"no visible layer",
         [](CreationScene& s) {
             Bars(s, s.LayerGroup(), kEan8, {100, 300});
             // Hiding the only layer leaves nothing listed, though the bars are drawn.
             s.store.SetLayerFlag(creationtest::kCall, s.Layer(), &standin::LayerRecord::visible,
                                  false);
         },
         {}},
        {"light bars",
         [](CreationScene& s) {
             // At Gray(0.04) the bars are too light to be listed.
             Bars(s, s.LayerGroup(), kEan8, {100, 300}, false, BarArt::kRectangle, Gray(0.04f));
         },
         {}},
        {"a symbol drawn with its text and erase box",
         [](CreationScene& s) { creationtest::DrawSymbol(s, s.LayerGroup(), *Processor(kEan13)); },
         {{kReadAlongX, kEan13.type, kEan13.code}}},
        {"two symbols in groups of their own, in paint order",
         [](CreationScene& s) {
             // The EAN-8 is drawn first, away from the 2 of 5, and is expected first.
             creationtest::DrawSymbol(s, s.LayerGroup(), *Processor(kEan8), {.origin = {400, 300}});
             creationtest::DrawSymbol(s, s.LayerGroup(), *Processor(kTwoOfFive));
         },
         {ean8, twoOfFive}},
        {"a lying symbol",
         [](CreationScene& s) {
             Bars(s, s.LayerGroup(), kTwoOfFive, {300, 100}, true);
         },
         {lyingTwoOfFive}},
        {"upright bars, then lying ones away from their middle",
         [](CreationScene& s) {
             Bars(s, s.LayerGroup(), kEan8, {100, 500});
             Bars(s, s.LayerGroup(), kTwoOfFive, {300, 100}, true);
         },
         {ean8, lyingTwoOfFive}},
        {"a lying run inside an upright one",
         [](CreationScene& s) {
             Bars(s, s.LayerGroup(), kEan8, {100, 500});
             // The lying bars sit in a group inside the layer, among the upright EAN-8 bars, and
             // are still read as their own symbol.
             Bars(s, s.Group(s.LayerGroup()), kTwoOfFive, {300, 100}, true);
         },
         {ean8, lyingTwoOfFive}},
        {"stroked lines as bars",
         [](CreationScene& s) {
             Bars(s, s.LayerGroup(), kEan8, {100, 300}, false, BarArt::kStrokedLine);
         },
         {ean8}},
        {"the bars of a compound path",
         [](CreationScene& s) {
             const host::Art compound = s.Make(host::ArtType::kCompoundPath, s.LayerGroup());
             // The fill is set on the compound path, which holds the bars as its parts.
             s.store.SetPathStyle(creationtest::kCall, compound, creationtest::Filled(Gray(1)));
             Bars(s, compound, kEan8, {100, 300});
         },
         {ean8}},
        {"a compound path of bars in a group",
         [](CreationScene& s) {
             const host::Art compound =
                 s.Make(host::ArtType::kCompoundPath, s.Group(s.LayerGroup()));
             s.store.SetPathStyle(creationtest::kCall, compound, creationtest::Filled(Gray(1)));
             Bars(s, compound, kEan8, {100, 300});
         },
         {ean8}},
        {"bars 64 groups deep",
         [](CreationScene& s) {
             // Exactly kMaxNestingDepth groups deep is still walked; one level deeper, or 5000,
             // lists nothing.
             Bars(s, Nested(s, BarArtWalk::kMaxNestingDepth), kEan8, {100, 300});
         },
         {ean8}},
        {"bars 65 groups deep",
         [](CreationScene& s) {
             Bars(s, Nested(s, BarArtWalk::kMaxNestingDepth + 1), kEan8, {100, 300});
         },
         {}},
        {"bars 5000 groups deep",
         [](CreationScene& s) {
             Bars(s, Nested(s, 5000), kEan8, {100, 300});
         },
         {}},
        {"a long symbol",
         [](CreationScene& s) {
             // Starts at x = 20 so the long Code 39 fits in one run.
             Bars(s, s.LayerGroup(), kLongCode39, {20, 300});
         },
         {{kReadAlongX, kLongCode39.type, kLongCode39.code}}},
        {"a first bar five times as long as wide is passed over", extraBarFirst(50), {twoOfFive}},
        {"a first bar six times as long as wide starts the run", extraBarFirst(60), {kUnreadable}},
        {"a bar of 1.42 times the common length stays", extraBarAfter(71), {kUnreadable}},
        {"a longer bar goes", extraBarAfter(71.5f), {twoOfFive}},
        {"a bar of twice the common length goes", extraBarAfter(100), {twoOfFive}},
        {"a bar of 0.7 times the common length stays", extraBarAfter(35), {kUnreadable}},
        {"a shorter bar goes", extraBarAfter(34.5f), {twoOfFive}},
        {"a bar of half the common length goes", extraBarAfter(25), {twoOfFive}},
    };
    ExpectFinds(cases);
}

// Moves the bars from the first after the widest gap on by delta along x
// (points), and gives them that share of the other bars' length; the
// others span 200 to 300.
void MoveLastPart(CreationScene& s, std::vector<host::Art> bars, float delta, float share) {
    // Bars are sorted by the left anchor of segment 0. Each gap runs from the previous bar's
    // segment 2 to the next bar's segment 0. widest starts at 1, so with no positive gap only the
    // first bar counts as main. Main bars get the band 200 to 300; later bars are shifted by delta
    // and given 200 to 200 + 100 × share, so a share of 0.5 gives 200 to 250.
    std::sort(bars.begin(), bars.end(), [&s](host::Art a, host::Art b) {
        return s.Record(a).segments[0].anchor.h < s.Record(b).segments[0].anchor.h;
    });
    std::size_t widest = 1;
    float widestGap = 0;
    for (std::size_t i = 1; i < bars.size(); ++i) {
        const float gap =
            s.Record(bars[i]).segments[0].anchor.h - s.Record(bars[i - 1]).segments[2].anchor.h;
        if (gap > widestGap) {
            widest = i;
            widestGap = gap;
        }
    }
    const std::vector<host::Art> main(bars.begin(), bars.begin() + widest);
    SetBand(s, main, 200, 300);
    for (std::size_t i = widest; i < bars.size(); ++i) {
        std::vector<host::PathSegment> segments = s.Record(bars[i]).segments;
        for (host::PathSegment& segment : segments) {
            segment.anchor.h += delta;
        }
        EXPECT_EQ(s.store.SetSegments(creationtest::kCall, bars[i], 0, segments), host::kNoError);
        SetBand(s, {bars[i]}, 200, 200 + 100 * share);
    }
}

// The narrowest bar's width (points).
float NarrowestBar(CreationScene& s, const std::vector<host::Art>& bars) {
    // Used as the module width, in points.
    float narrowest = 1e9f;
    for (const host::Art bar : bars) {
        host::RealRect bounds{};
        EXPECT_EQ(s.store.Bounds(creationtest::kCall, bar, &bounds), host::kNoError);
        narrowest = std::min(narrowest, bounds.right - bounds.left);
    }
    return narrowest;
}

// A run of bars is cut where they lie further apart than within a symbol,
// and a symbol's add-on joins it from 7 to 12 modules after it, down to
// half its length.
TEST(BarcodeArtList, TellsSymbolsApartByTheirGaps) {
    // The same EAN-13 code with a two-digit add-on.
    const Symbol withAddOn{FourCC("eanD"), "4-006381-333931-12"};
    const Found ean13{kReadAlongX, kEan13.type, kEan13.code};
    const Found joined{kReadAlongX, withAddOn.type, withAddOn.code};
    const Found twoOfFive{kReadAlongX, kTwoOfFive.type, kTwoOfFive.code};
    // The add-on moved to start that many modules after the symbol, its
    // bars of that share of the symbol's length.
    const auto addOn = [=](float modules, float share) {
        // Shifts the add-on by (modules - 7) modules; for 12 that is 5 modules further than the
        // generator puts it.
        return [=](CreationScene& s) {
            const std::vector<host::Art> bars = Bars(s, s.LayerGroup(), withAddOn, {100, 200});
            const float module = NarrowestBar(s, bars);
            // The generator sets the add-on 7 modules after the symbol.
            MoveLastPart(s, bars, (modules - 7) * module, share);
        };
    };
    // Two 2 of 5 that many modules apart, in one group or straight on the
    // layer.
    const auto twoApart = [](float modules, bool grouped) {
        // The second origin moves by the first symbol's width plus the gap, so its bars start gap
        // points after the first's right edge.
        return [=](CreationScene& s) {
            const host::Art into = grouped ? s.Group(s.LayerGroup()) : s.LayerGroup();
            const std::vector<host::Art> first = Bars(s, into, kTwoOfFive, {100, 200});
            const std::pair<float, float> span = SpanOf(s, first);
            const float gap = modules * NarrowestBar(s, first);
            Bars(s, into, kTwoOfFive, {100 + span.second + gap - span.first, 200});
        };
    };
    // Add-ons 7 and 12 modules away join, while 22 does not. Half the length joins, 0.49 does not.
    // Symbols 10 and 7 modules apart stay two, while 5.3 modules apart form one run that decodes
    // as nothing.
    const ListCase cases[] = {
        {"an add-on 7 modules after", addOn(7, 1), {joined}},
        {"an add-on 12 modules after", addOn(12, 1), {joined}},
        {"bars 22 modules after are no add-on", addOn(22, 1), {ean13}},
        {"an add-on of half the length", addOn(12, 0.5f), {joined}},
        {"an add-on of less than half the length", addOn(12, 0.49f), {ean13}},
        {"two symbols 10 modules apart in one group", twoApart(10, true), {twoOfFive, twoOfFive}},
        {"two symbols 7 modules apart on the layer", twoApart(7, false), {twoOfFive, twoOfFive}},
        {"two symbols 5.3 modules apart are one run", twoApart(5.3f, true), {kUnreadable}},
    };
    ExpectFinds(cases);
}

// Upright bars 60 points long of the widths, the spaces between them of
// theirs, from x = 100 (points).
void Stripes(CreationScene& s, const std::vector<float>& bars, const std::vector<float>& spaces) {
    float left = 100;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        s.Bar(s.LayerGroup(), left, 200, left + bars[i], 260);
        // Missing spaces count as 0, so the last bar adds nothing further.
        left += bars[i] + (i < spaces.size() ? spaces[i] : 0);
    }
}

// Widths of 2 points, one of them wider by a share of them (the shares
// below are exact in single precision, as are the bars' places).
std::vector<float> Widths(std::size_t count, std::size_t wider = 99, float by = 0) {
    // A wider index of 99 lies beyond any count used, so by default all widths are equal. A share
    // adds 2 × by to one width: kWithin adds about 0.195 to 2 points, 9.8 %. Widths(9, 4, 1) makes
    // one bar 4 points wide.
    std::vector<float> widths(count, 2);
    if (wider < count) {
        widths[wider] += 2 * by;
    }
    return widths;
}

// The bars of an EAN-8, the one of the middle guard on the right changed so
// that it prints nothing, or light.
auto Ean8With(const std::function<void(CreationScene&, host::Art)>& change) {
    return [=](CreationScene& s) {
        const std::vector<host::Art> bars = Bars(s, s.LayerGroup(), kEan8, {100, 300});
        // Changes the bar at index size / 2 of the drawn bars.
        change(s, bars[bars.size() / 2]);
    };
}

// A run of bars that decodes as nothing is listed, as unreadable, when ten
// bars or more come in two widths of bar or of space; equal stripes are
// not. Bars of a barcode that print nothing, or light, are taken with it
// when they make it decode, also where their gap cut its run in two.
TEST(BarcodeArtList, KeepsRunsThatLookLikeABarcode) {
    const Found ean8{kReadAlongX, kEan8.type, kEan8.code};
    // Shares just within and beyond the same width.
    constexpr float kWithin = 25.0f / 256;
    constexpr float kBeyond = 13.0f / 128;
    // Keeps both shares on either side of the list's threshold, so the cases still test its edge
    // if the threshold changes.
    static_assert(kWithin < BarcodeArtList::kSameWidthShare &&
                  kBeyond > BarcodeArtList::kSameWidthShare);
    host::PathStyle clear = creationtest::Filled(Gray(1));
    // Keeps the fill but makes it fully transparent.
    clear.fill.opacity = 0;
    const ListCase cases[] = {
        {"twelve equal stripes", [](CreationScene& s) { Stripes(s, Widths(12), Widths(11)); }, {}},
        {"a bar 9.8 % wider",
         [](CreationScene& s) { Stripes(s, Widths(12, 5, kWithin), Widths(11)); },
         {}},
        {"a bar 10.2 % wider",
         [](CreationScene& s) { Stripes(s, Widths(12, 5, kBeyond), Widths(11)); },
         {kUnreadable}},
        {"a space 9.8 % wider",
         [](CreationScene& s) { Stripes(s, Widths(12), Widths(11, 5, kWithin)); },
         {}},
        {"a space 10.2 % wider",
         [](CreationScene& s) { Stripes(s, Widths(12), Widths(11, 5, kBeyond)); },
         {kUnreadable}},
        {"nine bars of two widths",
         [](CreationScene& s) { Stripes(s, Widths(9, 4, 1), Widths(8)); },
         {}},
        {"ten bars of two widths",
         [](CreationScene& s) { Stripes(s, Widths(10, 4, 1), Widths(9)); },
         {kUnreadable}},
        {"a bar at fill opacity 0",
         Ean8With([clear](CreationScene& s, host::Art bar) {
             s.store.SetPathStyle(creationtest::kCall, bar, clear);
         }),
         {ean8}},
        {"a bar at opacity 0",
         Ean8With([](CreationScene& s, host::Art bar) {
             s.store.SetOpacity(creationtest::kCall, bar, 0);
         }),
         {ean8}},
        {"a hidden bar",
         Ean8With([](CreationScene& s, host::Art bar) {
             s.store.SetDrawingAttributes(creationtest::kCall, bar, host::kArtHidden,
                                          host::kArtHidden);
         }),
         {ean8}},
        {"a white bar",
         Ean8With([](CreationScene& s, host::Art bar) {
             s.store.SetPathStyle(creationtest::kCall, bar, creationtest::Filled(Gray(0)));
         }),
         {ean8}},
        {"bars whose upper half a clip hides",
         [](CreationScene& s) {
             const host::Art group = s.Group(s.LayerGroup());
             // The first child of the clip group becomes its mask, covering x 0 to 1000 and y 0 to
             // 310; the bars drawn inside at y 300 are still listed.
             const host::Art clip = s.Bar(group, 0, 0, 1000, 310);
             s.store.SetDrawingAttributes(creationtest::kCall, group, host::kArtClipGroup,
                                          host::kArtClipGroup);
             s.store.SetDrawingAttributes(creationtest::kCall, clip, host::kArtIsClipMask,
                                          host::kArtIsClipMask);
             Bars(s, group, kEan8, {100, 300});
         },
         {ean8}},
        {"a bar at opacity 0 that leaves a gap wider than a symbol has",
         [](CreationScene& s) {
             const std::vector<host::Art> bars = Bars(s, s.LayerGroup(), kCode128, {100, 300});
             // The bar with the widest gap round it, of more than six modules.
             std::size_t widest = 1;
             float gap = 0;
             for (std::size_t i = 1; i + 1 < bars.size(); ++i) {
                 const float around = s.Record(bars[i + 1]).segments[0].anchor.h -
                                      s.Record(bars[i - 1]).segments[2].anchor.h;
                 if (around > gap) {
                     widest = i;
                     gap = around;
                 }
             }
             ASSERT_GT(gap, BarArtWalk::kMaxGapInSymbolModules * NarrowestBar(s, bars));
             s.store.SetOpacity(creationtest::kCall, bars[widest], 0);
         },
         {{kReadAlongX, kCode128.type, kCode128.code}}},
    };
    ExpectFinds(cases);
}

// Of two lengths equally common, the shorter is the bars': two symbols, one
// with long bars and one with short ones, as close as the bars of one,
// read as the second.
TEST(BarcodeArtList, TakesTheShorterOfTwoCommonLengths) {
    CreationScene scene;
    // The tall run spans 200 to 250, and the short one spans 210 to 240 starting 2 points after
    // it. Both have the same count, and the list takes the short bars.
    const std::vector<host::Art> tall = Bars(scene, scene.LayerGroup(), kTwoOfFive, {100, 200});
    SetBand(scene, tall, 200, 250);
    const std::pair<float, float> span = SpanOf(scene, tall);
    const std::vector<host::Art> short_ =
        Bars(scene, scene.LayerGroup(), kTwoOfFive, {100 + span.second + 2 - span.first, 200});
    SetBand(scene, short_, 210, 240);
    BarcodeArtList list;
    list.Collect();
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetBar(0, 0), short_.front());
    EXPECT_EQ(list.GetBar(0, short_.size() - 1), short_.back());
    // Past the last bar GetBar answers empty art.
    EXPECT_EQ(list.GetBar(0, short_.size()), host::Art{});
    scene.ExpectBalancedAndClean();
}

// Several barcodes made by the generator on layers shown and hidden: each
// found one gives its bars, their edges and boxes, and its bounds.
TEST(BarcodeArtList, AnswersForEachBarcodeMadeByTheGenerator) {
    const Symbol kCode39{FourCC("3of9"), "CODE39"};
    // The second layer is hidden and the light EAN-8 is too pale, so only the EAN-13, Code 128 and
    // Code 39 are expected, in that order.
    CreationScene scene({{"Ebene 1"}, {"Versteckt"}, {"Ebene 3"}});
    creationtest::DrawSymbol(scene, scene.LayerGroup(0), *Processor(kEan13));
    creationtest::DrawSymbol(scene, scene.LayerGroup(0), *Processor(kCode128),
                             {.origin = {400, 300}});
    creationtest::DrawSymbol(scene, scene.LayerGroup(1), *Processor(kEan8), {.origin = {100, 500}});
    creationtest::DrawSymbol(scene, scene.LayerGroup(2), *Processor(kCode39),
                             {.origin = {100, 700}});
    Bars(scene, scene.LayerGroup(2), kEan8, {500, 700}, false, BarArt::kRectangle, Gray(0.04f));
    scene.store.SetLayerFlag(creationtest::kCall, scene.Layer(1), &standin::LayerRecord::visible,
                             false);

    BarcodeArtList list;
    list.Collect();
    const std::vector<Symbol> made = {kEan13, kCode128, kCode39};
    std::vector<Found> expected;
    std::vector<std::int32_t> types;
    for (const Symbol& symbol : made) {
        expected.push_back({kReadAlongX, symbol.type, symbol.code});
        types.push_back(symbol.type);
    }
    ASSERT_EQ(Decoded(list, types), expected);

    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        SCOPED_TRACE(i);
        std::vector<double> edges(Strivelo::kMaxEdgeCount);
        std::vector<double> heights(Strivelo::kMaxEdgeCount / 2);
        std::vector<std::int32_t> bars(Strivelo::kMaxEdgeCount / 2);
        const std::uint32_t count =
            list.GetEdges(i, edges.data(), heights.data(), bars.data(), Strivelo::kMaxEdgeCount);
        ASSERT_GT(count, 0u);
        // Starts inverted so the first bar sets every side; top takes the maximum and bottom the
        // minimum, since bars here have top above bottom.
        host::RealRect unite{1e9f, -1e9f, -1e9f, 1e9f};
        for (std::uint32_t k = 0; k < count / 2; ++k) {
            BarcodeProcessor::BarBounds rect{};
            ASSERT_TRUE(list.GetBarRect(i, static_cast<std::size_t>(bars[k]), &rect));
            // Edges are each bar's left and right in millimetres, in bar order from bars[k];
            // heights are its top minus bottom.
            EXPECT_NEAR(edges[2 * k], rect.left * kMillimetresPerPoint, 1e-9);
            EXPECT_NEAR(edges[2 * k + 1], rect.right * kMillimetresPerPoint, 1e-9);
            EXPECT_NEAR(heights[k], (rect.top - rect.bottom) * kMillimetresPerPoint, 1e-9);
            unite = {std::min(unite.left, static_cast<float>(rect.left)),
                     std::max(unite.top, static_cast<float>(rect.top)),
                     std::max(unite.right, static_cast<float>(rect.right)),
                     std::min(unite.bottom, static_cast<float>(rect.bottom))};
        }
        host::RealRect bounds{};
        EXPECT_EQ(list.GetBounds(&bounds, i), host::kNoError);
        EXPECT_EQ(bounds, unite);
    }

    // Selecting a barcode selects its bars and nothing else.
    for (std::size_t layer = 0; layer < 3; ++layer) {
        // Clears every selection first, so what is selected afterwards comes only from
        // SelectBarcode.
        scene.store.DeselectLayer(creationtest::kCall, scene.Layer(layer));
    }
    ASSERT_EQ(list.SelectBarcode(1), host::kNoError);
    std::vector<host::Art> selected;
    // A std::function so the lambda can call itself. It walks depth-first in child order, which
    // must match the list's bar order.
    const std::function<void(host::Art)> gather = [&](host::Art art) {
        if (scene.Record(art).selected) {
            selected.push_back(art);
        }
        for (const host::Art child : scene.Children(art)) {
            gather(child);
        }
    };
    for (std::size_t layer = 0; layer < 3; ++layer) {
        gather(scene.LayerGroup(layer));
    }
    std::vector<host::Art> secondBars;
    // The loop ends at the empty art GetBar answers past the last bar; GetBarPathArt maps each bar
    // to its path.
    for (std::size_t bar = 0; list.GetBar(1, bar); ++bar) {
        secondBars.push_back(GetBarPathArt(list.GetBar(1, bar)));
    }
    EXPECT_EQ(selected, secondBars);
    scene.ExpectBalancedAndClean();
}

TEST(BarcodeArtList, AnswersNothingOutsideItsBarcodes) {
    CreationScene scene;
    std::vector<host::Art> bars = Bars(scene, scene.LayerGroup(), kEan8, {100, 300});
    // The first bar wrapped in two groups.
    host::Art outer;
    host::Art inner;
    // The first bar ends up in an inner group inside an outer group placed above it.
    scene.store.NewArt(creationtest::kCall, host::ArtType::kGroup, host::PaintOrder::kAbove,
                       bars[0], &outer);
    scene.store.NewArt(creationtest::kCall, host::ArtType::kGroup, host::PaintOrder::kInsideOnTop,
                       outer, &inner);
    scene.store.ReorderArt(creationtest::kCall, bars[0], host::PaintOrder::kInsideOnTop, inner);
    const std::size_t count = bars.size();

    BarcodeArtList list;
    // Before any Collect no barcode is known. Collecting twice still yields one barcode, not two.
    EXPECT_EQ(list.GetBar(0, 0), host::Art{});
    list.Collect();
    list.Collect();
    ASSERT_EQ(list.GetCount(), 1u);
    // For a wrapped bar GetBar answers the outermost group and GetBarPathArt the path inside it;
    // an unwrapped path maps to itself.
    EXPECT_EQ(list.GetBar(0, 0), outer);
    EXPECT_EQ(GetBarPathArt(list.GetBar(0, 0)), bars[0]);
    EXPECT_EQ(GetBarPathArt(bars[1]), bars[1]);
    EXPECT_EQ(list.GetBar(0, count - 1), bars.back());
    EXPECT_EQ(list.GetBar(0, count), host::Art{});
    EXPECT_EQ(list.GetBar(1, 0), host::Art{});

    BarcodeProcessor::BarBounds rect{};
    ASSERT_TRUE(list.GetBarRect(0, 1, &rect));
    host::RealRect bounds{};
    scene.store.Bounds(creationtest::kCall, bars[1], &bounds);
    EXPECT_EQ(rect.left, bounds.left);
    EXPECT_EQ(rect.top, bounds.top);
    EXPECT_EQ(rect.right, bounds.right);
    EXPECT_EQ(rect.bottom, bounds.bottom);
    EXPECT_FALSE(list.GetBarRect(0, count, &rect));
    EXPECT_FALSE(list.GetBarRect(1, 0, &rect));
    EXPECT_EQ(list.GetBounds(&bounds, 1), kErrorNoSuchBarcode);

    // The edges fit the caller's room exactly or not at all.
    const auto full = static_cast<std::uint32_t>(2 * count);
    std::vector<double> edges(full + 1, -1.0);
    std::vector<double> heights(count + 1, -1.0);
    std::vector<std::int32_t> indices(count + 1, -1);
    EXPECT_EQ(list.GetEdges(1, edges.data(), heights.data(), indices.data(), full), 0u);
    EXPECT_EQ(list.GetEdges(0, edges.data(), heights.data(), indices.data(), full - 1), 0u);
    EXPECT_EQ(edges[full - 1], -1.0);
    EXPECT_EQ(list.GetEdges(0, edges.data(), heights.data(), indices.data(), full), full);
    EXPECT_EQ(edges[full], -1.0);
    EXPECT_EQ(heights[count], -1.0);
    EXPECT_EQ(indices[count], -1);

    // An index past the list is no error and selects nothing.
    EXPECT_EQ(list.SelectBarcode(1), host::kNoError);
    EXPECT_FALSE(scene.Record(bars[0]).selected);

    // Host errors come back where there is a result for them.
    standin::Faults& faults = scene.host.Core().GetFaults();
    // With GetArtBounds failing, GetBarRect answers false, GetBounds the host error and GetEdges
    // 0. With SetArtUserAttr failing, SelectBarcode passes the error back.
    faults.FailCall(host::kAiArtSuite.name, "GetArtBounds", kFailure);
    EXPECT_FALSE(list.GetBarRect(0, 1, &rect));
    EXPECT_EQ(list.GetBounds(&bounds, 0), kFailure);
    EXPECT_EQ(list.GetEdges(0, edges.data(), heights.data(), indices.data(), full), 0u);
    faults.Clear();
    faults.FailCall(host::kAiArtSuite.name, "SetArtUserAttr", kFailure);
    EXPECT_EQ(list.SelectBarcode(0), kFailure);
    faults.Clear();

    // A collection that fails at once finds nothing, and forgets the last.
    faults.FailCall(host::kAiLayerSuite.name, "CountLayers", kFailure);
    list.Collect();
    EXPECT_EQ(list.GetCount(), 0u);
    faults.Clear();
    list.Collect();
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.GetBar(0, 0), host::Art{});
    scene.ExpectBalancedAndClean();
}

}  // namespace
