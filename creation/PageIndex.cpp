/*
 * Indexes, for each visible layer, the art directly in its own group by paint position, with that
 * art's bounds in a BoxTree. Make walks the layers once. FindOnLine turns a reading line into a
 * box of zero width or height, asks the layer's tree, and maps the tree's indices back to paint
 * positions. ArtOf gives the art those positions index into. A reading can then visit just the art
 * that may cross its line.
 */
#include "PageIndex.h"

#include <algorithm>
#include <utility>

#include "BarArtWalk.h"

// Clearing first makes a second Make replace the index rather than add to it.
host::Error PageIndex::Make() {
    layers_.clear();
    const host::Error error = ForEachVisibleLayerGroup([this](host::Art group) {
        // The layer is added before its art is read; an error part way clears it below along with
        // every other layer.
        Layer& layer = layers_.emplace_back();
        layer.group = group;
        host::Art item;
        if (const host::Error error = sAiArt->GetArtFirstChild(group, &item)) {
            return error;
        }
        std::vector<BoxTree::Box> boxes;
        while (item) {
            // An art's place is its position among the layer group's children, counted over
            // bounded and unbounded art alike.
            const auto place = static_cast<std::uint32_t>(layer.art.size());
            host::RealRect bounds{};
            if (const host::Error error = sAiArt->GetArtBounds(item, &bounds)) {
                // Any other host error stops the whole walk.
                if (error != host::kErrorNoGeometry) {
                    return error;
                }
                // Found by every reading, which then asks the host itself.
                layer.unbounded.push_back(place);
            } else {
                layer.bounded.push_back(place);
                // The box becomes the tree's next index, and bounded holds its place at that same
                // index, which is how FindOnLine maps back.
                boxes.push_back({bounds.left, bounds.bottom, bounds.right, bounds.top});
            }
            layer.art.push_back(item);
            if (const host::Error error = sAiArt->GetArtSibling(item, &item)) {
                return error;
            }
        }
        layer.tree.Build(std::move(boxes));
        return host::kNoError;
    });
    if (error) {
        layers_.clear();
    }
    return error;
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
    // The line as a box of no thickness: reading along X at across 5 from 0 to 10 gives {0, 5, 10,
    // 5}. Meet counts touching, so art whose bounds only reach the line's height or its ends is
    // found.
    const BoxTree::Box line = orientation == kReadAlongX ? BoxTree::Box{low, across, high, across}
                                                         : BoxTree::Box{across, low, across, high};
    // Places without bounds always come back. Sorting then puts them in paint order among the
    // tree's finds, and since a place is either bounded or not, none repeats.
    places = layer->unbounded;
    layer->tree.ForEachMeeting(
        line, [&places, &layer](std::uint32_t i) { places.push_back(layer->bounded[i]); });
    std::sort(places.begin(), places.end());
}
