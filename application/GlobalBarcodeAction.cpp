/*
 * Applies one document-wide bar width change: it collects every barcode's art, skips barcodes that
 * do not decode or do not print as measured, and has a delta bar driver move the bars of each
 * remaining one to a target reduction. The two menu entries first set the target, which is either
 * a reduction typed into a dialog or each barcode's own, and then call Run. Run fills found_,
 * changed_ and covered_, and those three counts are handed to the result dialog.
 */
#include "GlobalBarcodeAction.h"

#include <memory>

#include "BarcodeArtList.h"
#include "GlobalActionBarcodeDeltaBarDriver.h"
#include "M7LPluginMain.h"
#include "M7LResources.h"
#include "M7LSuiteTable.h"
#include "M7LUnits.h"
#include "PrintedBarcodes.h"
#include "host/AdmSuites.h"

namespace {

constexpr const char* kChangeDialogName = "Mor7Lant Global BWR Change";
constexpr std::int32_t kChangeDialogId = 26301;
constexpr std::int32_t kReductionItem = 3;
constexpr std::int32_t kReductionDecimals = 4;

constexpr const char* kResultDialogName = "Mor7Lant Performed Global Action Dialog";
constexpr std::int32_t kResultDialogId = 26300;
constexpr std::int32_t kActionItem = 2;
constexpr std::int32_t kFoundItem = 3;
constexpr std::int32_t kChangedItem = 4;
constexpr std::int32_t kFirstLabelItem = 5;
constexpr std::int32_t kLastLabelItem = 8;
constexpr std::int32_t kCoveredItem = 9;
constexpr int kActionList = 26030;
constexpr int kActionTextBytes = 256;

constexpr std::int32_t kModalStyle = 0;
constexpr std::int32_t kNoOptions = 0;

}  // namespace

void GlobalBarcodeAction::Run() {
    // Zeroed on every run, so the result dialog shows only the counts of this run.
    found_ = 0;
    changed_ = 0;
    covered_ = 0;
    BarcodeArtList list;
    list.Collect();
    // As in the check run: what cannot be seen is not changed.
    PrintedBarcodes printed;
    // Must be read before the loop, because PrintsAsMeasured answers from what this read found for
    // each list index.
    printed.Read(list);
    for (std::size_t barcode = 0; barcode < list.GetCount(); ++barcode) {
        const Strivelo::BarcodeProcessor* const processor = list.GetFound(barcode).reading.get();
        // A null reading means the barcode's edges did not decode; such a barcode is not even
        // counted as found.
        if (processor == nullptr) {
            continue;
        }
        ++found_;
        if (!printed.PrintsAsMeasured(barcode)) {
            ++covered_;
            continue;
        }
        GlobalActionBarcodeDeltaBarDriver driver(*processor, list, barcode);
        // With useOwnBarWidthReduction_ the target is the reduction the barcode was decoded with,
        // which gives its nominal bar widths back; otherwise every barcode gets the same new
        // value.
        driver.SetBarWidthReduction(useOwnBarWidthReduction_ ? processor->GetBarWidthReduction()
                                                             : newBarWidthReductionMm_);
        // A barcode counts as changed only if the driver succeeded and a point moved, so one
        // already at the target is found but not changed.
        if (driver.Run() && driver.HasChanged()) {
            ++changed_;
        }
    }
}

void GlobalBarcodeAction::AskAndChangeBarWidthReduction() {
    const host::Dialog dialog = sAdmDialog->Create(gPluginRef, kChangeDialogName, kChangeDialogId,
                                                   kModalStyle, nullptr, nullptr, kNoOptions);
    if (!dialog) {
        return;
    }
    const host::Item reduction = sAdmDialog->GetItem(dialog, kReductionItem);
    sAdmItem->SetUnits(reduction, host::kUnitsPoints);
    sAdmItem->SetPrecision(reduction, kReductionDecimals);
    sAdmItem->SetFloatValue(reduction, 0.0f);
    const bool ok = sAdmDialog->DoModal(dialog) == host::kOkItem;
    sAdmDialog->Show(dialog, false);
    // The field is in points and is read even after Cancel, before Destroy releases the item; it
    // is stored converted to millimetres.
    newBarWidthReductionMm_ = sAdmItem->GetFloatValue(reduction) * kFieldMillimetresPerPoint;
    sAdmDialog->Destroy(dialog);
    // After Cancel the stored value has been overwritten, but nothing runs, so no art changes.
    if (ok) {
        useOwnBarWidthReduction_ = false;
        Run();
        ShowResult(kChangedBarWidthReduction, found_, changed_, covered_);
    }
}

void GlobalBarcodeAction::FixDeviation() {
    newBarWidthReductionMm_ = 0.0;
    useOwnBarWidthReduction_ = true;
    Run();
    ShowResult(kFixedDeviation, found_, changed_, covered_);
}

void GlobalBarcodeAction::ShowResult(std::int32_t kind, int found, int changed, int covered) {
    // Handed to the dialog as user data for InitResult to read back; it stays valid because Modal
    // returns only when the dialog closes.
    Result result{kind, found, changed, covered};
    sAdmDialog->Modal(gPluginRef, kResultDialogName, kResultDialogId, kModalStyle, &InitResult,
                      &result, kNoOptions);
}

host::Error GlobalBarcodeAction::InitResult(host::Dialog dialog) {
    const auto* result = static_cast<const Result*>(sAdmDialog->GetUserData(dialog));
    char action[kActionTextBytes];
    // The kind picks the entry of the action string list; if it cannot be loaded the dialog is
    // left unfilled, but no error is returned.
    if (!LoadResourceString(action, kActionList, result->kind, sizeof action)) {
        return host::kNoError;
    }
    sAdmItem->SetText(sAdmDialog->GetItem(dialog, kActionItem), action);
    for (std::int32_t label = kFirstLabelItem; label <= kLastLabelItem; ++label) {
        sAdmItem->SetFont(sAdmDialog->GetItem(dialog, label), host::kFontPalette);
    }
    sAdmItem->SetIntegerValue(sAdmDialog->GetItem(dialog, kFoundItem), result->found);
    sAdmItem->SetIntegerValue(sAdmDialog->GetItem(dialog, kChangedItem), result->changed);
    sAdmItem->SetIntegerValue(sAdmDialog->GetItem(dialog, kCoveredItem), result->covered);
    return host::kNoError;
}
