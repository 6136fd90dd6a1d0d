/*
 * Holds the eleven tests of a barcode check profile, drives a check run over them, and reads and
 * writes the profile as an XML file. TestMembers fixes one member order, and ForEachTest,
 * FindTest, GetTests, the checksum, the file and the check run all follow it. Loading uses the
 * profile itself as the reader's receiver, and the profile hands each test's element on to that
 * test. Saving goes through ProfileFileReceiver, which reformats reals before they reach the XML
 * writer. In a run, BeginCheck comes first; then, per barcode, CheckBarcode runs the tests and
 * ApplyFixes, and the Collect methods follow; each of these raises overallStatus_ to the largest
 * status seen.
 */
#include "BarcodeProfile.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "BarcodeDeltaBarDriver.h"
#include "BarcodeProcessor.h"
#include "BarcodeProfileChangeColorDriver.h"
#include "M7LIO_StructuredIOXMLLoad.h"
#include "M7LIO_StructuredIOXMLSave.h"
#include "M7LTimeStamp.h"
#include "M7LUtilities.h"

namespace BarcodeVettrin {

namespace {

// Sets the problem only when the caller asked for one.
void Tell(M7LFileProblem* problem, M7LFileProblem what) {
    if (problem != nullptr) {
        *problem = what;
    }
}

// The version a profile's document type names: the root name followed by
// "MAJOR_MINOR", as in the document type this version writes.
std::optional<std::pair<int, int>> ProfileVersionIn(std::string_view text) {
    // Example: "M7LBarcodeProfile1_0" finds the stem at 0, reads 1, sees '_', reads 0 and gives
    // (1, 0). A match not followed by digits and '_' moves on to the next occurrence of the stem.
    const std::string_view stem = BarcodeProfile::kRootName;
    for (std::size_t at = text.find(stem); at != std::string_view::npos;
         at = text.find(stem, at + 1)) {
        const char* const first = text.data() + at + stem.size();
        const char* const end = text.data() + text.size();
        int major = 0;
        int minor = 0;
        const auto [majorEnd, majorError] = std::from_chars(first, end, major);
        if (majorError != std::errc{} || majorEnd == end || *majorEnd != '_') {
            continue;
        }
        const auto [minorEnd, minorError] = std::from_chars(majorEnd + 1, end, minor);
        // Digits are required after the underscore, and anything may follow them.
        if (minorError == std::errc{}) {
            return std::pair{major, minor};
        }
    }
    return std::nullopt;
}

// A file of a later version than the one this version writes.
bool IsNewerVersion(std::string_view documentType) {
    const auto version = ProfileVersionIn(documentType);
    // Pairs compare the major number first, so (1, 10) is newer than (1, 0) and (2, 0) is newer
    // than (1, 9). A document type with no version is not treated as newer.
    return version && *version > *ProfileVersionIn(BarcodeProfile::kDtdName);
}

// The tests in member order, the one order of the run, the checksum and the
// file; for a const profile the tests are const.
template <typename Profile>
auto TestMembers(Profile& profile) {
    // std::tie yields references, so visits and assignments act on the profile's own tests.
    return std::tie(profile.allEqualTest, profile.countTest, profile.typeTest, profile.codeTest,
                    profile.barWidthReductionTest, profile.barHeightTest, profile.magnificationTest,
                    profile.wideNarrowRatioTest, profile.deviationTest, profile.oneColorTest,
                    profile.overprintTest);
}

// Calls visit(test, element name) for every test in member order.
template <typename Profile, typename Visit>
void ForEachTest(Profile& profile, Visit visit) {
    // The comma fold calls visit in argument order, which is the member order of TestMembers.
    std::apply(
        [&](auto&... test) {
            (visit(test, std::remove_cvref_t<decltype(test)>::kElementName), ...);
        },
        TestMembers(profile));
}

// The test whose element has this name, or null.
template <typename Profile>
auto FindTest(Profile& profile, const char* elementName) {
    using Test = std::conditional_t<std::is_const_v<Profile>, const BarcodeProfileBaseTest,
                                    BarcodeProfileBaseTest>;
    Test* found = nullptr;
    // The first test whose name matches wins, and a null name matches none; Test carries the
    // constness of the profile.
    ForEachTest(profile, [&](Test& test, const char* name) {
        if (found == nullptr && elementName != nullptr && std::strcmp(elementName, name) == 0) {
            found = &test;
        }
    });
    return found;
}

// Keeps kTestCount in step with the tuple, so the GetTests array and the index sequence in
// CopySettingsFrom cover every test.
static_assert(std::tuple_size_v<decltype(TestMembers(std::declval<BarcodeProfile&>()))> ==
              BarcodeProfile::kTestCount);

// Passes a document on to the XML writer with every real written as text of
// the checksum's decimals instead of the writer's own six, so that a profile
// reads back with the settings, and so the checksum, it was saved with.
class ProfileFileReceiver : public M7LIO_StructuredIOR {
public:
    explicit ProfileFileReceiver(M7LIO_StructuredIOR& writer) : writer_(writer) {}

