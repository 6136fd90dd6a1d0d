#pragma once

#include <string>
#include <vector>

#include "host/HostGeometry.h"

// The bars of the barcode of an SVG file as the stand-in host opens it:
// the dark rectangles and straight stroked lines that paint, along the line
// that crosses them all, for tests only. The tests read what the plug-in
// should find from these, not from the plug-in's own scanner.
namespace printed {

// Where a bar begins and ends along the reading line, in document points.
struct Bar {
    double start;
    double end;
};

struct Symbol {
    std::string error;       // why there is no symbol
    bool alongX = true;      // the bars stand upright: the line runs along x
    double across = 0;       // the middle of the bars' common length
    std::vector<Bar> bars;   // of the main symbol, in reading order
    std::vector<Bar> addOn;  // of an EAN/UPC add-on following it, if any
    double pageWidth = 0;
    double pageHeight = 0;

    // The narrowest bar or space of the main symbol.
    double Narrowest() const;
    // The point of the reading line `along` points along it.
    host::RealPoint At(double along) const;
    // Where the reading line leaves the page on either side, a little
    // beyond it.
    double PageStart() const;
    double PageEnd() const;
};

// The symbol of the file: the largest run of bars of the drawing.
Symbol SymbolOf(const std::string& svgPath);

}  // namespace printed
