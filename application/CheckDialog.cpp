/*
 * The check palette: it collects the document's barcodes, runs the profile's tests over them,
 * fills the result list, shows an overall status icon, writes text, HTML or XML reports, and hands
 * the listed barcode to the published reading suite. The button and side-menu items only forward
 * the user's presses to the palette's methods. Init creates those items and Destroy deletes them
 * and nulls their pointers, so later calls guard on null. The page snapshot `page_` is dropped
 * whenever a check or report starts, made lazily by a transfer, and lent through `transferring_`
 * only for the length of the suite call.
 */
#include "CheckDialog.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <string_view>

#include "BarCodeList.h"
#include "BarcodeDialog.h"
#include "BarcodeHTMLReport.h"
#include "BarcodeProcessorStandardSymbologies.h"
#include "BarcodeTextReport.h"
#include "BarcodeXMLReport.h"
#include "EditProfileDialog.h"
#include "FileErrorAlert.h"
#include "M7LBridges.h"
#include "M7LCheckPaletteItems.h"
#include "M7LErrorAlert.h"
#include "M7LPluginMain.h"
#include "M7LReplacedFile.h"
#include "M7LResources.h"
#include "M7LSuiteTable.h"
#include "ReportSettingsDialog.h"
#include "StriveloSuite.h"
#include "host/AiArtSuites.h"
#include "host/AiSuites.h"
#include "host/HostMessages.h"
#include "host/HostPolicies.h"

// Set by the plug-in once the host has started; the destructor nulls it while it still names this
// palette, so the suite reading and the order callback test it for null first.
CheckDialog* gCheckDialog = nullptr;

