/*
 * Lists the barcodes drawn as bar art. The visible-layer walk hands it candidate bars, which it
 * groups into runs crossed by one centre line; each symbol cut from a run becomes sorted edges
 * that Strivelo::IdentifyFromEdges identifies. A symbol that decodes as nothing is kept in failed_
 * and tried again joined with the next symbol on the same line. Each attempt is also retried with
 * art of the bars' containers that the run did not take, when that art lies within the run's
 * extent. Entries hold their bars, reading direction, first paint place and the last decode's
 * edges; the accessors recompute edges and bounds from the art as it is now.
 */
#include "BarcodeArtList.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "BarcodeEdgeView.h"
#include "BarcodeProcessorIdentification.h"
#include "M7LSuiteTable.h"

namespace {

// Whether the widths of every other element from first on, of count edges,
// differ by more than the same-width share of the narrowest.
bool HasTwoWidths(const double* edges, std::uint32_t count, std::uint32_t first) {
    // The first element seeds both extremes, so the call needs at least first + 2 edges.
    double narrowest = edges[first + 1] - edges[first];
    double widest = narrowest;
    // Stepping by two from edge 0 visits the bars' widths, and from edge 1 the spaces between
    // them. With a narrowest of 0.5 and a widest of 1.5, the difference of 1.0 is weighed against
    // kSameWidthShare times 0.5.
    for (std::uint32_t i = first; i + 1 < count; i += 2) {
        narrowest = std::min(narrowest, edges[i + 1] - edges[i]);
        widest = std::max(widest, edges[i + 1] - edges[i]);
    }
    return widest - narrowest > BarcodeArtList::kSameWidthShare * narrowest;
}

// The edges of kept bars that decode as nothing still make a barcode, an
// unreadable one, when there are enough of them in two widths.
bool LooksLikeBarcode(const double* edges, std::uint32_t count) {
    // The bar count is tested first, so HasTwoWidths runs only when that count is met. Either the
    // bars or the spaces coming in two widths is enough.
    return count / 2 >= BarcodeArtList::kMinUnreadableBars &&
           (HasTwoWidths(edges, count, 0) || HasTwoWidths(edges, count, 1));
}

}  // namespace

void BarcodeArtList::Collect() {
    Clear();
    WalkVisibleLayers();
    // A failed part left from the last walk is forgotten, so the next collection cannot join onto
    // it.
    failed_.reset();
    // In the paint order of their first bars, which a run carried past a
    // group ends after.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const BarcodeArtEntry& a, const BarcodeArtEntry& b) {
                         // The sort is stable, so entries with the same first bar keep the order
                         // RunEnded added them in.
                         return a.firstPainted < b.firstPainted;
                     });
}

void BarcodeArtList::Remeasure() {
    // Each entry's edges and reading are rebuilt from its bars' current bounds. Entries that no
    // longer decode stay listed.
    for (BarcodeArtEntry& entry : entries_) {
        Decodes(entry);
    }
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
    // A bar at least kMinFirstBarAspect times wider than tall lies, and one as much taller than
    // wide stands. Only a run's first bar has to pass this test.
    const bool lying =
        bounds.right - bounds.left >= kMinFirstBarAspect * (bounds.top - bounds.bottom);
    const bool upright =
        bounds.top - bounds.bottom >= kMinFirstBarAspect * (bounds.right - bounds.left);
    // A bar the centre line crosses joins the run whatever its shape.
    if (!run.bars.empty() && run.Crosses(bounds)) {
        AddBar(run, bar, bounds);
        return host::kNoError;
    }
    // Any other bar ends the run. It starts the next run only if it is elongated; otherwise it is
    // dropped and the run stays empty.
    if (!run.bars.empty()) {
        EndRun(run);
    }
    // A run starts across the bar's middle.
    if (lying || upright) {
        run.orientation = lying ? kReadAlongY : kReadAlongX;
        // For example, an upright bar from y 0 to 40 puts a horizontal centre line at y 20. When
        // both tests pass, the bar is taken as lying.
        run.centreLine =
            lying ? (bounds.left + bounds.right) / 2 : (bounds.bottom + bounds.top) / 2;
        AddBar(run, bar, bounds);
    }
    return host::kNoError;
}

// Every piece of art may hold bars, so the walk neither skips art nor refuses a group.
bool BarcodeArtList::MayHoldBars(host::Art) {
    return true;
}

