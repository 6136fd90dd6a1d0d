/*
 * Implements the tests a barcode profile runs: a base test holding the enable-test and enable-fix
 * flags, a range test that checks a measured value against a minimum and a maximum, and the
 * concrete tests built on them. Each test reads its settings from the profile file through its Put
 * and TypeOf methods, writes them back through Produce and ProduceSettings, and adds them to the
 * profile's CRC-32 through AddSettingsToCheckSum. Setters go through the owning profile's
 * ChangeSetting, which may refuse a change and marks the profile modified; loading stores values
 * directly. During a run the profile calls RunCheckBarcode and RunCheckDocument, which skip
 * disabled tests. A test that can fix a barcode leaves a request on the record for the profile's
 * ApplyFixes.
 */
#include "BarcodeProfileBaseTest.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "BarcodeDeltaBarDriver.h"
#include "BarcodeFourCC.h"
#include "BarcodeProcessor.h"
#include "BarcodeProcessorMixIn_WideNarrowOption.h"
#include "BarcodeProfile.h"
#include "M7LIO_StructuredIOXML.h"
#include "M7LUtilities.h"

namespace BarcodeVettrin {

using Strivelo::FourCC;

namespace {

// Measured values closer than this to a setting count as equal to it (mm, or
// a plain factor).
constexpr double kTolerance = 0.0002;

// Booleans enter the checksum as these words rather than as bytes.
constexpr const char* kTrueText = "true";
constexpr const char* kFalseText = "false";
constexpr std::size_t kTypeCodeBytes = 4;
constexpr int kBitsPerByte = 8;
// Every decimal digit of an int32, a sign and the NUL.
constexpr std::size_t kIntegerTextBytes = std::numeric_limits<std::int32_t>::digits10 + 3;

// Strict on both sides: a difference of exactly kTolerance falls outside.
bool IsWithinTolerance(double difference) {
    return -kTolerance < difference && difference < kTolerance;
}

// A bound of 0 does not apply.
bool IsNotBelowMinimum(double value, double minimum) {
    // Example: with a minimum of 10.0, a value of 9.9999 is off by -0.0001, inside the tolerance,
    // so it passes; 9.999 does not.
    return minimum == 0.0 || value >= minimum || IsWithinTolerance(value - minimum);
}

bool IsNotAboveMaximum(double value, double maximum) {
    return maximum == 0.0 || value <= maximum || IsWithinTolerance(value - maximum);
}

// One finding with its severity and message id, as a one-element list.
CheckMessageList Finding(std::int32_t severity, std::int32_t messageId) {
    return {CheckMessage{severity, messageId}};
}

CheckMessageList Failure(std::int32_t messageId) {
    return Finding(kCheckStatusFailed, messageId);
}

// The symbologies whose code texts carry hyphens at fixed places, which the
// pattern need not repeat.
bool SkipsHyphens(std::int32_t type) {
    // Only these three types skip hyphens; every other type compares a hyphen like any other
    // character.
    return type == FourCC("ean8") || type == FourCC("eanD") || type == FourCC("upca");
}

const char* SkipHyphens(const char* text) {
    // Skips a whole run of hyphens, stopping at the first other character or the NUL.
    while (*text == '-') {
        ++text;
    }
    return text;
}

// '*' stands for exactly one character, so the pattern is as long as the
// code apart from skipped hyphens.
bool MatchesPattern(std::int32_t type, const char* pattern, const char* code) {
    // Example: for "ean8", the pattern "1234*678" matches the code "1234-5678". For any other
    // type, '*' takes the '-' and '6' then fails against '5'.
    const bool skipHyphens = SkipsHyphens(type);
    for (;;) {
        if (skipHyphens) {
            pattern = SkipHyphens(pattern);
            code = SkipHyphens(code);
        }
        // Pattern and code must run out together; text left on either side is a mismatch, so an
        // empty pattern matches only a code with nothing left to compare.
        if (*pattern == 0 || *code == 0) {
            return *pattern == 0 && *code == 0;
        }
        if (*pattern != '*' && *pattern != *code) {
            return false;
        }
        ++pattern;
        ++code;
    }
}

// The letters of a type code up to its first zero byte.
void TypeCodeToText(std::int32_t type, char (&text)[kTypeCodeBytes + 1]) {
    const auto bits = static_cast<std::uint32_t>(type);
    for (std::size_t i = 0; i < kTypeCodeBytes; ++i) {
        // Most significant byte first, the reverse of TextToTypeCode; a zero byte ends the text
        // early.
        text[i] = static_cast<char>(bits >> (kBitsPerByte * (kTypeCodeBytes - 1 - i)));
    }
    text[kTypeCodeBytes] = 0;
}

// The first four bytes, first byte most significant; a shorter text counts
// its missing bytes as 0.
std::int32_t TextToTypeCode(const char* text) {
    std::uint32_t bits = 0;
    bool ended = false;
    for (std::size_t i = 0; i < kTypeCodeBytes; ++i) {
        // Once a NUL is seen, no further byte is read, so a short text is never read past its end.
        // Example: "ab" gives the bytes 'a', 'b', 0, 0.
        ended = ended || text[i] == 0;
        bits = (bits << kBitsPerByte) | (ended ? 0u : static_cast<unsigned char>(text[i]));
    }
    return static_cast<std::int32_t>(bits);
}

}  // namespace

// owner_ receives every setter call through ChangeSetting.
BarcodeProfileBaseTest::BarcodeProfileBaseTest(BarcodeProfile* owner) : owner_(owner) {}

BarcodeProfileBaseTest::~BarcodeProfileBaseTest() = default;

// Only the enable flags are copied, and owner_ stays, so a test copied from another profile's test
// still reports to its own profile.
BarcodeProfileBaseTest& BarcodeProfileBaseTest::operator=(const BarcodeProfileBaseTest& other) {
    enableTest_ = other.enableTest_;
    enableFix_ = other.enableFix_;
    return *this;
}

bool BarcodeProfileBaseTest::BeginDocument() {
    return true;
}

bool BarcodeProfileBaseTest::EndDocument() {
    return true;
}

// Elements nested inside a test's element stay with the test.
M7LIO_StructuredIOR* BarcodeProfileBaseTest::BeginElement(const char* /*name*/, int /*extra*/) {
    return this;
}

M7LIO_StructuredIOR* BarcodeProfileBaseTest::EndElement() {
    return this;
}

bool BarcodeProfileBaseTest::PutString(const char* /*name*/, const char* /*text*/) {
    return false;
}

bool BarcodeProfileBaseTest::PutWideString(const char* /*name*/, const char16_t* /*text*/) {
    return false;
}

bool BarcodeProfileBaseTest::PutInteger(const char* /*name*/, std::int32_t /*value*/) {
    return false;
}

bool BarcodeProfileBaseTest::PutReal(const char* /*name*/, double /*value*/) {
    return false;
}

// Loading stores directly: a setter would mark the profile modified and
// empty the save time just read.
bool BarcodeProfileBaseTest::PutBoolean(const char* name, bool value) {
    if (IsName(name, kEnableTestName)) {
        enableTest_ = value;
        return true;
    }
    if (IsName(name, kEnableFixName)) {
        enableFix_ = value;
        return true;
    }
    return false;
}

bool BarcodeProfileBaseTest::PutAttributeString(const char* /*name*/, const char* /*text*/) {
    return false;
}

bool BarcodeProfileBaseTest::PutBinary(const char* /*name*/, const std::uint8_t* /*bytes*/,
                                       std::size_t /*count*/) {
    return false;
}

bool BarcodeProfileBaseTest::PutScrambledBinary(const char* /*name*/, const std::uint8_t* /*bytes*/,
                                                std::size_t /*count*/) {
    return false;
}

int BarcodeProfileBaseTest::GetKindCode() const {
    return 2;
}

// Only the two enable flags are known here; derived tests check their own names first.
int BarcodeProfileBaseTest::TypeOf(const char* name) const {
    return IsName(name, kEnableTestName) || IsName(name, kEnableFixName) ? kM7LIO_Boolean
                                                                         : kM7LIO_Unknown;
}

std::int32_t BarcodeProfileBaseTest::GetTestID() const {
    return FourCC("base");
}

// A test with no run state has nothing to reset and reports status 0.
std::int32_t BarcodeProfileBaseTest::BeginCheck() {
    return 0;
}

CheckMessageList BarcodeProfileBaseTest::CheckBarcode(BarcodeCheckRecord& /*record*/) {
    return {};
}

CheckMessageList BarcodeProfileBaseTest::CheckDocument() {
    return {};
}

// A test with no settings adds nothing beyond its id and flags.
void BarcodeProfileBaseTest::AddSettingsToCheckSum(std::uint32_t* /*crc*/) const {}

bool BarcodeProfileBaseTest::ProduceSettings(M7LIO_StructuredIOR* /*receiver*/) {
    return true;
}

bool BarcodeProfileBaseTest::Produce(M7LIO_StructuredIOR* receiver, const char* elementName) {
    M7LIO_StructuredIOR* const element =
        receiver != nullptr ? receiver->OpenElement(elementName, 0) : nullptr;
    if (element == nullptr) {
        return false;
    }
    // The flags come first and the derived settings after, all inside the test's own element; each
    // put runs before && ok.
    bool ok = element->PutBoolean(kEnableTestName, enableTest_);
    ok = element->PutBoolean(kEnableFixName, enableFix_) && ok;
    ok = ProduceSettings(element) && ok;
    ok = element->CloseElement() != nullptr && ok;
    return ok;
}

CheckMessageList BarcodeProfileBaseTest::RunCheckBarcode(BarcodeCheckRecord& record) {
    // A disabled test gives no messages. A test for which JudgesDecoding is true also skips a
    // barcode with no processor, so its CheckBarcode always sees one.
    if (!enableTest_ || (JudgesDecoding() && record.GetProcessor() == nullptr)) {
        return {};
    }
    return CheckBarcode(record);
}

CheckMessageList BarcodeProfileBaseTest::RunCheckDocument() {
    if (!enableTest_) {
        return {};
    }
    return CheckDocument();
}

void BarcodeProfileBaseTest::UpdateCheckSum(std::uint32_t* crc) const {
    // The test id goes in as four bytes, most significant first.
    const auto id = static_cast<std::uint32_t>(GetTestID());
    std::uint8_t idBytes[kTypeCodeBytes];
    for (std::size_t i = 0; i < kTypeCodeBytes; ++i) {
        idBytes[i] = static_cast<std::uint8_t>(id >> (kBitsPerByte * (kTypeCodeBytes - 1 - i)));
    }
    Crc32Update(crc, idBytes, sizeof idBytes);
    AddBooleanToCheckSum(crc, enableTest_);
    // A disabled test adds only its id and "false", so changing the settings or fix flag of a
    // disabled test keeps the checksum.
    if (enableTest_) {
        AddBooleanToCheckSum(crc, enableFix_);
        AddSettingsToCheckSum(crc);
    }
}

int BarcodeProfileBaseTest::SetEnableTest(bool enable) {
    return ChangeSetting(enableTest_, enable);
}

int BarcodeProfileBaseTest::SetEnableFix(bool enable) {
    return ChangeSetting(enableFix_, enable);
}

bool BarcodeProfileBaseTest::FormatReal(double value, char (&text)[kRealTextBytes]) {
    // The text is empty on every failure, and AddRealToCheckSum relies on that.
    text[0] = 0;
    if (!std::isfinite(value)) {
        return false;
    }
    // One byte is held back for the NUL; a value whose fixed form does not fit returns an error.
    const std::to_chars_result r =
        std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, kRealDecimals);
    if (r.ec != std::errc{}) {
        return false;
    }
    *r.ptr = 0;
    return true;
}

