#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "BarArtWalk.h"
#include "BarcodeProcessor.h"
#include "host/HostErrors.h"
#include "host/HostGeometry.h"
#include "host/HostHandles.h"

// The answer to a barcode index out of range, or one of fewer than two bars.
inline constexpr host::Error kErrorNoSuchBarcode = host::FourCharCode("PARM");

// Every barcode in the visible layers of the current document, found without
// a reading line: runs of bars that share an orientation and a centre line,
// each kept when a symbology decodes it, or when it looks like a barcode
// that no symbology decodes. Such an unreadable entry is listed like the
// others; its edges identify as nothing. Handles are valid until the artwork
// changes; users collect again before each use.
class BarcodeArtList : private BarArtWalk {
public:
    // A run's first bar is this many times as long as it is wide, or more.
    static constexpr float kMinFirstBarAspect = 6.0f;
    // A run that decodes as nothing looks like a barcode with this many bars
    // of the common length (those the length filter keeps) or more, when its
    // bars or its spaces are of two widths at least: equal stripes are
    // decoration. Widths that differ by at most this share of the narrower
    // one are one width; a barcode's differ by a module or more, half the
    // wider one or more.
    static constexpr std::size_t kMinUnreadableBars = 10;
    static constexpr double kSameWidthShare = 0.1;
    // Bars shorter or longer than these shares of the most common length are
    // not the symbol's bars (its add-on aside).
    static constexpr double kMinBarLengthShare = 0.7;
    static constexpr double kMaxBarLengthShare = 1.42;

    // A barcode as the list found it: its edges along the reading direction
    // in ascending millimetres, two per bar, each bar's length and its index
    // among the barcode's bars (both half as many), and its reading by the
    // symbology that fits best, with whether another fits as well; no
    // reading for an unreadable entry.
    struct Found {
        std::vector<double> edges;
        std::vector<double> heights;
        std::vector<std::int32_t> barIndices;
        std::unique_ptr<Strivelo::BarcodeProcessor> reading;
        bool ambiguous = false;
        // The stretch across the reading direction that every bar covers
        // (points): left to right of lying bars, bottom to top of upright
        // ones; empty without edges.
        double acrossLow = 0;
        double acrossHigh = 0;
    };

    BarcodeArtList() = default;
    ~BarcodeArtList() { Clear(); }

    // Replaces the list by the barcodes found; a host error ends the search
    // quietly with those found so far.
    void Collect();
    // Reads every listed barcode's edges again and identifies them: after
    // the artwork changed under the same bars.
    void Remeasure();
    void Clear();
    std::size_t GetCount() const { return entries_.size(); }

    // Selects the barcode's bars; 0 without selecting for an index out of
    // range or fewer than two bars.
    host::Error SelectBarcode(std::size_t barcode) const;
    // The host bounds of one bar (points); false when an index is out of
    // range or the bounds cannot be read.
    bool GetBarRect(std::size_t barcode, std::size_t bar,
                    Strivelo::BarcodeProcessor::BarBounds* rect) const;
    // The bar as stored; none for an index out of range.
    host::Art GetBar(std::size_t barcode, std::size_t bar) const;
    // kReadAlongX for upright bars, kReadAlongY for lying ones; the index
    // must be in range.
    std::uint8_t GetOrientation(std::size_t barcode) const;
    // The barcode as found when the list was collected; the index must be
    // in range. Its reading is the caller's to measure with.
    const Found& GetFound(std::size_t barcode) const { return entries_[barcode].found; }
    Found& GetFound(std::size_t barcode) { return entries_[barcode].found; }
    // The bars' edges along the reading direction in ascending millimetres,
    // two per bar, each bar's length in heights and its index among the
    // barcode's bars in barIndices (both half as many), read from the
    // artwork as it is now; the number of edges, 0 for an index out of
    // range, fewer than two bars, a bounds failure, overlapping or touching
    // bars, or more edges than maxEdges.
    std::uint32_t GetEdges(std::size_t barcode, double* edges, double* heights,
                           std::int32_t* barIndices, std::uint32_t maxEdges) const;
    // The union of the bars' bounds (points); kErrorNoSuchBarcode for an
    // index out of range or fewer than two bars, else the first host error.
    host::Error GetBounds(host::RealRect* bounds, std::size_t barcode) const;

private:
    struct BarcodeArtEntry {
        // The run's in paint order, then those among them that do not print.
        std::vector<host::Art> bars;
        std::uint8_t orientation;
        std::uint64_t firstPainted;
        Found found;
    };

    // A bar is kept where a clip hides it too: the check compares what
    // prints with the bars.
    host::Error Candidate(host::Art bar, Run& run) override;
    // Removes the bars far shorter or longer than most.
    void KeepSymbolBars(Run& symbol) override;
    // Keeps the symbol when it decodes, with the bars among it that do not
    // print when they make it decode, or as an unreadable entry when it
    // looks like a barcode; a symbol before it on the same line that
    // decoded as nothing is tried again joined to it.
    void RunEnded(Run& symbol) override;
    // Any art may be or hold a bar of a barcode.
    bool MayHoldBars(host::Art art) override;
    // GetEdges' answer for an entry; where every bar reaches across in
    // found when given.
    static std::uint32_t EdgesOf(const BarcodeArtEntry& entry, double* edges, double* heights,
                                 std::int32_t* barIndices, std::uint32_t maxEdges,
                                 Found* found = nullptr);
    static BarcodeArtEntry EntryOf(const Run& symbol);
    // Reads the entry's edges and identifies them; whether a symbology
    // decodes it.
    static bool Decodes(BarcodeArtEntry& entry);
    // A symbol that decodes as nothing may be a barcode some of whose bars
    // do not print: bar-shaped art painted among its bars in their
    // containers, which the walk did not take (hidden, at opacity 0, light).
    // Adds them to bars; whether there were any.
    static bool AddUnprintedBars(const Run& symbol, std::vector<host::Art>& bars);
    // Bar-shaped art across the symbol's centre line within its extent
    // along the reading direction, low to high (points).
    static bool IsUnprintedBar(host::Art art, const Run& symbol, float low, float high);

    std::vector<BarcodeArtEntry> entries_;
    // While collecting: the last symbol, when it decoded as nothing, and
    // whether it is the last entry, an unreadable one.
    std::optional<Run> failed_;
    bool failedListed_ = false;
};

// The path of a stored bar, to edit: groups descended by their first child;
// where a host error stops the descent, the art reached so far.
host::Art GetBarPathArt(host::Art bar);
