#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BarcodeFourCC.h"
#include "BarcodeProcessor.h"
#include "FakeSymbology.h"
#include "RecordingGenerator.h"

namespace StriveloTest {
namespace {

using Strivelo::BarcodeProcessor;
using Strivelo::FourCC;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

// FourCC packs four characters with the first in the most significant byte, so 'e' of "e128"
// becomes the leading 0x65; a change of byte order stops these asserts from compiling.
static_assert(FourCC("e128") == 0x65313238);
static_assert(FourCC("null") == 0x6E756C6C);
static_assert(FourCC("BePh") == 0x42655068);

TEST(BarcodeProcessorTest, NewProcessorHasItsDefaults) {
    FakeSymbology processor(kFakeSpec);
    EXPECT_EQ(processor.GetMagnification(), 1.0);
    EXPECT_EQ(processor.GetBarWidthReduction(), 0.0);
    EXPECT_EQ(processor.GetBarHeight(), 0.0);
    EXPECT_TRUE(processor.GetHumanReadable());
    EXPECT_TRUE(processor.GetEmitFrame());
    EXPECT_FALSE(processor.GetScaleHeightWithWidth());
    EXPECT_STREQ(processor.GetCode(), "");
    // Until a code is accepted the name reads as eight dashes; the next test shows the fake's own
    // name once "ABC" is set.
    EXPECT_STREQ(processor.GetNameOrDashes(), "--------");
    EXPECT_EQ(processor.GetTotalWidth(), 0.0);
    EXPECT_EQ(processor.GetMeanDeviation(), 0.0);
    // -1 stands for no height bar edge, since nothing has been decoded.
    EXPECT_EQ(processor.GetHeightBarEdge(), -1);
    EXPECT_EQ(processor.GetOrientation(), BarcodeProcessor::kOrientationUnknown);
    // count starts non-zero so the check below proves GetMeasuredEdges writes 0 when it has no
    // edges, instead of leaving the caller's value.
    std::uint32_t count = 1;
    EXPECT_EQ(processor.GetMeasuredEdges(&count), nullptr);
    EXPECT_EQ(count, 0u);
}

// Each refused code gets a fresh processor already holding "ABC", so a refusal must leave both the
// code and the name untouched. The set covers lower case, empty, a '+', one character past
// kCodeCapacity, and null.
TEST(BarcodeProcessorTest, RefusedCodeKeepsThePreviousOne) {
    const std::string longest(BarcodeProcessor::kCodeCapacity, 'A');
    const std::string tooLong(BarcodeProcessor::kCodeCapacity + 1, 'A');
    const char* const refused[] = {"abc", "", "A+1", tooLong.c_str(), nullptr};
    for (const char* code : refused) {
        FakeSymbology processor(kFakeSpec);
        ASSERT_TRUE(processor.SetCode("ABC"));
        EXPECT_FALSE(processor.SetCode(code)) << (code ? code : "null");
        EXPECT_STREQ(processor.GetCode(), "ABC");
        EXPECT_STREQ(processor.GetNameOrDashes(), "Fake");
    }
    FakeSymbology processor(kFakeSpec);
    // Exactly kCodeCapacity characters is still accepted, the boundary just below tooLong.
    EXPECT_TRUE(processor.SetCode(longest.c_str()));
    // The source here points into the processor's own storage, and the code must come out
    // unchanged.
    EXPECT_TRUE(processor.SetCode(processor.GetCode()));
    EXPECT_EQ(processor.GetCode(), longest);
}

// With lossyCodeForm set, "ABCDEF" is refused and leaves the code empty while "ABCD" is stored as
// given; null is refused as well.
TEST(BarcodeProcessorTest, EncodedCodeMustSurviveTheRoundTrip) {
    FakeSymbology processor({.type = FourCC("tlos"), .name = "Lossy", .lossyCodeForm = true});
    EXPECT_FALSE(processor.SetEncodedCode("ABCDEF"));
    EXPECT_STREQ(processor.GetCode(), "");
    EXPECT_TRUE(processor.SetEncodedCode("ABCD"));
    EXPECT_STREQ(processor.GetCode(), "ABCD");
    EXPECT_FALSE(processor.SetEncodedCode(nullptr));
}

// Answers each validator as told and logs which ones were asked.
class ValidatorProbe : public BarcodeProcessor {
public:
    // Every answer defaults to true, so {} gives a probe whose validators all pass.
    struct Answers {
        bool reduction = true;
        bool magnification = true;
        bool height = true;
        bool ratio = true;
    };

