/*
 * Runs the modal editor for the check palette's profile. Init creates the item objects and then
 * takes the palette's profile as the working profile. ProfileToDialog fills the items from the
 * working profile, and DialogToProfile writes the user's changes back and hands the profile to the
 * palette. Two tables drive most items: kNumberFields pairs each number item with its display
 * scale, units and getter/setter, and kTestBoxes pairs each test box with the test's position in
 * GetTests() and its fix box. The dialog owns the working profile unless it is the palette's. OK
 * is checked by MayKeep and then hands the profile over; a load replaces it; a save hands it to
 * the palette but keeps working on it.
 */
#include "EditProfileDialog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

#include "BarcodeTypePopUp.h"
#include "CheckDialog.h"
#include "FileErrorAlert.h"
#include "M7LBridges.h"
#include "M7LPluginMain.h"
#include "M7LResources.h"
#include "M7LSuiteTable.h"
#include "M7LUnits.h"
#include "M7L_FileSpecificationNative.h"
#include "host/AdmSuites.h"
#include "host/AiSuites.h"

namespace {

using BarcodeVettrin::BarcodeProfile;

constexpr const char* kDialogName = "EditProfileDialog";
constexpr std::int32_t kDialogId = 26100;
constexpr const char* kPreferenceSection = "M7LEditProfileDialog";
constexpr const char* kDockGroupName = "Mor7Lant_EditProfileDialog";
constexpr std::int32_t kDefaultPosition = 50;

// Item numbers in the dialog resource; the button classes compare GetUserValue with these, and the
// popup and number tables use the same numbering.
constexpr std::int32_t kLoadItem = 5;
constexpr std::int32_t kSaveItem = 6;
constexpr std::int32_t kSaveAsItem = 7;
constexpr std::int32_t kNameItem = 4;
constexpr std::int32_t kSaveTimeItem = 9;
constexpr std::int32_t kCheckSumItem = 11;
constexpr std::int32_t kCodePatternItem = 18;
constexpr std::int32_t kTypeItem = 20;
constexpr std::int32_t kOverprintOnlyItem = 45;

// Texts of up to 255 characters and their terminator.
constexpr std::size_t kTextBytes = 256;
// Room for the hexadecimal digits of an unsigned checksum and the terminator.
constexpr std::size_t kCheckSumTextBytes = 16;

// Lengths are shown in points and kept in millimetres; magnifications are
// shown in percent and kept as factors.
constexpr double kUnscaled = 1.0;

// A number item, how its value is shown and which setting it edits.
struct NumberField {
    std::int32_t item;
    // Multiplies a stored value into the shown unit, for example millimetres into points;
    // fromDialog is the inverse factor.
    double toDialog;
    double fromDialog;
    // The host unit code the item displays and the number of decimals it shows.
    std::int32_t units;
    std::int32_t decimals;
    // Read and write the setting; set returns the setter's status, which the dialog does not act
    // on.
    double (*get)(const BarcodeProfile&);
    int (*set)(BarcodeProfile&, double);
};

// A count from a number item; beyond the integers it is not one.
int SetCount(BarcodeProfile& profile, double count) {
    // The negated range test also refuses NaN, which fails both comparisons; a refused count
    // leaves the setting unchanged.
    if (!(count >= std::numeric_limits<std::int32_t>::min() &&
          count <= std::numeric_limits<std::int32_t>::max())) {
        return BarcodeVettrin::kSettingStored;
    }
    // lround rounds halves away from zero, so a shown 2.5 becomes 3.
    return profile.countTest.SetNrOfBarcodesInDocument(
        static_cast<std::int32_t>(std::lround(count)));
}

// Each entry is handled on its own and keyed by its item number in shownNumbers_, so the order of
// entries carries no meaning.
const NumberField kNumberFields[] = {
    {16, kUnscaled, kUnscaled, host::kUnitsNone, 0,
     [](const BarcodeProfile& p) -> double { return p.countTest.GetNrOfBarcodesInDocument(); },
     &SetCount},
    {23, kFieldPointsPerMillimetre, kFieldMillimetresPerPoint, host::kUnitsPoints, 4,
     [](const BarcodeProfile& p) { return p.barWidthReductionTest.GetBarWidthReduction(); },
     [](BarcodeProfile& p, double v) { return p.barWidthReductionTest.SetBarWidthReduction(v); }},
    {26, kPercentPerFactor, kFactorPerPercent, host::kUnitsPercent, 2,
     [](const BarcodeProfile& p) { return p.magnificationTest.GetMinimumMagnification(); },
     [](BarcodeProfile& p, double v) { return p.magnificationTest.SetMinimumMagnification(v); }},
    {29, kPercentPerFactor, kFactorPerPercent, host::kUnitsPercent, 2,
     [](const BarcodeProfile& p) { return p.magnificationTest.GetMaximumMagnification(); },
     [](BarcodeProfile& p, double v) { return p.magnificationTest.SetMaximumMagnification(v); }},
    {32, kFieldPointsPerMillimetre, kFieldMillimetresPerPoint, host::kUnitsPoints, 3,
     [](const BarcodeProfile& p) { return p.barHeightTest.GetMinimumBarHeight(); },
     [](BarcodeProfile& p, double v) { return p.barHeightTest.SetMinimumBarHeight(v); }},
    {34, kFieldPointsPerMillimetre, kFieldMillimetresPerPoint, host::kUnitsPoints, 3,
     [](const BarcodeProfile& p) { return p.barHeightTest.GetMaximumBarHeight(); },
     [](BarcodeProfile& p, double v) { return p.barHeightTest.SetMaximumBarHeight(v); }},
    {36, kUnscaled, kUnscaled, host::kUnitsNone, 3,
     [](const BarcodeProfile& p) { return p.wideNarrowRatioTest.GetMinimumWideNarrowRatio(); },
     [](BarcodeProfile& p, double v) {
         return p.wideNarrowRatioTest.SetMinimumWideNarrowRatio(v);
     }},
    {38, kUnscaled, kUnscaled, host::kUnitsNone, 3,
     [](const BarcodeProfile& p) { return p.wideNarrowRatioTest.GetMaximumWideNarrowRatio(); },
     [](BarcodeProfile& p, double v) {
         return p.wideNarrowRatioTest.SetMaximumWideNarrowRatio(v);
     }},
    {41, kFieldPointsPerMillimetre, kFieldMillimetresPerPoint, host::kUnitsPoints, 5,
     [](const BarcodeProfile& p) { return p.deviationTest.GetDeviation(); },
     [](BarcodeProfile& p, double v) { return p.deviationTest.SetDeviation(v); }},
};

// A test's check box, the test's position in the profile's member order and
// the check box of its fix, if it has one.
struct TestBox {
    std::int32_t item;
    // An index into profile.GetTests(), not the item order; for example, the type box (19) is test
    // 2 and the code box (17) is test 3.
    std::size_t test;
    std::int32_t fixItem;
};
// A zero fixItem marks a test without a fix box.
constexpr std::int32_t kNoFix = 0;
constexpr TestBox kTestBoxes[] = {
    {13, 0, kNoFix},  // all equal
    {14, 1, kNoFix},  // count
    {17, 3, kNoFix},  // code
    {19, 2, kNoFix},  // type
    {21, 4, 24},      // bar width reduction
    {25, 6, kNoFix},  // magnification
    {31, 5, kNoFix},  // bar height
    {35, 7, kNoFix},  // wide/narrow ratio
    {39, 8, 42},      // deviation
    {43, 9, kNoFix},  // one colour
    {44, 10, 46},     // overprint
};

// The type popup's entries by position: the barcode palette's without dual
// numbering, then a separator and the entry of no type; separators map to no
// type.
constexpr std::int32_t kNoType = 0;
// One slot for the separator, which maps to kNoType, and one for the trailing no-type entry.
constexpr std::size_t kNoTypeEntries = 2;
constexpr auto kPopupTypes = [] {
    // Dual numbering is dropped, hence size - 1. Value-initialisation leaves the two trailing
    // slots at kNoType without writing them.
    std::array<std::int32_t, BarcodeTypePopUp::kTypes.size() - 1 + kNoTypeEntries> types{};
    std::size_t position = 0;
    for (const std::int32_t type : BarcodeTypePopUp::kTypes) {
        if (type != BarcodeTypePopUp::kDualNumberingType) {
            // position advances only for kept types, so every entry after dual numbering moves
            // down one place.
            types[position++] = type == BarcodeTypePopUp::kSeparator ? kNoType : type;
        }
    }
    return types;
}();
// The entry that shows that the profile wants no type.
constexpr std::int32_t kNoTypeEntry = static_cast<std::int32_t>(kPopupTypes.size()) - 1;
constexpr std::int32_t kTypeMenuId = 26002;
constexpr std::int32_t kTypeTestItem = 19;
// The string list and index of the alert shown when OK is refused because no type is wanted.
constexpr int kMessageList = 26040;
constexpr int kNoTypeMessage = 1;
constexpr std::size_t kMessageBytes = 256;

// Profile files.
constexpr const char* kLoadMessage = "select load profile file";
constexpr const char* kSaveMessage = "select save profile file";
constexpr const char* kDefaultLoadName = "barcode profile.bcp";
constexpr const char* kProfileExtension = ".bcp";
constexpr host::FileFilter kProfileFilters[] = {
    {"Barcode Vettrin Profiles (*.bcp)", "*.bcp"},
    {"All Files", "*.*"},
};
// The default save name, with the extension and its terminator.
constexpr std::size_t kSaveNameBytes = 128;

}  // namespace

