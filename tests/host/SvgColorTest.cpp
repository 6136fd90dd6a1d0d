/*
 * These tests check ParseColor against CSS colour text. The first test reads every named colour
 * from a fixture and tries each name in lower case, upper case and mixed case with white space
 * around it. The second is a table of hexadecimal, rgb/rgba and hsl/hsla forms, with clamping and
 * rounding, plus texts that must give no colour. PrintTo sits in Rgba's namespace so that
 * googletest finds it by argument-dependent lookup and prints colours readably in failure
 * messages.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "FileText.h"
#include "SvgValues.h"

namespace standin::svg {

// Each channel is converted with int{} so it prints as a number and not as a character, while
// alpha prints as a double.
void PrintTo(const Rgba& color, std::ostream* out) {
    *out << "rgba(" << int{color.red} << ", " << int{color.green} << ", " << int{color.blue} << ", "
         << color.alpha << ")";
}

}  // namespace standin::svg

namespace {

using standin::svg::ParseColor;
using standin::svg::Rgba;

// Hexadecimal alpha digits are divided by this; for example, "#0f08" expands to 0x88, which gives
// 136 / 255 ≈ 0.533.
constexpr double kFullChannel = 255.0;

// Every CSS colour name, in lower, upper and mixed case, is the colour
// rsvg-convert paints for it (fixtures/make-css-named-colours.sh made the
// list from names Pillow knows).
TEST(SvgColor, NamesTheColoursRsvgConvertPaints) {
    // The fixtures macro is a string literal, so it joins the file name at compile time.
    std::istringstream list(ReadFile(STRIVELO_FIXTURES_FOLDER "/css-named-colours.txt"));
    std::size_t names = 0;
    std::string name;
    int red = 0;
    int green = 0;
    int blue = 0;
    // Each record is a name followed by three integers. The loop stops at the end of the file or
    // at the first token that does not read, and the count check below catches a list that was cut
    // short.
    while (list >> name >> red >> green >> blue) {
        SCOPED_TRACE(name);
        ++names;
        // Every named colour is fully opaque.
        const Rgba expected{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                            static_cast<std::uint8_t>(blue), 1};
        std::string upper = name;
        // Two characters of white space lead the text, hence the offset of 2 below; for example,
        // "red" becomes " \tReD\n".
        std::string mixed = " \t" + name + "\n";
        for (std::size_t i = 0; i < name.size(); ++i) {
            // The character is converted to unsigned char first, since passing a negative char to
            // toupper is undefined.
            upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
            mixed[i + 2] = i % 2 == 0 ? upper[i] : name[i];
        }
        EXPECT_EQ(ParseColor(name), expected);
        EXPECT_EQ(ParseColor(upper), expected);
        EXPECT_EQ(ParseColor(mixed), expected);
    }
    // A fixture with a bad line would stop the loop early and fail here.
    EXPECT_EQ(names, 148u);
}

// Every other form, with the clamping and rounding CSS asks for; what is no
// colour is none.
TEST(SvgColor, ReadsEveryCssForm) {
    struct Case {
        const char* text;
        std::optional<Rgba> color;
    };
    // Alpha defaults to 1, so opaque rows give only their channels.
    const auto rgba = [](int red, int green, int blue, double alpha = 1) {
        return std::optional(Rgba{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                                  static_cast<std::uint8_t>(blue), alpha});
    };
    // An empty optional means ParseColor must refuse the text.
    const std::optional<Rgba> none;
    // Worked cases from the table: 50% of 255 is 127.5, which rounds to 128, as the literal 127.5
    // does. In "rgb(300, -5, 127.5)", 300 clamps to 255 and -5 to 0. Hue 480 wraps to 120, which
    // is green, and -120 wraps to 240, which is blue. In the comma form, "none" and a mix of
    // percentages and numbers are refused, while the space form takes both.
    const std::vector<Case> cases = {
        {"transparent", rgba(0, 0, 0, 0)},
        {" TransParent ", rgba(0, 0, 0, 0)},
        {"#fff", rgba(255, 255, 255)},
        {"#F0a", rgba(255, 0, 170)},
        {"#0f08", rgba(0, 255, 0, 0x88 / kFullChannel)},
        {"#FF8000", rgba(255, 128, 0)},
        {"#ff800080", rgba(255, 128, 0, 0x80 / kFullChannel)},
        {"\n #000 \t", rgba(0, 0, 0)},
        {"rgb(255, 128, 0)", rgba(255, 128, 0)},
        {"rgb( 255 ,128 ,0 )", rgba(255, 128, 0)},
        {"rgb(100%, 50%, 0%)", rgba(255, 128, 0)},
        {"rgba(255,0,0,0.5)", rgba(255, 0, 0, 0.5)},
        {"rgba(255,0,0,50%)", rgba(255, 0, 0, 0.5)},
        {"rgb(255,0,0,0.25)", rgba(255, 0, 0, 0.25)},
        {"rgba(1,2,3)", rgba(1, 2, 3)},
        {"RGB(1,2,3)", rgba(1, 2, 3)},
        {"rgb(1e2, .5, +3)", rgba(100, 1, 3)},
        {"rgb(255 128 0)", rgba(255, 128, 0)},
        {"rgb(255 128 0 / 0.5)", rgba(255, 128, 0, 0.5)},
        {"Rgba(255\t128\n0/50%)", rgba(255, 128, 0, 0.5)},
        {"rgb(100% 128 0)", rgba(255, 128, 0)},
        {"rgb(none 128 0 / none)", rgba(0, 128, 0, 0)},
        {"rgb(300, -5, 127.5)", rgba(255, 0, 128)},
        {"rgb(150%, -10%, 0%)", rgba(255, 0, 0)},
        {"rgba(0, 0, 0, 2)", rgba(0, 0, 0, 1)},
        {"rgba(0, 0, 0, -1)", rgba(0, 0, 0, 0)},
        {"hsl(0, 100%, 50%)", rgba(255, 0, 0)},
        {"hsl(120, 100%, 25%)", rgba(0, 128, 0)},
        {"hsl(10deg, 50%, 50%)", rgba(191, 85, 64)},
        {"hsl(30, 50%, 60%)", rgba(204, 153, 102)},
        {"hsl(30 50 60)", rgba(204, 153, 102)},
        {"HSL(240DEG 100% 50%)", rgba(0, 0, 255)},
        {"hsl(0.5turn 100% 50%)", rgba(0, 255, 255)},
        {"hsl(200grad 100% 50% / 0.5)", rgba(0, 255, 255, 0.5)},
        {"hsl(3.14159265rad, 100%, 50%)", rgba(0, 255, 255)},
        {"hsla(-120, 100%, 50%, 0.5)", rgba(0, 0, 255, 0.5)},
        {"hsla(480, 100%, 50%)", rgba(0, 255, 0)},
        {"hsl(0, 0%, 50%)", rgba(128, 128, 128)},
        {"hsl(120, 150%, -10%)", rgba(0, 0, 0)},
        {"", none},
        {"#", none},
        {"#ff", none},
        {"#fffff", none},
        {"#1234567", none},
        {"#ggg", none},
        {"# fff", none},
        {"darkbleu", none},
        {"red blue", none},
        {"currentColor", none},
        {"inherit", none},
        {"none", none},
        {"rgb(1,2)", none},
        {"rgb(1,2,3,4,5)", none},
        {"rgb(1 2 3 4)", none},
        {"rgb(1, 2 3)", none},
        {"rgb(1,,2,3)", none},
        {"rgb(1%, 2, 3)", none},
        {"rgb(1, 2, 3 / 0.5)", none},
        {"rgb(1 2 3 / )", none},
        {"rgb(1 2 3 / 0.5 / 1)", none},
        {"rgb(none, 0, 0)", none},
        {"rgb(1px 2 3)", none},
        {"rgb (1,2,3)", none},
        {"rgb(1,2,3", none},
        {"rgb(1,2,3))", none},
        {"rgb(1,2,3) x", none},
        {"rgba(0,0,0,1deg)", none},
        {"hsl(10%, 50%, 50%)", none},
        {"hsl(10, 50, 50)", none},
        {"hsl(10px 50% 50%)", none},
        {"cmyk(0, 0, 0, 1)", none},
    };
    for (const Case& c : cases) {
        // Each failure is labelled with the text that produced it.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseColor(c.text), c.color);
    }
}

}  // namespace
