/*
 * Walks the barcodes of an art list, reading once what prints across all of them, and marks each
 * record unreadable or covered before measuring its bounds, bar height, orientation and paint.
 * Check attaches fix drivers to each printable barcode and runs the profile on it. It then hands
 * the record and severity to the caller, and writes a report entry when given a report. Report
 * remeasures the list and only writes entries. A report is framed by BeginReport, then the
 * entries, then EndReport, which writes the document's overall messages.
 */
#include "DocumentCheck.h"

#include <optional>
#include <vector>

#include "BarPaint.h"
#include "BarcodeCheckTexts.h"
#include "BarcodeReportInfo.h"
#include "GlobalActionBarcodeDeltaBarDriver.h"
#include "GlobalActionChangeColorDriver.h"
#include "M7LUnits.h"
#include "PrintedBarcodes.h"

namespace {

using BarcodeVettrin::BarcodeCheckRecord;
using BarcodeVettrin::BarcodeProfile;
using BarcodeVettrin::BarcodeReport;

constexpr double kFullOpacity = 1.0;

// Opacity comes first: any value other than exactly 1.0 gives the other state whatever the blend.
// At full opacity, normal splits on the overprint flag and multiply has its own state.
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

}  // namespace

// The caller supplies the profile and an optional report. The each callback gets the index, the
// record and the severity before that barcode's report entry is written.
void DocumentCheck::Check(BarcodeProfile& profile, BarcodeReport* report, const Each& each) {
    ForEachFoundBarcode([&](std::size_t barcode, BarcodeCheckRecord& record) {
        // Nothing is fixed of a barcode that does not print as measured:
        // without drivers its tests fail where they would fix.
        std::optional<GlobalActionBarcodeDeltaBarDriver> barDriver;
        std::optional<GlobalActionChangeColorDriver> colorDriver;
        // Only a barcode without a print failure gets drivers, and they live just until this
        // callback returns.
        if (record.GetPrintFailure() == 0) {
            record.SetDeltaBarDriver(&barDriver.emplace(*record.GetProcessor(), list_, barcode));
            record.SetChangeColorDriver(&colorDriver.emplace(list_, barcode));
        }
        const std::int32_t severity = profile.CheckBarcode(record);
        // The row shows what the artwork holds: a fix that moved nothing
        // leaves the measured values.
        if (barDriver && record.IsRegenerateRequested() && !barDriver->HasChanged()) {
            // This clears a regeneration that left the bars unchanged, so the record keeps the
            // measured values.
            record.ClearFixRequests();
        }
        each(barcode, record, severity);
        if (report != nullptr) {
            ReportBarcode(*report, profile, record);
        }
    });
}

// The list is remeasured first, so artwork changed under the same bars is read again. The records
// then go straight to the report, without CheckBarcode or any drivers.
void DocumentCheck::Report(BarcodeProfile& profile, BarcodeReport& report) {
    list_.Remeasure();
    ForEachFoundBarcode(
        [&](std::size_t, BarcodeCheckRecord& record) { ReportBarcode(report, profile, record); });
}

void DocumentCheck::ForEachFoundBarcode(
    const std::function<void(std::size_t barcode, BarcodeCheckRecord& record)>& measured) {
    // What prints across every barcode, read in one walk before the first is
    // checked. A reading that fails leaves every barcode not printing as
    // measured: what cannot be seen is not passed.
    PrintedBarcodes printed;
    // Read must come before the loop, because each barcode's PrintsAsMeasured answer comes from
    // this single walk.
    printed.Read(list_);
    for (std::size_t barcode = 0; barcode < list_.GetCount(); ++barcode) {
        Strivelo::BarcodeProcessor* const processor = list_.GetFound(barcode).reading.get();
        BarcodeCheckRecord record(processor);
        if (processor == nullptr) {
            record.SetPrintFailure(BarcodeVettrin::kCheckMessageUnreadable);
        } else if (!printed.PrintsAsMeasured(barcode)) {
            record.SetPrintFailure(BarcodeVettrin::kCheckMessageCovered);
        }
        MeasureBarcode(list_, barcode, record);
        measured(barcode, record);
    }
}

