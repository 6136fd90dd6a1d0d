#include "PrintedBarcodes.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>

#include "BarcodeEdgeView.h"
#include "BarcodeProcessorIdentification.h"

host::Error PrintedBarcodes::Read(const BarcodeArtList& list) {
    std::vector<double> edges(Strivelo::kMaxEdgeCount);
    std::vector<double> heights(Strivelo::kMaxEdgeCount / 2);
    std::vector<std::int32_t> barIndices(Strivelo::kMaxEdgeCount / 2);
    for (std::size_t barcode = 0; barcode < list.GetCount(); ++barcode) {
        // Two bars or more, or none.
        const std::uint32_t count = list.GetEdges(barcode, edges.data(), heights.data(),
                                                  barIndices.data(), Strivelo::kMaxEdgeCount);
        bool ambiguous = false;
        const std::unique_ptr<Strivelo::BarcodeProcessor> processor =
            count > 0 ? Strivelo::IdentifyFromEdges(edges.data(), count, &ambiguous) : nullptr;
        const std::uint8_t orientation = list.GetOrientation(barcode);
        const bool upright = orientation == kReadAlongX;
        // The stretch across the reading direction that every bar covers.
        double low = -std::numeric_limits<double>::infinity();
        double high = std::numeric_limits<double>::infinity();
        bool bounded = processor != nullptr;
        for (std::uint32_t bar = 0; bounded && bar < count / 2; ++bar) {
            Strivelo::BarcodeProcessor::BarBounds bounds{};
            bounded = list.GetBarRect(barcode, barIndices[bar], &bounds);
            low = std::max(low, upright ? bounds.bottom : bounds.left);
            high = std::min(high, upright ? bounds.top : bounds.right);
        }
        if (!bounded) {
            barcodes_.push_back({0, 0, 0, 0});
            continue;
        }
        // The lines reach just past the decoded symbol's clear zone.
        const double quietZone = kClearModules * processor->GetModuleWidth() / kMillimetresPerPoint;
        const double reach = quietZone + PrintedLine::kEdgeTolerance;
        const double from = edges[0] / kMillimetresPerPoint - reach;
        const double to = edges[count - 1] / kMillimetresPerPoint + reach;
        const double step = (kLastLineShare - kFirstLineShare) / (kLinesPerBarcode - 1);
        for (std::size_t line = 0; line < kLinesPerBarcode; ++line) {
            const std::size_t index = printed_.AddLine(
                orientation, low + (kFirstLineShare + step * line) * (high - low), from, to);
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

bool PrintedBarcodes::PrintsAsMeasured(std::size_t barcode) const {
    if (!read_ || barcode >= barcodes_.size() || barcodes_[barcode].edgeCount == 0) {
        return false;
    }
    const Lines& lines = barcodes_[barcode];
    const std::span<const double> edges(edges_.data() + lines.firstEdge, lines.edgeCount);
    for (std::size_t line = 0; line < kLinesPerBarcode; ++line) {
        if (!printed_.PrintsAsBars(lines.firstLine + line, edges, lines.quietZone)) {
            return false;
        }
    }
    return true;
}