int BarcodeProfileBaseTest::ChangeSetting(bool& setting, bool value) {
    // The owner decides whether the value may change and marks the profile modified when it did.
    return owner_->ChangeSetting(setting == value, [&] { setting = value; });
}

int BarcodeProfileBaseTest::ChangeSetting(std::int32_t& setting, std::int32_t value) {
    return owner_->ChangeSetting(setting == value, [&] { setting = value; });
}

int BarcodeProfileBaseTest::ChangeSetting(double& setting, double value) {
    // Doubles compare exactly, so any difference, however small, counts as a change.
    return owner_->ChangeSetting(setting == value, [&] { setting = value; });
}

int BarcodeProfileBaseTest::ChangeSetting(M7LString& setting, const char* value) {
    // A null value is stored as, and compares equal to, empty text.
    const char* const text = value != nullptr ? value : "";
    return owner_->ChangeSetting(std::strcmp(setting.CStr(), text) == 0,
                                 [&] { setting.Assign(text); });
}

bool BarcodeProfileBaseTest::IsName(const char* name, const char* settingName) {
    // A null name matches nothing.
    return name != nullptr && std::strcmp(name, settingName) == 0;
}

void BarcodeProfileBaseTest::AddTextToCheckSum(std::uint32_t* crc, const char* text) {
    Crc32Update(crc, text, std::strlen(text));
}