namespace {

constexpr const char* kDialogName = "CheckDialog";
constexpr std::int32_t kDialogId = 26000;
constexpr std::int32_t kResizableTabbedPaletteStyle = 5;
constexpr const char* kDockGroupName = "Mor7Lant_MainCheckDialog";
constexpr std::int32_t kDefaultPosition = 50;
// Applied in the constructor, and only when the dialog was made.
constexpr std::int32_t kMinWidth = 200;
constexpr std::int32_t kMinHeight = 150;

// The items of the palette's template and its status icons.
using namespace M7LCheckPalette;

// The tips of the buttons, by item id.
constexpr int kTipList = 26020;

// The side menu: its entries by position, and the entry of the order mark.
constexpr std::int32_t kSideMenuId = 26001;
// Positions as the side menu's entries report them through GetIndex; Notify ignores any position
// other than 0, 2 and 3.
constexpr std::int32_t kEditProfileEntry = 0;
constexpr std::int32_t kReportSettingsEntry = 2;
constexpr std::int32_t kUPCBeforeEANEntry = 3;
// An entry id, not a position: UpdateCheck finds the order entry by this id to set its mark.
constexpr std::int32_t kUPCBeforeEANEntryId = 4;

// Where the layout keeps the list, the status icon and the count.
constexpr std::int32_t kListWidthMargin = 8;
// LayOut sizes the list to the palette minus these margins: a palette 240 wide and 400 tall gives
// a list 232 by 337.
constexpr std::int32_t kListHeightMargin = 63;
// LayOut tests the status icon's right edge against right − 16, but moves its left edge to right −
// 32; with a right of 240 that is a left of 208 and an expected right of 224.
constexpr std::int32_t kStatusRightMargin = 16;
constexpr std::int32_t kStatusLeftFromRight = 32;

// Preferences.
constexpr const char* kUPCBeforeEANKey = "UPCBeforeEAN";
constexpr const char* kReportModeKey = "ReportMode";
constexpr const char* kReportUnitsKey = "ReportUnits";
constexpr const char* kReportNamePrefixKey = "ReportNamePrefix";
constexpr const char* kReportNameUseFileNameKey = "ReportNameUseFileName";
constexpr const char* kReportNamePostfixKey = "ReportNamePostfix";
constexpr const char* kGenerateReportOnSelectKey = "GenerateReportOnSelect";
constexpr const char* kProfileSpecKey = "ProfileSpec";
// Seeded into the variable before the read, so it remains when the read sets nothing.
constexpr bool kDefaultUPCBeforeEAN = true;
// Used when the prefix preference cannot be read; the postfix falls back to empty text instead.
constexpr const char* kDefaultReportNamePrefix = "VettrinReport";
// The name parts hold up to 255 characters and their terminator.
constexpr std::size_t kNamePartBytes = 256;
// Zero-filled before the host writes the notifier type into it.
constexpr std::size_t kNotifierTypeBytes = 256;

// The barcode shown fills this many points of the view.
constexpr double kShownExtentPoints = 300.0;

// Report files: the text of the file dialog, the formats and the longest
// file name (bytes) the default name may take.
constexpr const char* kReportFileMessage = "select report file";
// MakeReportFileName cuts the stem to this minus the extension, so ".html" leaves 250 bytes for
// the stem.
constexpr std::size_t kMaxFileNameBytes = 255;
// Pairs the extension of the default file name with the filter the save dialog offers first.
struct ReportFormat {
    const char* extension;
    host::FileFilter filter;
};
constexpr host::FileFilter kAllFiles = {"All Files", "*.*"};
constexpr ReportFormat kTextFormat = {".txt", {"Text Files (*.txt)", "*.txt"}};
constexpr ReportFormat kHTMLFormat = {".html", {"HTML files (*.html,*.htm)", "*.html;*.htm"}};
constexpr ReportFormat kXMLFormat = {".xml", {"XML files (*.xml)", "*.xml"}};

// Any mode but HTML and XML makes a text report, so its file is one too.
const ReportFormat& FormatOf(std::int32_t mode) {
    switch (mode) {
        case CheckDialog::kReportModeHTML:
            return kHTMLFormat;
        case CheckDialog::kReportModeXML:
            return kXMLFormat;
        default:
            return kTextFormat;
    }
}

// Writes bytes whole over path, or leaves path as it was and says why.
M7LFileProblem ReplaceFile(const char* path, std::string_view bytes) {
    // Write's result is handed to Commit, so a failed write reaches the commit step; when Open
    // yields null, neither Write nor Commit runs and the file object's problem is returned.
    M7LReplacedFile file;
    return file.Open(path) != nullptr && file.Commit(file.Write(bytes)) ? M7LFileProblem::kNone
                                                                        : file.Problem();
}

// The report's unit index for the palette's units, millimetres for any
// other value.
int UnitIndexOf(std::int32_t units) {
    // Palette units from millimetre to mil become 0, 1, ... by their offset from the millimetre
    // value; a value two above millimetre gives index 2.
    return units >= CheckDialog::kReportUnitsMillimetre && units <= CheckDialog::kReportUnitsMil
               ? units - CheckDialog::kReportUnitsMillimetre
               : BarcodeVettrin::kBarcodeUnitMillimetre;
}

}  // namespace

// A button of the palette: its tip from the string list by its id; it acts
// on the user's press once the host has handled it.
class CheckDialogButton : public M7LBaseADMItem {
public:
    // The tip loads into a 256-byte buffer and is set only when the item exists and the string
    // list has an entry for this id.
    CheckDialogButton(CheckDialog* palette, std::int32_t itemId)
        : M7LBaseADMItem(ItemOf(palette, itemId), palette, itemId), palette_(*palette) {
        char tip[kNamePartBytes];
        if (GetItem() && LoadResourceString(tip, kTipList, itemId, sizeof tip)) {
            sAdmItem->SetTipString(GetItem(), tip);
        }
    }

    // The base handles the notifier first; Act runs only for a change the user made.
    void Notify(host::AdmNotifier notifier) override {
        M7LBaseADMItem::Notify(notifier);
        if (IsUserChange(notifier)) {
            Act(palette_);
        }
    }

private:
    // Each button below supplies the one palette method it starts.
    virtual void Act(CheckDialog& palette) = 0;

    CheckDialog& palette_;
};

class CheckBarCodesButton : public CheckDialogButton {
public:
    explicit CheckBarCodesButton(CheckDialog* palette) : CheckDialogButton(palette, kCheckItem) {}

private:
    // The report setting, turned round while the user holds the modifier.
    void Act(CheckDialog& palette) override {
        const bool modifier = sAdmTracker->TestModifier(host::Tracker{}, host::kTrackerAltKey);
        // The != works as an exclusive-or: with report-on-select on and Alt held, the check runs
        // without asking for a report file.
        palette.CheckBarcodes(palette.GetGenerateReportOnSelect() != modifier);
    }
};