void BarcodeArtList::KeepSymbolBars(Run& symbol) {
    // Bars too short or too long against the most common length are dropped. The three parallel
    // vectors are compacted together, so they stay aligned and in order.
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
    // A run is cut at the gap a bar leaves that does not print: the part
    // before that decoded as nothing is tried again with this one.
    if (failed_ && failed_->orientation == symbol.orientation &&
        failed_->centreLine == symbol.centreLine) {
        // The join is tried only with the containers' other art added. On success it replaces the
        // failed part's listing, if there is one. That listing is always the last entry, because
        // every call here either resets failed_ or sets it right after its own push.
        Run joined = *failed_;
        joined.Append(symbol);
        BarcodeArtEntry entry = EntryOf(joined);
        if (AddUnprintedBars(joined, entry.bars) && Decodes(entry)) {
            if (failedListed_) {
                entries_.pop_back();
            }
            entries_.push_back(std::move(entry));
            failed_.reset();
            return;
        }
    }
    // Otherwise the failed part is dropped, and this symbol is tried alone, first with its own
    // bars.
    failed_.reset();
    BarcodeArtEntry entry = EntryOf(symbol);
    if (Decodes(entry)) {
        entries_.push_back(std::move(entry));
        return;
    }
    // Judged from the edges Decodes left in entry, before the retry, so an unreadable listing
    // holds only the run's own bars.
    const std::vector<double>& edges = entry.found.edges;
    const bool unreadable =
        LooksLikeBarcode(edges.data(), static_cast<std::uint32_t>(edges.size()));
    BarcodeArtEntry withUnprinted = EntryOf(symbol);
    if (AddUnprintedBars(symbol, withUnprinted.bars) && Decodes(withUnprinted)) {
        entries_.push_back(std::move(withUnprinted));
        return;
    }
    // A symbol that decodes as nothing is listed only when it looks like a barcode. It is kept as
    // the failed part either way, so the next symbol on its line can join it.
    if (unreadable) {
        entries_.push_back(std::move(entry));
    }
    failed_ = symbol;
    failedListed_ = unreadable;
}

// The first paint place is the smallest of the bars' places, and Collect sorts by it. The symbol
// must hold at least one bar.
BarcodeArtList::BarcodeArtEntry BarcodeArtList::EntryOf(const Run& symbol) {
    return {symbol.bars,
            symbol.orientation,
            *std::min_element(symbol.painted.begin(), symbol.painted.end()),
            {}};
}

bool BarcodeArtList::Decodes(BarcodeArtEntry& entry) {
    // The capacity is two edges per bar, capped at the engine's maximum. A symbol with more bars
    // than that yields no edges, because an Insert past the capacity fails.
    const auto maxEdges = static_cast<std::uint32_t>(
        std::min<std::size_t>(2 * entry.bars.size(), Strivelo::kMaxEdgeCount));
    Found& found = entry.found;
    found.edges.resize(maxEdges);
    found.heights.resize(maxEdges / 2);
    found.barIndices.resize(maxEdges / 2);
    const std::uint32_t count = EdgesOf(entry, found.edges.data(), found.heights.data(),
                                        found.barIndices.data(), maxEdges, &found);
    // The buffers are cut to what was written.
    found.edges.resize(count);
    found.heights.resize(count / 2);
    found.barIndices.resize(count / 2);
    found.ambiguous = false;
    // No edges, from fewer than two bars or from bars that overlap or touch, give no reading
    // without asking the engine.
    found.reading = count == 0
                        ? nullptr
                        : Strivelo::IdentifyFromEdges(found.edges.data(), count, &found.ambiguous);
    return found.reading != nullptr;
}

bool BarcodeArtList::AddUnprintedBars(const Run& symbol, std::vector<host::Art>& bars) {
    const std::size_t before = bars.size();
    // A bar whose parent cannot be read ends the search with nothing added.
    std::vector<host::Art> parents(symbol.bars.size());
    for (std::size_t i = 0; i < symbol.bars.size(); ++i) {
        if (sAiArt->GetArtParent(symbol.bars[i], &parents[i]) != host::kNoError) {
            return false;
        }
    }
    // The bars' extent along the reading direction.
    const bool upright = symbol.orientation == kReadAlongX;
    float low = std::numeric_limits<float>::infinity();
    float high = -low;
    for (const host::RealRect& box : symbol.bounds) {
        low = std::min(low, upright ? box.left : box.bottom);
        high = std::max(high, upright ? box.right : box.top);
    }
    for (std::size_t i = 0; i < symbol.bars.size(); ++i) {
        // Each container is searched once, from its first bar in symbol.bars.
        if (std::find(parents.begin(), parents.begin() + i, parents[i]) != parents.begin() + i) {
            continue;
        }
        // The art of this container from the bar painted first to the last.
        std::size_t left = 0;
        std::size_t first = i;
        for (std::size_t j = i; j < symbol.bars.size(); ++j) {
            if (parents[j] == parents[i]) {
                ++left;
                first = symbol.painted[j] < symbol.painted[first] ? j : first;
            }
        }
        // Siblings are followed from the container's earliest-painted bar until every one of its
        // bars has been passed or the siblings run out. So art after the container's last bar is
        // not looked at.
        for (host::Art art = symbol.bars[first]; art && left > 0;) {
            if (std::find(symbol.bars.begin(), symbol.bars.end(), art) != symbol.bars.end()) {
                --left;
            } else if (IsUnprintedBar(art, symbol, low, high)) {
                bars.push_back(art);
            }
            if (sAiArt->GetArtSibling(art, &art) != host::kNoError) {
                return false;
            }
        }
    }
    // True only when art was added, so a caller decodes again only when there is something new.
    return bars.size() > before;
}