// OK (item 1) and Cancel (item 2).
class OKCancelButton : public M7LBaseADMItem {
public:
    OKCancelButton(EditProfileDialog* dialog, std::int32_t itemId)
        : M7LBaseADMItem(ItemOf(dialog, itemId), dialog, itemId), dialog_(*dialog) {}

    // An OK the dialog refuses leaves out the default, so the dialog stays.
    void Notify(host::AdmNotifier notifier) override {
        const bool ok = GetUserValue() == host::kOkItem;
        // Returning before the base Notify skips its default handling, so the dialog stays open;
        // only an OK pressed by the user is checked.
        if (IsUserChange(notifier) && ok && !dialog_.MayKeep()) {
            return;
        }
        M7LBaseADMItem::Notify(notifier);
        if (IsUserChange(notifier)) {
            // Finish runs for both buttons and only after the base handling.
            dialog_.Finish(ok);
        }
    }

private:
    EditProfileDialog& dialog_;
};

// Load (item 5), save (6) and save as (7).
class SaveLoadButton : public M7LBaseADMItem {
public:
    SaveLoadButton(EditProfileDialog* dialog, std::int32_t itemId)
        : M7LBaseADMItem(ItemOf(dialog, itemId), dialog, itemId), dialog_(*dialog) {}

    void Notify(host::AdmNotifier notifier) override {
        M7LBaseADMItem::Notify(notifier);
        if (!IsUserChange(notifier)) {
            return;
        }
        // Any button other than load or save falls to save as; only items 5, 6 and 7 are given
        // this class.
        switch (GetUserValue()) {
            case kLoadItem:
                dialog_.LoadProfile();
                break;
            case kSaveItem:
                dialog_.SaveProfile();
                break;
            default:
                dialog_.SaveProfileAs();
                break;
        }
    }

private:
    EditProfileDialog& dialog_;
};