class SelectBarCodeButton : public CheckDialogButton {
public:
    explicit SelectBarCodeButton(CheckDialog* palette) : CheckDialogButton(palette, kSelectItem) {}

private:
    void Act(CheckDialog& palette) override { palette.SelectListedBarcode(); }
};

class GenerateReportButton : public CheckDialogButton {
public:
    explicit GenerateReportButton(CheckDialog* palette) : CheckDialogButton(palette, kReportItem) {}

private:
    void Act(CheckDialog& palette) override { palette.WriteReport(); }
};

class TransfertoSTVLButton : public CheckDialogButton {
public:
    explicit TransfertoSTVLButton(CheckDialog* palette)
        : CheckDialogButton(palette, kTransferItem) {}

private:
    void Act(CheckDialog& palette) override { palette.TransferListedBarcode(); }
};

// The palette's flyout menu: the profile editor, the report settings and
// the symbology order, whose mark shows the registry's order.
class CheckDialogSideMenu : public M7LBaseADMItem {
public:
    explicit CheckDialogSideMenu(CheckDialog* palette)
        : M7LBaseADMItem(ItemOf(palette, kSideMenuItem), palette, kSideMenuItem),
          palette_(*palette) {
        // With no item the list stays empty, and every later step tests it before use.
        list_ = GetItem() ? sAdmItem->GetList(GetItem()) : host::List{};
        if (list_) {
            sAdmList->LoadMenu(list_, gPluginRef, kSideMenuId);
        }
        // Runs even without a list; it finds no entry and leaves the mark alone.
        UpdateCheck();
    }

    void Notify(host::AdmNotifier notifier) override {
        M7LBaseADMItem::Notify(notifier);
        // The active entry is looked up before the user-change test, and neither a host change nor
        // a missing entry acts.
        const host::Entry picked = list_ ? sAdmList->GetActiveEntry(list_) : host::Entry{};
        if (!IsUserChange(notifier) || !picked) {
            return;
        }
        switch (sAdmEntry->GetIndex(picked)) {
            case kEditProfileEntry:
                palette_.EditProfile();
                break;
            case kReportSettingsEntry:
                palette_.EditReportSettings();
                break;
            case kUPCBeforeEANEntry:
                // Toggles the shared order, then refreshes this menu's mark at once.
                palette_.SetUPCBeforeEAN(!palette_.GetUPCBeforeEAN());
                UpdateCheck();
                break;
            default:
                break;
        }
    }

    void UpdateCheck() {
        const host::Entry entry =
            list_ ? sAdmList->FindEntry(list_, kUPCBeforeEANEntryId) : host::Entry{};
        if (entry) {
            sAdmEntry->SetChecked(entry, palette_.GetUPCBeforeEAN());
        }
    }

private:
    CheckDialog& palette_;
    host::List list_;
};

// Cuts text to at most bytes bytes without splitting a UTF-8 character: it steps back while the
// byte at the cut is a continuation byte (10xxxxxx). For "aé" (61 C3 A9) cut to 2, byte 2 is A9,
// so the cut moves to 1 and gives "a". Text that already fits is returned unchanged.
std::string CutUtf8Text(std::string text, std::size_t bytes) {
    if (text.size() <= bytes) {
        return text;
    }
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) {
        --bytes;
    }
    text.resize(bytes);
    return text;
}

CheckDialog::CheckDialog()
    : M7LBaseADMDialog(kDialogName, kDialogId, kResizableTabbedPaletteStyle, kPreferenceSection,
                       kDockGroupName, kDefaultPosition, kDefaultPosition, true) {
    // Registers the symbologies in the stored order before the palette is shown.
    Strivelo::RegisterSymbologies(Strivelo::IsUPCBeforeEAN());
    Show();
    if (GetDialog()) {
        sAdmDialog->SetMinWidth(GetDialog(), kMinWidth);
        sAdmDialog->SetMinHeight(GetDialog(), kMinHeight);
    }
}

