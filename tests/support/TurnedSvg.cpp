/*
 * Parses another program's SVG with libxml2 and finds its user space from viewBox or from width
 * and height. It moves every root child into one g whose matrix turns the drawing by quarter turns
 * and shifts the turned box back to the origin. It then writes a viewBox of the turned size, swaps
 * width and height on odd turns, and saves. The document is held by a unique_ptr with
 * DocumentFree, so every return frees it.
 */
#include "TurnedSvg.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>

namespace foreign {

namespace {

struct DocumentFree {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

struct Box {
    double x;
    double y;
    double width;
    double height;
};

const xmlChar* Name(const char* name) {
    return reinterpret_cast<const xmlChar*>(name);
}

// xmlGetProp hands back a copy the caller must free, so it is copied into a string and freed. An
// absent attribute is nullopt, unlike an empty one.
std::optional<std::string> Attribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, Name(name));
    if (value == nullptr) {
        return std::nullopt;
    }
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

// A length of the root in user units (CSS pixels).
std::optional<double> Pixels(const std::string& length) {
    // A number, then an optional unit read as the next word, so "210mm" and "210 mm" both give 210
    // × 96 / 25.4 ≈ 793.7. A bare number means user units; percentages or font-relative units give
    // nullopt.
    std::istringstream in(length);
    double value = 0;
    if (!(in >> value)) {
        return std::nullopt;
    }
    std::string unit;
    in >> unit;
    constexpr std::array<std::pair<const char*, double>, 7> kUnits = {{
        {"", 1.0},
        {"px", 1.0},
        {"pt", 96.0 / 72.0},
        {"pc", 16.0},
        {"mm", 96.0 / 25.4},
        {"cm", 96.0 / 2.54},
        {"in", 96.0},
    }};
    for (const auto& [name, pixels] : kUnits) {
        if (unit == name) {
            return value * pixels;
        }
    }
    return std::nullopt;
}

// The root's user space: its viewBox, or the box of its size.
std::optional<Box> UserBox(xmlNode* root) {
    if (const std::optional<std::string> viewBox = Attribute(root, "viewBox")) {
        std::string numbers = *viewBox;
        // Commas and spaces both separate viewBox numbers. With fewer than four numbers the result
        // is nullopt, with no fallback to width and height.
        for (char& c : numbers) {
            c = c == ',' ? ' ' : c;
        }
        std::istringstream in(numbers);
        Box box{};
        if (in >> box.x >> box.y >> box.width >> box.height) {
            return box;
        }
        return std::nullopt;
    }
    const std::optional<std::string> width = Attribute(root, "width");
    const std::optional<std::string> height = Attribute(root, "height");
    if (!width || !height) {
        return std::nullopt;
    }
    const std::optional<double> w = Pixels(*width);
    const std::optional<double> h = Pixels(*height);
    if (!w || !h) {
        return std::nullopt;
    }
    return Box{0, 0, *w, *h};
}

std::string Number(double value, int digits) {
    char text[32];
    // 9 significant digits write any float back exactly, and 17 any double.
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

}  // namespace

std::string TurnSvg(const std::string& in, const std::string& out, int quarterTurns,
                    TurnPrecision precision) {
    const std::unique_ptr<xmlDoc, DocumentFree> document(
        xmlReadFile(in.c_str(), nullptr, XML_PARSE_NONET));
    xmlNode* root = document ? xmlDocGetRootElement(document.get()) : nullptr;
    if (root == nullptr) {
        return in + " does not parse";
    }
    const std::optional<Box> box = UserBox(root);
    if (!box) {
        return in + " has no viewBox and no size in a unit this takes";
    }
    // Brings any count into 0..3: -1 becomes 3, and 5 becomes 1.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    // The exact turn places the drawing; the single-precision one only
    // replaces its cosine and sine.
    constexpr int kCosines[] = {1, 0, -1, 0};
    const int cosine = kCosines[turns];
    // The sine is the cosine a quarter turn back, giving 0, 1, 0, -1 for turns 0 to 3.
    const int sine = kCosines[(turns + 3) % 4];
    // The turned box's corner nearest the origin goes to the origin.
    const double turnedWidth = turns % 2 == 0 ? box->width : box->height;
    const double turnedHeight = turns % 2 == 0 ? box->height : box->width;
    // Box corners (0,0), (w,0), (0,h) and (w,h) map to (c·x − s·y, s·x + c·y). left and top are
    // the least turned x and y. For one turn of a 200 × 100 box, left is −100 and top is 0.
    const double left = std::min(
        {0.0, cosine * box->width, -sine * box->height, cosine * box->width - sine * box->height});
    const double top = std::min(
        {0.0, sine * box->width, cosine * box->height, sine * box->width + cosine * box->height});
    float a = static_cast<float>(cosine);
    float b = static_cast<float>(sine);
    if (precision == TurnPrecision::kSingle) {
        const float angle = static_cast<float>(std::numbers::pi) / 2 * static_cast<float>(turns);
        a = std::cos(angle);
        b = std::sin(angle);
    }
    // SVG's matrix(a b c d e f) maps (x, y) to (a·x + c·y + e, b·x + d·y + f), with c = −b here.
    // The box origin is turned and then moved by −left and −top. For one turn of the box (10, 20,
    // 200, 100), e = 20 + 100 = 120 and f = −10. The corner (10, 20) lands on (100, 0), and (210,
    // 120) lands on (0, 200), inside a turned 100 × 200 box.
    const double e = -(cosine * box->x - sine * box->y) - left;
    const double f = -(sine * box->x + cosine * box->y) - top;
    constexpr int kFloatDigits = 9;
    constexpr int kDoubleDigits = 17;
    const std::string matrix = "matrix(" + Number(a, kFloatDigits) + " " + Number(b, kFloatDigits) +
                               " " + Number(-b, kFloatDigits) + " " + Number(a, kFloatDigits) +
                               " " + Number(e, kDoubleDigits) + " " + Number(f, kDoubleDigits) +
                               ")";

    // The group takes the root's namespace, so it is an SVG g under a default namespace. Taking
    // the first child until none is left keeps the children in order, text and comments included.
    xmlNode* group = xmlNewDocNode(document.get(), root->ns, Name("g"), nullptr);
    while (root->children != nullptr) {
        xmlNode* child = root->children;
        xmlUnlinkNode(child);
        xmlAddChild(group, child);
    }
    xmlAddChild(root, group);
    xmlSetProp(group, Name("transform"), Name(matrix.c_str()));
    const std::string viewBox =
        "0 0 " + Number(turnedWidth, kDoubleDigits) + " " + Number(turnedHeight, kDoubleDigits);
    // The viewBox is always rewritten, even for a file sized only by width and height, because the
    // translated drawing now starts at 0 0.
    xmlSetProp(root, Name("viewBox"), Name(viewBox.c_str()));
    // The size strings swap as written, units and all; when only one of them is present, neither
    // changes.
    if (turns % 2 == 1) {
        const std::optional<std::string> width = Attribute(root, "width");
        const std::optional<std::string> height = Attribute(root, "height");
        if (width && height) {
            xmlSetProp(root, Name("width"), Name(height->c_str()));
            xmlSetProp(root, Name("height"), Name(width->c_str()));
        }
    }
    if (xmlSaveFileEnc(out.c_str(), document.get(), "UTF-8") < 0) {
        return "cannot write " + out;
    }
    // An empty string means the turned file was written.
    return {};
}

}  // namespace foreign
