#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "BarcodeArtList.h"
#include "BarcodeCheckRecord.h"
#include "BarcodeProfile.h"
#include "BarcodeReport.h"
#include "M7L_FileSpecificationNative.h"

// A check of every barcode in the document's visible layers against a
// profile: the barcodes found, each measured into its record with the run's
// own findings (its bars decode as nothing, or do not print as measured),
// the profile's tests and fixes, and the report's entries. The check
// palette shows the results and owns the report file.
class DocumentCheck {
public:
    // One barcode of a run: its index in the list, its record and, for a
    // check, the profile's severity.
    using Each = std::function<void(std::size_t barcode, BarcodeVettrin::BarcodeCheckRecord& record,
                                    std::int32_t severity)>;

    // Finds every barcode afresh.
    void Collect() { list_.Collect(); }
    // Forgets the barcodes found.
    void Clear() { list_.Clear(); }
    const BarcodeArtList& GetList() const { return list_; }

    // Tests every found barcode and fixes what the profile's fixes cover,
    // except a barcode that does not print as measured; each barcode goes to
    // each and, when given, to the report.
    void Check(BarcodeVettrin::BarcodeProfile& profile, BarcodeVettrin::BarcodeReport* report,
               const Each& each);
    // The report entries of the barcodes found, measured again since the
    // artwork may have changed under the same bars; nothing is fixed.
    void Report(BarcodeVettrin::BarcodeProfile& profile, BarcodeVettrin::BarcodeReport& report);

    // Fills the record of a barcode of the list from the artwork: its bars
    // box (millimetres) and, when the record holds its decoding, bar height,
    // orientation, colours and overprint state.
    static void MeasureBarcode(const BarcodeArtList& list, std::size_t barcode,
                               BarcodeVettrin::BarcodeCheckRecord& record);
    // Whether a status is shown: where the profile has tests enabled, and
    // where the run itself found a barcode that does not print as measured.
    static bool IsStatusShown(std::int32_t status, bool testsEnabled);

    // The head of a report: the document and the profile.
    static void BeginReport(BarcodeVettrin::BarcodeReport& report,
                            const M7L_FileSpecificationNative& documentFile,
                            BarcodeVettrin::BarcodeProfile& profile);
    // The document section and the end.
    static void EndReport(BarcodeVettrin::BarcodeReport& report,
                          BarcodeVettrin::BarcodeProfile& profile);

private:
    // Every found barcode, in list order, measured into its record.
    void ForEachFoundBarcode(
        const std::function<void(std::size_t barcode, BarcodeVettrin::BarcodeCheckRecord& record)>&
            measured);
    // The entry of one barcode and its messages.
    static void ReportBarcode(BarcodeVettrin::BarcodeReport& report,
                              BarcodeVettrin::BarcodeProfile& profile,
                              BarcodeVettrin::BarcodeCheckRecord& record);

    BarcodeArtList list_;
};