// Settings are saved first, while the profile still exists to name its file.
CheckDialog::~CheckDialog() {
    SaveSettings();
    if (GetDialog()) {
        Destroy();
    }
    delete profile_;
    if (gCheckDialog == this) {
        gCheckDialog = nullptr;
    }
}

// The transfer button is made only when the reading suite can be acquired; the suite is released
// at once, as this only tests that it is there, and otherwise the item stays disabled. The count
// starts at zero, which disables select, report and transfer.
host::Error CheckDialog::Init() {
    checkButton_ = new CheckBarCodesButton(this);
    list_ = new BarCodeList(kListItem, this);
    selectButton_ = new SelectBarCodeButton(this);
    reportButton_ = new GenerateReportButton(this);
    sideMenu_ = new CheckDialogSideMenu(this);
    const void* suite = nullptr;
    if (sSpBasic->AcquireSuite(kStriveloSuiteName, kStriveloSuiteVersion, &suite) ==
        host::kNoError) {
        sSpBasic->ReleaseSuite(kStriveloSuiteName, kStriveloSuiteVersion);
        transferButton_ = new TransfertoSTVLButton(this);
    } else {
        EnableItem(kTransferItem, false);
    }
    EnableItem(kStatusItem, false);
    UpdateButtons(0);
    return M7LBaseADMDialog::Init();
}

void CheckDialog::Destroy() {
    delete checkButton_;
    delete list_;
    delete selectButton_;
    delete reportButton_;
    delete transferButton_;
    delete sideMenu_;
    // Nulled so that ShowSymbologyOrder, UpdateButtons and the list calls skip items that are
    // gone.
    checkButton_ = nullptr;
    list_ = nullptr;
    selectButton_ = nullptr;
    reportButton_ = nullptr;
    transferButton_ = nullptr;
    sideMenu_ = nullptr;
    M7LBaseADMDialog::Destroy();
}

void CheckDialog::Notify(host::AdmNotifier notifier) {
    M7LBaseADMDialog::Notify(notifier);
    char type[kNotifierTypeBytes] = {};
    sAdmNotifier->GetNotifierType(notifier, type, sizeof type);
    // A size change of the palette lays its items out again.
    if (sSpBasic->IsEqual(type, host::kAdmBoundsChangedNotifier)) {
        LayOut();
    }
}

void CheckDialog::LoadSettings() {
    const char* section = kPreferenceSection;
    bool upcBeforeEan = kDefaultUPCBeforeEAN;
    sAiPreference->GetBooleanPreference(section, kUPCBeforeEANKey, &upcBeforeEan);
    // The order is kept by BarcodeDialog, so this read sets the order both palettes use.
    SetUPCBeforeEAN(upcBeforeEan);
    // The integer reads write straight into the members, which keep their values when no
    // preference is stored.
    sAiPreference->GetIntegerPreference(section, kReportModeKey, &reportMode_);
    sAiPreference->GetIntegerPreference(section, kReportUnitsKey, &reportUnits_);
    char text[kNamePartBytes];
    reportNamePrefix_.Assign(sAiPreference->GetStringPreference(section, kReportNamePrefixKey, text,
                                                                sizeof text) == host::kNoError
                                 ? text
                                 : kDefaultReportNamePrefix);
    sAiPreference->GetBooleanPreference(section, kReportNameUseFileNameKey,
                                        &reportNameUseFileName_);
    reportNamePostfix_.Assign(sAiPreference->GetStringPreference(section, kReportNamePostfixKey,
                                                                 text,
                                                                 sizeof text) == host::kNoError
                                  ? text
                                  : "");
    sAiPreference->GetBooleanPreference(section, kGenerateReportOnSelectKey,
                                        &generateReportOnSelect_);
    // Brings the side menu's mark in line with the order just loaded.
    ShowSymbologyOrder();
}

