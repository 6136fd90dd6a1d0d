/*
 * Parses SVG attribute values: colours (hex, CSS named, and the rgb and hsl functions), lengths in
 * points or user units, number and length lists, and transform lists, with the affine Matrix
 * operations and viewBox fitting that go with them. Numbers and lengths are read through
 * ValueScanner, and whole-value parsers require the scanner to reach the end, so trailing text
 * rejects the value. Every parser returns nullopt rather than a partial result when any piece
 * fails. Transforms compose with Matrix::Then, where the argument is applied to points first.
 */
#include "SvgValues.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "SvgSyntax.h"
#include "host/HostPolicies.h"

namespace standin::svg {

namespace {

constexpr double kDegreesPerHalfTurn = 180.0;
constexpr double kFullChannel = 255.0;
constexpr double kPercent = 100.0;
constexpr std::size_t kMaxTransformArguments = 6;

struct Unit {
    std::string_view name;
    double points;
};
constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;
constexpr double kPointsPerPica = 12.0;
// Points per unit; the unitless entry makes a bare number count as px.
constexpr std::array<Unit, 7> kUnits = {{
    {"", host::kPointsPerSvgPixel},
    {"px", host::kPointsPerSvgPixel},
    {"pt", 1.0},
    {"pc", kPointsPerPica},
    {"mm", kPointsPerInch / kMillimetresPerInch},
    {"cm", 10 * kPointsPerInch / kMillimetresPerInch},
    {"in", kPointsPerInch},
}};

// CSS's named colours, sorted, as 0xRRGGBB.
struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};
// Kept in ascending name order, because ParseNamedColor finds entries by binary search.
constexpr std::array<NamedColor, 148> kNamedColors = {{
    {"aliceblue", 0xF0F8FF},
    {"antiquewhite", 0xFAEBD7},
    {"aqua", 0x00FFFF},
    {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF},
    {"beige", 0xF5F5DC},
    {"bisque", 0xFFE4C4},
    {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD},
    {"blue", 0x0000FF},
    {"blueviolet", 0x8A2BE2},
    {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887},
    {"cadetblue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00},
    {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50},
    {"cornflowerblue", 0x6495ED},
    {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},
    {"darkcyan", 0x008B8B},
    {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xA9A9A9},
    {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00},
    {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A},
    {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F},
    {"darkslategrey", 0x2F4F4F},
    {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493},
    {"deepskyblue", 0x00BFFF},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1E90FF},
    {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xADFF2F},
    {"grey", 0x808080},
    {"honeydew", 0xF0FFF0},
    {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082},
    {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5},
    {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080},
    {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2},
    {"lightgray", 0xD3D3D3},
    {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3},
    {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A},
    {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0},
    {"lime", 0x00FF00},
    {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080},
    {"oldlace", 0xFDF5E6},
    {"olive", 0x808000},
    {"olivedrab", 0x6B8E23},
    {"orange", 0xFFA500},
    {"orangered", 0xFF4500},
    {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98},
    {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5},
    {"peachpuff", 0xFFDAB9},
    {"peru", 0xCD853F},
    {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xFF0000},
    {"rosybrown", 0xBC8F8F},
    {"royalblue", 0x4169E1},
    {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460},
    {"seagreen", 0x2E8B57},
    {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0},
    {"skyblue", 0x87CEEB},
    {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xFFFAFA},
    {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4},
    {"tan", 0xD2B48C},
    {"teal", 0x008080},
    {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE},
    {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5},
    {"yellow", 0xFFFF00},
    {"yellowgreen", 0x9ACD32},
}};
// The length of the longest name in the table, "lightgoldenrodyellow"; longer input is rejected
// before it is copied and lowercased.
constexpr std::size_t kLongestColorName = 20;
constexpr unsigned kByteBits = 8;
constexpr std::uint32_t kByteMask = 0xFF;

// Clamps before rounding, so 300 gives 255, -5 gives 0, and 127.5 rounds half away from zero to
// 128.
std::uint8_t Channel(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, kFullChannel)));
}

