#include "BarcodeArtList.h"

#include <algorithm>
#include <memory>

#include "BarcodeEdgeView.h"
#include "BarcodeProcessorIdentification.h"
#include "M7LSuiteTable.h"

void BarcodeArtList::Collect() {
    Clear();
    WalkVisibleLayers();
    // In the paint order of their first bars, which a run carried past a
    // group ends after.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const BarcodeArtEntry& a, const BarcodeArtEntry& b) {
                         return a.firstPainted < b.firstPainted;
                     });
}

void BarcodeArtList::Clear() {
    entries_.clear();
    entries_.shrink_to_fit();
}

host::Error BarcodeArtList::Candidate(host::Art bar, Run& run) {
    host::RealRect bounds;
    if (const host::Error error = sAiArt->GetArtBounds(bar, &bounds)) {
        return error;
    }
    const bool lying =
        bounds.right - bounds.left >= kMinFirstBarAspect * (bounds.top - bounds.bottom);
    const bool upright =
        bounds.top - bounds.bottom >= kMinFirstBarAspect * (bounds.right - bounds.left);
    const bool continues = !run.bars.empty() && run.Crosses(bounds);
    // Where the run's centre line crosses the bar, or the bar's middle.
    host::RealPoint crossing{(bounds.left + bounds.right) / 2, (bounds.bottom + bounds.top) / 2};
    if (continues) {
        (run.orientation == kReadAlongX ? crossing.v : crossing.h) = run.centreLine;
    }
    bool clipped = false;
    if (const host::Error error = sAiArt->IsPointClippedAway(bar, crossing, &clipped)) {
        return error;
    }
    if (clipped) {
        return host::kNoError;
    }
    if (continues) {
        AddBar(run, bar, bounds);
        return host::kNoError;
    }
    if (!run.bars.empty()) {
        EndRun(run);
    }
    if (lying || upright) {
        run.orientation = lying ? kReadAlongY : kReadAlongX;
        run.centreLine = lying ? crossing.h : crossing.v;
        AddBar(run, bar, bounds);
    }
    return host::kNoError;
}

bool BarcodeArtList::MayHoldBars(host::Art) {
    return true;
}

void BarcodeArtList::KeepSymbolBars(Run& symbol) {
    const double common = symbol.CommonLength();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < symbol.bars.size(); ++i) {
        const float length = symbol.LengthOf(i);
        if (length >= kMinBarLengthShare * common && length <= kMaxBarLengthShare * common) {
            symbol.bars[kept] = symbol.bars[i];
            symbol.bounds[kept] = symbol.bounds[i];
            symbol.painted[kept] = symbol.painted[i];
            ++kept;
        }
    }
    symbol.bars.resize(kept);
    symbol.bounds.resize(kept);
    symbol.painted.resize(kept);
}

void BarcodeArtList::RunEnded(Run& symbol) {
    const BarcodeArtEntry entry{symbol.bars, symbol.orientation,
                                *std::min_element(symbol.painted.begin(), symbol.painted.end())};
    const auto maxEdges = static_cast<std::uint32_t>(
        std::min<std::size_t>(2 * entry.bars.size(), Strivelo::kMaxEdgeCount));
    std::vector<double> edges(maxEdges);
    std::vector<double> heights(maxEdges / 2);
    std::vector<std::int32_t> barIndices(maxEdges / 2);
    const std::uint32_t count =
        EdgesOf(entry, edges.data(), heights.data(), barIndices.data(), maxEdges);
    if (count == 0) {
        return;
    }
    bool ambiguous = false;
    if (Strivelo::IdentifyFromEdges(edges.data(), count, &ambiguous) != nullptr) {
        entries_.push_back(entry);
    }
}

std::uint32_t BarcodeArtList::EdgesOf(const BarcodeArtEntry& entry, double* edges, double* heights,
                                      std::int32_t* barIndices, std::uint32_t maxEdges) {
    if (entry.bars.size() < 2) {
        return 0;
    }
    SortedBarEdges sorted(edges, heights, barIndices, maxEdges);
    for (std::size_t j = 0; j < entry.bars.size(); ++j) {
        if (!entry.bars[j]) {
            continue;
        }
        host::RealRect bounds;
        if (sAiArt->GetArtBounds(entry.bars[j], &bounds) != host::kNoError ||
            !sorted.Insert(ExtentOf(bounds, entry.orientation), static_cast<std::int32_t>(j))) {
            return 0;
        }
    }
    return sorted.GetCount();
}

host::Error BarcodeArtList::SelectBarcode(std::size_t barcode) const {
    if (barcode >= entries_.size()) {
        return host::kNoError;
    }
    return SelectBarArt(entries_[barcode].bars);
}

bool BarcodeArtList::GetBarRect(std::size_t barcode, std::size_t bar,
                                Strivelo::BarcodeProcessor::BarBounds* rect) const {
    const host::Art art = GetBar(barcode, bar);
    host::RealRect bounds;
    if (!art || sAiArt->GetArtBounds(art, &bounds) != host::kNoError) {
        return false;
    }
    *rect = {bounds.left, bounds.top, bounds.right, bounds.bottom};
    return true;
}

host::Art BarcodeArtList::GetBar(std::size_t barcode, std::size_t bar) const {
    if (barcode >= entries_.size() || bar >= entries_[barcode].bars.size()) {
        return {};
    }
    return entries_[barcode].bars[bar];
}

std::uint8_t BarcodeArtList::GetOrientation(std::size_t barcode) const {
    return entries_[barcode].orientation;
}

std::uint32_t BarcodeArtList::GetEdges(std::size_t barcode, double* edges, double* heights,
                                       std::int32_t* barIndices, std::uint32_t maxEdges) const {
    if (barcode >= entries_.size()) {
        return 0;
    }
    return EdgesOf(entries_[barcode], edges, heights, barIndices, maxEdges);
}

host::Error BarcodeArtList::GetBounds(host::RealRect* bounds, std::size_t barcode) const {
    if (barcode >= entries_.size() || entries_[barcode].bars.size() < 2) {
        return kErrorNoSuchBarcode;
    }
    bool first = true;
    for (const host::Art bar : entries_[barcode].bars) {
        if (!bar) {
            continue;
        }
        host::RealRect box;
        if (const host::Error error = sAiArt->GetArtBounds(bar, &box)) {
            return error;
        }
        if (first) {
            *bounds = box;
            first = false;
        } else {
            bounds->left = std::min(bounds->left, box.left);
            bounds->bottom = std::min(bounds->bottom, box.bottom);
            bounds->right = std::max(bounds->right, box.right);
            bounds->top = std::max(bounds->top, box.top);
        }
    }
    return host::kNoError;
}

host::Art GetBarPathArt(host::Art bar) {
    host::Art path;
    DescendToBarPath(bar, &path);
    return path;
}
