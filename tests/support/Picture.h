#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/HostGeometry.h"

// What an SVG file prints, as rsvg-convert renders it, for tests only: the
// page on white, in RGBA pixels, rows from the top of the page.
class Picture {
public:
    // Renders the SVG file's page at `dpi` into the PNG file at `pngPath`
    // (kept, for zbarimg or a look) and decodes it. A CSS pixel is 0.75
    // points, as the stand-in reads it, and one scale holds across and down
    // whatever the page's units, so a page maps onto the pixels alike from
    // any file. Error() says why there is no picture; rsvg-convert comes
    // with scripts/install-deps.sh.
    static Picture Render(const std::string& svgPath, double dpi, const std::string& pngPath);

    const std::string& Error() const { return error_; }
    std::uint32_t Width() const { return width_; }
    std::uint32_t Height() const { return height_; }

    // How two pictures of one page, `pageHeight` points high, differ outside
    // rectangles in document points (y up): the pixels of which a channel
    // differs by more than `tolerance` levels, and the first of them in
    // reading order. A pixel that a rectangle touches is not compared.
    struct Difference {
        std::size_t pixels = 0;
        std::uint32_t firstX = 0;
        std::uint32_t firstY = 0;
        std::string error;  // the pictures cannot be compared

        // For a failure message: the count and where the first is.
        std::string Describe() const;
    };
    Difference Compare(const Picture& other, float pageHeight,
                       const std::vector<host::RealRect>& outside, int tolerance) const;

private:
    // One pixel's width in points.
    double PixelPoints() const;

    std::string error_;
    double dpi_ = 0;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::vector<std::uint8_t> rgba_;
};
