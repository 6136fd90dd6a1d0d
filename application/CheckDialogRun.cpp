// The check palette's check run and report-only run, and the measuring of a
// found barcode in the artwork.
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "BarCodeList.h"
#include "BarPaint.h"
#include "BarcodeCheckTexts.h"
#include "BarcodeHTMLReport.h"
#include "BarcodeReportInfo.h"
#include "BarcodeTextReport.h"
#include "BarcodeXMLReport.h"
#include "CheckDialog.h"
#include "GlobalActionBarcodeDeltaBarDriver.h"
#include "GlobalActionChangeColorDriver.h"
#include "M7LBridges.h"
#include "M7LCheckPaletteItems.h"
#include "M7LSuiteTable.h"
#include "PrintedBarcodes.h"
#include "host/AiArtSuites.h"

namespace {

using BarcodeVettrin::BarcodeCheckRecord;
using BarcodeVettrin::BarcodeProfile;
using BarcodeVettrin::BarcodeReport;

// The items of the palette's template and its status icons.
using namespace M7LCheckPalette;

constexpr double kFullOpacity = 1.0;
// Maps a bar's paint to the record's overprint state. Opacity is tested first and compared
// exactly, so a multiply bar at 0.5 opacity gives the other state, not multiply. At full opacity a
// normal bar splits on its overprint flag, and any blend mode besides normal and multiply is the
// other state.
std::int32_t OverprintStateOf(const BarPaint& paint) {
    if (paint.opacity != kFullOpacity) {
        return BarcodeVettrin::kOverprintStateOther;
    }
    switch (paint.mode) {
        case host::BlendMode::kNormal:
            return paint.overprint ? BarcodeVettrin::kOverprintStateNormalOverprint
                                   : BarcodeVettrin::kOverprintStateNormal;
        case host::BlendMode::kMultiply:
            return BarcodeVettrin::kOverprintStateMultiply;
        default:
            return BarcodeVettrin::kOverprintStateOther;
    }
}

// A status shows where the profile has tests enabled, and where the run
// itself found a barcode that does not print as measured.
bool IsStatusShown(std::int32_t status, bool testsEnabled) {
    // Example: a warning status with testsEnabled false gives false and stays hidden, while the
    // same warning with one enabled test gives true.
    return testsEnabled || status == BarcodeVettrin::kCheckStatusFailed;
}

// The report's unit index for the palette's units, millimetres for any
// other value.
int UnitIndexOf(std::int32_t units) {
    // Subtracting the millimetre value maps the palette's units 1 to 5 onto report indices 0 to 4,
    // so millimetres give 0 and mils (5) give 4. A value outside that range, such as 0 or 6, falls
    // back to the report's millimetre index.
    return units >= CheckDialog::kReportUnitsMillimetre && units <= CheckDialog::kReportUnitsMil
               ? units - CheckDialog::kReportUnitsMillimetre
               : BarcodeVettrin::kBarcodeUnitMillimetre;
}

}  // namespace

// The order matters. The art list is collected before the profile begins its run, and the list's
// rows are cleared before any are added. CheckDocument runs only after the last barcode, so the
// overall status it leaves takes in every barcode.
bool CheckDialog::CheckBarcodes(bool reportWanted) {
    const M7L_FileSpecificationNative documentFile = GetDocumentFileSpecification();
    M7L_FileSpecificationNative reportFile;
    std::unique_ptr<BarcodeReport> report;
    // A report is made only when one was asked for and the user picked a file. If MakeReport then
    // runs out of memory, the check still runs, just without a report.
    if (reportWanted && ChooseReportFile(&reportFile, documentFile)) {
        report.reset(MakeReport());
    }
    artList_.Collect();
    BarcodeProfile& profile = *GetProfile();
    // Fixed once for the whole run: it decides whether row and overall statuses show and whether
    // the report gets a profile section.
    const bool testsEnabled = profile.CountEnabledTests() != 0;
    profile.BeginCheck();
    if (report != nullptr) {
        BeginReport(*report, documentFile, testsEnabled);
    }
    if (list_ != nullptr) {
        list_->Clear();
    }
    ForEachFoundBarcode([&](std::size_t barcode, BarcodeCheckRecord& record) {
        // Nothing is fixed of a barcode that does not print as measured:
        // without drivers its tests fail where they would fix.
        std::optional<GlobalActionBarcodeDeltaBarDriver> barDriver;
        std::optional<GlobalActionChangeColorDriver> colorDriver;
        // A nonzero print failure (unreadable or covered) leaves both drivers unset. The drivers
        // live in this callback, so the pointers handed to the record are valid only until it
        // returns.
        if (record.GetPrintFailure() == 0) {
            record.SetDeltaBarDriver(&barDriver.emplace(*record.GetProcessor(), artList_, barcode));
            record.SetChangeColorDriver(&colorDriver.emplace(artList_, barcode));
        }
        // The profile's severity for this barcode, used for the row's status.
        const std::int32_t severity = profile.CheckBarcode(record);
        // The row shows what the artwork holds: a fix that moved nothing
        // leaves the measured values.
        if (barDriver && record.IsRegenerateRequested() && !barDriver->HasChanged()) {
            // Reached only when a bar driver exists, the profile asked for a regeneration and the
            // driver reports that nothing changed.
            record.ClearFixRequests();
        }
        if (list_ != nullptr) {
            list_->AddRow(record, severity, IsStatusShown(severity, testsEnabled), barcode);
        }
        if (report != nullptr) {
            ReportBarcode(*report, record);
        }
    });
    // Runs once after the last barcode, so the overall status read next covers the whole run.
    profile.CheckDocument();
    const std::int32_t overallStatus = profile.GetOverallStatus();
    ShowStatus(overallStatus, IsStatusShown(overallStatus, testsEnabled));
    // The collected count includes barcodes that could not be read, so the buttons are enabled
    // whenever anything at all was found.
    UpdateButtons(artList_.GetCount());
    if (report != nullptr) {
        EndReport(*report, reportFile, testsEnabled);
    }
    // True in every case, whether or not a report was made.
    return true;
}