// A test's check box; one with a fix enables the fix's box exactly while it
// is checked.
class EnableTestCheckBox : public M7LBaseADMItem {
public:
    EnableTestCheckBox(M7LBaseADMDialog* dialog, std::int32_t itemId, std::int32_t fixItem)
        : M7LBaseADMItem(ItemOf(dialog, itemId), dialog, itemId), fixItem_(fixItem) {}

    void Notify(host::AdmNotifier notifier) override {
        M7LBaseADMItem::Notify(notifier);
        // The fix box follows the test box's current state on every notification, whether or not
        // the user caused it.
        if (fixItem_ != kNoFix) {
            sAdmItem->Enable(ItemOf(GetDialog(), fixItem_), sAdmItem->GetBooleanValue(GetItem()));
        }
    }

private:
    std::int32_t fixItem_;
};

// Adds no behaviour to the base item; its enabled state is set by its test box and by the dialog.
class EnableFixCheckBox : public M7LBaseADMItem {
public:
    EnableFixCheckBox(M7LBaseADMDialog* dialog, std::int32_t itemId)
        : M7LBaseADMItem(ItemOf(dialog, itemId), dialog, itemId) {}
};

// The popup of the symbology the type test wants. It shows only a type the
// profile holds: no type, or one it does not list, shows as no type. It
// remembers whether the user picked an entry.
class BarcodeTypePopUp_Check : public M7LBaseADMItem {
public:
    explicit BarcodeTypePopUp_Check(M7LBaseADMDialog* dialog)
        : M7LBaseADMItem(ItemOf(dialog, kTypeItem), dialog, kTypeItem) {
        // The entries come from the menu resource, so their positions must match kPopupTypes.
        list_ = sAdmItem->GetList(GetItem());
        sAdmList->LoadMenu(list_, gPluginRef, kTypeMenuId);
        // Shows no type until a profile is shown.
        SelectType(kNoType);
    }