void BarcodeProfileBaseTest::AddBooleanToCheckSum(std::uint32_t* crc, bool value) {
    AddTextToCheckSum(crc, value ? kTrueText : kFalseText);
}

void BarcodeProfileBaseTest::AddIntegerToCheckSum(std::uint32_t* crc, std::int32_t value) {
    char text[kIntegerTextBytes];
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, value);
    // Example: -5 adds the two bytes "-5", with no terminator.
    Crc32Update(crc, text, static_cast<std::size_t>(r.ptr - text));
}

// A value without a decimal form adds nothing; it can be neither saved nor
// loaded.
void BarcodeProfileBaseTest::AddRealToCheckSum(std::uint32_t* crc, double value) {
    char text[kRealTextBytes];
    FormatReal(value, text);
    AddTextToCheckSum(crc, text);
}

// ---------------------------------------------------------------------------

BarcodeProfileRangeTest::BarcodeProfileRangeTest(BarcodeProfile* owner, const Range& range)
    : BarcodeProfileBaseTest(owner),
      range_(&range),
      minimum_(range.defaultMinimum),
      maximum_(range.defaultMaximum) {}

bool BarcodeProfileRangeTest::PutReal(const char* name, double value) {
    // The names come from the test's Range, so one class serves every range test.
    if (IsName(name, range_->minimumName)) {
        minimum_ = value;
        return true;
    }
    if (IsName(name, range_->maximumName)) {
        maximum_ = value;
        return true;
    }
    return BarcodeProfileBaseTest::PutReal(name, value);
}