void CheckDialog::SaveSettings() {
    const char* section = kPreferenceSection;
    // Reads the order shared with BarcodeDialog, not a field of this palette.
    sAiPreference->PutBooleanPreference(section, kUPCBeforeEANKey, GetUPCBeforeEAN());
    sAiPreference->PutIntegerPreference(section, kReportModeKey, reportMode_);
    sAiPreference->PutIntegerPreference(section, kReportUnitsKey, reportUnits_);
    sAiPreference->PutStringPreference(section, kReportNamePrefixKey, reportNamePrefix_.CStr());
    sAiPreference->PutBooleanPreference(section, kReportNameUseFileNameKey, reportNameUseFileName_);
    sAiPreference->PutStringPreference(section, kReportNamePostfixKey, reportNamePostfix_.CStr());
    sAiPreference->PutBooleanPreference(section, kGenerateReportOnSelectKey,
                                        generateReportOnSelect_);
    // A profile made for the palette has no file; only a saved one is named.
    if (profile_ != nullptr && profile_->GetFileSpecification().Exists()) {
        PutFileSpecificationPreference(section, kProfileSpecKey, profile_->GetFileSpecification());
    }
}

bool CheckDialog::IsShown() const {
    return GetDialog() && IsVisible();
}

// Lazily makes a default profile, so callers dereference the result directly.
BarcodeVettrin::BarcodeProfile* CheckDialog::GetProfile() {
    if (profile_ == nullptr) {
        SetProfile(new BarcodeVettrin::BarcodeProfile());
    }
    return profile_;
}

// Takes ownership: the old profile is deleted unless it is the same pointer, which only refreshes
// the items. The profile name is enabled only when a test is enabled, the fixes only when a fix
// is; a null profile deletes the old one and leaves the items as they were.
host::Error CheckDialog::SetProfile(BarcodeVettrin::BarcodeProfile* profile) {
    if (profile != profile_) {
        delete profile_;
        profile_ = profile;
    }
    if (profile_ != nullptr) {
        if (const host::Item name = Item(kProfileNameItem)) {
            sAdmItem->SetText(name, profile_->GetProfileName());
        }
        EnableItem(kProfileNameItem, profile_->CountEnabledTests() != 0);
        EnableItem(kFixesItem, profile_->CountEnabledFixes() != 0);
    }
    return host::kNoError;
}

// Each dialog runs modally while it is made.
void CheckDialog::EditProfile() {
    EditProfileDialog dialog(*this);
}

void CheckDialog::EditReportSettings() {
    ReportSettingsDialog dialog(*this);
}

bool CheckDialog::GetUPCBeforeEAN() const {
    return BarcodeDialog::GetUPCBeforeEAN();
}

void CheckDialog::SetUPCBeforeEAN(bool upcBeforeEan) {
    BarcodeDialog::SetUPCBeforeEAN(upcBeforeEan);
}

// Called from BarcodeDialog's order callback too; the side menu is null before Init and after
// Destroy.
void CheckDialog::ShowSymbologyOrder() {
    if (sideMenu_ != nullptr) {
        sideMenu_->UpdateCheck();
    }
}

void CheckDialog::SetReportName(const char* prefix, bool useFileName, const char* postfix) {
    reportNamePrefix_.Assign(prefix);
    reportNameUseFileName_ = useFileName;
    reportNamePostfix_.Assign(postfix);
}

// The count is narrowed to 32 bits for the count item. Transfer follows the count only when its
// button exists, so it stays disabled without the suite.
void CheckDialog::UpdateButtons(std::size_t count) {
    if (const host::Item countItem = Item(kCountItem)) {
        sAdmItem->SetIntegerValue(countItem, static_cast<std::int32_t>(count));
    }
    EnableItem(kSelectItem, count != 0);
    EnableItem(kReportItem, count != 0);
    if (transferButton_ != nullptr) {
        EnableItem(kTransferItem, count != 0);
    }
}

// Drops the page snapshot as well, so the next transfer makes a new one.
void CheckDialog::Reset() {
    page_.reset();
    if (list_ != nullptr) {
        list_->Clear();
    }
    check_.Clear();
    UpdateButtons(0);
    EnableItem(kStatusItem, false);
}

