#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "BarcodeArtList.h"
#include "BarcodeDeltaBarDriver.h"
#include "BarcodeProcessor.h"
#include "host/AiArtSuites.h"
#include "host/HostErrors.h"
#include "host/HostHandles.h"

// Moves the edges of the bars of one found barcode in the artwork, to give
// it a new bar width reduction or its own nominal bar widths back. A barcode
// is changed whole or not at all: when any bar would come out zero or less
// wide or reach its neighbour, or cannot be edited, no bar moves and every
// bar refuses.
class GlobalActionBarcodeDeltaBarDriver : public Strivelo::BarcodeDeltaBarDriver {
public:
    // Paths of more segments are no bars this driver edits.
    static constexpr std::int32_t kMaxBarSegments = 5;

    // The processor decoded the edges of barcode in list, whose found bar
    // indices map each bar (edge index / 2) to its art. Neither is owned;
    // both must outlive the driver.
    GlobalActionBarcodeDeltaBarDriver(const Strivelo::BarcodeProcessor& processor,
                                      const BarcodeArtList& list, std::size_t barcode);

    // Whether a run moved any point of the artwork.
    bool HasChanged() const override { return changed_; }

    bool ApplyBarDelta(std::uint32_t barEdgeIndex, double leftDeltaMm,
                       double rightDeltaMm) override;

protected:
    // Every bar must move within itself and keep a space to its neighbours.
    bool AcceptMoves(const std::vector<BarMove>& moves) override;

private:
    // A bar's path with what is read of it before a move.
    struct BarPath {
        host::Art path;
        std::int32_t segmentCount = 0;
        host::PathSegment segments[kMaxBarSegments];
    };

    // Checks the bar, noting where it would lie (move false), or moves it;
    // false when it cannot be moved: a host error, a path that is no bar, or
    // a width of zero or less.
    bool MoveBar(std::uint32_t barEdgeIndex, double leftDeltaMm, double rightDeltaMm, bool move);
    host::Error ReadBar(std::uint32_t barEdgeIndex, BarPath* bar) const;
    bool MoveLine(BarPath& bar, double leftDeltaMm, double rightDeltaMm, bool move);
    bool MoveRectangle(BarPath& bar, double leftDeltaMm, double rightDeltaMm, bool move);
    static host::Error LeaveCompoundPath(host::Art line, host::Art compound);
    // Whether the checked bars keep a space between each other.
    bool CheckedBarsApart();
    // The coordinate of a point along the reading direction.
    float& Along(host::RealPoint& point) const;

    const BarcodeArtList& list_;
    std::size_t barcode_;
    std::uint8_t orientation_;
    bool changed_ = false;
    // Where each bar checked would lie along the reading direction (points).
    std::vector<std::pair<float, float>> checkedExtents_;
};
