// Reading EAN/UPC symbols back from bar edges: identification in the
// standard registry, and the faults the decoding must catch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BarEdges.h"
#include "BarcodeProcessorEAN13.h"
#include "BarcodeProcessorIdentification.h"
#include "BarcodeProcessorUPCA.h"
#include "DecodedState.h"
#include "Drawing.h"
#include "EanRoundTrip.h"
#include "EanUpcSupport.h"
#include "Symbols.h"

namespace StriveloTest {
namespace {

using namespace Strivelo;

// Gives the edge count as the uint32_t that the decoding calls take.
std::uint32_t Count(const std::vector<double>& edges) {
    return static_cast<std::uint32_t>(edges.size());
}

// Each case draws type and code, then expects identification to report identifiedType and
// identifiedCode, a main symbol of mainEdges edges, and the height bar at heightBarEdge.
// upcBeforeEan decides whether the same leading-0 bars come back as EAN-13 0-036000-291452 or as
// UPC-A 0-36000-29145-2. EAN codes beginning 49 come back as JAN. UPC-E comes back in its expanded
// form, followed by the drawn form in parentheses.
const EanRoundTripCase kRoundTripCases[] = {
    {.name = "Ean8",
     .type = kEAN8,
     .code = "9638-5074",
     .identifiedType = kEAN8,
     .identifiedCode = "9638-5074",
     .mainEdges = 44,
     .heightBarEdge = 4,
     .upcBeforeEan = false},
    {.name = "Ean8WithJanPrefixIsJan8",
     .type = kEAN8,
     .code = "4901-2347",
     .identifiedType = kJAN8,
     .identifiedCode = "4901-2347",
     .mainEdges = 44,
     .heightBarEdge = 4,
     .upcBeforeEan = false},
    {.name = "Jan8",
     .type = kJAN8,
     .code = "4512-3450",
     .identifiedType = kJAN8,
     .identifiedCode = "4512-3450",
     .mainEdges = 44,
     .heightBarEdge = 4,
     .upcBeforeEan = false},
    {.name = "Ean13",
     .type = kEAN13,
     .code = "4-006381-333931",
     .identifiedType = kEAN13,
     .identifiedCode = "4-006381-333931",
     .mainEdges = 60,
     .heightBarEdge = 8,
     .upcBeforeEan = false},
    {.name = "Ean13AddOn2",
     .type = kEAN13,
     .code = "4-006381-333931-12",
     .identifiedType = kEAN13,
     .identifiedCode = "4-006381-333931-12",
     .mainEdges = 60,
     .heightBarEdge = 8,
     .upcBeforeEan = false},
    {.name = "Ean13AddOn5",
     .type = kEAN13,
     .code = "4-006381-333931-52495",
     .identifiedType = kEAN13,
     .identifiedCode = "4-006381-333931-52495",
     .mainEdges = 60,
     .heightBarEdge = 8,
     .upcBeforeEan = false},
    {.name = "Jan13",
     .type = kJAN13,
     .code = "4-512345-678906",
     .identifiedType = kJAN13,
     .identifiedCode = "4-512345-678906",
     .mainEdges = 60,
     .heightBarEdge = 8,
     .upcBeforeEan = false},
    {.name = "Ean13WithJanPrefixIsJan13",
     .type = kEAN13,
     .code = "4-900000-000009-12",
     .identifiedType = kJAN13,
     .identifiedCode = "4-900000-000009-12",
     .mainEdges = 60,
     .heightBarEdge = 8,
     .upcBeforeEan = false},
    {.name = "Ean13Leading0",
     .type = kEAN13,
     .code = "0-036000-291452",
     .identifiedType = kEAN13,
     .identifiedCode = "0-036000-291452",
     .mainEdges = 60,
     .heightBarEdge = 8,
     .upcBeforeEan = false},
    {.name = "Ean13Leading0UpcFirst",
     .type = kEAN13,
     .code = "0-036000-291452",
     .identifiedType = kUPCA,
     .identifiedCode = "0-36000-29145-2",
     .mainEdges = 60,
     .heightBarEdge = 8,
     .upcBeforeEan = true},
    {.name = "UpcA",
     .type = kUPCA,
     .code = "0-36000-29145-2",
     .identifiedType = kUPCA,
     .identifiedCode = "0-36000-29145-2",
     .mainEdges = 60,
     .heightBarEdge = 8,
     .upcBeforeEan = true},
    {.name = "UpcAEanFirst",
     .type = kUPCA,
     .code = "0-36000-29145-2",
     .identifiedType = kEAN13,
     .identifiedCode = "0-036000-291452",
     .mainEdges = 60,
     .heightBarEdge = 8,
     .upcBeforeEan = false},
    {.name = "UpcAAddOn2",
     .type = kUPCA,
     .code = "0-36000-29145-2-12",
     .identifiedType = kUPCA,
     .identifiedCode = "0-36000-29145-2-12",
     .mainEdges = 60,
     .heightBarEdge = 8,
     .upcBeforeEan = true},
    {.name = "UpcAAddOn5",
     .type = kUPCA,
     .code = "0-12345-67890-5-52495",
     .identifiedType = kUPCA,
     .identifiedCode = "0-12345-67890-5-52495",
     .mainEdges = 60,
     .heightBarEdge = 8,
     .upcBeforeEan = true},
    {.name = "UpcE",
     .type = kUPCE,
     .code = "0-123453-1",
     .identifiedType = kUPCE,
     .identifiedCode = "0-12300-00045-1 (0-123453-1)",
     .mainEdges = 34,
     .heightBarEdge = 4,
     .upcBeforeEan = false},
    {.name = "UpcEAddOn",
     .type = kUPCE,
     .code = "0-425261-4-12",
     .identifiedType = kUPCE,
     .identifiedCode = "0-42100-00526-4-12 (0-425261-4-12)",
     .mainEdges = 34,
     .heightBarEdge = 4,
     .upcBeforeEan = false},
};

// CaseName turns each case's name into the test-name suffix.
INSTANTIATE_TEST_SUITE_P(Cases, EanRoundTripTest, testing::ValuesIn(kRoundTripCases),
                         CaseName<EanRoundTripCase>);

// With this registry the UPC-A bars are first named EAN-13. IdentifyNextCandidate, given that
// first result, must find the UPC-A reading of the same bars in the UPC-A code format.
TEST(IdentifyNextCandidateTest, UpcAFollowsTheEan13ReadingOfTheSameBars) {
    StandardRegistry registry(false);
    const Drawing drawn = Draw(*MakeSymbol({.type = kUPCA, .code = "0-36000-29145-2"}));
    const std::vector<double> edges = EdgesFromBars(drawn.GetBars());
    bool ambiguous = false;
    const std::unique_ptr<BarcodeProcessor> first =
        IdentifyFromEdges(edges.data(), Count(edges), &ambiguous);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetType(), kEAN13);
    const std::unique_ptr<BarcodeProcessor> next = IdentifyNextCandidate(first.get(), &ambiguous);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetType(), kUPCA);
    EXPECT_STREQ(next->GetCode(), "0-36000-29145-2");
}

