#include "PageIndex.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "BarArtWalk.h"

host::Error PageIndex::Make() {
    layers_.clear();
    const host::Error error = ForEachVisibleLayerGroup([this](host::Art group) {
        Layer& layer = layers_.emplace_back();
        layer.group = group;
        host::Art item;
        if (const host::Error error = sAiArt->GetArtFirstChild(group, &item)) {
            return error;
        }
        while (item) {
            host::RealRect bounds{};
            if (const host::Error error = sAiArt->GetArtBounds(item, &bounds)) {
                if (error != host::kErrorNoGeometry) {
                    return error;
                }
                // Found by every reading, which then asks the host itself.
                bounds = {.left = 1, .top = 0, .right = 0, .bottom = 1};
            }
            layer.art.push_back(item);
            layer.acrossX[0].push_back(bounds.bottom);
            layer.acrossX[1].push_back(bounds.top);
            layer.acrossY[0].push_back(bounds.left);
            layer.acrossY[1].push_back(bounds.right);
            if (const host::Error error = sAiArt->GetArtSibling(item, &item)) {
                return error;
            }
        }
        layer.alongX = Sort(layer.acrossX[0], layer.acrossX[1]);
        layer.alongY = Sort(layer.acrossY[0], layer.acrossY[1]);
        return host::kNoError;
    });
    if (error) {
        layers_.clear();
    }
    return error;
}

PageIndex::Buckets PageIndex::Sort(const std::vector<double>& low,
                                   const std::vector<double>& high) {
    Buckets buckets;
    const auto count = static_cast<std::uint32_t>(low.size());
    double least = 0;
    double most = 0;
    bool any = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (low[i] <= high[i]) {
            least = any ? std::min(least, low[i]) : low[i];
            most = any ? std::max(most, high[i]) : high[i];
            any = true;
        }
    }
    const std::uint32_t slots = std::max(count, 1u);
    buckets.low = least;
    buckets.high = most;
    buckets.width = most > least ? (most - least) / slots : 1;
    const auto bucketOf = [&buckets](double at) { return buckets.Of(at); };
    // Counted first, then placed, in paint order within each bucket.
    buckets.first.assign(slots + 1, 0);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (low[i] <= high[i] && bucketOf(high[i]) - bucketOf(low[i]) < kMostBuckets) {
            for (std::uint32_t b = bucketOf(low[i]); b <= bucketOf(high[i]); ++b) {
                ++buckets.first[b + 1];
            }
        } else {
            buckets.everywhere.push_back(i);
        }
    }
    for (std::uint32_t b = 0; b < slots; ++b) {
        buckets.first[b + 1] += buckets.first[b];
    }
    buckets.places.resize(buckets.first[slots]);
    std::vector<std::uint32_t> filled(buckets.first.begin(), buckets.first.end() - 1);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (low[i] <= high[i] && bucketOf(high[i]) - bucketOf(low[i]) < kMostBuckets) {
            for (std::uint32_t b = bucketOf(low[i]); b <= bucketOf(high[i]); ++b) {
                buckets.places[filled[b]++] = i;
            }
        }
    }
    return buckets;
}

const std::vector<host::Art>* PageIndex::ArtOf(host::Art layerGroup) const {
    for (const Layer& layer : layers_) {
        if (layer.group == layerGroup) {
            return &layer.art;
        }
    }
    return nullptr;
}

void PageIndex::FindAcross(host::Art layerGroup, std::uint8_t orientation, double across,
                           std::vector<std::uint32_t>& places) const {
    places.clear();
    const auto layer = std::find_if(layers_.begin(), layers_.end(),
                                    [layerGroup](const Layer& l) { return l.group == layerGroup; });
    if (layer == layers_.end()) {
        return;
    }
    const bool alongX = orientation == kReadAlongX;
    const Buckets& buckets = alongX ? layer->alongX : layer->alongY;
    const std::vector<double>& low = alongX ? layer->acrossX[0] : layer->acrossY[0];
    const std::vector<double>& high = alongX ? layer->acrossX[1] : layer->acrossY[1];
    // Art with bounds lies within [low, high]; what holds across is in the
    // bucket across falls in, as the bucket of a value grows with it.
    auto from = buckets.places.end();
    auto to = buckets.places.end();
    if (buckets.low <= across && across <= buckets.high) {
        const std::uint32_t b = buckets.Of(across);
        from = buckets.places.begin() + buckets.first[b];
        to = buckets.places.begin() + buckets.first[b + 1];
    }
    std::merge(from, to, buckets.everywhere.begin(), buckets.everywhere.end(),
               std::back_inserter(places));
    std::erase_if(places, [&](std::uint32_t i) {
        return low[i] <= high[i] && !(low[i] <= across && across <= high[i]);
    });
}