int BarcodeProfileRangeTest::TypeOf(const char* name) const {
    if (IsName(name, range_->minimumName) || IsName(name, range_->maximumName)) {
        return kM7LIO_Real;
    }
    return BarcodeProfileBaseTest::TypeOf(name);
}

CheckMessageList BarcodeProfileRangeTest::CheckBarcode(BarcodeCheckRecord& record) {
    double value = 0.0;
    // A value the barcode does not have passes.
    if (!MeasureValue(record, value)) {
        return {};
    }
    // Example: with the bar-height defaults of 10 to 25 mm, 9.5 fails with the below message,
    // while 25.0001 passes within the tolerance.
    if (!IsNotBelowMinimum(value, minimum_)) {
        return Failure(range_->belowMessage);
    }
    if (!IsNotAboveMaximum(value, maximum_)) {
        return Failure(range_->aboveMessage);
    }
    return {};
}

void BarcodeProfileRangeTest::AddSettingsToCheckSum(std::uint32_t* crc) const {
    AddRealToCheckSum(crc, minimum_);
    AddRealToCheckSum(crc, maximum_);
}

bool BarcodeProfileRangeTest::ProduceSettings(M7LIO_StructuredIOR* receiver) {
    // Both values are put before the results are combined, so a failed minimum still writes the
    // maximum.
    const bool minimumOk = receiver->PutReal(range_->minimumName, minimum_);
    const bool maximumOk = receiver->PutReal(range_->maximumName, maximum_);
    return minimumOk && maximumOk;
}

// ---------------------------------------------------------------------------

std::int32_t BarcodeProfileAllEqualTest::GetTestID() const {
    return FourCC("aequ");
}

std::int32_t BarcodeProfileAllEqualTest::BeginCheck() {
    // Type 0 marks that no barcode has been seen yet in this run.
    firstType_ = 0;
    firstCode_.Assign("");
    allEqual_ = true;
    return 0;
}