    explicit ValidatorProbe(const Answers& answers) : answers_(answers) {}

    // Mutable because the validators that append to it are const members.
    mutable std::string log;

    const char* GetName() const override { return "Probe"; }
    // Decode never succeeds and Generate emits nothing, so any call the recorder holds in EmitTest
    // comes from the Emit helper under test.
    bool Decode(const double*, std::uint32_t, bool,
                Strivelo::BarcodeIdentificationScratch*) override {
        return false;
    }
    bool Generate() override { return true; }
    double ComputeWidth() override { return 0.0; }
    bool IsBarWidthReductionValid() const override { return Ask("reduction", answers_.reduction); }
    bool IsMagnificationValid() const override {
        return Ask("magnification", answers_.magnification);
    }
    bool IsBarHeightValid() const override { return Ask("height", answers_.height); }
    bool IsWideNarrowRatioValid() const override { return Ask("ratio", answers_.ratio); }

    using BarcodeProcessor::EmitBar;
    using BarcodeProcessor::EmitFont;
    using BarcodeProcessor::EmitFrame;
    using BarcodeProcessor::EmitQuietZoneMarks;
    using BarcodeProcessor::EmitText;

private:
    // Appends the validator's name to log and returns the configured answer. The separating space
    // is left out before the first name, so log matches the asked strings exactly.
    bool Ask(const char* name, bool answer) const {
        log += std::string(log.empty() ? "" : " ") + name;
        return answer;
    }