// Each step must succeed in order: deselect all art, select the barcode, read its bounds, take the
// first document view; the first failure returns false with the view untouched.
bool CheckDialog::SelectListedBarcode() {
    std::size_t barcode = 0;
    if (list_ == nullptr || !list_->GetSelectedBarcode(&barcode)) {
        return false;
    }
    host::RealRect bounds{};
    host::DocumentView view;
    if (DeselectAllArt() != host::kNoError ||
        check_.GetList().SelectBarcode(barcode) != host::kNoError ||
        check_.GetList().GetBounds(&bounds, barcode) != host::kNoError ||
        sAiDocumentView->GetNthDocumentView(0, &view) != host::kNoError) {
        return false;
    }
    const host::RealPoint centre{(bounds.left + bounds.right) / 2,
                                 (bounds.top + bounds.bottom) / 2};
    // The larger side decides the zoom; top minus bottom is the height here.
    const double extent = std::max(bounds.right - bounds.left, bounds.top - bounds.bottom);
    // A tiny or degenerate barcode is shown at the closest zoom there is.
    const double zoom =
        extent > kShownExtentPoints / host::kMaxViewZoom
            ? std::clamp(kShownExtentPoints / extent, host::kMinViewZoom, host::kMaxViewZoom)
            : host::kMaxViewZoom;
    // A barcode 150 points across gets zoom 300 / 150 = 2 and one 600 across gets 0.5, each
    // clamped to the host's zoom range; both view calls must succeed for true.
    return sAiDocumentView->SetDocumentViewCenter(view, centre) == host::kNoError &&
           sAiDocumentView->SetDocumentViewZoom(view, zoom) == host::kNoError;
}

void CheckDialog::TransferListedBarcode() {
    std::size_t barcode = 0;
    if (list_ == nullptr || !list_->GetSelectedBarcode(&barcode)) {
        return;
    }
    host::RealRect bounds{};
    if (check_.GetList().SelectBarcode(barcode) != host::kNoError ||
        check_.GetList().GetBounds(&bounds, barcode) != host::kNoError) {
        return;
    }
    const float middleH = (bounds.left + bounds.right) / 2;
    const float middleV = (bounds.top + bounds.bottom) / 2;
    // A barcode read along X is crossed left to right through its vertical middle; any other is
    // crossed top to bottom through its horizontal middle.
    const bool upright = check_.GetList().GetOrientation(barcode) == kReadAlongX;
    const host::RealPoint from =
        upright ? host::RealPoint{bounds.left, middleV} : host::RealPoint{middleH, bounds.top};
    const host::RealPoint to =
        upright ? host::RealPoint{bounds.right, middleV} : host::RealPoint{middleH, bounds.bottom};
    const void* suite = nullptr;
    // Without the suite the transfer does nothing and tells the user nothing.
    if (sSpBasic->AcquireSuite(kStriveloSuiteName, kStriveloSuiteVersion, &suite) !=
        host::kNoError) {
        return;
    }
    // The published reading is told the page only while this transfer runs:
    // another caller of the suite may have changed the art just before.
    if (!page_) {
        // Made once and kept until Reset or a new check or report; a failed Make leaves no page,
        // so the reading runs without one.
        page_.emplace();
        if (page_->Make() != host::kNoError) {
            page_.reset();
        }
    }
    // TransferPage hands this pointer to ReadBarcodeAlongLine; it is nulled straight after the
    // call, so other callers of the suite get no page.
    transferring_ = page_ ? &*page_ : nullptr;
    static_cast<const StriveloSuite*>(suite)->ReadBarcodeAlongLine(from, to);
    transferring_ = nullptr;
    sSpBasic->ReleaseSuite(kStriveloSuiteName, kStriveloSuiteVersion);
}

// The name is prefix, then the document's file name without its last extension when asked for and
// known, then postfix and the format's extension: "VettrinReport", "label.ai" and "_v" give
// "VettrinReportlabel_v.txt". A file name without a dot is kept whole.
std::string CheckDialog::MakeReportFileName(const M7L_FileSpecificationNative& documentFile) const {
    std::string stem = reportNamePrefix_.CStr();
    char documentName[M7L_FileSpecificationNative::kAnsiPathCapacityBytes];
    if (reportNameUseFileName_ && documentFile.HasPath() &&
        documentFile.GetFileName(documentName, sizeof documentName)) {
        const std::string_view name(documentName);
        stem += name.substr(0, name.rfind('.'));
    }
    stem += reportNamePostfix_.CStr();
    const std::string extension = FormatOf(reportMode_).extension;
    return CutUtf8Text(std::move(stem), kMaxFileNameBytes - extension.size()) + extension;
}

