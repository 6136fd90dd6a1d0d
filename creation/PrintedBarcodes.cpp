#include "PrintedBarcodes.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

#include "BarcodeEdgeView.h"

namespace {

// The widest element of every other one from first on, of count edges.
double Widest(const std::vector<double>& edges, std::uint32_t count, std::uint32_t first) {
    double widest = 0;
    for (std::uint32_t i = first; i + 1 < count; i += 2) {
        widest = std::max(widest, edges[i + 1] - edges[i]);
    }
    return widest;
}

}  // namespace

host::Error PrintedBarcodes::Read(const BarcodeArtList& list) {
    std::vector<double> edges(Strivelo::kMaxEdgeCount);
    std::vector<double> heights(Strivelo::kMaxEdgeCount / 2);
    std::vector<std::int32_t> barIndices(Strivelo::kMaxEdgeCount / 2);
    for (std::size_t barcode = 0; barcode < list.GetCount(); ++barcode) {
        // Two bars or more, or none.
        const std::uint32_t count = list.GetEdges(barcode, edges.data(), heights.data(),
                                                  barIndices.data(), Strivelo::kMaxEdgeCount);
        const std::uint8_t orientation = list.GetOrientation(barcode);
        const bool upright = orientation == kReadAlongX;
        // The stretch across the reading direction that every bar covers.
        double low = -std::numeric_limits<double>::infinity();
        double high = std::numeric_limits<double>::infinity();
        bool bounded = count > 0;
        for (std::uint32_t bar = 0; bounded && bar < count / 2; ++bar) {
            Strivelo::BarcodeProcessor::BarBounds bounds{};
            bounded = list.GetBarRect(barcode, barIndices[bar], &bounds);
            low = std::max(low, upright ? bounds.bottom : bounds.left);
            high = std::min(high, upright ? bounds.top : bounds.right);
        }
        if (!bounded) {
            barcodes_.push_back({0, 0, 0});
            continue;
        }
        // Before the decoding the module is not known; it is no wider than
        // the widest bar and space together (a module, or a bit of a bar and
        // a space), so the lines reach past the symbol's clear zone.
        const double reach = kClearModules * (Widest(edges, count, 0) + Widest(edges, count, 1));
        const double from = (edges[0] - reach) / kMillimetresPerPoint;
        const double to = (edges[count - 1] + reach) / kMillimetresPerPoint;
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

bool PrintedBarcodes::PrintsAsMeasured(std::size_t barcode, double moduleMm) const {
    if (!read_ || barcode >= barcodes_.size() || barcodes_[barcode].edgeCount == 0) {
        return false;
    }
    const Lines& lines = barcodes_[barcode];
    const std::span<const double> edges(edges_.data() + lines.firstEdge, lines.edgeCount);
    const double quietZone = kClearModules * moduleMm / kMillimetresPerPoint;
    for (std::size_t line = 0; line < kLinesPerBarcode; ++line) {
        if (!printed_.PrintsAsBars(lines.firstLine + line, edges, quietZone)) {
            return false;
        }
    }
    return true;
}