// The decoded UPC-E carries both the expanded and the compressed code. Drawing it again must
// accept that text unchanged and give the same module sequence as the first drawing.
TEST(DecodeTest, UpcEDecodedAndDrawnAgainKeepsItsText) {
    const Drawing drawn = Draw(*MakeSymbol({.type = kUPCE, .code = "0-12300-00045-1"}));
    const std::vector<double> edges = EdgesFromBars(drawn.GetBars());
    BarcodeProcessorUPCE processor;
    ASSERT_TRUE(processor.DecodeEdges(edges.data(), Count(edges)));
    EXPECT_STREQ(processor.GetCode(), "0-12300-00045-1 (0-123453-1)");
    const Drawing again = Draw(processor);
    EXPECT_TRUE(again.generated);
    EXPECT_EQ(again.codeAfter, "0-12300-00045-1 (0-123453-1)");
    // Modules compares the two drawings as module sequences at the EAN module width, not as raw
    // positions.
    EXPECT_EQ(again.Modules(kEanModuleMm), drawn.Modules(kEanModuleMm));
}

// Module strings with one digit replaced: the sets and check digits that
// the decoders must refuse.
const std::string kEan8 = "1010001011010111101111010110111010101001110111001010001001011100101";
// 0-036000-291452: every left digit of set A.
const std::string kEan13Leading0 =
    "10100011010111101010111100011010001101000110101010110110011101001100110101110010011101101100"
    "101";
// The two literals join to 95 modules: a 3-module guard, six 7-module digits, the 5-module centre
// guard, six more digits and the 3-module end guard.
const std::string kEan13 =
    "10100011010100111010111101111010001001011001101010100001010000101000010111010010000101100110"
    "101";