bool CheckDialog::ChooseReportFile(M7L_FileSpecificationNative* reportFile,
                                   const M7L_FileSpecificationNative& documentFile) const {
    // The current format's filter comes first, all files second.
    const host::FileFilter filters[] = {FormatOf(reportMode_).filter, kAllFiles};
    host::PlatformFileSpecification chosen{};
    if (sAiUser->PutFileDialog(kReportFileMessage, filters, std::size(filters),
                               MakeReportFileName(documentFile).c_str(),
                               &chosen) != host::kNoError) {
        // Any error from the save dialog means no report file and false.
        return false;
    }
    *reportFile = M7L_FileSpecificationNative(chosen.path);
    return true;
}

bool CheckDialog::SaveReportText(const M7L_FileSpecificationNative& reportFile,
                                 BarcodeVettrin::BarcodeReport& report) {
    const char* path = reportFile.GetAnsiPath();
    // A file with no path counts as missing; any problem is shown to the user and gives false.
    const M7LFileProblem problem =
        path != nullptr ? ReplaceFile(path, report.GetText()) : M7LFileProblem::kMissing;
    if (problem != M7LFileProblem::kNone) {
        ShowFileErrorAlert(FileAction::kWriteReport, path, problem);
        return false;
    }
    return true;
}

bool CheckDialog::CheckBarcodes(bool reportWanted) {
    const M7L_FileSpecificationNative documentFile = GetDocumentFileSpecification();
    M7L_FileSpecificationNative reportFile;
    std::unique_ptr<BarcodeVettrin::BarcodeReport> report;
    // The report file is chosen before the check; when the dialog or MakeReport fails, the check
    // still runs, only without a report.
    if (reportWanted && ChooseReportFile(&reportFile, documentFile)) {
        report.reset(MakeReport());
    }
    // The old snapshot no longer matches the barcodes collected next.
    page_.reset();
    check_.Collect();
    BarcodeVettrin::BarcodeProfile& profile = *GetProfile();
    const bool testsEnabled = profile.CountEnabledTests() != 0;
    profile.BeginCheck();
    if (report != nullptr) {
        DocumentCheck::BeginReport(*report, documentFile, profile);
    }
    if (list_ != nullptr) {
        list_->Clear();
    }
    // Called once per barcode checked; each adds a row, its icon shown only as IsStatusShown
    // allows with the enabled tests.
    check_.Check(profile, report.get(),
                 [&](std::size_t barcode, BarcodeVettrin::BarcodeCheckRecord& record,
                     std::int32_t severity) {
                     if (list_ != nullptr) {
                         list_->AddRow(record, severity,
                                       DocumentCheck::IsStatusShown(severity, testsEnabled),
                                       barcode);
                     }
                 });
    // The document-wide result is formed after every barcode, so the overall status read next
    // covers them all.
    profile.CheckDocument();
    const std::int32_t overallStatus = profile.GetOverallStatus();
    ShowStatus(overallStatus, DocumentCheck::IsStatusShown(overallStatus, testsEnabled));
    UpdateButtons(check_.GetList().GetCount());
    if (report != nullptr) {
        DocumentCheck::EndReport(*report, profile);
        SaveReportText(reportFile, *report);
    }
    // True whatever happened; a failed save has already shown its alert.
    return true;
}

// Returns 1 also when the user declines the file dialog; 0 only when no report could be made. The
// list, status and buttons are left as they were.
int CheckDialog::WriteReport() {
    const M7L_FileSpecificationNative documentFile = GetDocumentFileSpecification();
    M7L_FileSpecificationNative reportFile;
    if (!ChooseReportFile(&reportFile, documentFile)) {
        return 1;
    }
    const std::unique_ptr<BarcodeVettrin::BarcodeReport> report(MakeReport());
    if (report == nullptr) {
        return 0;
    }
    BarcodeVettrin::BarcodeProfile& profile = *GetProfile();
    profile.BeginCheck();
    DocumentCheck::BeginReport(*report, documentFile, profile);
    page_.reset();
    check_.Report(profile, *report);
    profile.CheckDocument();
    DocumentCheck::EndReport(*report, profile);
    SaveReportText(reportFile, *report);
    return 1;
}