// It writes no rows, shows no status and attaches no fix drivers. The list and the status icon
// keep what the last check left.
int CheckDialog::WriteReport() {
    const M7L_FileSpecificationNative documentFile = GetDocumentFileSpecification();
    M7L_FileSpecificationNative reportFile;
    // A cancel counts as handled and gives 1, the same as a written report.
    if (!ChooseReportFile(&reportFile, documentFile)) {
        return 1;
    }
    const std::unique_ptr<BarcodeReport> report(MakeReport());
    if (report == nullptr) {
        // The only 0: MakeReport ran out of memory.
        return 0;
    }
    BarcodeProfile& profile = *GetProfile();
    const bool testsEnabled = profile.CountEnabledTests() != 0;
    profile.BeginCheck();
    BeginReport(*report, documentFile, testsEnabled);
    // The artwork may have changed since the check, under the same bars.
    artList_.Remeasure();
    // The records are still flagged unreadable or covered and measured as in a check; the callback
    // only writes their entries.
    ForEachFoundBarcode(
        [&](std::size_t, BarcodeCheckRecord& record) { ReportBarcode(*report, record); });
    profile.CheckDocument();
    EndReport(*report, reportFile, testsEnabled);
    return 1;
}

// Read must happen before the loop, because the PrintsAsMeasured answer for each barcode comes
// from this one walk.
void CheckDialog::ForEachFoundBarcode(const FoundBarcodeCheck& check) {
    // What prints across every barcode, read in one walk before the first is
    // checked. A reading that fails leaves every barcode not printing as
    // measured: what cannot be seen is not passed.
    PrintedBarcodes printed;
    printed.Read(artList_);
    for (std::size_t barcode = 0; barcode < artList_.GetCount(); ++barcode) {
        // A null reading marks a barcode that could not be decoded. Its record is still measured
        // and still handed to the callback.
        Strivelo::BarcodeProcessor* const processor = artList_.GetFound(barcode).reading.get();
        BarcodeCheckRecord record(processor);
        if (processor == nullptr) {
            record.SetPrintFailure(BarcodeVettrin::kCheckMessageUnreadable);
        } else if (!printed.PrintsAsMeasured(barcode, *processor)) {
            record.SetPrintFailure(BarcodeVettrin::kCheckMessageCovered);
        }
        // Measuring comes after the print flags are set, so the callback sees the failure and the
        // measured values together.
        MeasureBarcode(artList_, barcode, record);
        check(barcode, record);
    }
}