    void Notify(host::AdmNotifier notifier) override {
        M7LBaseADMItem::Notify(notifier);
        // Once set, the flag stays true until ForgetPick; notifications not caused by the user
        // leave it unchanged.
        picked_ = picked_ || IsUserChange(notifier);
    }

    // Selects the entry of the type, or that of no type.
    void SelectType(std::int32_t type) {
        const auto found = std::find(kPopupTypes.begin(), kPopupTypes.end(), type);
        // kNoType always maps to the last entry, never to the separator slot that also holds it,
        // and a type missing from the table maps there too.
        const std::int32_t position = type != kNoType && found != kPopupTypes.end()
                                          ? static_cast<std::int32_t>(found - kPopupTypes.begin())
                                          : kNoTypeEntry;
        // If the entry cannot be found, the selection stays as it was.
        if (const host::Entry entry = sAdmList->FindEntry(list_, position + 1)) {
            sAdmEntry->Select(entry, true);
        }
    }

    // The type of the active entry; no active entry reads as the first.
    std::int32_t GetType() const {
        const host::Entry active = sAdmList->GetActiveEntry(list_);
        // A negative index is clamped to 0, and an index past the table reads as no type.
        const std::int32_t position = active ? std::max(sAdmEntry->GetIndex(active), 0) : 0;
        return position < static_cast<std::int32_t>(kPopupTypes.size()) ? kPopupTypes[position]
                                                                        : kNoType;
    }

    bool WasPicked() const { return picked_; }
    void ForgetPick() { picked_ = false; }

private:
    host::List list_;
    bool picked_ = false;
};

EditProfileDialog::EditProfileDialog(CheckDialog& palette)
    : M7LBaseADMDialog(kDialogName, kDialogId, kModalStyle, kPreferenceSection, kDockGroupName,
                       kDefaultPosition, kDefaultPosition, false),
      palette_(palette) {
    Show();
}

EditProfileDialog::~EditProfileDialog() {
    SetWorkingProfile(nullptr);
}

host::Error EditProfileDialog::Init() {
    // items_ owns every item object it holds; Destroy deletes them.
    items_.push_back(new OKCancelButton(this, host::kOkItem));
    items_.push_back(new OKCancelButton(this, host::kCancelItem));
    for (const std::int32_t button : {kLoadItem, kSaveItem, kSaveAsItem}) {
        items_.push_back(new SaveLoadButton(this, button));
    }
    for (const TestBox& box : kTestBoxes) {
        items_.push_back(new EnableTestCheckBox(this, box.item, box.fixItem));
        if (box.fixItem != kNoFix) {
            items_.push_back(new EnableFixCheckBox(this, box.fixItem));
            // A fix box starts enabled only while its test box is checked.
            sAdmItem->Enable(GetItem(box.fixItem), FlagOf(box.item));
        }
    }
    typePopup_ = new BarcodeTypePopUp_Check(this);
    items_.push_back(typePopup_);
    for (const NumberField& field : kNumberFields) {
        // Units and precision are set before ProfileToDialog writes any number, so values appear
        // in the field's units and decimals.
        sAdmItem->SetUnits(GetItem(field.item), field.units);
        sAdmItem->SetPrecision(GetItem(field.item), field.decimals);
    }
    const host::Error error = M7LBaseADMDialog::Init();
    // The palette's own profile becomes the working one, so the dialog never deletes it.
    SetWorkingProfile(palette_.GetProfile());
    return error;
}

void EditProfileDialog::Destroy() {
    for (M7LBaseADMItem* item : items_) {
        delete item;
    }
    items_.clear();
    // typePopup_ was also held by items_ and was deleted with them, so here it is only cleared.
    typePopup_ = nullptr;
    M7LBaseADMDialog::Destroy();
}

