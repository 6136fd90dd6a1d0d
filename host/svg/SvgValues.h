#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "SvgPathData.h"

// The values of SVG's attributes as the reader takes them.
namespace standin::svg {

// An affine map [a c e; b d f]: x' = a x + c y + e, y' = b x + d y + f.
struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double e = 0;
    double f = 0;

    UserPoint Apply(UserPoint point) const;
    // This map after the inner one: what maps the inner map's space here.
    Matrix Then(const Matrix& inner) const;
    // How the map scales lengths (areas by its square).
    double LengthScale() const;
    // The map back, or none for one that flattens the plane.
    std::optional<Matrix> Inverse() const;
    bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && e == 0 && f == 0; }
};

struct ViewBox {
    double x;
    double y;
    double width;
    double height;
};

// What maps the view box into the viewport at (x, y) of that width and
// height as preserveAspectRatio says ("" for its initial value); none for
// a value that does not read.
std::optional<Matrix> FitViewBox(const ViewBox& box, double x, double y, double width,
                                 double height, std::string_view preserveAspectRatio);

// A transform list: matrix, translate, scale, rotate, skewX, skewY.
std::optional<Matrix> ParseTransform(std::string_view text);

// A colour and its opacity.
struct Rgba {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    double alpha;  // 0 to 1

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// A CSS colour: one of CSS's named colours in any case, "transparent",
// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa", or rgb(), rgba(), hsl() and
// hsla() with commas or with white space and "/" before the alpha; values
// out of range clamped, channels rounded. None for anything else
// ("currentColor" is the caller's to resolve).
std::optional<Rgba> ParseColor(std::string_view text);

// Characters as CSS reads them: hexadecimal digits, and letters in any
// case (ASCII only).
std::optional<int> HexDigit(char character);
char LowerAscii(char character);
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase);

// A length: a number with no unit (user units, that is pixels) or an
// absolute unit (px, pt, pc, mm, cm, in). In points, or in user units.
std::optional<double> ParseLengthPoints(std::string_view text);
std::optional<double> ParseLengthUser(std::string_view text);

// A list of numbers, as in points="" and viewBox="", or of lengths in user
// units, as in stroke-dasharray="".
std::optional<std::vector<double>> ParseNumbers(std::string_view text);
std::optional<std::vector<double>> ParseLengthsUser(std::string_view text);

}  // namespace standin::svg
