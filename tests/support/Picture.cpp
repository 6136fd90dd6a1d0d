/*
 * Renders an SVG page to a PNG with rsvg-convert through RunTool, decodes it with libpng's
 * simplified API into packed RGBA rows, and compares two such pictures pixel by pixel with chosen
 * rectangles masked out. Render stores the dpi so that Compare can turn document points into
 * pixels. Any failure leaves error_ set and no pixels, and Compare passes that error on instead of
 * comparing. Describe turns a comparison into a failure message.
 */
#include "Picture.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ToolRun.h"

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kCssPixelsPerInch = 96.0;
constexpr std::size_t kChannels = 4;

}  // namespace

Picture Picture::Render(const std::string& svgPath, double dpi, const std::string& pngPath) {
    Picture picture;
    // The zoom is dpi over 96: 300 dpi gives a zoom of 3.125.
    picture.dpi_ = dpi;
    // rsvg-convert takes 96 CSS pixels to the inch, and zooms from there.
    const ToolRun run = RunTool("rsvg-convert --format=png --background-color=white --zoom=" +
                                std::to_string(dpi / kCssPixelsPerInch) +
                                " --output=" + ShellQuoted(pngPath) + " " + ShellQuoted(svgPath));
    // Any nonzero exit ends here, including 127 when the shell cannot find the tool, with the
    // tool's standard error in the message.
    if (run.status != 0) {
        picture.error_ = "rsvg-convert (scripts/install-deps.sh installs it) did not render " +
                         svgPath + ": " + run.errors;
        return picture;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // This reads only the header, which fills in width and height for the size computed below.
    if (png_image_begin_read_from_file(&image, pngPath.c_str()) == 0) {
        picture.error_ = pngPath + ": " + image.message;
        return picture;
    }
    // Asking for RGBA before the final read makes libpng convert any PNG layout to 4 bytes per
    // pixel, matching kChannels. PNG_IMAGE_SIZE is then width × height × 4, and stride 0 means
    // packed rows.
    image.format = PNG_FORMAT_RGBA;
    picture.rgba_.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, picture.rgba_.data(), 0, nullptr) == 0) {
        picture.error_ = pngPath + ": " + image.message;
        // A picture with an error holds no pixels; its width and height stay 0.
        picture.rgba_.clear();
        return picture;
    }
    picture.width_ = image.width;
    picture.height_ = image.height;
    return picture;
}

std::string Picture::Difference::Describe() const {
    if (!error.empty()) {
        return error;
    }
    if (pixels == 0) {
        return "no pixel differs";
    }
    return std::to_string(pixels) + " pixels differ, the first at (" + std::to_string(firstX) +
           ", " + std::to_string(firstY) + ") from the top left";
}

// At 72 dpi a pixel is one point wide; at 144 dpi it is half a point.
double Picture::PixelPoints() const {
    return kPointsPerInch / dpi_;
}

Picture::Difference Picture::Compare(const Picture& other, float pageHeight,
                                     const std::vector<host::RealRect>& outside,
                                     int tolerance) const {
    Difference difference;
    // When both pictures failed, this picture's error is reported.
    if (!error_.empty() || !other.error_.empty()) {
        difference.error = error_.empty() ? other.error_ : error_;
        return difference;
    }
    if (width_ != other.width_ || height_ != other.height_) {
        difference.error = "pictures of " + std::to_string(width_) + " x " +
                           std::to_string(height_) + " and " + std::to_string(other.width_) +
                           " x " + std::to_string(other.height_) + " pixels";
        return difference;
    }
    // Pixel columns and rows [x0, x1) and [y0, y1) per rectangle.
    struct Span {
        long x0, x1, y0, y1;
    };
    std::vector<Span> masked;
    const double scale = 1 / PixelPoints();
    for (const host::RealRect& rect : outside) {
        // Document y runs up from the page bottom while pixel rows run down, so top and bottom are
        // measured from pageHeight. Floor on the low edges and ceil on the high ones widen each
        // span to every pixel the rectangle touches. At 144 dpi (scale 2) on a 792-point page,
        // left 10.2, right 20.1, top 700 and bottom 690 give columns [20, 41) and rows [184, 204).
        masked.push_back({static_cast<long>(std::floor(rect.left * scale)),
                          static_cast<long>(std::ceil(rect.right * scale)),
                          static_cast<long>(std::floor((pageHeight - rect.top) * scale)),
                          static_cast<long>(std::ceil((pageHeight - rect.bottom) * scale))});
    }
    for (std::uint32_t y = 0; y < height_; ++y) {
        for (std::uint32_t x = 0; x < width_; ++x) {
            // Each pixel is tested against every span, so the cost grows with pixels times
            // rectangles.
            const bool hidden = std::any_of(masked.begin(), masked.end(), [&](const Span& span) {
                return x >= span.x0 && x < span.x1 && y >= span.y0 && y < span.y1;
            });
            if (hidden) {
                continue;
            }
            const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * kChannels;
            bool same = true;
            // Alpha is compared too. The bytes promote to int, so the difference can be negative
            // before abs; a tolerance of 0 demands equal bytes.
            for (std::size_t channel = 0; channel < kChannels; ++channel) {
                same =
                    same && std::abs(rgba_[at + channel] - other.rgba_[at + channel]) <= tolerance;
            }
            if (!same) {
                // Rows form the outer loop, so the first difference recorded is the first in
                // reading order.
                if (difference.pixels == 0) {
                    difference.firstX = x;
                    difference.firstY = y;
                }
                ++difference.pixels;
            }
        }
    }
    return difference;
}