void EditProfileDialog::SetWorkingProfile(BarcodeProfile* profile) {
    // Passing the current profile again does nothing and does not refresh the items.
    if (profile == working_) {
        return;
    }
    // DialogToProfile makes the working profile the palette's, so after any write or save it is no
    // longer deleted here.
    if (working_ != palette_.GetProfile()) {
        delete working_;
    }
    working_ = profile;
    if (working_ != nullptr) {
        // A null profile leaves the items showing the last profile.
        ProfileToDialog();
    }
}

void EditProfileDialog::ProfileToDialog() {
    BarcodeProfile& profile = *working_;
    sAdmItem->SetText(GetItem(kNameItem), profile.GetProfileName());
    sAdmItem->SetText(GetItem(kSaveTimeItem), profile.GetProfileSaveTime());
    char checkSum[kCheckSumTextBytes];
    // Shown in lowercase hexadecimal without leading zeros; for example, 255 shows as ff.
    std::snprintf(checkSum, sizeof checkSum, "%x",
                  static_cast<unsigned>(profile.GetProfileCheckSum()));
    sAdmItem->SetText(GetItem(kCheckSumItem), checkSum);
    sAdmItem->SetText(GetItem(kCodePatternItem), profile.codeTest.GetBarcodeCode());
    const auto tests = profile.GetTests();
    for (const TestBox& box : kTestBoxes) {
        sAdmItem->SetBooleanValue(GetItem(box.item), tests[box.test]->GetEnableTest());
        if (box.fixItem != kNoFix) {
            sAdmItem->SetBooleanValue(GetItem(box.fixItem), tests[box.test]->GetEnableFix());
        }
    }
    sAdmItem->SetBooleanValue(GetItem(kOverprintOnlyItem),
                              profile.overprintTest.GetOverprintOnly());
    for (const NumberField& field : kNumberFields) {
        // The stored value is scaled into display units; for example, a bar height in millimetres
        // is multiplied by points per millimetre.
        SetItemNumber(GetItem(field.item), field.get(profile) * field.toDialog);
        // The value is read back from the item rather than kept as computed, so the later
        // comparison sees the item's own rounding.
        shownNumbers_[field.item] = NumberOf(field.item);
    }
    typePopup_->SelectType(profile.typeTest.GetBarcodeType());
    // Selecting the profile's own type must not count as a pick, or OK would write it back.
    typePopup_->ForgetPick();
    for (const TestBox& box : kTestBoxes) {
        if (box.fixItem != kNoFix) {
            // Fix boxes are enabled to match the test boxes just set.
            sAdmItem->Enable(GetItem(box.fixItem), FlagOf(box.item));
        }
    }
}

// Setters refuse a profile that may not change; the dialog goes on.
void EditProfileDialog::DialogToProfile(bool handOver) {
    // After a hand-over, or before any profile is set, there is nothing to write.
    if (working_ == nullptr) {
        return;
    }
    BarcodeProfile& profile = *working_;
    char text[kTextBytes];
    sAdmItem->GetText(GetItem(kNameItem), text, sizeof text);
    profile.SetProfileName(text);
    sAdmItem->GetText(GetItem(kCodePatternItem), text, sizeof text);
    profile.codeTest.SetBarcodeCode(text);
    const auto tests = profile.GetTests();
    for (const TestBox& box : kTestBoxes) {
        // Every enable flag and fix flag is written back each time, whether or not it changed.
        tests[box.test]->SetEnableTest(FlagOf(box.item));
        if (box.fixItem != kNoFix) {
            tests[box.test]->SetEnableFix(FlagOf(box.fixItem));
        }
    }
    profile.overprintTest.SetOverprintOnly(FlagOf(kOverprintOnlyItem));
    // A number shown and not changed keeps the setting as it is, unrounded
    // by its trip through the dialog's units.
    for (const NumberField& field : kNumberFields) {
        // Compared as float, the type the item returns, so a field the user did not touch compares
        // equal to its recorded value.
        const float shown = NumberOf(field.item);
        if (shown != shownNumbers_[field.item]) {
            // A changed value is scaled back to the stored unit; for example, a shown 150 percent
            // becomes a factor through kFactorPerPercent.
            field.set(profile, shown * field.fromDialog);
            // Recorded even when the setter refuses it, so the same shown number is not written
            // again.
            shownNumbers_[field.item] = shown;
        }
    }
    // Without a user pick the profile's type stays, so a type the popup cannot show survives the
    // edit.
    if (typePopup_->WasPicked()) {
        profile.typeTest.SetBarcodeType(typePopup_->GetType());
    }
    // The palette receives the working profile on every write, for a save as well as for OK.
    palette_.SetProfile(working_);
    if (handOver) {
        // The pointer is dropped, so the SetWorkingProfile(nullptr) that Finish calls next finds
        // nothing to delete.
        working_ = nullptr;
    }
}