CheckMessageList BarcodeProfileAllEqualTest::CheckBarcode(BarcodeCheckRecord& record) {
    // Once a difference is found, the rest of the run is ignored; only CheckDocument reports it.
    if (!allEqual_) {
        return {};
    }
    const Strivelo::BarcodeProcessor& processor = *record.GetProcessor();
    // The first barcode of the run sets the reference type and code.
    if (firstType_ == 0) {
        firstType_ = processor.GetType();
        firstCode_.Assign(processor.GetCode());
    } else if (processor.GetType() != firstType_ ||
               std::strcmp(processor.GetCode(), firstCode_.CStr()) != 0) {
        allEqual_ = false;
    }
    return {};
}

CheckMessageList BarcodeProfileAllEqualTest::CheckDocument() {
    // One failure for the whole document, however many barcodes differed.
    return allEqual_ ? CheckMessageList{} : Failure(kCheckMessageNotAllEqual);
}

// ---------------------------------------------------------------------------

int BarcodeProfileCountTest::SetNrOfBarcodesInDocument(std::int32_t count) {
    return ChangeSetting(expectedCount_, count);
}

bool BarcodeProfileCountTest::PutInteger(const char* name, std::int32_t value) {
    if (IsName(name, kCountName)) {
        // Stored directly, without going through the owner, like every loaded value.
        expectedCount_ = value;
        return true;
    }
    return BarcodeProfileBaseTest::PutInteger(name, value);
}

int BarcodeProfileCountTest::TypeOf(const char* name) const {
    return IsName(name, kCountName) ? kM7LIO_Integer : BarcodeProfileBaseTest::TypeOf(name);
}

std::int32_t BarcodeProfileCountTest::GetTestID() const {
    return FourCC("coun");
}

std::int32_t BarcodeProfileCountTest::BeginCheck() {
    count_ = 0;
    return 0;
}

CheckMessageList BarcodeProfileCountTest::CheckBarcode(BarcodeCheckRecord& record) {
    // CheckBarcode and CollectBarcodeMessages both run the tests on a record; the mark keeps a
    // barcode from being counted twice.
    if (!record.IsCounted()) {
        record.MarkCounted();
        ++count_;
    }
    return {};
}

CheckMessageList BarcodeProfileCountTest::CheckDocument() {
    // Example: expecting 3 and counting 2 gives the fewer message; when expecting 0, any barcode
    // gives the more message.
    if (count_ < expectedCount_) {
        return Failure(kCheckMessageFewerBarcodes);
    }
    if (count_ > expectedCount_) {
        return Failure(kCheckMessageMoreBarcodes);
    }
    return {};
}

void BarcodeProfileCountTest::AddSettingsToCheckSum(std::uint32_t* crc) const {
    AddIntegerToCheckSum(crc, expectedCount_);
}

bool BarcodeProfileCountTest::ProduceSettings(M7LIO_StructuredIOR* receiver) {
    return receiver->PutInteger(kCountName, expectedCount_);
}

// ---------------------------------------------------------------------------

int BarcodeProfileTypeTest::SetBarcodeType(std::int32_t type) {
    return ChangeSetting(type_, type);
}

// A text whose first four bytes cut a UTF-8 sequence gives a type code the
// file cannot hold, so it is refused rather than loaded and never saved.
bool BarcodeProfileTypeTest::PutString(const char* name, const char* text) {
    if (IsName(name, kTypeName)) {
        // Example: "ab" becomes a code ending in two zero bytes and reads back as "ab"; bytes
        // after the fourth are dropped.
        const std::int32_t type = TextToTypeCode(text != nullptr ? text : "");
        char letters[kTypeCodeBytes + 1];
        TypeCodeToText(type, letters);
        if (!IsXmlText(letters)) {
            return false;
        }
        type_ = type;
        return true;
    }
    return BarcodeProfileBaseTest::PutString(name, text);
}

int BarcodeProfileTypeTest::TypeOf(const char* name) const {
    return IsName(name, kTypeName) ? kM7LIO_String : BarcodeProfileBaseTest::TypeOf(name);
}

std::int32_t BarcodeProfileTypeTest::GetTestID() const {
    return FourCC("type");
}

CheckMessageList BarcodeProfileTypeTest::CheckBarcode(BarcodeCheckRecord& record) {
    // The type code is compared as an integer; its text form matters only on load and save.
    return record.GetProcessor()->GetType() != type_ ? Failure(kCheckMessageType)
                                                     : CheckMessageList{};
}

