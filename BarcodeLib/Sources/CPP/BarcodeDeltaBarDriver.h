#pragma once

#include <cstdint>
#include <vector>

#include "BarcodeProcessor.h"

namespace Strivelo {

// Turns a decoded barcode into per-bar moves that make every bar its ideal
// bar narrowed by a target bar width reduction, keeping the symbol in place.
// The moves are handed over in the terms of the edge list the processor
// decoded, also when it read the symbol reversed.
class BarcodeDeltaBarDriver {
public:
    // Moves of both edges of a bar below this are not made, and deviations
    // below it are none: the measured edges of a bar drawn as its ideal still
    // differ from the ideal by the float precision of the art's coordinates.
    static constexpr double kDeadBandMillimetres = 1e-4;

    // One bar's move: of its edges barEdgeIndex and barEdgeIndex + 1 in the
    // caller's list, the one with the smaller coordinate by leftDeltaMm, the
    // other by rightDeltaMm, positive towards larger coordinates.
    struct BarMove {
        std::uint32_t barEdgeIndex;
        double leftDeltaMm;
        double rightDeltaMm;
    };

    // The processor must outlive the driver and not decode again meanwhile.
    explicit BarcodeDeltaBarDriver(const BarcodeProcessor& processor);
    virtual ~BarcodeDeltaBarDriver();

    // Moves one bar as the move says.
    virtual bool ApplyBarDelta(std::uint32_t barEdgeIndex, double leftDeltaMm,
                               double rightDeltaMm) = 0;

    bool SetBarWidthReduction(double mm);
    // Every bar's move, in the order the processor decoded them; none
    // without stored edges.
    std::vector<BarMove> ComputeMoves() const;
    // Hands every move to ApplyBarDelta once AcceptMoves took them all;
    // false when it did not (nothing is handed over) or any bar refused.
    // True without stored edges.
    bool Run();
    // Whether a run moved any bar: moves that all lie in the dead band, or
    // that the artwork does not take, leave the barcode as it was.
    virtual bool HasChanged() const = 0;

protected:
    // Whether the moves may be made: all, unless a driver checks them first.
    virtual bool AcceptMoves(const std::vector<BarMove>& moves);

private:
    const BarcodeProcessor& processor_;
    double targetBarWidthReductionMm_ = 0.0;
    double initialBarWidthReductionMm_;
};

}  // namespace Strivelo
