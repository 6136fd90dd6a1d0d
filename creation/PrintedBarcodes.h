#pragma once

#include <cstddef>
#include <vector>

#include "BarcodeArtList.h"
#include "PrintedLine.h"
#include "host/HostErrors.h"

// Whether the barcodes of an art list print as their bars were measured, art
// painted later included: what prints along ten lines across each barcode,
// evenly from 10 % to 90 % of the stretch that all its bars cover (as
// print-quality verification scans), is compared with its bars. The lines
// of every barcode are read in one walk of the document.
class PrintedBarcodes {
public:
    static constexpr std::size_t kLinesPerBarcode = 10;
    static constexpr double kFirstLineShare = 0.1;
    static constexpr double kLastLineShare = 0.9;

    // Lays the lines across every barcode of the list that decodes, past the
    // clear zone of its reading, and reads them; the first host error ends
    // the reading and is the result.
    host::Error Read(const BarcodeArtList& list);
    // Whether every line across the barcode prints its bars, and nothing dark
    // within kClearModules modules of the list's reading beyond them; false
    // for a barcode that decodes as nothing, and for every barcode when the
    // reading failed.
    bool PrintsAsMeasured(std::size_t barcode);

private:
    // Where a barcode's lines and its edges are, and its clear zone in
    // points; no edges for a barcode without lines.
    struct Lines {
        std::size_t firstLine;
        std::size_t firstEdge;
        std::size_t edgeCount;
        double quietZone;
    };

    PrintedLine printed_;
    std::vector<Lines> barcodes_;
    std::vector<double> edges_;
    bool read_ = false;
};