void BarcodeProfileTypeTest::AddSettingsToCheckSum(std::uint32_t* crc) const {
    // The checksum takes the code's decimal value, not its letters.
    AddIntegerToCheckSum(crc, type_);
}

bool BarcodeProfileTypeTest::ProduceSettings(M7LIO_StructuredIOR* receiver) {
    char text[kTypeCodeBytes + 1];
    TypeCodeToText(type_, text);
    return receiver->PutString(kTypeName, text);
}

// ---------------------------------------------------------------------------

int BarcodeProfileCodeTest::SetBarcodeCode(const char* pattern) {
    return ChangeSetting(pattern_, pattern);
}

bool BarcodeProfileCodeTest::PutString(const char* name, const char* text) {
    if (IsName(name, kCodeName)) {
        // Any pattern text is accepted; '*' takes on a meaning only when the pattern is checked.
        pattern_.Assign(text != nullptr ? text : "");
        return true;
    }
    return BarcodeProfileBaseTest::PutString(name, text);
}

int BarcodeProfileCodeTest::TypeOf(const char* name) const {
    return IsName(name, kCodeName) ? kM7LIO_String : BarcodeProfileBaseTest::TypeOf(name);
}

std::int32_t BarcodeProfileCodeTest::GetTestID() const {
    return FourCC("code");
}

CheckMessageList BarcodeProfileCodeTest::CheckBarcode(BarcodeCheckRecord& record) {
    const Strivelo::BarcodeProcessor& processor = *record.GetProcessor();
    // The barcode's type decides whether hyphens are skipped.
    return MatchesPattern(processor.GetType(), pattern_.CStr(), processor.GetCode())
               ? CheckMessageList{}
               : Failure(kCheckMessageCode);
}

void BarcodeProfileCodeTest::AddSettingsToCheckSum(std::uint32_t* crc) const {
    AddTextToCheckSum(crc, pattern_.CStr());
}

bool BarcodeProfileCodeTest::ProduceSettings(M7LIO_StructuredIOR* receiver) {
    return receiver->PutString(kCodeName, pattern_.CStr());
}

// ---------------------------------------------------------------------------

int BarcodeProfileBarWidthReductionTest::SetBarWidthReduction(double mm) {
    return ChangeSetting(reductionMm_, mm);
}

bool BarcodeProfileBarWidthReductionTest::PutReal(const char* name, double value) {
    if (IsName(name, kReductionName)) {
        reductionMm_ = value;
        return true;
    }
    return BarcodeProfileBaseTest::PutReal(name, value);
}

int BarcodeProfileBarWidthReductionTest::TypeOf(const char* name) const {
    return IsName(name, kReductionName) ? kM7LIO_Real : BarcodeProfileBaseTest::TypeOf(name);
}

std::int32_t BarcodeProfileBarWidthReductionTest::GetTestID() const {
    return FourCC("bwre");
}

CheckMessageList BarcodeProfileBarWidthReductionTest::CheckBarcode(BarcodeCheckRecord& record) {
    // A reduction within tolerance of the setting passes with no fix.
    if (IsWithinTolerance(record.GetProcessor()->GetBarWidthReduction() - reductionMm_)) {
        return {};
    }
    // CanFix is told whether the record has a delta-bar driver; when it refuses, the mismatch is a
    // failure.
    if (!CanFix(record.GetDeltaBarDriver() != nullptr)) {
        return Failure(kCheckMessageBarWidthReduction);
    }
    // The setting is left on the record, and ApplyFixes reads it back when a regenerate runs.
    record.SetNewBarWidthReduction(reductionMm_);
    // The message is reported with the fixed status instead of failed.
    return Finding(kCheckStatusFixed, kCheckMessageBarWidthReduction);
}

void BarcodeProfileBarWidthReductionTest::AddSettingsToCheckSum(std::uint32_t* crc) const {
    AddRealToCheckSum(crc, reductionMm_);
}

bool BarcodeProfileBarWidthReductionTest::ProduceSettings(M7LIO_StructuredIOR* receiver) {
    return receiver->PutReal(kReductionName, reductionMm_);
}

// ---------------------------------------------------------------------------

