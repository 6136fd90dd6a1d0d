#pragma once

#include <cstdint>
#include <vector>

#include "BoxTree.h"
#include "host/HostErrors.h"
#include "host/HostHandles.h"

// The art straight on each visible layer, in paint order, with its bounds
// in a tree of boxes: a reading looks only at the art that can reach its
// line instead of stepping over the whole page. It is right only while the
// document is as it was when it was made, so whoever keeps one drops it at
// every change of the document it is told of.
class PageIndex {
public:
    // Takes the art of every visible layer; the first host error other
    // than art without bounds ends it and is the result, leaving the index
    // empty.
    host::Error Make();
    // The art straight on the layer whose own group this is, in paint
    // order; null for a group the index does not hold.
    const std::vector<host::Art>* ArtOf(host::Art layerGroup) const;
    // The places in ArtOf(layerGroup), ascending, of the art that may meet
    // the line read in the orientation at across from low to high (along
    // the other axis): all art whose bounds reach the line, ends included,
    // and all art without bounds.
    void FindOnLine(host::Art layerGroup, std::uint8_t orientation, double across, double low,
                    double high, std::vector<std::uint32_t>& places) const;

private:
    struct Layer {
        host::Art group;
        std::vector<host::Art> art;
        // The places of the art with bounds, by their index in the tree,
        // and of the art without.
        std::vector<std::uint32_t> bounded;
        std::vector<std::uint32_t> unbounded;
        BoxTree tree;
    };

    std::vector<Layer> layers_;
};