// Art counts when it descends to a rectangle or an axis line, the centre line crosses its bounds,
// and those bounds lie from low to high along the reading direction. Any host error makes it no
// bar.
bool BarcodeArtList::IsUnprintedBar(host::Art art, const Run& symbol, float low, float high) {
    host::Art path;
    host::RealRect box;
    if (DescendToBarPath(art, &path) != host::kNoError || GetBarShape(path) == kNoBarShape ||
        sAiArt->GetArtBounds(art, &box) != host::kNoError || !symbol.Crosses(box)) {
        return false;
    }
    const bool upright = symbol.orientation == kReadAlongX;
    return low <= (upright ? box.left : box.bottom) && (upright ? box.right : box.top) <= high;
}

std::uint32_t BarcodeArtList::EdgesOf(const BarcodeArtEntry& entry, double* edges, double* heights,
                                      std::int32_t* barIndices, std::uint32_t maxEdges,
                                      Found* found) {
    if (entry.bars.size() < 2) {
        return 0;
    }
    const bool upright = entry.orientation == kReadAlongX;
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    SortedBarEdges sorted(edges, heights, barIndices, maxEdges);
    for (std::size_t j = 0; j < entry.bars.size(); ++j) {
        // Null bars are passed over. The index j still counts them, since barIndices refers to the
        // entry's own bar list.
        if (!entry.bars[j]) {
            continue;
        }
        host::RealRect bounds;
        // A failed bounds read, an overlap or touch, or a full buffer voids the whole list and
        // gives 0 edges.
        if (sAiArt->GetArtBounds(entry.bars[j], &bounds) != host::kNoError ||
            !sorted.Insert(ExtentOf(bounds, entry.orientation), static_cast<std::int32_t>(j))) {
            return 0;
        }
        // low and high narrow to the span all bars share across the reading direction, in points.
        // For example, bars from y 0 to 40 and from y 2 to 38 leave 2 to 38.
        low = std::max<double>(low, upright ? bounds.bottom : bounds.left);
        high = std::min<double>(high, upright ? bounds.top : bounds.right);
    }
    if (found != nullptr) {
        found->acrossLow = low;
        found->acrossHigh = high;
    }
    return sorted.GetCount();
}

host::Error BarcodeArtList::SelectBarcode(std::size_t barcode) const {
    // An index out of range selects nothing and is no error.
    if (barcode >= entries_.size()) {
        return host::kNoError;
    }
    return SelectBarArt(entries_[barcode].bars);
}

bool BarcodeArtList::GetBarRect(std::size_t barcode, std::size_t bar,
                                Strivelo::BarcodeProcessor::BarBounds* rect) const {
    const host::Art art = GetBar(barcode, bar);
    // The bounds are handed on in left, top, right, bottom order.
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
    // The index must be in range; it is not checked here.
    return entries_[barcode].orientation;
}

std::uint32_t BarcodeArtList::GetEdges(std::size_t barcode, double* edges, double* heights,
                                       std::int32_t* barIndices, std::uint32_t maxEdges) const {
    if (barcode >= entries_.size()) {
        return 0;
    }
    // Edges are rebuilt from the bars' current bounds, and the entry's found edges are left alone.
    return EdgesOf(entries_[barcode], edges, heights, barIndices, maxEdges);
}

host::Error BarcodeArtList::GetBounds(host::RealRect* bounds, std::size_t barcode) const {
    // Fewer than two bars counts as no barcode, the same as an index out of range.
    if (barcode >= entries_.size() || entries_[barcode].bars.size() < 2) {
        return kErrorNoSuchBarcode;
    }
    // Null bars are skipped, and the first real bar's bounds seed the union.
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
    // The error is not returned; the path is whatever the descent reached.
    DescendToBarPath(bar, &path);
    return path;
}