// Matching ignores ASCII case; "transparent" is not in the table and gives fully transparent
// black.
std::optional<Rgba> ParseNamedColor(std::string_view text) {
    if (text.size() > kLongestColorName) {
        return std::nullopt;
    }
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
    if (lower == "transparent") {
        return Rgba{0, 0, 0, 0};
    }
    const auto found = std::lower_bound(
        kNamedColors.begin(), kNamedColors.end(), lower,
        [](const NamedColor& named, const std::string& name) { return named.name < name; });
    if (found == kNamedColors.end() || found->name != lower) {
        return std::nullopt;
    }
    // Byte 2 is the highest byte of 0xRRGGBB, so the call order below yields red, green and blue.
    const auto byte = [&](unsigned index) {
        return static_cast<std::uint8_t>((found->rgb >> (kByteBits * index)) & kByteMask);
    };
    return Rgba{byte(2), byte(1), byte(0), 1};
}

// After "#": three or four digits, one per channel and the alpha, or six or
// eight, two per.
std::optional<Rgba> ParseHexColor(std::string_view digits) {
    // In the short form, width 1 makes high and low the same digit, so "f" becomes 15 * 16 + 15 =
    // 255 and "#f0c" gives 255, 0, 204.
    constexpr int kNibble = 16;
    const bool shortForm = digits.size() == 3 || digits.size() == 4;
    if (!shortForm && digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    const std::size_t width = shortForm ? 1 : 2;
    // The alpha starts at 255 so that three or six digits mean opaque; with eight digits, "80"
    // gives an alpha of 128 / 255.
    std::array<double, 4> values = {0, 0, 0, kFullChannel};
    for (std::size_t i = 0; i * width < digits.size(); ++i) {
        const std::optional<int> high = HexDigit(digits[i * width]);
        const std::optional<int> low = HexDigit(digits[i * width + width - 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        values[i] = *high * kNibble + *low;
    }
    return Rgba{Channel(values[0]), Channel(values[1]), Channel(values[2]),
                values[3] / kFullChannel};
}

// One argument of a colour function: a number with its unit, or "none".
struct Component {
    double value;
    std::string_view unit;  // "", "%" or an angle's
    bool none;
};

// "none" is checked on the trimmed text before any number is read; otherwise the text must be a
// number followed by an optional unit word, with nothing after.
std::optional<Component> ParseComponent(std::string_view text) {
    ValueScanner scanner(text);
    if (EqualsIgnoringCase(TrimSpace(text), "none")) {
        return Component{0, {}, true};
    }
    const std::optional<double> value = scanner.Double();
    if (!value) {
        return std::nullopt;
    }
    const std::string_view unit = scanner.Word();
    return scanner.AtEnd() ? std::optional(Component{*value, unit, false}) : std::nullopt;
}

// A colour function's arguments: three and an alpha, with commas between
// all of them (the legacy syntax, where "none" is not allowed), or with
// white space between the three and "/" before the alpha.
struct ColorArguments {
    std::vector<Component> values;
    bool legacy;
};

std::optional<ColorArguments> ParseColorArguments(std::string_view text) {
    // Any comma selects the legacy syntax for the whole argument list.
    const bool legacy = text.find(',') != std::string_view::npos;
    std::vector<std::string_view> parts;
    const auto split = [&](std::string_view list, auto isSeparator) {
        std::size_t begin = 0;
        for (std::size_t i = 0; i <= list.size(); ++i) {
            if (i == list.size() || isSeparator(list[i])) {
                // In the legacy syntax, empty parts are kept, so "1,,2" yields an empty part that
                // then fails to parse; in the modern syntax, empty parts from repeated white space
                // are dropped.
                if (i > begin || legacy) {
                    parts.push_back(list.substr(begin, i - begin));
                }
                begin = i + 1;
            }
        }
    };
    const std::size_t slash = text.find('/');
    if (legacy) {
        if (slash != std::string_view::npos) {
            return std::nullopt;
        }
        split(text, [](char c) { return c == ','; });
    } else {
        // The modern syntax needs exactly three space-separated parts before any slash; everything
        // after the slash becomes the single alpha part.
        split(text.substr(0, slash), IsSvgSpace);
        if (parts.size() != 3) {
            return std::nullopt;
        }
        if (slash != std::string_view::npos) {
            parts.push_back(text.substr(slash + 1));
        }
    }
    if (parts.size() != 3 && parts.size() != 4) {
        return std::nullopt;
    }
    ColorArguments arguments{{}, legacy};
    for (const std::string_view part : parts) {
        const std::optional<Component> component = ParseComponent(part);
        if (!component || (legacy && component->none)) {
            return std::nullopt;
        }
        arguments.values.push_back(*component);
    }
    return arguments;
}

// The alpha, a number or a percentage; opaque when not given.
std::optional<double> Alpha(const ColorArguments& arguments) {
    // Only three values means opaque; a percentage alpha of 50% gives 0.5, and values outside 0 to
    // 1 are clamped, so 2 gives 1.
    if (arguments.values.size() < 4) {
        return 1.0;
    }
    const Component& alpha = arguments.values[3];
    if (alpha.unit != "" && alpha.unit != "%") {
        return std::nullopt;
    }
    return std::clamp(alpha.unit == "%" ? alpha.value / kPercent : alpha.value, 0.0, 1.0);
}

// rgb(): channels as numbers or percentages, in the legacy syntax all of one
// kind.
std::optional<Rgba> RgbColor(const ColorArguments& arguments) {
    std::array<std::uint8_t, 3> channels{};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const Component& channel = arguments.values[i];
        // In the legacy syntax every channel must match the first channel's kind, so "rgb(100%, 0,
        // 0)" is rejected, while the modern syntax allows a mix; 50% becomes 127.5 and then 128.
        const bool percentage = channel.unit == "%";
        if ((!percentage && channel.unit != "") ||
            (arguments.legacy && percentage != (arguments.values[0].unit == "%"))) {
            return std::nullopt;
        }
        channels[i] = Channel(percentage ? channel.value * kFullChannel / kPercent : channel.value);
    }
    const std::optional<double> alpha = Alpha(arguments);
    return alpha ? std::optional(Rgba{channels[0], channels[1], channels[2], *alpha})
                 : std::nullopt;
}

// hsl(): a hue in degrees or another angle, saturation and lightness as
// percentages (or, outside the legacy syntax, numbers).
std::optional<Rgba> HslColor(const ColorArguments& arguments) {
    struct AngleUnit {
        std::string_view name;
        double degrees;
    };
    constexpr double kFullTurn = 360;
    constexpr double kGradiansPerTurn = 400;
    // Degrees per unit of hue; a bare number is degrees, and a turn is 360.
    const std::array<AngleUnit, 5> units = {{{"", 1},
                                             {"deg", 1},
                                             {"grad", kFullTurn / kGradiansPerTurn},
                                             {"rad", kDegreesPerHalfTurn / std::numbers::pi},
                                             {"turn", kFullTurn}}};
    const Component& hue = arguments.values[0];
    const auto unit = std::find_if(units.begin(), units.end(), [&](const AngleUnit& known) {
        return EqualsIgnoringCase(hue.unit, known.name);
    });
    if (unit == units.end()) {
        return std::nullopt;
    }
    std::array<double, 2> shares{};  // saturation and lightness, 0 to 1
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const Component& share = arguments.values[i + 1];
        if (share.unit != "%" && (share.unit != "" || arguments.legacy)) {
            return std::nullopt;
        }
        // Plain numbers, allowed outside the legacy syntax, are read on the same 0 to 100 scale as
        // percentages, so 50 and 50% both give 0.5.
        shares[i] = std::clamp(share.value, 0.0, kPercent) / kPercent;
    }
    const std::optional<double> alpha = Alpha(arguments);
    if (!alpha) {
        return std::nullopt;
    }
    // Normalizes the hue into 0 to 360 degrees; fmod keeps the sign, so -30 becomes -30 and then
    // 330.
    double degrees = std::fmod(hue.value * unit->degrees, kFullTurn);
    degrees = degrees < 0 ? degrees + kFullTurn : degrees;
    const double saturation = shares[0];
    const double lightness = shares[1];
    // The colour's channels at the hue, as CSS computes them.
    constexpr double kHueSector = 30;
    constexpr double kSectors = 12;
    constexpr double kRisingEnd = 3;
    constexpr double kFallingStart = 9;
    // Example: hsl(120, 100%, 50%) gives a = 0.5. For red, k = 4, so the min term is 1 and the
    // value is 0. For green, k = 0, so the term is clamped to -1 and the value is 1, giving 255.
    // For blue, k = 8, so the value is 0: pure green.
    const auto channel = [&](double offset) {
        const double k = std::fmod(offset + degrees / kHueSector, kSectors);
        const double a = saturation * std::min(lightness, 1 - lightness);
        const double value =
            lightness - a * std::max(-1.0, std::min({k - kRisingEnd, kFallingStart - k, 1.0}));
        return Channel(value * kFullChannel);
    };
    constexpr double kRedOffset = 0;
    constexpr double kGreenOffset = 8;
    constexpr double kBlueOffset = 4;
    return Rgba{channel(kRedOffset), channel(kGreenOffset), channel(kBlueOffset), *alpha};
}

// A length's number and its unit in points per unit.
std::optional<std::pair<double, double>> ParseLength(ValueScanner& scanner) {
    // Numbers are read as float and widened, so lengths carry float precision.
    const std::optional<float> value = scanner.Number();
    if (!value) {
        return std::nullopt;
    }
    const std::string_view unit = scanner.Word();
    // Units are matched exactly, so "PX" or "Mm" is not a known unit and fails.
    for (const Unit& known : kUnits) {
        if (known.name == unit) {
            return std::pair(double{*value}, known.points);
        }
    }
    return std::nullopt;
}

// The values of a list, each read by the item reader, or none when one
// does not read.
template <typename ReadItem>
std::optional<std::vector<double>> ReadList(std::string_view text, ReadItem readItem) {
    // Empty text gives an empty list, not nullopt; the separator is skipped only between items.
    ValueScanner scanner(text);
    std::vector<double> values;
    while (!scanner.AtEnd()) {
        if (!values.empty()) {
            scanner.SkipSeparator();
        }
        const std::optional<double> value = readItem(scanner);
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

std::optional<double> ReadNumber(ValueScanner& scanner) {
    const std::optional<float> value = scanner.Number();
    return value ? std::optional<double>(*value) : std::nullopt;
}

// Converts to user units (px) by the ratio of the unit's points to a pixel's, so a unitless or px
// value keeps its number exactly.
std::optional<double> ReadLengthUser(ValueScanner& scanner) {
    const std::optional<std::pair<double, double>> length = ParseLength(scanner);
    return length ? std::optional(length->first * (length->second / host::kPointsPerSvgPixel))
                  : std::nullopt;
}

// One transform function's arguments, between counts at least and at most.
std::optional<std::vector<double>> Arguments(std::string_view text, std::size_t least,
                                             std::size_t most) {
    // An unreadable list is nullopt on its own, and a readable one must also have between least
    // and most items.
    std::optional<std::vector<double>> values = ReadList(text, ReadNumber);
    if (values && (values->size() < least || values->size() > most)) {
        return std::nullopt;
    }
    return values;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / kDegreesPerHalfTurn;
}

std::optional<Matrix> TransformFunction(std::string_view name, std::string_view text) {
    // Yields arguments only when the name matches, so each if below tests one function; a matching
    // name with bad arguments falls through the remaining checks and ends at nullopt. Names are
    // case-sensitive.
    const auto is = [&](std::string_view known, std::size_t least, std::size_t most) {
        return name == known ? Arguments(text, least, most) : std::nullopt;
    };
    if (const auto v = is("matrix", kMaxTransformArguments, kMaxTransformArguments)) {
        return Matrix{(*v)[0], (*v)[1], (*v)[2], (*v)[3], (*v)[4], (*v)[5]};
    }
    if (const auto v = is("translate", 1, 2)) {
        // A missing second argument means 0 for translate, while for scale it repeats the first,
        // so scale(2) is uniform.
        return Matrix{1, 0, 0, 1, (*v)[0], v->size() == 2 ? (*v)[1] : 0};
    }
    if (const auto v = is("scale", 1, 2)) {
        return Matrix{(*v)[0], 0, 0, v->size() == 2 ? (*v)[1] : (*v)[0], 0, 0};
    }
    if (const auto v = is("rotate", 1, 3)) {
        // rotate takes an angle alone or an angle with both centre coordinates; a single centre
        // coordinate is rejected.
        if (v->size() == 2) {
            return std::nullopt;
        }
        const double angle = Radians((*v)[0]);
        const Matrix rotation{
            std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0};
        if (v->size() == 1) {
            return rotation;
        }
        const double cx = (*v)[1];
        const double cy = (*v)[2];
        // Then applies its argument first, so points are moved by (-cx, -cy), rotated about the
        // origin, and moved back, which turns them about (cx, cy).
        return Matrix{1, 0, 0, 1, cx, cy}.Then(rotation).Then(Matrix{1, 0, 0, 1, -cx, -cy});
    }
    if (const auto v = is("skewX", 1, 1)) {
        return Matrix{1, 0, std::tan(Radians((*v)[0])), 1, 0, 0};
    }
    if (const auto v = is("skewY", 1, 1)) {
        return Matrix{1, std::tan(Radians((*v)[0])), 0, 1, 0, 0};
    }
    return std::nullopt;
}

}  // namespace

// Maps x to a x + c y + e and y to b x + d y + f, the SVG matrix(a b c d e f) layout.
UserPoint Matrix::Apply(UserPoint point) const {
    return {a * point.x + c * point.y + e, b * point.x + d * point.y + f};
}

// The product this × inner, so Apply of the result equals this->Apply(inner.Apply(p)), with inner
// acting first.
Matrix Matrix::Then(const Matrix& inner) const {
    return {a * inner.a + c * inner.b,     b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,     b * inner.c + d * inner.d,
            a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
}

// The square root of the absolute determinant, which is the area-preserving average scale:
// scale(4, 1) gives 2 and any rotation gives 1.
double Matrix::LengthScale() const {
    return std::sqrt(std::abs(a * d - b * c));
}

std::optional<Matrix> Matrix::Inverse() const {
    const double determinant = a * d - b * c;
    // A singular matrix, or one whose determinant overflows or is NaN, has no inverse.
    if (determinant == 0 || !std::isfinite(determinant)) {
        return std::nullopt;
    }
    // A flip or a scale keeps its exact values.
    if (b == 0 && c == 0) {
        return Matrix{1 / a, 0, 0, 1 / d, -e / a, -f / d};
    }
    return Matrix{d / determinant,
                  -b / determinant,
                  -c / determinant,
                  a / determinant,
                  (c * f - d * e) / determinant,
                  (b * e - a * f) / determinant};
}

std::optional<Matrix> FitViewBox(const ViewBox& box, double x, double y, double width,
                                 double height, std::string_view preserveAspectRatio) {
    // A leading "defer" is skipped; empty text means xMidYMid meet.
    std::string_view rest = TrimSpace(preserveAspectRatio);
    constexpr std::string_view kDefer = "defer";
    if (rest.starts_with(kDefer)) {
        rest = TrimSpace(rest.substr(kDefer.size()));
    }
    const std::size_t space = rest.find_first_of(" \t\r\n");
    const std::string_view align = rest.empty() ? "xMidYMid" : rest.substr(0, space);
    // With no second word, the fit defaults to meet; any other word than meet or slice rejects the
    // whole value.
    const std::string_view fit =
        space == std::string_view::npos ? "meet" : TrimSpace(rest.substr(space));
    if (fit != "meet" && fit != "slice") {
        return std::nullopt;
    }
    double sx = width / box.width;
    double sy = height / box.height;
    double tx = x;
    double ty = y;
    // "none" keeps separate scales per axis and no alignment offset, stretching the box to the
    // viewport.
    if (align != "none") {
        // xMinYMin ... xMaxYMax: where the spare room goes on each axis.
        constexpr std::size_t kAlignLetters = 8;
        const auto share = [](std::string_view where) -> std::optional<double> {
            return where == "Min"   ? std::optional(0.0)
                   : where == "Mid" ? std::optional(0.5)
                   : where == "Max" ? std::optional(1.0)
                                    : std::nullopt;
        };
        const std::optional<double> alongX = align.size() == kAlignLetters && align[0] == 'x'
                                                 ? share(align.substr(1, 3))
                                                 : std::nullopt;
        // align[4] is read only when alongX exists, which requires the align text to be exactly 8
        // characters long.
        const std::optional<double> alongY =
            alongX && align[4] == 'Y' ? share(align.substr(5, 3)) : std::nullopt;
        if (!alongY) {
            return std::nullopt;
        }
        // Example: box 0 0 100 50 in a 200 by 200 viewport gives sx = 2 and sy = 4. meet takes 2
        // and xMidYMid adds ty = 0.5 × (200 − 100) = 50; slice takes 4 and gives tx = 0.5 × (200 −
        // 400) = −100.
        const double scale = fit == "slice" ? std::max(sx, sy) : std::min(sx, sy);
        tx += *alongX * (width - box.width * scale);
        ty += *alongY * (height - box.height * scale);
        sx = scale;
        sy = scale;
    }
    // Subtracting the scaled box origin maps the box's top-left corner to the aligned viewport
    // position.
    return Matrix{sx, 0, 0, sy, tx - sx * box.x, ty - sy * box.y};
}

std::optional<Matrix> ParseTransform(std::string_view text) {
    Matrix matrix;
    // Starts from a default Matrix, which is returned as it is for empty or all-space text.
    std::string_view rest = TrimSpace(text);
    while (!rest.empty()) {
        const std::size_t open = rest.find('(');
        // A function's arguments end at the first ')', and a '(' after it or a missing one rejects
        // the whole list.
        const std::size_t close = rest.find(')');
        if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
            return std::nullopt;
        }
        const std::optional<Matrix> function = TransformFunction(
            TrimSpace(rest.substr(0, open)), rest.substr(open + 1, close - open - 1));
        if (!function) {
            return std::nullopt;
        }
        // Each function composes on the right, so in "translate(10) scale(2)" points are scaled
        // first and then translated.
        matrix = matrix.Then(*function);
        rest = TrimSpace(rest.substr(close + 1));
        // At most one comma is allowed between functions, and white space around it is trimmed.
        if (!rest.empty() && rest.front() == ',') {
            rest = TrimSpace(rest.substr(1));
        }
    }
    return matrix;
}

std::optional<Rgba> ParseColor(std::string_view text) {
    text = TrimSpace(text);
    if (text.starts_with('#')) {
        return ParseHexColor(text.substr(1));
    }
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos) {
        return ParseNamedColor(text);
    }
    if (!text.ends_with(')')) {
        return std::nullopt;
    }
    // The function name is not trimmed, so "rgb (" does not match; rgba and hsla accept the same
    // arguments as rgb and hsl.
    const std::string_view function = text.substr(0, open);
    // The arguments are the text between the first '(' and the final ')'.
    const std::optional<ColorArguments> arguments =
        ParseColorArguments(text.substr(open + 1, text.size() - open - 2));
    if (!arguments) {
        return std::nullopt;
    }
    if (EqualsIgnoringCase(function, "rgb") || EqualsIgnoringCase(function, "rgba")) {
        return RgbColor(*arguments);
    }
    if (EqualsIgnoringCase(function, "hsl") || EqualsIgnoringCase(function, "hsla")) {
        return HslColor(*arguments);
    }
    return std::nullopt;
}

std::optional<int> HexDigit(char character) {
    if (character >= '0' && character <= '9') {
        return character - '0';
    }
    if (character >= 'a' && character <= 'f') {
        return character - 'a' + 10;
    }
    if (character >= 'A' && character <= 'F') {
        return character - 'A' + 10;
    }
    return std::nullopt;
}

// Folds only ASCII letters and ignores the locale, so other bytes pass through unchanged.
char LowerAscii(char character) {
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a')
                                                : character;
}

// Only the first argument is folded, so the second must already be lower case; texts of different
// lengths never match.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    return std::equal(text.begin(), text.end(), lowerCase.begin(), lowerCase.end(),
                      [](char a, char b) { return LowerAscii(a) == b; });
}

// Example: "2mm" gives 2 × 72 / 25.4 ≈ 5.669 points; trailing text after the unit rejects the
// value.
std::optional<double> ParseLengthPoints(std::string_view text) {
    ValueScanner scanner(text);
    const std::optional<std::pair<double, double>> length = ParseLength(scanner);
    if (!length || !scanner.AtEnd()) {
        return std::nullopt;
    }
    return length->first * length->second;
}

std::optional<double> ParseLengthUser(std::string_view text) {
    ValueScanner scanner(text);
    const std::optional<double> length = ReadLengthUser(scanner);
    return length && scanner.AtEnd() ? length : std::nullopt;
}

std::optional<std::vector<double>> ParseNumbers(std::string_view text) {
    return ReadList(text, ReadNumber);
}

// Each item may carry its own unit, and each is converted to user units separately.
std::optional<std::vector<double>> ParseLengthsUser(std::string_view text) {
    return ReadList(text, ReadLengthUser);
}

}  // namespace standin::svg