namespace {

constexpr double kDefaultMinimumBarHeightMm = 10.0;
constexpr double kDefaultMaximumBarHeightMm = 25.0;
constexpr double kDefaultMinimumMagnification = 1.0;
constexpr double kDefaultMaximumMagnification = 1.0;
constexpr double kDefaultMinimumWideNarrowRatio = 2.0;
constexpr double kDefaultMaximumWideNarrowRatio = 3.0;

}  // namespace

// By default, bar heights from 10 to 25 mm pass.
const BarcodeProfileRangeTest::Range BarcodeProfileBarHeightTest::kRange = {
    "MinimumBarHeight",         "MaximumBarHeight",          kDefaultMinimumBarHeightMm,
    kDefaultMaximumBarHeightMm, kCheckMessageBarHeightBelow, kCheckMessageBarHeightAbove};

const BarcodeProfileRangeTest::Range BarcodeProfileMagnificationTest::kRange = {
    "MinimumMagnification",       "MaximumMagnification",          kDefaultMinimumMagnification,
    kDefaultMaximumMagnification, kCheckMessageMagnificationBelow, kCheckMessageMagnificationAbove};

const BarcodeProfileRangeTest::Range BarcodeProfileWideNarrowRatioTest::kRange = {
    "MinimumWideNarrowRatio",          "MaximumWideNarrowRatio",
    kDefaultMinimumWideNarrowRatio,    kDefaultMaximumWideNarrowRatio,
    kCheckMessageWideNarrowRatioBelow, kCheckMessageWideNarrowRatioAbove};

BarcodeProfileBarHeightTest::BarcodeProfileBarHeightTest(BarcodeProfile* owner)
    : BarcodeProfileRangeTest(owner, kRange) {}

std::int32_t BarcodeProfileBarHeightTest::GetTestID() const {
    return FourCC("hght");
}

bool BarcodeProfileBarHeightTest::MeasureValue(const BarcodeCheckRecord& record,
                                               double& value) const {
    // Every processor gives a bar height, so this measurement is always made.
    value = record.GetProcessor()->GetBarHeight();
    return true;
}

BarcodeProfileMagnificationTest::BarcodeProfileMagnificationTest(BarcodeProfile* owner)
    : BarcodeProfileRangeTest(owner, kRange) {}

std::int32_t BarcodeProfileMagnificationTest::GetTestID() const {
    return FourCC("magn");
}

bool BarcodeProfileMagnificationTest::MeasureValue(const BarcodeCheckRecord& record,
                                                   double& value) const {
    value = record.GetProcessor()->GetMagnification();
    return true;
}

BarcodeProfileWideNarrowRatioTest::BarcodeProfileWideNarrowRatioTest(BarcodeProfile* owner)
    : BarcodeProfileRangeTest(owner, kRange) {}

std::int32_t BarcodeProfileWideNarrowRatioTest::GetTestID() const {
    return FourCC("wnra");
}

// Only symbologies of two element widths have a ratio.
bool BarcodeProfileWideNarrowRatioTest::MeasureValue(const BarcodeCheckRecord& record,
                                                     double& value) const {
    // The ratio comes from the processor's wide/narrow option; a processor without that option has
    // no ratio and passes.
    const auto* const option =
        Strivelo::FindOptionMixIn<Strivelo::BarcodeProcessorMixIn_WideNarrowOption>(
            *record.GetProcessor(), Strivelo::kBarcodeOptionWideNarrowRatio);
    if (option == nullptr) {
        return false;
    }
    value = option->GetWideNarrowRatio();
    return true;
}

// ---------------------------------------------------------------------------

int BarcodeProfileDeviationTest::SetDeviation(double mm) {
    return ChangeSetting(deviationMm_, mm);
}

bool BarcodeProfileDeviationTest::PutReal(const char* name, double value) {
    if (IsName(name, kDeviationName)) {
        deviationMm_ = value;
        return true;
    }
    return BarcodeProfileBaseTest::PutReal(name, value);
}

int BarcodeProfileDeviationTest::TypeOf(const char* name) const {
    return IsName(name, kDeviationName) ? kM7LIO_Real : BarcodeProfileBaseTest::TypeOf(name);
}

std::int32_t BarcodeProfileDeviationTest::GetTestID() const {
    return FourCC("devi");
}

