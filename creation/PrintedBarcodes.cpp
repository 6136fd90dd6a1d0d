#include "PrintedBarcodes.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "BarcodeProcessor.h"

host::Error PrintedBarcodes::Read(const BarcodeArtList& list) {
    for (std::size_t barcode = 0; barcode < list.GetCount(); ++barcode) {
        const BarcodeArtList::Found& found = list.GetFound(barcode);
        const std::vector<double>& edges = found.edges;
        // Two bars or more, or none.
        const auto count = static_cast<std::uint32_t>(edges.size());
        const std::uint8_t orientation = list.GetOrientation(barcode);
        if (count == 0) {
            barcodes_.push_back({0, 0, 0});
            continue;
        }
        const double low = found.acrossLow;
        const double high = found.acrossHigh;
        // The lines reach past the clear zone of whatever symbol the bars
        // decode as: whatever their reduction, no module is wider than the
        // widest bar and space side by side (Plessey's module is the two).
        double widest = edges[count - 1] - edges[0];
        if (count > 2) {
            widest = 0;
            for (std::uint32_t i = 0; i + 2 < count; ++i) {
                widest = std::max(widest, edges[i + 2] - edges[i]);
            }
        }
        const double reach =
            (kClearModules * widest) / kMillimetresPerPoint + PrintedLine::kEdgeTolerance;
        const double from = edges[0] / kMillimetresPerPoint - reach;
        const double to = edges[count - 1] / kMillimetresPerPoint + reach;
        const double step = (kLastLineShare - kFirstLineShare) / (kLinesPerBarcode - 1);
        for (std::size_t line = 0; line < kLinesPerBarcode; ++line) {
            const std::size_t index = printed_.AddLine(
                orientation, low + (kFirstLineShare + step * line) * (high - low), from, to);
            if (line == 0) {
                barcodes_.push_back({index, edges_.size(), count});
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

bool PrintedBarcodes::PrintsAsMeasured(std::size_t barcode,
                                       const Strivelo::BarcodeProcessor& decoding) {
    if (!read_ || barcode >= barcodes_.size() || barcodes_[barcode].edgeCount == 0) {
        return false;
    }
    const Lines& lines = barcodes_[barcode];
    const std::span<const double> edges(edges_.data() + lines.firstEdge, lines.edgeCount);
    const double quietZone = kClearModules * decoding.GetModuleWidth() / kMillimetresPerPoint;
    for (std::size_t line = 0; line < kLinesPerBarcode; ++line) {
        if (!printed_.PrintsAsBars(lines.firstLine + line, edges, quietZone)) {
            return false;
        }
    }
    return true;
}