// Overwrites with.size() modules starting at at and keeps the length. The string is taken by
// value, so the shared constants stay unchanged.
std::string Replace(std::string modules, std::size_t at, const std::string& with) {
    return modules.replace(at, with.size(), with);
}

// A module string and the type that must refuse it.
struct RefusedCase {
    const char* name;
    std::int32_t type;
    std::string modules;
};

// Offsets follow the layout: 3 is the first left digit after the start guard. In EAN-8, 57 = 3 +
// 28 + 5 + 21 is the last digit; in EAN-13, 85 = 3 + 42 + 5 + 35 is the last digit and 38 = 3 + 35
// the sixth left digit. Offset 0 with four modules overwrites the start guard. Add-on rows append
// a 7-module gap, the 1011 guard, a digit, the 01 separator and a digit, and the broken separator
// keeps those 9 modules. The UPC-E row has 3 + 6 × 7 + 6 = 51 modules.
const RefusedCase kRefusedCases[] = {
    // The first digit, 9, in set B.
    {"Ean8LeftDigitOfSetB", kEAN8, Replace(kEan8, 3, "0010111")},
    // The check digit 4 read as 5.
    {"Ean8WrongCheckDigit", kEAN8, Replace(kEan8, 57, "1001110")},
    // The first left digit, 0, in set B: the sets BAAAAA are no row.
    {"Ean13LeftSetsOfNoRow", kEAN13, Replace(kEan13Leading0, 3, "0100111")},
    {"UpcALeftDigitOfSetB", kUPCA, Replace(kEan13Leading0, 3, "0100111")},
    // The check digit 1 read as 2.
    {"Ean13WrongCheckDigit", kEAN13, Replace(kEan13, 85, "1101100")},
    {"UpcAWrongCheckDigit", kUPCA, Replace(kEan13Leading0, 85, "1100110")},
    // The last left digit's last bar a module narrower, the centre guard's
    // first space a module wider.
    {"Ean13CentreGuardBroken", kEAN13, Replace(kEan13, 38, "0110010")},
    {"Ean13NotBeginningWithAGuard", kEAN13, Replace(kEan13, 0, "1101")},
    {"Jan13WithoutJanPrefix", kJAN13, kEan13},
    // The add-on 12 in the sets AB, which belong to values 1 modulo 4.
    {"Ean13AddOnSetsOfOtherValue", kEAN13,
     kEan13 + "0000000" + "1011" + "0011001" + "01" + "0011011"},
    // The separator's space a module wider, the next digit's first space a
    // module narrower.
    {"Ean13AddOnSeparatorBroken", kEAN13,
     kEan13 + "0000000" + "1011" + "0011001" + "001" + "010011"},
    // 123453 in the sets BBBAAA of check digit 0; 0-12300-00045 has 1.
    {"UpcEWrongSetsForTheCheckDigit", kUPCE,
     std::string("101") + "0110011" + "0011011" + "0100001" + "0100011" + "0110001" + "0111101" +
         "010101"},
};

class RefusedTest : public testing::TestWithParam<RefusedCase> {};

