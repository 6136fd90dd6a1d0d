#include "PageIndex.h"

#include <algorithm>
#include <utility>

#include "BarArtWalk.h"

namespace {

// A leaf of the tree holds this many places or fewer.
constexpr std::uint32_t kPlacesPerLeaf = 4;

}  // namespace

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
            const auto place = static_cast<std::uint32_t>(layer.art.size());
            host::RealRect bounds{};
            if (const host::Error error = sAiArt->GetArtBounds(item, &bounds)) {
                if (error != host::kErrorNoGeometry) {
                    return error;
                }
                // Found by every reading, which then asks the host itself.
                layer.unbounded.push_back(place);
            } else {
                layer.order.push_back(place);
            }
            layer.art.push_back(item);
            layer.boxes.push_back({bounds.left, bounds.bottom, bounds.right, bounds.top});
            if (const host::Error error = sAiArt->GetArtSibling(item, &item)) {
                return error;
            }
        }
        if (!layer.order.empty()) {
            Build(layer, 0, static_cast<std::uint32_t>(layer.order.size()));
        }
        return host::kNoError;
    });
    if (error) {
        layers_.clear();
    }
    return error;
}

std::uint32_t PageIndex::Build(Layer& layer, std::uint32_t first, std::uint32_t count) {
    const auto node = static_cast<std::uint32_t>(layer.nodes.size());
    Box box = layer.boxes[layer.order[first]];
    for (std::uint32_t i = first; i < first + count; ++i) {
        const Box& b = layer.boxes[layer.order[i]];
        box = {std::min(box.left, b.left), std::min(box.bottom, b.bottom),
               std::max(box.right, b.right), std::max(box.top, b.top)};
    }
    layer.nodes.push_back({box, first, count, true});
    if (count <= kPlacesPerLeaf) {
        return node;
    }
    // Halves by the centres along the wider side.
    const bool byX = box.right - box.left >= box.top - box.bottom;
    const auto centre = [&layer, byX](std::uint32_t place) {
        const Box& b = layer.boxes[place];
        return byX ? b.left + b.right : b.bottom + b.top;
    };
    const std::uint32_t half = count / 2;
    const auto begin = layer.order.begin() + first;
    std::nth_element(begin, begin + half, begin + count,
                     [&centre](std::uint32_t a, std::uint32_t b) { return centre(a) < centre(b); });
    Build(layer, first, half);
    const std::uint32_t second = Build(layer, first + half, count - half);
    layer.nodes[node].leaf = false;
    layer.nodes[node].first = second;
    return node;
}

const std::vector<host::Art>* PageIndex::ArtOf(host::Art layerGroup) const {
    for (const Layer& layer : layers_) {
        if (layer.group == layerGroup) {
            return &layer.art;
        }
    }
    return nullptr;
}

void PageIndex::FindOnLine(host::Art layerGroup, std::uint8_t orientation, double across,
                           double low, double high, std::vector<std::uint32_t>& places) const {
    places.clear();
    const auto layer = std::find_if(layers_.begin(), layers_.end(),
                                    [layerGroup](const Layer& l) { return l.group == layerGroup; });
    if (layer == layers_.end()) {
        return;
    }
    const Box line = orientation == kReadAlongX ? Box{low, across, high, across}
                                                : Box{across, low, across, high};
    const auto meets = [&line](const Box& b) {
        return b.left <= line.right && line.left <= b.right && b.bottom <= line.top &&
               line.bottom <= b.top;
    };
    places = layer->unbounded;
    std::vector<std::uint32_t> stack;
    if (!layer->nodes.empty()) {
        stack.push_back(0);
    }
    while (!stack.empty()) {
        const Node& node = layer->nodes[stack.back()];
        const std::uint32_t at = stack.back();
        stack.pop_back();
        if (!meets(node.box)) {
            continue;
        }
        if (!node.leaf) {
            stack.push_back(at + 1);
            stack.push_back(node.first);
            continue;
        }
        for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
            if (meets(layer->boxes[layer->order[i]])) {
                places.push_back(layer->order[i]);
            }
        }
    }
    std::sort(places.begin(), places.end());
}