    Answers answers_;
};

// One row per scenario: the answers to give, the bar height to set, the expected result of
// ValidateParameters and the log it must leave.
struct ValidationCase {
    const char* name;
    ValidatorProbe::Answers answers;
    double barHeightMm;
    bool valid;
    const char* asked;
};

// Asking runs reduction, magnification, height, ratio and stops at the first false. A bar height
// of 0.0 skips the height check, so a bad height answer at 0.0 still validates.
const ValidationCase kValidationCases[] = {
    {"HeightZeroSkipsItsCheck", {}, 0.0, true, "reduction magnification ratio"},
    {"HeightGivenIsChecked", {}, 12.0, true, "reduction magnification height ratio"},
    {"BadReductionStopsAtOnce", {false, true, true, true}, 12.0, false, "reduction"},
    {"BadMagnification", {true, false, true, true}, 12.0, false, "reduction magnification"},
    {"BadHeight", {true, true, false, true}, 12.0, false, "reduction magnification height"},
    {"BadHeightNotAskedAtZero",
     {true, true, false, true},
     0.0,
     true,
     "reduction magnification ratio"},
    {"BadRatio", {true, true, true, false}, 12.0, false, "reduction magnification height ratio"},
};

class ValidateParametersTest : public testing::TestWithParam<ValidationCase> {};

TEST_P(ValidateParametersTest, AsksInOrderUntilOneFails) {
    const ValidationCase& c = GetParam();
    ValidatorProbe probe(c.answers);
    probe.SetBarHeight(c.barHeightMm);
    EXPECT_EQ(probe.ValidateParameters(), c.valid);
    EXPECT_EQ(probe.log, c.asked);
}

// The lambda uses each row's name as the instance's test-name suffix.
INSTANTIATE_TEST_SUITE_P(Cases, ValidateParametersTest, testing::ValuesIn(kValidationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both refusals, the missing code and the null generator, must leave the recorder empty; only the
// coded processor given a generator records calls.
TEST(BarcodeProcessorTest, GenerateIntoNeedsAGeneratorAndAValidCode) {
    RecordingGenerator generator;
    FakeSymbology noCode(kFakeSpec);
    EXPECT_FALSE(noCode.GenerateInto(&generator));
    FakeSymbology coded(kFakeSpec);
    ASSERT_TRUE(coded.SetCode("ABC"));
    EXPECT_FALSE(coded.GenerateInto(nullptr));
    EXPECT_TRUE(generator.GetCalls().empty());
    EXPECT_TRUE(coded.GenerateInto(&generator));
    EXPECT_FALSE(generator.GetCalls().empty());
}

class EmitTest : public testing::Test {
protected:
    // Origin (10, 20), reduction 0.1 and magnification 1.5 are the values the expected numbers
    // below are worked from. GenerateInto binds generator_ as the target of the Emit helpers.
    void SetUp() override {
        probe_.SetOrigin(10.0, 20.0);
        probe_.SetBarWidthReduction(0.1);
        probe_.SetMagnification(1.5);
        ASSERT_TRUE(probe_.GenerateInto(&generator_));
    }

    // Checks that exactly one call was recorded in all, and returns its numbers only if it is of
    // the given kind. Otherwise it returns an empty vector, which makes the Pointwise match fail.
    std::vector<double> OnlyCallNumbers(RecordedCall::Kind kind) const {
        EXPECT_EQ(generator_.GetCalls().size(), 1u);
        const std::vector<RecordedCall> calls = generator_.GetCalls(kind);
        return calls.size() == 1 ? calls[0].numbers : std::vector<double>{};
    }

    ValidatorProbe probe_{{}};
    RecordingGenerator generator_;
};

// EmitBar(1, 2, 0, 5) gives left 1 + 0.05 + 10 = 11.05, right 2 − 0.05 + 10 = 11.95, and y values
// 0 + 20 and 5 + 20. The magnification of 1.5 does not scale the coordinates.
TEST_F(EmitTest, BarIsNarrowedByHalfTheReductionEachSideAndMovedByTheOrigin) {
    EXPECT_TRUE(probe_.EmitBar(1.0, 2.0, 0.0, 5.0));
    EXPECT_THAT(OnlyCallNumbers(RecordedCall::Kind::kBar),
                Pointwise(DoubleNear(1e-12), {11.05, 11.95, 20.0, 25.0}));
}

// x values get 10 added and y values 20: 0→10, 30→40, −3→17, 25→45. The fifth frame number passes
// through unchanged.
TEST_F(EmitTest, FrameAndTextMoveByTheOrigin) {
    EXPECT_TRUE(probe_.EmitFrame(0.0, 30.0, -3.0, 25.0, 0.0));
    EXPECT_THAT(OnlyCallNumbers(RecordedCall::Kind::kFrame),
                Pointwise(DoubleNear(1e-12), {10.0, 40.0, 17.0, 45.0, 0.0}));
    // Empties the record so OnlyCallNumbers again sees a single call.
    generator_.Clear();
    // Only the position moves: 5→15 and −3→17. The size 2.8 passes through, and the character
    // arrives as the string "7".
    EXPECT_TRUE(probe_.EmitText(5.0, -3.0, 2.8, '7'));
    EXPECT_THAT(OnlyCallNumbers(RecordedCall::Kind::kText),
                Pointwise(DoubleNear(1e-12), {15.0, 17.0, 2.8}));
    EXPECT_EQ(generator_.GetCalls()[0].text, "7");
}

// Switched off, the helper still reports success but records nothing. Switched on, the coordinates
// move by the origin, the magnification 1.5 travels as the fifth number, and both flags pass
// through in order.
TEST_F(EmitTest, QuietZoneMarksOnlyWhenSwitchedOn) {
    EXPECT_TRUE(probe_.EmitQuietZoneMarks(0.0, 30.0, -3.0, -3.0, true, false));
    EXPECT_TRUE(generator_.GetCalls().empty());
    probe_.SetQuietZoneMarks(true);
    EXPECT_TRUE(probe_.EmitQuietZoneMarks(0.0, 30.0, -3.0, -3.0, true, false));
    EXPECT_THAT(OnlyCallNumbers(RecordedCall::Kind::kQuietZoneMarks),
                Pointwise(DoubleNear(1e-12), {10.0, 40.0, 17.0, 17.0, 1.5}));
    EXPECT_THAT(generator_.GetCalls()[0].flags, ElementsAre(true, false));
}

// The font call carries only a name and one flag, with no coordinates for the origin to move.
TEST_F(EmitTest, FontIgnoresTheOrigin) {
    EXPECT_TRUE(probe_.EmitFont("OCRB", true));
    ASSERT_EQ(generator_.GetCalls().size(), 1u);
    EXPECT_EQ(generator_.GetCalls()[0].kind, RecordedCall::Kind::kFont);
    EXPECT_EQ(generator_.GetCalls()[0].text, "OCRB");
    EXPECT_THAT(generator_.GetCalls()[0].flags, ElementsAre(true));
}

// FailAtCall(1) makes the recorder fail its first call, and EmitBar passes that failure on. A
// probe never given GenerateInto has no generator and fails too.
TEST_F(EmitTest, AnswersWhatTheGeneratorAnswers) {
    generator_.FailAtCall(1);
    EXPECT_FALSE(probe_.EmitBar(1.0, 2.0, 0.0, 5.0));
    ValidatorProbe unbound({});
    EXPECT_FALSE(unbound.EmitBar(1.0, 2.0, 0.0, 5.0));
}

}  // namespace
}  // namespace StriveloTest