void DocumentCheck::MeasureBarcode(const BarcodeArtList& list, std::size_t barcode,
                                   BarcodeCheckRecord& record) {
    host::RealRect bounds{};
    if (list.GetBounds(&bounds, barcode) == host::kNoError) {
        record.SetBarsBoundingBox(
            {bounds.top * kMillimetresPerPoint, bounds.left * kMillimetresPerPoint,
             bounds.bottom * kMillimetresPerPoint, bounds.right * kMillimetresPerPoint});
    }
    // Until every bar has been read, nothing is known of the paint.
    record.SetColors({});
    record.SetOverprintState(BarcodeVettrin::kOverprintStateMixed);
    // An unreadable barcode gets only its bounds and the cleared paint values.
    if (record.GetProcessor() == nullptr) {
        return;
    }
    Strivelo::BarcodeProcessor& processor = *record.GetProcessor();
    const BarcodeArtList::Found& found = list.GetFound(barcode);
    const std::vector<double>& heights = found.heights;
    const std::vector<std::int32_t>& barIndices = found.barIndices;
    const std::int32_t heightBarEdge = processor.GetHeightBarEdge();
    if (heightBarEdge >= 0) {
        // Two edges per bar: edge 6 or 7 reads heights[3].
        processor.SetBarHeight(heights[static_cast<std::size_t>(heightBarEdge) / 2]);
    }
    std::int32_t firstEdge = 0;
    std::int32_t lastEdge = 0;
    Strivelo::BarcodeProcessor::BarBounds firstBar{};
    Strivelo::BarcodeProcessor::BarBounds lastBar{};
    if (processor.GetSymbolEdgeRange(&firstEdge, &lastEdge) &&
        list.GetBarRect(barcode, barIndices[static_cast<std::size_t>(firstEdge) / 2], &firstBar) &&
        list.GetBarRect(barcode, barIndices[static_cast<std::size_t>(lastEdge) / 2], &lastBar)) {
        processor.ClassifyOrientation(firstBar, lastBar);
    }
    BarPaint reference{};
    bool sameColor = true;
    bool samePaint = true;
    // Bar 0 is the reference. The loop stops once both comparisons have failed, since no later bar
    // can change either.
    for (std::size_t bar = 0; bar < barIndices.size() && (sameColor || samePaint); ++bar) {
        BarPaint paint{};
        if (ReadBarPaint(list.GetBar(barcode, barIndices[bar]), &paint) != host::kNoError) {
            // A failed read keeps the cleared inks and the mixed state set above.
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

bool DocumentCheck::IsStatusShown(std::int32_t status, bool testsEnabled) {
    // Example: a warning with testsEnabled false gives false; a failed status gives true either
    // way.
    return testsEnabled || status == BarcodeVettrin::kCheckStatusFailed;
}

void DocumentCheck::BeginReport(BarcodeReport& report,
                                const M7L_FileSpecificationNative& documentFile,
                                BarcodeProfile& profile) {
    report.BeginDocument();
    BarcodeVettrin::BarcodeReportInfo info;
    char documentName[M7L_FileSpecificationNative::kAnsiPathCapacityBytes];
    // The name is set only when the document has a path and its name fits the buffer.
    if (documentFile.HasPath() && documentFile.GetFileName(documentName, sizeof documentName)) {
        info.SetDocumentName(documentName);
    }
    report.WriteReportInfo(info);
    if (profile.CountEnabledTests() != 0) {
        report.WriteSeparator();
        report.WriteProfileInfo(profile);
    }
}

// Without enabled tests the only message is the run's own finding.
void DocumentCheck::ReportBarcode(BarcodeReport& report, BarcodeProfile& profile,
                                  BarcodeCheckRecord& record) {
    report.WriteSeparator();
    report.StartBarcode();
    report.WriteBarcodeData(record);
    report.WriteBarcodeMessages(profile.CollectBarcodeMessages(record));
    report.EndBarcode();
}

void DocumentCheck::EndReport(BarcodeReport& report, BarcodeProfile& profile) {
    report.WriteSeparator();
    const BarcodeVettrin::CheckMessageList messages = profile.CollectDocumentMessages();
    const std::int32_t overallStatus = profile.GetOverallStatus();
    // The enabled tests are counted again here, so the answer follows the profile as it is at the
    // end.
    if (IsStatusShown(overallStatus, profile.CountEnabledTests() != 0)) {
        report.WriteOverallMessages(messages, overallStatus);
    }
    // Ends the document without saving it anywhere.
    report.EndDocument();
}
