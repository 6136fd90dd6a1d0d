#include "PrintedBarcodes.h"

#include <cstdint>
#include <span>

#include "BarcodeProcessor.h"

host::Error PrintedBarcodes::Read(const BarcodeArtList& list) {
    for (std::size_t barcode = 0; barcode < list.GetCount(); ++barcode) {
        const BarcodeArtList::Found& found = list.GetFound(barcode);
        const std::vector<double>& edges = found.edges;
        const auto count = static_cast<std::uint32_t>(edges.size());
        // Bars that decode as nothing are never passed: they need no lines.
        if (count == 0 || found.reading == nullptr) {
            barcodes_.push_back({0, 0, 0, 0});
            continue;
        }
        // The lines reach just past the clear zone of the symbol the bars
        // decode as.
        const double quietZone =
            kClearModules * found.reading->GetModuleWidth() / kMillimetresPerPoint;
        const double reach = quietZone + PrintedLine::kEdgeTolerance;
        const double from = edges[0] / kMillimetresPerPoint - reach;
        const double to = edges[count - 1] / kMillimetresPerPoint + reach;
        const double low = found.acrossLow;
        const double high = found.acrossHigh;
        const double step = (kLastLineShare - kFirstLineShare) / (kLinesPerBarcode - 1);
        for (std::size_t line = 0; line < kLinesPerBarcode; ++line) {
            const std::size_t index =
                printed_.AddLine(list.GetOrientation(barcode),
                                 low + (kFirstLineShare + step * line) * (high - low), from, to);
            if (line == 0) {
                barcodes_.push_back({index, edges_.size(), count, quietZone});
            }
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            edges_.push_back(edges[i] / kMillimetresPerPoint);
        }
    }
    const host::Error error = printed_.Read();
    read_ = error == host::kNoError;
    return error;
}

bool PrintedBarcodes::PrintsAsMeasured(std::size_t barcode) {
    if (!read_ || barcode >= barcodes_.size() || barcodes_[barcode].edgeCount == 0) {
        return false;
    }
    const Lines& lines = barcodes_[barcode];
    const std::span<const double> edges(edges_.data() + lines.firstEdge, lines.edgeCount);
    // Lines that meet the same art in the same places as the line before
    // them print as it does; mostly only the first is worked out.
    const double low = edges.front() - lines.quietZone;
    const double high = edges.back() + lines.quietZone;
    for (std::size_t line = lines.firstLine; line < lines.firstLine + kLinesPerBarcode; ++line) {
        if ((line == lines.firstLine || !printed_.PrintAlike(line - 1, line, low, high)) &&
            !printed_.PrintsAsBars(line, edges, lines.quietZone)) {
            return false;
        }
    }
    return true;
}