    // SaveProfileFile starts and finishes the writer's document itself, so these do nothing.
    bool BeginDocument() override { return true; }
    bool EndDocument() override { return true; }
    // The element is opened on the writer, but later calls stay with this receiver, so reals
    // inside nested test elements are reformatted as well.
    M7LIO_StructuredIOR* BeginElement(const char* name, int extra) override {
        return writer_.OpenElement(name, extra) != nullptr ? this : nullptr;
    }
    M7LIO_StructuredIOR* EndElement() override {
        return writer_.CloseElement() != nullptr ? this : nullptr;
    }
    bool PutString(const char* name, const char* text) override {
        return writer_.PutString(name, text);
    }
    bool PutWideString(const char* name, const char16_t* text) override {
        return writer_.PutWideString(name, text);
    }
    bool PutInteger(const char* name, std::int32_t value) override {
        return writer_.PutInteger(name, value);
    }
    bool PutReal(const char* name, double value) override {
        // FormatReal uses the same fixed decimals as the checksum text. A value it cannot format
        // fails the put and writes nothing.
        char text[BarcodeProfileBaseTest::kRealTextBytes];
        return BarcodeProfileBaseTest::FormatReal(value, text) && writer_.PutString(name, text);
    }
    bool PutBoolean(const char* name, bool value) override {
        return writer_.PutBoolean(name, value);
    }
    bool PutAttributeString(const char* name, const char* text) override {
        return writer_.PutAttributeString(name, text);
    }
    bool PutBinary(const char* name, const std::uint8_t* bytes, std::size_t count) override {
        return writer_.PutBinary(name, bytes, count);
    }
    bool PutScrambledBinary(const char* name, const std::uint8_t* bytes,
                            std::size_t count) override {
        return writer_.PutScrambledBinary(name, bytes, count);
    }
    int GetKindCode() const override { return writer_.GetKindCode(); }

private:
    M7LIO_StructuredIOR& writer_;
};

}  // namespace

// Each test gets this profile as its owner, so its setters go through ChangeSetting here.
BarcodeProfile::BarcodeProfile()
    : allEqualTest(this),
      countTest(this),
      typeTest(this),
      codeTest(this),
      barWidthReductionTest(this),
      barHeightTest(this),
      magnificationTest(this),
      wideNarrowRatioTest(this),
      deviationTest(this),
      oneColorTest(this),
      overprintTest(this),
      profileName_(kDefaultProfileName) {}

BarcodeProfile::~BarcodeProfile() = default;

std::array<BarcodeProfileBaseTest*, BarcodeProfile::kTestCount> BarcodeProfile::GetTests() {
    // The static_assert on the tuple size keeps next within the array.
    std::array<BarcodeProfileBaseTest*, kTestCount> tests{};
    std::size_t next = 0;
    ForEachTest(*this, [&](BarcodeProfileBaseTest& test, const char*) { tests[next++] = &test; });
    return tests;
}

int BarcodeProfile::MarkModified() {
    // Nothing is cleared when the profile may not change.
    if (!editable_) {
        return kProfileNotEditable;
    }
    modified_ = true;
    // The save time and checksum of the last save no longer describe the settings; the next
    // renewing write sets new ones.
    profileSaveTime_.Clear();
    profileCheckSum_ = 0;
    return kSettingStored;
}

int BarcodeProfile::SetProfileName(const char* name) {
    // A null name is stored as empty text and compares equal to an empty current name.
    const char* const text = name != nullptr ? name : "";
    return ChangeSetting(std::strcmp(profileName_.CStr(), text) == 0,
                         [&] { profileName_.Assign(text); });
}

int BarcodeProfile::CountEnabledTests() const {
    int count = 0;
    ForEachTest(*this, [&](const BarcodeProfileBaseTest& test, const char*) {
        count += test.GetEnableTest() ? 1 : 0;
    });
    return count;
}

int BarcodeProfile::CountEnabledFixes() const {
    int count = 0;
    ForEachTest(*this, [&](const BarcodeProfileBaseTest& test, const char*) {
        // A fix counts only when its test is also enabled.
        count += test.GetEnableTest() && test.GetEnableFix() ? 1 : 0;
    });
    return count;
}

// A stored 0 means "no checksum", so a computed 0 is stored as 1.
void BarcodeProfile::ComputeCheckSum() {
    // Only the tests feed the CRC, so the name and the save time never change the checksum.
    std::uint32_t crc = 0;
    ForEachTest(
        *this, [&](const BarcodeProfileBaseTest& test, const char*) { test.UpdateCheckSum(&crc); });
    // The cast keeps the bits, so a CRC at or above 2^31 is stored as a negative number.
    profileCheckSum_ = crc != 0 ? static_cast<std::int32_t>(crc) : 1;
}

bool BarcodeProfile::Save(M7LFileProblem* problem) {
    // An unmodified profile writes nothing and reports success.
    if (!modified_) {
        return true;
    }
    // Without a path there is nowhere to write; SaveAs is needed first.
    if (!fileSpecification_.HasPath()) {
        Tell(problem, M7LFileProblem::kMissing);
        return false;
    }
    return WriteProfileFile(fileSpecification_, true, problem);
}

bool BarcodeProfile::SaveAs(const M7L_FileSpecificationNative& target, M7LFileProblem* problem) {
    if (!target.HasPath()) {
        Tell(problem, M7LFileProblem::kMissing);
        return false;
    }
    // renew follows modified_, so saving an unchanged profile under a new name keeps its checksum
    // and save time.
    if (!WriteProfileFile(target, modified_, problem)) {
        return false;
    }
    // The target becomes the profile's file only after a successful write.
    fileSpecification_.Assign(target);
    modified_ = false;
    return true;
}

// The file is read into a copy, so that a file that fails half-way leaves
// nothing of itself behind.
bool BarcodeProfile::Load(const M7L_FileSpecificationNative& source, M7LFileProblem* problem) {
    // staged starts with the current settings, and its tests report to staged, so reading the file
    // cannot mark this profile modified.
    BarcodeProfile staged;
    staged.CopySettingsFrom(*this);
    if (!LoadProfileFile(source, staged, problem)) {
        return false;
    }
    // Settings move in only after the whole file was read and its version accepted.
    CopySettingsFrom(staged);
    fileSpecification_.Assign(source);
    modified_ = false;
    return true;
}

bool BarcodeProfile::SaveProfileFile(const M7L_FileSpecificationNative& target,
                                     BarcodeProfile& profile, M7LFileProblem* problem) {
    M7LIO_StructuredIOXMLSave writer(target, kRootName, kDtdName, kDtdBaseMode);
    writer.SetAttributeMode(false);
    writer.SetEmptyElementMode(true);
    // Produce writes through the receiver so that reals get the profile's fixed decimals.
    ProfileFileReceiver receiver(writer);
    // An unfinished document is abandoned with the writer, and the old file
    // stays.
    if (writer.StartDocument(kRootName, nullptr) && profile.Produce(&receiver, kRootName) &&
        writer.FinishDocument()) {
        return true;
    }
    // The writer's problem explains whichever of the three steps failed.
    Tell(problem, writer.Problem());
    return false;
}

bool BarcodeProfile::LoadProfileFile(const M7L_FileSpecificationNative& source,
                                     BarcodeProfile& profile, M7LFileProblem* problem) {
    M7LIO_StructuredIOXMLLoad reader(source);
    // The document is started and finished around the read even when the read fails.
    profile.StartDocument(kRootName, nullptr);
    const bool ok = reader.Produce(&profile, kRootName);
    profile.FinishDocument();
    // A newer version is refused even when the read succeeded, and it takes precedence over any
    // read problem.
    if (IsNewerVersion(reader.DocumentType())) {
        Tell(problem, M7LFileProblem::kNewerVersion);
        return false;
    }
    if (!ok) {
        Tell(problem, reader.Problem());
    }
    return ok;
}

bool BarcodeProfile::BeginDocument() {
    // A new document starts with no test element open.
    currentChild_ = nullptr;
    return true;
}

bool BarcodeProfile::EndDocument() {
    return true;
}

M7LIO_StructuredIOR* BarcodeProfile::BeginElement(const char* name, int extra) {
    // An element that names no test stays with the profile, and its values reach the Put methods
    // here.
    BarcodeProfileBaseTest* const test = FindTest(*this, name);
    if (test == nullptr) {
        return this;
    }
    currentChild_ = test;
    // currentChild_ remembers the test so that EndElement can finish it.
    return DelegateElement(test, name, extra);
}

M7LIO_StructuredIOR* BarcodeProfile::EndElement() {
    if (currentChild_ != nullptr) {
        // A test element ends by finishing that test's document; the end of the root element finds
        // no child and does nothing.
        currentChild_->FinishDocument();
        currentChild_ = nullptr;
    }
    return this;
}

// Loading stores directly, without marking the profile modified.
bool BarcodeProfile::PutString(const char* name, const char* text) {
    const char* const value = text != nullptr ? text : "";
    if (name != nullptr && std::strcmp(name, kProfileNameName) == 0) {
        profileName_.Assign(value);
        return true;
    }
    if (name != nullptr && std::strcmp(name, kProfileSaveTimeName) == 0) {
        profileSaveTime_.Assign(value);
        return true;
    }
    return false;
}

bool BarcodeProfile::PutWideString(const char* /*name*/, const char16_t* /*text*/) {
    return false;
}

bool BarcodeProfile::PutInteger(const char* name, std::int32_t value) {
    // The saved checksum is read back as it stands, not recomputed.
    if (name != nullptr && std::strcmp(name, kProfileCheckSumName) == 0) {
        profileCheckSum_ = value;
        return true;
    }
    return false;
}

bool BarcodeProfile::PutReal(const char* /*name*/, double /*value*/) {
    return false;
}

bool BarcodeProfile::PutBoolean(const char* /*name*/, bool /*value*/) {
    return false;
}

bool BarcodeProfile::PutAttributeString(const char* /*name*/, const char* /*text*/) {
    return false;
}

bool BarcodeProfile::PutBinary(const char* /*name*/, const std::uint8_t* /*bytes*/,
                               std::size_t /*count*/) {
    return false;
}

bool BarcodeProfile::PutScrambledBinary(const char* /*name*/, const std::uint8_t* /*bytes*/,
                                        std::size_t /*count*/) {
    return false;
}

int BarcodeProfile::GetKindCode() const {
    return 2;
}

int BarcodeProfile::TypeOf(const char* name) const {
    // The reader asks this for each name; the tests' element names report as elements so that
    // BeginElement can hand them on.
    if (name == nullptr) {
        return kM7LIO_Unknown;
    }
    if (std::strcmp(name, kProfileNameName) == 0 || std::strcmp(name, kProfileSaveTimeName) == 0) {
        return kM7LIO_String;
    }
    if (std::strcmp(name, kProfileCheckSumName) == 0) {
        return kM7LIO_Integer;
    }
    return FindTest(*this, name) != nullptr ? kM7LIO_Element : kM7LIO_Unknown;
}

bool BarcodeProfile::Produce(M7LIO_StructuredIOR* receiver, const char* elementName) {
    // A null receiver or a failed open writes nothing and fails.
    M7LIO_StructuredIOR* const element =
        receiver != nullptr ? receiver->OpenElement(elementName, 0) : nullptr;
    if (element == nullptr) {
        return false;
    }
    bool ok = element->PutString(kProfileNameName, profileName_.CStr());
    // Each put comes before && ok, so one failure does not skip the later values.
    ok = element->PutString(kProfileSaveTimeName, profileSaveTime_.CStr()) && ok;
    ok = element->PutInteger(kProfileCheckSumName, profileCheckSum_) && ok;
    ForEachTest(*this, [&](BarcodeProfileBaseTest& test, const char* name) {
        ok = test.Produce(element, name) && ok;
    });
    ok = element->CloseElement() != nullptr && ok;
    return ok;
}

std::int32_t BarcodeProfile::BeginCheck() {
    // The run's status starts over at 0, then rises to the largest value any test's BeginCheck
    // returns.
    overallStatus_ = 0;
    std::int32_t result = 0;
    ForEachTest(*this, [&](BarcodeProfileBaseTest& test, const char*) {
        result = std::max(result, test.BeginCheck());
    });
    RaiseOverallStatus(result);
    return result;
}

std::int32_t BarcodeProfile::CheckBarcode(BarcodeCheckRecord& record) {
    // Requests left on the record by an earlier check are dropped, so only this run's tests decide
    // the fixes.
    record.ClearFixRequests();
    // Fixes run only after every test, and their result can only raise the tests' worst status.
    const std::int32_t status = ApplyFixes(record, GetMessageListStatus(RunBarcodeTests(record)));
    RaiseOverallStatus(status);
    return status;
}

std::int32_t BarcodeProfile::CheckDocument() {
    const std::int32_t status = GetMessageListStatus(RunDocumentTests());
    RaiseOverallStatus(status);
    return status;
}

CheckMessageList BarcodeProfile::CollectBarcodeMessages(BarcodeCheckRecord& record) {
    // Fix requests the tests place on the record stay there; nothing here carries them out.
    CheckMessageList messages = RunBarcodeTests(record);
    RaiseOverallStatus(GetMessageListStatus(messages));
    return messages;
}

CheckMessageList BarcodeProfile::CollectDocumentMessages() {
    CheckMessageList messages = RunDocumentTests();
    RaiseOverallStatus(GetMessageListStatus(messages));
    return messages;
}

CheckMessageList BarcodeProfile::RunBarcodeTests(BarcodeCheckRecord& record) {
    CheckMessageList messages;
    // A print failure comes first, as a failed message carrying the record's own id.
    if (record.GetPrintFailure() != 0) {
        messages.push_back({kCheckStatusFailed, record.GetPrintFailure()});
    }
    ForEachTest(*this, [&](BarcodeProfileBaseTest& test, const char*) {
        // Disabled tests add nothing, because RunCheckBarcode skips them.
        AppendMessages(messages, test.RunCheckBarcode(record));
    });
    return messages;
}

CheckMessageList BarcodeProfile::RunDocumentTests() {
    CheckMessageList messages;
    ForEachTest(*this, [&](BarcodeProfileBaseTest& test, const char*) {
        AppendMessages(messages, test.RunCheckDocument());
    });
    return messages;
}

std::int32_t BarcodeProfile::ApplyFixes(const BarcodeCheckRecord& record, std::int32_t status) {
    // A regenerate runs the delta-bar driver with the reduction a test stored on the record, or
    // with the processor's current reduction when none was stored.
    if (record.IsRegenerateRequested()) {
        Strivelo::BarcodeDeltaBarDriver* const driver = record.GetDeltaBarDriver();
        if (driver == nullptr) {
            status = std::max(status, kCheckStatusFixDriverMissing);
        } else {
            double target = 0.0;
            if (!record.GetNewBarWidthReduction(target)) {
                target = record.GetProcessor()->GetBarWidthReduction();
            }
            // Each step must succeed and the driver must report a change; otherwise the barcode
            // counts as failed.
            if (!driver->SetBarWidthReduction(target) || !driver->Run() || !driver->HasChanged()) {
                status = std::max(status, kCheckStatusFailed);
            }
        }
    }
    // The color action is independent of the regenerate, so both fixes can run for one barcode.
    if (record.HasColorAction()) {
        BarcodeProfileChangeColorDriver* const driver = record.GetChangeColorDriver();
        if (driver == nullptr) {
            status = std::max(status, kCheckStatusFixDriverMissing);
        } else {
            driver->SetColorAction(record.GetColorAction());
            if (driver->ChangeColor() != 0) {
                status = std::max(status, kCheckStatusFailed);
            }
        }
    }
    return status;
}

void BarcodeProfile::CopySettingsFrom(const BarcodeProfile& other) {
    auto mine = TestMembers(*this);
    const auto theirs = TestMembers(other);
    // Each test is assigned from the matching test of other. The base part of each assignment
    // copies only the enable flags, so each test keeps its own owner.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((std::get<I>(mine) = std::get<I>(theirs)), ...);
    }
    (std::make_index_sequence<kTestCount>{});
    profileName_ = other.profileName_;
    profileSaveTime_ = other.profileSaveTime_;
    profileCheckSum_ = other.profileCheckSum_;
}

void BarcodeProfile::RaiseOverallStatus(std::int32_t status) {
    // Statuses only rise during a run; in this code only BeginCheck resets the status, to 0.
    overallStatus_ = std::max(overallStatus_, status);
}

bool BarcodeProfile::WriteProfileFile(const M7L_FileSpecificationNative& target, bool renew,
                                      M7LFileProblem* problem) {
    // The old values are kept so that a failed write leaves the profile as it was.
    const M7LString oldSaveTime(profileSaveTime_);
    const std::int32_t oldCheckSum = profileCheckSum_;
    if (renew) {
        // The new checksum and the local time are set before writing, so the file holds them.
        ComputeCheckSum();
        M7LTimeStamp now;
        now.SetLocalNow();
        profileSaveTime_.Assign(now.text);
    }
    if (SaveProfileFile(target, *this, problem)) {
        return true;
    }
    profileSaveTime_ = oldSaveTime;
    profileCheckSum_ = oldCheckSum;
    return false;
}

}  // namespace BarcodeVettrin