// A deviation equal to the setting passes; one too small to be fixed is
// none, so that a barcode drawn as its ideal passes a setting of 0.
CheckMessageList BarcodeProfileDeviationTest::CheckBarcode(BarcodeCheckRecord& record) {
    const double deviationMm = record.GetProcessor()->GetMaxDeviation();
    // Example: with a setting of 0.05 mm, a deviation of 0.05 passes, while 0.06 needs a fix if it
    // is not below the dead band. The negated comparison also lets a NaN deviation pass.
    if (deviationMm < Strivelo::BarcodeDeltaBarDriver::kDeadBandMillimetres ||
        !(deviationMm > deviationMm_)) {
        return {};
    }
    if (!CanFix(record.GetDeltaBarDriver() != nullptr)) {
        return Failure(kCheckMessageDeviation);
    }
    // ApplyFixes then reruns the delta-bar driver with the stored or the current bar width
    // reduction.
    record.RequestRegenerate();
    return Finding(kCheckStatusFixed, kCheckMessageDeviation);
}

void BarcodeProfileDeviationTest::AddSettingsToCheckSum(std::uint32_t* crc) const {
    AddRealToCheckSum(crc, deviationMm_);
}

bool BarcodeProfileDeviationTest::ProduceSettings(M7LIO_StructuredIOR* receiver) {
    return receiver->PutReal(kDeviationName, deviationMm_);
}

// ---------------------------------------------------------------------------

namespace {

constexpr double kFullInk = 1.0;

}  // namespace

std::int32_t BarcodeProfileOneColorTest::GetTestID() const {
    return FourCC("scol");
}

CheckMessageList BarcodeProfileOneColorTest::CheckBarcode(BarcodeCheckRecord& record) {
    const std::vector<double>& colors = record.GetColors();
    // Passes only for exactly one color at full ink, compared exactly; no colors, several colors
    // or a lighter tint all fail.
    return colors.size() == 1 && colors.front() == kFullInk ? CheckMessageList{}
                                                            : Failure(kCheckMessageNotOneColor);
}

// ---------------------------------------------------------------------------

int BarcodeProfileOverprintTest::SetOverprintOnly(bool overprintOnly) {
    return ChangeSetting(overprintOnly_, overprintOnly);
}

bool BarcodeProfileOverprintTest::PutBoolean(const char* name, bool value) {
    if (IsName(name, kOverprintOnlyName)) {
        overprintOnly_ = value;
        return true;
    }
    return BarcodeProfileBaseTest::PutBoolean(name, value);
}

int BarcodeProfileOverprintTest::TypeOf(const char* name) const {
    return IsName(name, kOverprintOnlyName) ? kM7LIO_Boolean : BarcodeProfileBaseTest::TypeOf(name);
}

std::int32_t BarcodeProfileOverprintTest::GetTestID() const {
    return FourCC("over");
}

CheckMessageList BarcodeProfileOverprintTest::CheckBarcode(BarcodeCheckRecord& record) {
    std::int32_t messageId = 0;
    // Normal overprint always passes, multiply fails only when overprintOnly_ is set, and every
    // other state is invalid.
    switch (record.GetOverprintState()) {
        case kOverprintStateNormalOverprint:
            return {};
        case kOverprintStateMultiply:
            if (!overprintOnly_) {
                return {};
            }
            messageId = kCheckMessageNotOverprint;
            break;
        default:
            messageId = kCheckMessageInvalidOverprint;
            break;
    }
    // Both findings are fixed the same way: the record asks ApplyFixes for the overprint color
    // action through the change-color driver.
    if (!CanFix(record.GetChangeColorDriver() != nullptr)) {
        return Failure(messageId);
    }
    record.SetColorAction(kColorActionOverprint);
    return Finding(kCheckStatusFixed, messageId);
}

void BarcodeProfileOverprintTest::AddSettingsToCheckSum(std::uint32_t* crc) const {
    // The flag enters the checksum as "true" or "false", like the enable flags.
    AddBooleanToCheckSum(crc, overprintOnly_);
}

bool BarcodeProfileOverprintTest::ProduceSettings(M7LIO_StructuredIOR* receiver) {
    return receiver->PutBoolean(kOverprintOnlyName, overprintOnly_);
}

}  // namespace BarcodeVettrin