// Fills the record from the artwork: the bars' bounds converted from points to millimetres, the
// bar height, the orientation and, where every bar agrees, the inks and the overprint state.
void CheckDialog::MeasureBarcode(const BarcodeArtList& list, std::size_t barcode,
                                 BarcodeCheckRecord& record) const {
    host::RealRect bounds{};
    // When the bounds cannot be read, the bounding box stays unset and the rest of the measuring
    // goes on.
    if (list.GetBounds(&bounds, barcode) == host::kNoError) {
        record.SetBarsBoundingBox(
            {bounds.top * kMillimetresPerPoint, bounds.left * kMillimetresPerPoint,
             bounds.bottom * kMillimetresPerPoint, bounds.right * kMillimetresPerPoint});
    }
    // Until every bar has been read, nothing is known of the paint.
    record.SetColors({});
    record.SetOverprintState(BarcodeVettrin::kOverprintStateMixed);
    if (record.GetProcessor() == nullptr) {
        return;
    }
    Strivelo::BarcodeProcessor& processor = *record.GetProcessor();
    const BarcodeArtList::Found& found = list.GetFound(barcode);
    const std::vector<double>& heights = found.heights;
    const std::vector<std::int32_t>& barIndices = found.barIndices;
    const std::int32_t heightBarEdge = processor.GetHeightBarEdge();
    if (heightBarEdge >= 0) {
        // Edges are indexed two per bar, so halving an edge index gives its bar: edges 6 and 7
        // both read heights[3].
        processor.SetBarHeight(heights[static_cast<std::size_t>(heightBarEdge) / 2]);
    }
    std::int32_t firstEdge = 0;
    std::int32_t lastEdge = 0;
    Strivelo::BarcodeProcessor::BarBounds firstBar{};
    Strivelo::BarcodeProcessor::BarBounds lastBar{};
    // The orientation is classified from the rectangles of the first and last symbol bars. If the
    // range or either rectangle is unavailable, ClassifyOrientation is not called.
    if (processor.GetSymbolEdgeRange(&firstEdge, &lastEdge) &&
        list.GetBarRect(barcode, barIndices[static_cast<std::size_t>(firstEdge) / 2], &firstBar) &&
        list.GetBarRect(barcode, barIndices[static_cast<std::size_t>(lastEdge) / 2], &lastBar)) {
        processor.ClassifyOrientation(firstBar, lastBar);
    }
    BarPaint reference{};
    bool sameColor = true;
    bool samePaint = true;
    // Bar 0 becomes the reference, and the loop ends once both comparisons have failed, since no
    // later bar can change the result. With bar colours A, A, B, sameColor turns false at the
    // third bar.
    for (std::size_t bar = 0; bar < barIndices.size() && (sameColor || samePaint); ++bar) {
        BarPaint paint{};
        if (ReadBarPaint(list.GetBar(barcode, barIndices[bar]), &paint) != host::kNoError) {
            // A paint that cannot be read keeps the cleared inks and the mixed state, even when
            // the earlier bars agreed.
            return;
        }
        if (bar == 0) {
            reference = paint;
            continue;
        }
        sameColor = sameColor && SameColor(reference, paint);
        samePaint = samePaint && SamePaint(reference, paint);
    }
    if (sameColor) {
        record.SetColors(InkAmounts(reference.color));
    }
    if (samePaint) {
        record.SetOverprintState(OverprintStateOf(reference));
    }
}

// A status not listed below, or any status when shown is false, leaves icon 0. That disables the
// item and keeps its previous picture. A warning and a missing fix driver both give the error
// icon.
void CheckDialog::ShowStatus(std::int32_t overallStatus, bool shown) {
    std::int32_t icon = 0;
    if (shown) {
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
    if (icon != 0) {
        if (const host::Item status = Item(kStatusItem)) {
            sAdmItem->SetPictureID(status, icon);
        }
    }
    EnableItem(kStatusItem, icon != 0);
}

// Any mode besides HTML and XML gives a text report, out-of-range values included. The caller owns
// the result, and nothrow new yields null instead of throwing.
BarcodeReport* CheckDialog::MakeReport() const {
    BarcodeReport* report = nullptr;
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

void CheckDialog::BeginReport(BarcodeReport& report,
                              const M7L_FileSpecificationNative& documentFile, bool testsEnabled) {
    report.BeginDocument();
    BarcodeVettrin::BarcodeReportInfo info;
    char documentName[M7L_FileSpecificationNative::kAnsiPathCapacityBytes];
    // The name is set only for a document with a path whose name fits the buffer; otherwise the
    // info is written without one.
    if (documentFile.HasPath() && documentFile.GetFileName(documentName, sizeof documentName)) {
        info.SetDocumentName(documentName);
    }
    report.WriteReportInfo(info);
    if (testsEnabled) {
        report.WriteSeparator();
        report.WriteProfileInfo(*GetProfile());
    }
}

// Without enabled tests the only message is the run's own finding.
void CheckDialog::ReportBarcode(BarcodeReport& report, BarcodeCheckRecord& record) {
    report.WriteSeparator();
    report.StartBarcode();
    report.WriteBarcodeData(record);
    report.WriteBarcodeMessages(GetProfile()->CollectBarcodeMessages(record));
    report.EndBarcode();
}

void CheckDialog::EndReport(BarcodeReport& report, const M7L_FileSpecificationNative& reportFile,
                            bool testsEnabled) {
    report.WriteSeparator();
    BarcodeProfile& profile = *GetProfile();
    const BarcodeVettrin::CheckMessageList messages = profile.CollectDocumentMessages();
    const std::int32_t overallStatus = profile.GetOverallStatus();
    // The overall section follows the same rule as the palette's status icon.
    if (IsStatusShown(overallStatus, testsEnabled)) {
        report.WriteOverallMessages(messages, overallStatus);
    }
    report.EndDocument();
    // The text is saved only after EndDocument has completed it.
    SaveReportText(reportFile, report);
}