void CheckDialog::ShowStatus(std::int32_t overallStatus, bool shown) {
    std::int32_t icon = 0;
    if (shown) {
        // Warning, failure and a missing fix driver all show the error icon; any other status
        // gives no icon.
        switch (overallStatus) {
            case BarcodeVettrin::kCheckStatusPassed:
                icon = kStatusOKIcon;
                break;
            case BarcodeVettrin::kCheckStatusWarning:
            case BarcodeVettrin::kCheckStatusFailed:
            case BarcodeVettrin::kCheckStatusFixDriverMissing:
                icon = kStatusErrorIcon;
                break;
            case BarcodeVettrin::kCheckStatusFixed:
                icon = kStatusFixedIcon;
                break;
            default:
                break;
        }
    }
    // With no icon the picture is left as it was and the item is only disabled.
    if (icon != 0) {
        if (const host::Item status = Item(kStatusItem)) {
            sAdmItem->SetPictureID(status, icon);
        }
    }
    EnableItem(kStatusItem, icon != 0);
}

// Allocation failure gives null, which callers treat as no report; units are set only on a report
// that exists.
BarcodeVettrin::BarcodeReport* CheckDialog::MakeReport() const {
    BarcodeVettrin::BarcodeReport* report = nullptr;
    switch (reportMode_) {
        case kReportModeHTML:
            report = new (std::nothrow) BarcodeVettrin::BarcodeHTMLReport();
            break;
        case kReportModeXML:
            report = new (std::nothrow) BarcodeVettrin::BarcodeXMLReport();
            break;
        default:
            report = new (std::nothrow) BarcodeVettrin::BarcodeTextReport();
            break;
    }
    if (report != nullptr) {
        report->SetUnits(UnitIndexOf(reportUnits_));
    }
    return report;
}

// A null item when the dialog is not made, so callers can test the result instead of the dialog.
host::Item CheckDialog::Item(std::int32_t itemId) const {
    return GetDialog() ? GetItem(itemId) : host::Item{};
}

void CheckDialog::EnableItem(std::int32_t itemId, bool enable) const {
    if (const host::Item item = Item(itemId)) {
        sAdmItem->Enable(item, enable);
    }
}

void CheckDialog::LayOut() {
    host::Rect palette{};
    sAdmDialog->GetLocalRect(GetDialog(), &palette);
    host::Rect bounds{};

    const host::Item list = Item(kListItem);
    sAdmItem->GetBoundsRect(list, &bounds);
    const std::int32_t listWidth = palette.right - kListWidthMargin;
    const std::int32_t listHeight = palette.bottom - kListHeightMargin;
    if (bounds.right - bounds.left != listWidth || bounds.bottom - bounds.top != listHeight) {
        sAdmItem->Size(list, listWidth, listHeight);
    }

    const host::Item status = Item(kStatusItem);
    sAdmItem->GetBoundsRect(status, &bounds);
    // The icon moves only when misplaced; its new top keeps its height against the palette's
    // bottom.
    if (bounds.right != palette.right - kStatusRightMargin || bounds.bottom != palette.bottom) {
        sAdmItem->Move(status, palette.right - kStatusLeftFromRight,
                       palette.bottom - (bounds.bottom - bounds.top));
    }

    const host::Item count = Item(kCountItem);
    sAdmItem->GetBoundsRect(count, &bounds);
    // The count and its label move together, each keeping its left and its height, only when the
    // count's bottom is off the palette's bottom.
    if (bounds.bottom != palette.bottom) {
        const std::int32_t top = palette.bottom - (bounds.bottom - bounds.top);
        sAdmItem->Move(count, bounds.left, top);
        const host::Item label = Item(kCountLabelItem);
        sAdmItem->GetBoundsRect(label, &bounds);
        sAdmItem->Move(label, bounds.left, palette.bottom - (bounds.bottom - bounds.top));
    }
}
