/*
 * Runs BarcodeProfile through whole check runs, one table row per case. Each RunCase holds a
 * profile setup, the barcodes found, the status and messages expected for each barcode, the
 * document messages and the overall status. The parameterised test builds a BarcodeCheckRecord
 * over a fake decoded symbology for each barcode and attaches recording bar and color drivers as
 * the case's bit mask says. It then calls BeginCheck, then CheckBarcode (skipped in report-only
 * runs) and CollectBarcodeMessages per barcode, and finally CheckDocument and
 * CollectDocumentMessages. The drivers' logs show which fixes ran and at what target, and a second
 * test shows that BeginCheck resets the document tests between runs.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BarcodeCheckRecord.h"
#include "BarcodeFourCC.h"
#include "BarcodeProfile.h"
#include "CheckFakes.h"
#include "CheckMessage.h"
#include "FakeSymbology.h"
#include "RecordingDeltaBarDriver.h"

namespace BarcodeVettrin {

namespace {

using CheckTest::RecordingChangeColorDriver;
using Strivelo::FourCC;
using StriveloTest::DecodedFake;
using StriveloTest::FakeSpec;
using StriveloTest::FakeSymbology;
using StriveloTest::RecordingDeltaBarDriver;
using StriveloTest::SymbolSettings;

// Exactly representable, so that "equal passes" is not left to rounding.
constexpr double kDeviationLimitMm = 0.0078125;
// The color driver's error in OverprintFixThatFailsInTheHost; with it the barcode ends failed
// although its overprint message reads fixed.
constexpr std::int32_t kHostError = 0x53544F50;  // 'STOP'

// A found barcode's fake symbology and what its decoding reports.
struct FakeBarcode {
    // The default type is the one TypeEqual asks for and kPlain carries, so the all-equal cases
    // need only change the type or the code of one barcode.
    FakeSpec spec{.type = FourCC("tchk"), .name = "Fake check"};
    // Defaults that pass every enabled test in the table: magnification 1.0 lies between the
    // failing 0.9 and 1.1, ratio 2.5 between 1.8 and 3.5, and height 15 within Height(10, 25).
    // Each With* builder changes only the value its case is about.
    SymbolSettings decoded{.code = "ABC",
                           .magnification = 1.0,
                           .reductionMm = 0.0,
                           .barHeightMm = 15.0,
                           .wideNarrowRatio = 2.5};
};

// One found barcode: what its processor decodes and what the run measured,
// with the run's own finding of how it prints. Bars that decode as nothing
// leave the record without a processor.
struct FoundBarcode {
    FakeBarcode decoded;
    // One channel at full ink is what OneColorFullInk passes; an empty list, two channels {1.0,
    // 0.5} or one channel at 0.99 each fail the one-color test.
    std::vector<double> colors = {1.0};
    // Passes the overprint test even with overprint-only set. Multiply fails only with
    // overprint-only, and Mixed, Normal and Other always fail.
    std::int32_t overprintState = kOverprintStateNormalOverprint;
    // A print-failure message id, zero for none; a nonzero id is expected first among the
    // barcode's messages and fails the barcode even with every test disabled.
    std::int32_t printFailure = 0;
    // When false the record is built with a null processor, although the fake is still made.
    bool decodes = true;
};

// Tested with & in the run, so kBothDrivers is simply both bits set.
enum Drivers { kNoDrivers = 0, kBarDriver = 1, kColorDriver = 2, kBothDrivers = 3 };

// One per found barcode, in the same order; the run asserts that the two lists have equal length.
struct Expected {
    // The barcode's status from CheckBarcode (full runs only).
    std::int32_t status;
    // Compared whole, order included, with what CollectBarcodeMessages returns.
    CheckMessageList messages;
};

// Each setter returns *this, so a table row reads as Case(...) followed only by the settings that
// differ from the defaults.
struct RunCase {
    // Also marks the document as failed, because CheckDocument is expected to fail whenever the
    // document has messages.
    RunCase& Document(CheckMessageList messages) {
        documentMessages = std::move(messages);
        documentStatus = kCheckStatusFailed;
        return *this;
    }
    RunCase& Overall(std::int32_t status) {
        overallStatus = status;
        return *this;
    }
    RunCase& Drivers(int given) {
        drivers = given;
        return *this;
    }
    RunCase& ReportOnly() {
        reportOnly = true;
        return *this;
    }
    RunCase& BarDriverRefuses() {
        barDriverRefuses = true;
        return *this;
    }
    RunCase& ColorError(std::int32_t error) {
        colorError = error;
        return *this;
    }
    // The target is compared with the driver's implied target only when runs is above zero.
    RunCase& BarRuns(int runs, double targetMm) {
        barRuns = runs;
        barTargetMm = targetMm;
        return *this;
    }
    // The color driver's expected call log, in order; the default empty list asserts that no call
    // was made.
    RunCase& ColorCalls(std::vector<std::string> calls) {
        colorCalls = std::move(calls);
        return *this;
    }

    // Also the gtest parameter name, so it must be unique in the table and made of letters and
    // digits only.
    const char* name;
    std::function<void(BarcodeProfile&)> configure;
    std::vector<FoundBarcode> barcodes;
    std::vector<Expected> expected;
    // Every document message here is a failure.
    CheckMessageList documentMessages = {};
    // What CheckDocument must return; Document() is the only setter that changes it.
    std::int32_t documentStatus = kCheckStatusPassed;
    std::int32_t overallStatus = kCheckStatusPassed;
    int drivers = kNoDrivers;
    // Only CollectBarcodeMessages runs, as for a report of listed barcodes.
    bool reportOnly = false;
    bool barDriverRefuses = false;
    std::int32_t colorError = 0;
    // Runs of the bar driver and the target each was given.
    int barRuns = 0;
    double barTargetMm = 0.0;
    std::vector<std::string> colorCalls = {};
};

// Takes the four fields every row needs; the rest keep their defaults unless a chained setter
// changes them.
RunCase Case(const char* name, std::function<void(BarcodeProfile&)> configure,
             std::vector<FoundBarcode> barcodes, std::vector<Expected> expected) {
    RunCase c;
    c.name = name;
    c.configure = std::move(configure);
    c.barcodes = std::move(barcodes);
    c.expected = std::move(expected);
    return c;
}

// Lets gtest print a failing parameter by its case name instead of its raw bytes.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

// Aggregate initialisation fills only the decoded member, so colors, overprint state, print
// failure and decodes keep their passing defaults.
FoundBarcode Decoded(FakeBarcode decoded) {
    return FoundBarcode{std::move(decoded)};
}

// Keeps the default fake, whose decoded values pass, so only the one-color and overprint tests can
// be affected.
FoundBarcode Painted(std::vector<double> colors, std::int32_t overprintState) {
    return FoundBarcode{FakeBarcode{}, std::move(colors), overprintState};
}

// The barcode still decodes, so tests that are enabled judge it as well, after its covered
// finding.
FoundBarcode Covered(FakeBarcode decoded) {
    FoundBarcode found{std::move(decoded)};
    found.printFailure = kCheckMessageCovered;
    return found;
}

// Carries the unreadable finding and no processor; other tests have nothing to measure.
FoundBarcode Unreadable() {
    FoundBarcode found;
    found.printFailure = kCheckMessageUnreadable;
    found.decodes = false;
    return found;
}

CheckMessageList Failed(std::int32_t messageId) {
    return {{kCheckStatusFailed, messageId}};
}

CheckMessageList Fixed(std::int32_t messageId) {
    return {{kCheckStatusFixed, messageId}};
}

// A passing barcode has no messages at all, not even passed ones.
const Expected kPassed{kCheckStatusPassed, {}};

Expected FailedWith(std::int32_t messageId) {
    return {kCheckStatusFailed, Failed(messageId)};
}

Expected FixedWith(std::int32_t messageId) {
    return {kCheckStatusFixed, Fixed(messageId)};
}

// Builders of profile settings; each enables the test it sets up.
auto Type(std::int32_t type) {
    // The settings are captured by value, because the lambda is called later on the profile.
    return [=](BarcodeProfile& p) {
        p.typeTest.SetEnableTest(true);
        p.typeTest.SetBarcodeType(type);
    };
}
auto Code(const char* pattern) {
    // Captures the raw pointer, so the pattern must outlive the lambda; the table gives literals.
    // "A*C" matches "ABC", while "ABC*" fails, as the code is shorter than the pattern.
    return [=](BarcodeProfile& p) {
        p.codeTest.SetEnableTest(true);
        p.codeTest.SetBarcodeCode(pattern);
    };
}
auto Reduction(double mm, bool fix = false) {
    // With fix on, a run that has a bar driver is expected to regenerate the bars at mm.
    return [=](BarcodeProfile& p) {
        p.barWidthReductionTest.SetEnableTest(true);
        p.barWidthReductionTest.SetEnableFix(fix);
        p.barWidthReductionTest.SetBarWidthReduction(mm);
    };
}
auto Height(double minimum, double maximum) {
    // Height(0, 0) lets 1000 mm pass, so zero bounds set no limit; with a minimum of 10, 9.9999
    // still passes and 9.9997 fails.
    return [=](BarcodeProfile& p) {
        p.barHeightTest.SetEnableTest(true);
        p.barHeightTest.SetMinimumBarHeight(minimum);
        p.barHeightTest.SetMaximumBarHeight(maximum);
    };
}
auto Magnification() {
    // Sets no range of its own; the cases show that 1.0 passes and that 0.9 and 1.1 fail.
    return [](BarcodeProfile& p) { p.magnificationTest.SetEnableTest(true); };
}
auto Ratio() {
    return [](BarcodeProfile& p) { p.wideNarrowRatioTest.SetEnableTest(true); };
}
auto Deviation(bool fix = false) {
    // The limit is inclusive: a deviation equal to kDeviationLimitMm passes and twice it fails.
    return [=](BarcodeProfile& p) {
        p.deviationTest.SetEnableTest(true);
        p.deviationTest.SetEnableFix(fix);
        p.deviationTest.SetDeviation(kDeviationLimitMm);
    };
}
auto OneColor() {
    return [](BarcodeProfile& p) { p.oneColorTest.SetEnableTest(true); };
}
auto Overprint(bool overprintOnly, bool fix = false) {
    return [=](BarcodeProfile& p) {
        p.overprintTest.SetEnableTest(true);
        p.overprintTest.SetEnableFix(fix);
        p.overprintTest.SetOverprintOnly(overprintOnly);
    };
}
auto Count(std::int32_t expected) {
    return [=](BarcodeProfile& p) {
        p.countTest.SetEnableTest(true);
        p.countTest.SetNrOfBarcodesInDocument(expected);
    };
}
auto AllEqual() {
    return [](BarcodeProfile& p) { p.allEqualTest.SetEnableTest(true); };
}
template <typename... Parts>
auto All(Parts... parts) {
    // The fold calls each part in argument order, so a later part overrides an earlier one that
    // sets the same test.
    return [=](BarcodeProfile& p) { (parts(p), ...); };
}
auto EveryTestWithFix() {
    // Switches on every fix but enables no test, so the EveryTestDisabled cases expect every
    // barcode to pass and no driver to be called.
    return [](BarcodeProfile& p) {
        for (BarcodeProfileBaseTest* test : p.GetTests()) {
            test->SetEnableFix(true);
        }
    };
}

FakeBarcode WithType(std::int32_t type, std::string code = "ABC") {
    // The code defaults to kPlain's, so by default only the type differs.
    FakeBarcode b;
    b.spec.type = type;
    b.decoded.code = std::move(code);
    return b;
}
FakeBarcode WithReduction(double mm) {
    FakeBarcode b;
    b.decoded.reductionMm = mm;
    return b;
}
FakeBarcode WithHeight(double mm) {
    FakeBarcode b;
    b.decoded.barHeightMm = mm;
    return b;
}
FakeBarcode WithMagnification(double magnification) {
    FakeBarcode b;
    b.decoded.magnification = magnification;
    return b;
}
FakeBarcode WithRatio(double ratio, bool wideNarrow = true) {
    // With wideNarrow false the symbology has no such option, and a ratio of 1.8 then passes.
    FakeBarcode b;
    b.spec.wideNarrowOption = wideNarrow;
    b.decoded.wideNarrowRatio = ratio;
    return b;
}
FakeBarcode WithDeviation(double mm, double reductionMm = 0.0) {
    // The deviation comes from spec.idealOffsetMm. With no reduction test set, a deviation fix
    // regenerates at this reductionMm, 0.0625 in DeviationFixRegeneratesAtOwnReduction.
    FakeBarcode b;
    b.spec.idealOffsetMm = mm;
    b.decoded.reductionMm = reductionMm;
    return b;
}
FakeBarcode EverythingWrong() {
    // Each value fails its test once that test is enabled, so a passing result shows that disabled
    // tests judge nothing.
    FakeBarcode b = WithType(FourCC("oops"), "X");
    b.decoded.reductionMm = 0.5;
    b.decoded.magnification = 0.5;
    b.decoded.barHeightMm = 1.0;
    b.spec.idealOffsetMm = 0.5;
    b.spec.wideNarrowOption = true;
    b.decoded.wideNarrowRatio = 1.5;
    return b;
}

// Decodes with passing values, one full-ink channel, normal overprint and no print failure.
const FoundBarcode kPlain;

// Tolerance rows pin the edges: reduction 0.0301 passes against 0.03 and 0.0303 fails. A fix that
// runs yields a Fixed message and status. Without its driver a fix yields a plain failure. A fix
// the driver refuses, or the host rejects, yields a failed barcode carrying a Fixed message. Both
// bar fixes together run once, at the set reduction 0.05 and not at the barcode's own 0.0625.
const RunCase kRunCases[] = {
    Case("EveryTestDisabledWhateverTheBarcode", EveryTestWithFix(),
         {{EverythingWrong(), {}, kOverprintStateMixed}, {EverythingWrong(), {}, 0}},
         {kPassed, kPassed})
        .Drivers(kBothDrivers),
    Case("EveryTestDisabledReportOnly", EveryTestWithFix(),
         {{EverythingWrong(), {}, kOverprintStateMixed}}, {kPassed})
        .ReportOnly(),
    Case("TypeEqual", Type(FourCC("tchk")), {kPlain}, {kPassed}),
    Case("TypeDiffers", Type(FourCC("eanD")), {kPlain}, {FailedWith(kCheckMessageType)})
        .Overall(kCheckStatusFailed),
    Case("CodeMatchesPattern", Code("A*C"), {kPlain}, {kPassed}),
    Case("CodeShorterThanPattern", Code("ABC*"), {kPlain}, {FailedWith(kCheckMessageCode)})
        .Overall(kCheckStatusFailed),
    Case("ReductionWithinTolerance", Reduction(0.0301), {Decoded(WithReduction(0.03))}, {kPassed}),
    Case("ReductionDiffers", Reduction(0.0303), {Decoded(WithReduction(0.03))},
         {FailedWith(kCheckMessageBarWidthReduction)})
        .Overall(kCheckStatusFailed)
        .Drivers(kColorDriver),
    Case("ReductionFixedThroughDriver", Reduction(0.05, true), {Decoded(WithReduction(0.03))},
         {FixedWith(kCheckMessageBarWidthReduction)})
        .Overall(kCheckStatusFixed)
        .Drivers(kBarDriver)
        .BarRuns(1, 0.05),
    Case("ReductionFixWithoutDriverFails", Reduction(0.05, true), {Decoded(WithReduction(0.03))},
         {FailedWith(kCheckMessageBarWidthReduction)})
        .Overall(kCheckStatusFailed)
        .Drivers(kColorDriver),
    Case("ReductionFixNotAppliedFails", Reduction(0.05, true), {Decoded(WithReduction(0.03))},
         {{kCheckStatusFailed, Fixed(kCheckMessageBarWidthReduction)}})
        .Overall(kCheckStatusFailed)
        .Drivers(kBarDriver)
        .BarDriverRefuses()
        .BarRuns(1, 0.05),
    Case("ReductionFixInReportOnlyRun", Reduction(0.05, true), {Decoded(WithReduction(0.03))},
         {{kCheckStatusFailed, Failed(kCheckMessageBarWidthReduction)}})
        .Overall(kCheckStatusFailed)
        .ReportOnly(),
    Case("HeightJustBelowMinimumWithinTolerance", Height(10.0, 25.0), {Decoded(WithHeight(9.9999))},
         {kPassed}),
    Case("HeightBelowMinimum", Height(10.0, 25.0), {Decoded(WithHeight(9.9997))},
         {FailedWith(kCheckMessageBarHeightBelow)})
        .Overall(kCheckStatusFailed),
    Case("HeightAboveMaximum", Height(10.0, 25.0), {Decoded(WithHeight(25.0003))},
         {FailedWith(kCheckMessageBarHeightAbove)})
        .Overall(kCheckStatusFailed),
    Case("HeightWithoutBounds", Height(0.0, 0.0), {Decoded(WithHeight(1000.0))}, {kPassed}),
    Case("MagnificationBelow", Magnification(), {Decoded(WithMagnification(0.9))},
         {FailedWith(kCheckMessageMagnificationBelow)})
        .Overall(kCheckStatusFailed),
    Case("MagnificationAbove", Magnification(), {Decoded(WithMagnification(1.1))},
         {FailedWith(kCheckMessageMagnificationAbove)})
        .Overall(kCheckStatusFailed),
    Case("RatioInRange", Ratio(), {Decoded(WithRatio(2.5))}, {kPassed}),
    Case("RatioBelow", Ratio(), {Decoded(WithRatio(1.8))},
         {FailedWith(kCheckMessageWideNarrowRatioBelow)})
        .Overall(kCheckStatusFailed),
    Case("RatioAbove", Ratio(), {Decoded(WithRatio(3.5))},
         {FailedWith(kCheckMessageWideNarrowRatioAbove)})
        .Overall(kCheckStatusFailed),
    Case("RatioOfSymbologyWithoutOption", Ratio(), {Decoded(WithRatio(1.8, false))}, {kPassed}),
    Case("DeviationEqualToLimit", Deviation(), {Decoded(WithDeviation(kDeviationLimitMm))},
         {kPassed}),
    Case("DeviationAboveLimit", Deviation(), {Decoded(WithDeviation(2 * kDeviationLimitMm))},
         {FailedWith(kCheckMessageDeviation)})
        .Overall(kCheckStatusFailed),
    Case("DeviationFixRegeneratesAtOwnReduction", Deviation(true),
         {Decoded(WithDeviation(2 * kDeviationLimitMm, 0.0625))},
         {FixedWith(kCheckMessageDeviation)})
        .Overall(kCheckStatusFixed)
        .Drivers(kBarDriver)
        .BarRuns(1, 0.0625),
    Case("DeviationFixWithoutDriverFails", Deviation(true),
         {Decoded(WithDeviation(2 * kDeviationLimitMm))}, {FailedWith(kCheckMessageDeviation)})
        .Overall(kCheckStatusFailed)
        .Drivers(kColorDriver),
    Case("BothBarFixesRunOnceAtTheSetReduction", All(Reduction(0.05, true), Deviation(true)),
         {Decoded(WithDeviation(2 * kDeviationLimitMm, 0.0625))},
         {{kCheckStatusFixed,
           {{kCheckStatusFixed, kCheckMessageBarWidthReduction},
            {kCheckStatusFixed, kCheckMessageDeviation}}}})
        .Overall(kCheckStatusFixed)
        .Drivers(kBarDriver)
        .BarRuns(1, 0.05),
    Case("OneColorFullInk", OneColor(), {Painted({1.0}, kOverprintStateNormalOverprint)},
         {kPassed}),
    Case("OneColorOfDifferentColors", OneColor(), {Painted({}, kOverprintStateNormalOverprint)},
         {FailedWith(kCheckMessageNotOneColor)})
        .Overall(kCheckStatusFailed),
    Case("OneColorOfTwoChannels", OneColor(), {Painted({1.0, 0.5}, kOverprintStateNormalOverprint)},
         {FailedWith(kCheckMessageNotOneColor)})
        .Overall(kCheckStatusFailed),
    Case("OneColorBelowFullInk", OneColor(), {Painted({0.99}, kOverprintStateNormalOverprint)},
         {FailedWith(kCheckMessageNotOneColor)})
        .Overall(kCheckStatusFailed),
    Case("OverprintSet", Overprint(true), {Painted({1.0}, kOverprintStateNormalOverprint)},
         {kPassed}),
    Case("MultiplyPassesWithoutOverprintOnly", Overprint(false),
         {Painted({1.0}, kOverprintStateMultiply)}, {kPassed}),
    Case("MultiplyFailsWithOverprintOnly", Overprint(true),
         {Painted({1.0}, kOverprintStateMultiply)}, {FailedWith(kCheckMessageNotOverprint)})
        .Overall(kCheckStatusFailed),
    Case("OverprintStatesThatNeverPass", Overprint(false),
         {Painted({1.0}, kOverprintStateMixed), Painted({1.0}, kOverprintStateNormal),
          Painted({1.0}, kOverprintStateOther)},
         {FailedWith(kCheckMessageInvalidOverprint), FailedWith(kCheckMessageInvalidOverprint),
          FailedWith(kCheckMessageInvalidOverprint)})
        .Overall(kCheckStatusFailed),
    Case("OverprintFixedThroughDriver", Overprint(false, true),
         {Painted({1.0}, kOverprintStateNormal)}, {FixedWith(kCheckMessageInvalidOverprint)})
        .Overall(kCheckStatusFixed)
        .Drivers(kColorDriver)
        .ColorCalls({"SetColorAction(2)", "ChangeColor"}),
    Case("OverprintFixWithoutDriverFails", Overprint(true, true),
         {Painted({1.0}, kOverprintStateMultiply)}, {FailedWith(kCheckMessageNotOverprint)})
        .Overall(kCheckStatusFailed)
        .Drivers(kBarDriver),
    Case("OverprintFixThatFailsInTheHost", Overprint(false, true),
         {Painted({1.0}, kOverprintStateNormal)},
         {{kCheckStatusFailed, Fixed(kCheckMessageInvalidOverprint)}})
        .Overall(kCheckStatusFailed)
        .Drivers(kColorDriver)
        .ColorError(kHostError)
        .ColorCalls({"SetColorAction(2)", "ChangeColor"}),
    Case("BarAndColorFixesTogether", All(Reduction(0.05, true), Overprint(false, true)),
         {{WithReduction(0.03), {1.0}, kOverprintStateNormal}},
         {{kCheckStatusFixed,
           {{kCheckStatusFixed, kCheckMessageBarWidthReduction},
            {kCheckStatusFixed, kCheckMessageInvalidOverprint}}}})
        .Overall(kCheckStatusFixed)
        .Drivers(kBothDrivers)
        .BarRuns(1, 0.05)
        .ColorCalls({"SetColorAction(2)", "ChangeColor"}),
    Case("CountMatchesInFullRun", Count(3), {kPlain, kPlain, kPlain}, {kPassed, kPassed, kPassed}),
    Case("CountMatchesInReportOnlyRun", Count(3), {kPlain, kPlain, kPlain},
         {kPassed, kPassed, kPassed})
        .ReportOnly(),
    Case("MoreBarcodesThanAllowed", Count(2), {kPlain, kPlain, kPlain}, {kPassed, kPassed, kPassed})
        .Document(Failed(kCheckMessageMoreBarcodes))
        .Overall(kCheckStatusFailed),
    Case("FewerBarcodesThanAllowedReportOnly", Count(4), {kPlain, kPlain, kPlain},
         {kPassed, kPassed, kPassed})
        .Document(Failed(kCheckMessageFewerBarcodes))
        .Overall(kCheckStatusFailed)
        .ReportOnly(),
    Case("NoBarcodeAllowed", Count(0), {kPlain}, {kPassed})
        .Document(Failed(kCheckMessageMoreBarcodes))
        .Overall(kCheckStatusFailed),
    Case("AllEqual", AllEqual(), {kPlain, kPlain}, {kPassed, kPassed}),
    Case("AllEqualWithOtherCode", AllEqual(), {kPlain, Decoded(WithType(FourCC("tchk"), "ABD"))},
         {kPassed, kPassed})
        .Document(Failed(kCheckMessageNotAllEqual))
        .Overall(kCheckStatusFailed),
    Case("AllEqualWithOtherType", AllEqual(), {kPlain, kPlain, Decoded(WithType(FourCC("tchl")))},
         {kPassed, kPassed, kPassed})
        .Document(Failed(kCheckMessageNotAllEqual))
        .Overall(kCheckStatusFailed),
    Case("AllEqualWithoutBarcodes", AllEqual(), {}, {}),
    Case("CoveredFailsWithItsFindingFirst", Reduction(0.05), {Covered(WithReduction(0.03))},
         {{kCheckStatusFailed,
           {{kCheckStatusFailed, kCheckMessageCovered},
            {kCheckStatusFailed, kCheckMessageBarWidthReduction}}}})
        .Overall(kCheckStatusFailed),
    Case("CoveredFailsWithEveryTestDisabled", EveryTestWithFix(), {Covered(FakeBarcode{})},
         {FailedWith(kCheckMessageCovered)})
        .Overall(kCheckStatusFailed),
    Case("UnreadableIsCountedAndJudgedByNoOtherTest",
         All(Count(2), Type(FourCC("tchk")), Reduction(0.0), AllEqual()), {kPlain, Unreadable()},
         {kPassed, FailedWith(kCheckMessageUnreadable)})
        .Overall(kCheckStatusFailed),
    Case("UnreadableIsCountedInReportOnlyRun", Count(1), {Unreadable(), kPlain},
         {FailedWith(kCheckMessageUnreadable), kPassed})
        .Document(Failed(kCheckMessageMoreBarcodes))
        .Overall(kCheckStatusFailed)
        .ReportOnly(),
};

class CheckRunTest : public ::testing::TestWithParam<RunCase> {};

// A run as the check palette drives it: records with the drivers the case
// gives, CheckBarcode unless the run only reports, then the messages for the
// report, then the document.
TEST_P(CheckRunTest, StatusesMessagesAndFixes) {
    const RunCase& c = GetParam();
    BarcodeProfile profile;
    c.configure(profile);
    // Before any barcode is checked the overall status is 0, not passed.
    EXPECT_EQ(profile.BeginCheck(), 0);
    EXPECT_EQ(profile.GetOverallStatus(), 0);

    // Stops the case before expected[i] could be read past its end when a row's lists differ in
    // length.
    ASSERT_EQ(c.barcodes.size(), c.expected.size());
    for (std::size_t i = 0; i < c.barcodes.size(); ++i) {
        SCOPED_TRACE("barcode " + std::to_string(i));
        const FoundBarcode& found = c.barcodes[i];
        // Declared before the record, which holds only a raw pointer to it, so the processor
        // outlives the record.
        const std::unique_ptr<FakeSymbology> processor =
            DecodedFake(found.decoded.spec, found.decoded.decoded);
        // Both drivers are built for every barcode even when they are not attached, so an empty
        // log proves that no fix reached them.
        RecordingDeltaBarDriver barDriver(*processor);
        RecordingChangeColorDriver colorDriver(c.colorError);
        if (c.barDriverRefuses) {
            barDriver.RefuseMoves();
        }
        // An undecodable barcode gets no processor, whatever fake was built.
        BarcodeCheckRecord record(found.decodes ? processor.get() : nullptr);
        record.SetColors(found.colors);
        record.SetOverprintState(found.overprintState);
        record.SetPrintFailure(found.printFailure);
        if ((c.drivers & kBarDriver) != 0) {
            record.SetDeltaBarDriver(&barDriver);
        }
        if ((c.drivers & kColorDriver) != 0) {
            record.SetChangeColorDriver(&colorDriver);
        }
        // Report-only runs never call CheckBarcode, so their fixes never run and their messages
        // stay failed.
        if (!c.reportOnly) {
            EXPECT_EQ(profile.CheckBarcode(record), c.expected[i].status);
        }
        // Called after CheckBarcode as well, and must return the same list whether or not
        // CheckBarcode ran.
        EXPECT_EQ(profile.CollectBarcodeMessages(record), c.expected[i].messages);

        // One move is expected per even-indexed entry of kFakePattern in each run; a pattern of 5
        // entries gives 3 moves per run.
        const std::size_t barsPerRun = (std::size(StriveloTest::kFakePattern) + 1) / 2;
        // Zero runs expects no move at all, which also covers drivers that were not attached.
        EXPECT_EQ(barDriver.GetMoves().size(), c.barRuns * barsPerRun);
        if (c.barRuns > 0) {
            // Exact up to rounding; 0.05 and 0.0625 are the targets the table asks for.
            EXPECT_NEAR(barDriver.ImpliedTarget(), c.barTargetMm, 1e-12);
        }
        EXPECT_EQ(colorDriver.GetCalls(), c.colorCalls);
    }
    // The document is judged only after every barcode has gone through the profile.
    EXPECT_EQ(profile.CheckDocument(), c.documentStatus);
    EXPECT_EQ(profile.CollectDocumentMessages(), c.documentMessages);
    // Fixed when a fix succeeded and nothing failed, failed when any barcode or the document
    // failed.
    EXPECT_EQ(profile.GetOverallStatus(), c.overallStatus);
}

INSTANTIATE_TEST_SUITE_P(Profile, CheckRunTest, ::testing::ValuesIn(kRunCases),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                             // Gives each instance its case name in test output and filters.
                             return std::string(info.param.name);
                         });

// The count and the first barcode of the all-equal test start afresh with
// every run.
TEST(CheckRunStateTest, BeginCheckStartsTheDocumentTestsAfresh) {
    BarcodeProfile profile;
    Count(1)(profile);
    AllEqual()(profile);
    // Each call starts with BeginCheck and feeds its barcodes only through CheckBarcode before
    // reading the document messages.
    const auto run = [&](std::vector<FakeBarcode> barcodes) {
        profile.BeginCheck();
        for (const FakeBarcode& barcode : barcodes) {
            const std::unique_ptr<FakeSymbology> processor =
                DecodedFake(barcode.spec, barcode.decoded);
            BarcodeCheckRecord record(processor.get());
            profile.CheckBarcode(record);
        }
        return profile.CollectDocumentMessages();
    };
    // Two barcodes against a count of one, of different types, so both document tests fail,
    // all-equal first.
    EXPECT_EQ(run({WithType(FourCC("tchk")), WithType(FourCC("tchl"))}),
              (CheckMessageList{{kCheckStatusFailed, kCheckMessageNotAllEqual},
                                {kCheckStatusFailed, kCheckMessageMoreBarcodes}}));
    // Had the first barcode or the count survived, this single barcode of the other type would
    // fail both tests again.
    EXPECT_EQ(run({WithType(FourCC("tchl"))}), CheckMessageList{});
    // Passed, so the first run's failures did not carry over into the overall status.
    EXPECT_EQ(profile.GetOverallStatus(), kCheckStatusPassed);
}

}  // namespace
}  // namespace BarcodeVettrin