// Bars are built at kEanModuleMm from the module string. The decoder must refuse them and keep its
// code empty.
TEST_P(RefusedTest, ReadsNeitherWay) {
    const RefusedCase& c = GetParam();
    const std::vector<double> edges = EdgesFromBars(BarsFromModules(c.modules, kEanModuleMm));
    const std::unique_ptr<BarcodeProcessor> processor = MakeProcessor(c.type);
    EXPECT_FALSE(processor->DecodeEdges(edges.data(), Count(edges)));
    EXPECT_STREQ(processor->GetCode(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedTest, testing::ValuesIn(kRefusedCases),
                         CaseName<RefusedCase>);

// The refused counts lie near the real ones. EAN-8 alone has 44 edges, and the EAN-13 with a
// five-digit add-on has 92 (60 + 32). So 59 cuts its main symbol short, 61 and 62 take one or two
// add-on edges, and 74 and 90 stop inside the add-on.
TEST(DecodeTest, EdgeCountsThatAreNoSymbolAreRefused) {
    struct Counts {
        std::int32_t type;
        const char* code;
        std::vector<std::uint32_t> refused;
    };
    for (const Counts& c : {Counts{kEAN8, "9638-5074", {42, 43, 45, 58}},
                            Counts{kEAN13, "4-006381-333931-52495", {59, 61, 62, 74, 90}},
                            Counts{kUPCA, "0-36000-29145-2-52495", {59, 62, 76}},
                            Counts{kUPCE, "0-123453-1-12", {33, 35, 36, 46}}}) {
        const Drawing drawn = Draw(*MakeSymbol({.type = c.type, .code = c.code}));
        ASSERT_TRUE(drawn.generated) << c.code;
        std::vector<double> edges = EdgesFromBars(drawn.GetBars());
        // Long enough for any count asked for: padded with further bars.
        for (double x = edges.back() + 1.0; edges.size() < 100; x += 1.0) {
            edges.push_back(x);
        }
        // A new processor for each count, so no count is decoded on the state a previous one left.
        for (const std::uint32_t count : c.refused) {
            EXPECT_FALSE(MakeProcessor(c.type)->DecodeEdges(edges.data(), count))
                << c.code << " with " << count << " edges";
        }
    }
}

// A 34-edge UPC-E followed by the five-digit add-on cut from an EAN-13 drawing, whose edges 60 to
// 91 are 32 in all.
TEST(DecodeTest, UpcEReadsNoFiveDigitAddOn) {
    const std::vector<double> main =
        EdgesFromBars(Draw(*MakeSymbol({.type = kUPCE, .code = "0-123453-1"})).GetBars());
    const std::vector<double> ean = EdgesFromBars(
        Draw(*MakeSymbol({.type = kEAN13, .code = "4-006381-333931-52495"})).GetBars());
    ASSERT_EQ(main.size(), 34u);
    ASSERT_EQ(ean.size(), 92u);
    std::vector<double> edges = main;
    // The 5-digit add-on's 32 edges, 12 modules after the symbol.
    const double shift = main.back() + 12 * kEanModuleMm - ean[60];
    for (std::size_t i = 60; i < ean.size(); ++i) {
        edges.push_back(ean[i] + shift);
    }
    ASSERT_EQ(edges.size(), 66u);
    // The 34 + 32 = 66 edges must be refused rather than read with the add-on.
    EXPECT_FALSE(BarcodeProcessorUPCE().DecodeEdges(edges.data(), Count(edges)));
}

// One edge of 4-006381-333931 moved by whole or part modules.
struct GridCase {
    const char* name;
    std::uint32_t edge;
    double moveModules;
    bool decodes;
};

// Each element follows from the distance to the edge two before, so an edge
// off by less than half a module still gives every element its modules.
const GridCase kGridCases[] = {
    // Edge 28 ends the centre guard's first space, 1 module wide.
    {"AQuarterModuleOffReads", 28, -0.25, true},
    {"JustUnderHalfAModuleOffReads", 28, -0.45, true},
    {"MoreThanHalfAModuleOffFails", 28, -0.7, false},
    {"BeforeTheSpaceStartsFails", 28, -1.2, false},
    // Edge 15 ends the 4-module bar of the 6 and starts the 1-module space
    // of the 3: a bar of 5 modules is none.
    {"WiderThanFourModulesFails", 15, 1.0, false},
    // The 3 then reads as 2-3-1-1, a 4 of set B, and the sets match no row.
    {"AModuleOffChangesTheDigit", 16, 1.0, false},
};

class GridFitTest : public testing::TestWithParam<GridCase> {};

TEST_P(GridFitTest, GivesEachElementItsModules) {
    const GridCase& c = GetParam();
    const Drawing drawn = Draw(*MakeSymbol({.type = kEAN13, .code = "4-006381-333931"}));
    std::vector<double> edges = EdgesFromBars(drawn.GetBars());
    ASSERT_EQ(edges.size(), 60u);
    edges[c.edge] += c.moveModules * (kEanModuleMm * drawn.magnification);
    BarcodeProcessorEAN13 processor;
    EXPECT_EQ(processor.Decode(edges.data(), Count(edges), false, nullptr), c.decodes);
    if (c.decodes) {
        EXPECT_STREQ(processor.GetCode(), "4-006381-333931");
        EXPECT_NEAR(processor.GetMaxDeviation(),
                    std::abs(c.moveModules) * (kEanModuleMm * drawn.magnification), 0.02);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GridFitTest, testing::ValuesIn(kGridCases), CaseName<GridCase>);

// Each edge off by up to 0.08 modules, so that no position measured from the
// first edge, with the module measured from the outer bars, is off by half a
// module even beside a digit's 1/13-module shift.
TEST(GridFitTest, SlightlyMisplacedEdgesStillRead) {
    // EAN-8 alone, EAN-13 and UPC-E with two-digit add-ons, and UPC-A with a five-digit one, each
    // under five noise seeds.
    for (const std::int32_t type : {kEAN8, kEAN13, kUPCA, kUPCE}) {
        const char* const code = type == kEAN8    ? "9638-5074"
                                 : type == kEAN13 ? "4-006381-333931-12"
                                 : type == kUPCA  ? "0-36000-29145-2-12345"
                                                  : "0-123453-1-12";
        const Drawing drawn = Draw(*MakeSymbol({.type = type, .code = code}));
        EdgeOptions options;
        // Up to 0.08 magnified modules of noise per edge, so two neighbouring edges differ from
        // their ideal distance by at most 0.16 modules, under half a module.
        options.noiseMm = 0.08 * (kEanModuleMm * drawn.magnification);
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            options.noiseSeed = seed;
            const std::vector<double> edges = EdgesFromBars(drawn.GetBars(), options);
            const std::unique_ptr<BarcodeProcessor> processor = MakeProcessor(type);
            EXPECT_TRUE(processor->DecodeEdges(edges.data(), Count(edges)))
                << code << " seed " << seed;
        }
    }
}

// An add-on printed narrower than its symbol, say in a second run, leaves
// the symbol's bar width reduction alone.
TEST(DecodeTest, ReductionIsTheMainSymbolsOnly) {
    // A reduction of 0.04 mm on the whole drawing, including the add-on; the loop below then
    // narrows each add-on bar further.
    const Drawing drawn = Draw(*MakeSymbol({.type = kEAN13,
                                            .code = "4-006381-333931-12345",
                                            .magnification = 1.0,
                                            .reductionMm = 0.04,
                                            .barHeightMm = 0.0}));
    std::vector<double> edges = EdgesFromBars(drawn.GetBars());
    ASSERT_EQ(edges.size(), 92u);
    // Edge 60 is the add-on's first left edge, so even indices are left edges. +0.02 on the left
    // and −0.02 on the right narrow each add-on bar by another 0.04 mm.
    for (std::size_t i = 60; i < edges.size(); ++i) {
        edges[i] += i % 2 == 0 ? 0.02 : -0.02;
    }
    BarcodeProcessorEAN13 processor;
    ASSERT_TRUE(processor.DecodeEdges(edges.data(), Count(edges)));
    EXPECT_STREQ(processor.GetCode(), "4-006381-333931-12345");
    // The reduction stays 0.04, whereas a coupon's reduction averages over the main symbol and the
    // extension.
    EXPECT_NEAR(processor.GetBarWidthReduction(), 0.04, 1e-9);
}

// A good decode at magnification 1.5 and reduction 0.05 sets the state that two refused module
// strings must leave as it was.
TEST(DecodeTest, FailedDecodeLeavesTheProcessorAsItWas) {
    const Drawing good = Draw(*MakeSymbol({.type = kEAN13,
                                           .code = "4-006381-333931",
                                           .magnification = 1.5,
                                           .reductionMm = 0.05,
                                           .barHeightMm = 0.0}));
    const std::vector<double> edges = EdgesFromBars(good.GetBars());
    BarcodeProcessorEAN13 processor;
    ASSERT_TRUE(processor.DecodeEdges(edges.data(), Count(edges)));
    // Snapshots of the measured edges and the reduction, to compare after each failure.
    const std::vector<double> measured = MeasuredEdges(processor);
    const double reduction = processor.GetBarWidthReduction();

    // Both strings come from the refused table: a left digit of set B, and a wrong check digit.
    for (const std::string& modules :
         {Replace(kEan13Leading0, 3, "0100111"), Replace(kEan13, 85, "1101100")}) {
        const std::vector<double> bad = EdgesFromBars(BarsFromModules(modules, kEanModuleMm));
        EXPECT_FALSE(processor.DecodeEdges(bad.data(), Count(bad)));
        EXPECT_STREQ(processor.GetCode(), "4-006381-333931");
        EXPECT_EQ(processor.GetBarWidthReduction(), reduction);
        EXPECT_NEAR(processor.GetMagnification(), 1.5, 1e-9);
        EXPECT_EQ(MeasuredEdges(processor), measured);
        std::int32_t first = -1, last = -1;
        ASSERT_TRUE(processor.GetSymbolEdgeRange(&first, &last));
        // The main symbol's edge range still ends at 59, the last of the good EAN-13's 60 edges.
        EXPECT_EQ(last, 59);
    }
}

}  // namespace
}  // namespace StriveloTest
