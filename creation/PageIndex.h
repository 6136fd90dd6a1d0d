#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "host/HostErrors.h"
#include "host/HostHandles.h"

// The art straight on each visible layer, in paint order, with where it
// lies across the lines that read it: a reading looks only at the art that
// can reach its line instead of stepping over the whole page. It is right
// only while the document is as it was when it was made, so whoever keeps
// one drops it at every change of the document it is told of.
class PageIndex {
public:
    // Takes the art of every visible layer; the first host error other
    // than art without bounds ends it and is the result, leaving the index
    // empty.
    host::Error Make();
    // The art straight on the layer whose own group this is, in paint
    // order; null for a group the index does not hold.
    const std::vector<host::Art>* ArtOf(host::Art layerGroup) const;
    // The places in ArtOf(layerGroup), ascending, of the art that may be
    // crossed by a line read in the orientation at across: all art whose
    // bounds reach across on the other axis, and all art without bounds.
    void FindAcross(host::Art layerGroup, std::uint8_t orientation, double across,
                    std::vector<std::uint32_t>& places) const;

private:
    // Art reaching across this many buckets or more is looked at by every
    // reading rather than kept in each of them.
    static constexpr std::uint32_t kMostBuckets = 8;

    // The art of one layer in buckets of equal width across one axis: the
    // places in buckets b are places[first[b], first[b + 1]); art without
    // bounds or reaching across many buckets is in everywhere.
    struct Buckets {
        double low = 0;
        double high = 0;
        double width = 1;
        std::vector<std::uint32_t> first;
        std::vector<std::uint32_t> places;
        std::vector<std::uint32_t> everywhere;

        // The bucket a value falls in, the first or last beyond them.
        std::uint32_t Of(double at) const {
            const double place = std::floor((at - low) / width);
            return static_cast<std::uint32_t>(
                std::clamp(place, 0.0, static_cast<double>(first.size() - 2)));
        }
    };
    struct Layer {
        host::Art group;
        std::vector<host::Art> art;
        // Each art's extent across lines read along x (its bottom and top)
        // and along y (its left and right); low > high without bounds.
        std::vector<double> acrossX[2];
        std::vector<double> acrossY[2];
        Buckets alongX;
        Buckets alongY;
    };

    static Buckets Sort(const std::vector<double>& low, const std::vector<double>& high);

    std::vector<Layer> layers_;
};