bool EditProfileDialog::MayKeep() const {
    // Only the type test box as currently shown matters; while it is off, any type is accepted.
    if (working_ == nullptr || !FlagOf(kTypeTestItem)) {
        return true;
    }
    const std::int32_t type =
        typePopup_->WasPicked() ? typePopup_->GetType() : working_->typeTest.GetBarcodeType();
    if (type != kNoType) {
        return true;
    }
    char message[kMessageBytes];
    // If the message fails to load, no alert appears, but OK is still refused.
    if (LoadResourceString(message, kMessageList, kNoTypeMessage, sizeof message)) {
        sAdmBasic->ErrorAlert(message);
    }
    return false;
}

void EditProfileDialog::Finish(bool keep) {
    if (keep) {
        // After the hand-over working_ is null, so the call below does nothing. On Cancel, it
        // deletes a loaded profile but not the palette's.
        DialogToProfile(true);
    }
    SetWorkingProfile(nullptr);
}

void EditProfileDialog::LoadProfile() {
    host::PlatformFileSpecification chosen{};
    // A file dialog that returns an error, such as a cancel, leaves everything as it was.
    if (sAiUser->GetFileDialog(kLoadMessage, kProfileFilters, std::size(kProfileFilters),
                               kDefaultLoadName, &chosen) != host::kNoError) {
        return;
    }
    // The unique_ptr deletes the profile if it fails to load; release passes ownership to the
    // dialog.
    auto loaded = std::make_unique<BarcodeProfile>();
    M7LFileProblem problem = M7LFileProblem::kNone;
    if (!loaded->Load(M7L_FileSpecificationNative(chosen.path), &problem)) {
        ShowFileErrorAlert(FileAction::kLoadProfile, chosen.path, problem);
        return;
    }
    // The previous working profile is deleted unless it is the palette's, and edits not yet
    // written to it are lost.
    SetWorkingProfile(loaded.release());
}

void EditProfileDialog::SaveProfile() {
    if (working_ == nullptr) {
        return;
    }
    // Writes the edits first so the file holds what the dialog shows; this also makes the profile
    // the palette's.
    DialogToProfile(false);
    // A profile with no file path goes through the save-as dialog.
    if (!working_->GetFileSpecification().HasPath()) {
        SaveProfileAs();
    } else if (M7LFileProblem problem = M7LFileProblem::kNone; !working_->Save(&problem)) {
        // The alert names the profile's own path.
        ShowFileErrorAlert(FileAction::kSaveProfile, working_->GetFileSpecification().GetAnsiPath(),
                           problem);
    }
}

void EditProfileDialog::SaveProfileAs() {
    if (working_ == nullptr) {
        return;
    }
    // When reached from SaveProfile the items are written a second time, but unchanged numbers are
    // skipped thanks to shownNumbers_.
    DialogToProfile(false);
    const std::string extension = kProfileExtension;
    // The name is cut so that it, the extension and the terminator fit: at most 128 - 1 - 4 = 123
    // bytes of name, then .bcp.
    const std::string name =
        CutUtf8Text(working_->GetProfileName(), kSaveNameBytes - 1 - extension.size()) + extension;
    host::PlatformFileSpecification chosen{};
    if (sAiUser->PutFileDialog(kSaveMessage, kProfileFilters, std::size(kProfileFilters),
                               name.c_str(), &chosen) != host::kNoError) {
        return;
    }
    if (M7LFileProblem problem = M7LFileProblem::kNone;
        !working_->SaveAs(M7L_FileSpecificationNative(chosen.path), &problem)) {
        // The alert names the path the user chose.
        ShowFileErrorAlert(FileAction::kSaveProfile, chosen.path, problem);
    }
}

float EditProfileDialog::NumberOf(std::int32_t itemId) const {
    // Read as float, which is the precision DialogToProfile compares and records.
    return sAdmItem->GetFloatValue(GetItem(itemId));
}

bool EditProfileDialog::FlagOf(std::int32_t itemId) const {
    return sAdmItem->GetBooleanValue(GetItem(itemId));
}
