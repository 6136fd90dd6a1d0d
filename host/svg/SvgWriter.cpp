/*
 * Turns a document of the store into SVG text: WriteNew builds a whole file, and WriteSourced
 * rewrites the file the document was read from, copying unchanged elements and everything the host
 * did not read verbatim and generating elements only for changed or new art. Writer appends to
 * out_ and keeps only the first failure through Fail; many steps go on writing after a failure,
 * but Write then returns the error instead of the text. In a sourced file Children walks a
 * container's XML children alongside the document's art, and Drawn, Container and Leaf choose
 * between copying and generating. SaveSvgDocument writes the text out only when no error arose.
 */
#include "SvgWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>

#include "ReplacedFile.h"
#include "SvgPathData.h"
#include "SvgSource.h"
#include "SvgStyleSheet.h"
#include "SvgSyntax.h"

namespace standin {

namespace {

// The call the writer makes the fonts' checked calls under.
constexpr std::string_view kCall = "SVG writer";
// One level of indentation; Indent writes depth minus one of these, so depth 1 (the root) is not
// indented.
constexpr std::string_view kIndent = "  ";
// Scales a channel from 0..1 to 0..255 before it is rounded into two hexadecimal digits.
constexpr double kFullChannel = 255.0;
// A pattern or gradient, whose paint the document does not hold, shows as
// mid grey.
constexpr double kUnknownPaintChannel = 0.5;

// Red, green and blue as fractions from 0 to 1, the form Hex works in before it converts to
// "#rrggbb".
struct Channels {
    double red;
    double green;
    double blue;
};

// Each channel is one minus its ink, darkened by black: cyan 0.5 with black 0.2 gives red (1 -
// 0.5) * (1 - 0.2) = 0.4, while green and blue are 0.8.
Channels FromCmyk(const host::CmykValues& cmyk) {
    return {(1 - cmyk.cyan) * (1 - cmyk.black), (1 - cmyk.magenta) * (1 - cmyk.black),
            (1 - cmyk.yellow) * (1 - cmyk.black)};
}

// Whether the code point is a character XML 1.0 allows.
bool IsXmlCharacter(char32_t code) {
    // The Char ranges of XML 1.0: surrogates, 0xFFFE, 0xFFFF and most controls below 0x20 fall
    // outside, and so does anything past 0x10FFFF.
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// Where escaped text goes: an attribute's value keeps its white space other
// than the blank only as references, which no parser normalises; text
// keeps all but the carriage return.
enum class Escape { kAttribute, kText };

// The code point as UTF-8, escaped.
void AppendEscaped(std::string& out, char32_t code, Escape escape) {
    // Ampersand, less-than and greater-than are escaped in both places; the quote only in
    // attributes, whose values this writer always puts between double quotes.
    const bool attribute = escape == Escape::kAttribute;
    switch (code) {
        case '&':
            out += "&amp;";
            return;
        case '<':
            out += "&lt;";
            return;
        case '>':
            out += "&gt;";
            return;
        case '"':
            // In text a quote needs no escaping, since only attribute values are delimited by it.
            out += attribute ? "&quot;" : "\"";
            return;
        case '\t':
            // A literal tab or line feed in an attribute value would become a blank under XML's
            // attribute value normalisation; the character reference keeps it.
            out += attribute ? "&#9;" : "\t";
            return;
        case '\n':
            out += attribute ? "&#10;" : "\n";
            return;
        // Escaped in both places, since XML's end-of-line handling would turn a literal carriage
        // return into a line feed.
        case '\r':
            out += "&#13;";
            return;
        default:
            break;
    }
    // Everything else, already checked to be an XML character by the callers, is appended as its
    // UTF-8 bytes.
    svg::AppendUtf8(out, code);
}

// UTF-8 text escaped, or none when it is not well-formed UTF-8 or holds a
// character XML forbids.
std::optional<std::string> EscapeUtf8(std::string_view text, Escape escape) {
    // Decodes one code point at a time so that every check and escape applies to whole characters,
    // not bytes.
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence's length; a stray continuation byte (10xxxxxx) or a
        // lead of 0xF8 or more gives 0 and rejects the text.
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        // A sequence cut off by the end of the text is rejected too.
        if (length == 0 || i + length > text.size()) {
            return std::nullopt;
        }
        // Keeps only the lead byte's payload bits: 0x7F >> 2 = 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For "é" (C3 A9), 0xC3 & 0x1F = 3.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            // Every following byte must be a continuation byte of the form 10xxxxxx.
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            // Appends six bits per continuation byte: for C3 A9, (3 << 6) | 0x29 = 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms and surrogates are no UTF-8.
        constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // kSmallest is indexed by the sequence length: C0 80 decodes to 0, below 0x80, and is
        // rejected; a four-byte code past 0x10FFFF fails IsXmlCharacter.
        if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) ||
            !IsXmlCharacter(code)) {
            return std::nullopt;
        }
        AppendEscaped(out, code, escape);
        // Moves past the whole sequence, which the check at the top of the loop guaranteed lies
        // within the text.
        i += length;
    }
    return out;
}

// UTF-16 units escaped as text, or none for a lone surrogate or a character
// XML forbids.
std::optional<std::string> EscapeUtf16(std::u16string_view units) {
    // Text characters are held as UTF-16 units, so their escaping is separate from EscapeUtf8 and
    // always uses the text rules.
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t code = units[i];
        // A high surrogate directly followed by a low one forms one code point; ++i in the next
        // line consumes the low unit.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            return std::nullopt;
        }
        if (!IsXmlCharacter(code)) {
            return std::nullopt;
        }
        AppendEscaped(out, code, Escape::kText);
    }
    return out;
}

using svg::NodeIndex;
using Role = SvgSource::Role;

// What a generated element states itself, so that the element of the file
// it replaces keeps none of its own statements of them (the fill rule only
// where a compound path states it).
constexpr std::array<std::string_view, 18> kStatedProperties = {"fill",
                                                                "fill-opacity",
                                                                "stroke",
                                                                "stroke-opacity",
                                                                "stroke-width",
                                                                "stroke-linecap",
                                                                "stroke-linejoin",
                                                                "stroke-miterlimit",
                                                                "stroke-dasharray",
                                                                "stroke-dashoffset",
                                                                "opacity",
                                                                "visibility",
                                                                "font-family",
                                                                "font-size",
                                                                "text-anchor",
                                                                "writing-mode",
                                                                "transform",
                                                                "fill-rule"};

// The attributes that give an element's geometry, which a generated element
// states anew.
bool IsGeometry(std::string_view element, std::string_view attribute) {
    // Pairs of element and attribute; only these combinations count as geometry, so x on an image
    // is geometry but x on a use element is not.
    static constexpr std::pair<std::string_view, std::string_view> kGeometry[] = {
        {"rect", "x"},          {"rect", "y"},
        {"rect", "width"},      {"rect", "height"},
        {"rect", "rx"},         {"rect", "ry"},
        {"circle", "cx"},       {"circle", "cy"},
        {"circle", "r"},        {"ellipse", "cx"},
        {"ellipse", "cy"},      {"ellipse", "rx"},
        {"ellipse", "ry"},      {"line", "x1"},
        {"line", "y1"},         {"line", "x2"},
        {"line", "y2"},         {"polyline", "points"},
        {"polygon", "points"},  {"path", "d"},
        {"path", "pathLength"}, {"text", "x"},
        {"text", "y"},          {"text", "dx"},
        {"text", "dy"},         {"text", "rotate"},
        {"text", "textLength"}, {"text", "lengthAdjust"},
        {"image", "x"},         {"image", "y"},
        {"image", "width"},     {"image", "height"},
    };
    // A linear search, comparing the element and the attribute names exactly, case included.
    return std::find(std::begin(kGeometry), std::end(kGeometry), std::pair(element, attribute)) !=
           std::end(kGeometry);
}

// The declarations of a style attribute that keep says stay, as the text
// of a style attribute.
template <typename Keep>
std::string KeptDeclarations(std::string_view style, Keep keep) {
    // Declarations are joined by ";" with no blanks, and an empty result means no declaration
    // stayed.
    std::string kept;
    // Only what ParseDeclarations yields is rewritten, so text it does not read as a declaration
    // is not carried over.
    const svg::DeclarationList list = svg::ParseDeclarations(style);
    for (const svg::Declaration& declaration : list.declarations) {
        if (keep(declaration.property)) {
            // Keeps "!important", which decides how the declaration stands against the style
            // sheet's rules.
            kept.append(kept.empty() ? "" : ";")
                .append(declaration.property)
                .append(":")
                .append(declaration.value)
                .append(declaration.important ? " !important" : "");
        }
    }
    return kept;
}

// A property counts as stated when the generated element writes it itself; fill-rule counts only
// for a compound path, since only WriteCompound writes one.
bool IsStated(std::string_view property, host::ArtType type) {
    return std::find(kStatedProperties.begin(), kStatedProperties.end(), property) !=
               kStatedProperties.end() &&
           (property != "fill-rule" || type == host::ArtType::kCompoundPath);
}

// Where a generated element stands in a file the document was read from.
struct Placing {
    // What brings document points into the user space of its container.
    std::string transform;
    // Its container is written with a prefix, so SVG's namespace is declared.
    bool declareSvg = false;
    // The element of the file it replaces: its other attributes and
    // children stay.
    NodeIndex replaces = svg::kNoNode;
};

class Writer {
public:
    // The members are initialised in declaration order, so document_ is set before source_ reads
    // its source, and source_ before tree_ and the flags.
    Writer(const DocumentStore& store, InstalledFonts& fonts, DocumentId document,
           const SvgLimits& limits)
        : store_(store),
          fonts_(fonts),
          document_(store.Document(document)),
          limits_(limits),
          source_(dynamic_cast<const SvgSource*>(document_.source.get())),
          tree_(source_ != nullptr ? &source_->Tree() : nullptr),
          propertiesInStyle_(source_ != nullptr && source_->styleSheet),
          stateAll_(source_ != nullptr) {}

    // Meant to be called once: the counters, out_ and error_ are never reset.
    SvgWritten Write();

private:
    // Keeps the first message only, so the reported error is the earliest failure and later
    // knock-on failures do not replace it.
    void Fail(std::string message) {
        if (error_.empty()) {
            error_ = std::move(message);
        }
    }
    // Formats a value; a value that is not finite fails the write, though its text is still
    // returned.
    std::string Number(float value);
    std::string Number(double value);
    std::string Numbers(std::initializer_list<float> values);
    // An attribute: its name written as given, its value escaped.
    void Attribute(std::string_view name, std::string_view value);
    // Writes the attribute under ownPrefix_, which WriteSourced may change before any such
    // attribute is written.
    void OwnAttribute(std::string_view name, std::string_view value);
    // A property: an attribute, or a declaration of the style attribute
    // where the file's style sheet would override attributes.
    void Property(std::string_view name, std::string_view value);
    // Writes depth minus one levels of kIndent.
    void Indent(std::size_t depth);
    // Starts a start tag and empties style_, so it must come before Placed and any Property call
    // for the same element.
    void Open(std::size_t depth, std::string_view element);
    // Ends the start tag; the element's children follow.
    void Close(bool empty, bool inline_);
    // Indents unless inline, and ends the line unless inline and nested; depth 0 always ends its
    // line.
    void End(std::size_t depth, std::string_view element, bool inline_);

    // Generated art.
    std::string Hex(const host::Color& color);
    // The colour in full in the host's own terms, for the host's own attribute, since the hex
    // paint loses detail.
    std::string Exact(const host::Color& color);
    // What a generated element of art of the type keeps of where it stands:
    // the attributes of the element it replaces, SVG's namespace, and the
    // transform.
    void Placed(const Placing* placing, host::ArtType type, std::string_view transform = {});
    // In a file the document was read from, what the art's container would
    // hand down is stated: whether a leaf is hidden.
    void Visibility(const ArtRecord& art);
    // The children of the replaced element that stay; whether there are any.
    bool KeptChildren(const Placing* placing, bool write);
    void ArtAttributes(const ArtRecord& art);
    void Tags(std::size_t depth, const ArtRecord& art, bool inline_);
    // Gives "none", the file's own paint reference, or the colour as hex.
    std::string Paint(bool on, const host::Color& color, const std::string* reference);
    void StyleAttributes(const host::PathStyle& style);
    bool FiniteSegments(const ArtRecord& path);
    void PathAttributes(const ArtRecord& path);
    void WriteArt(std::size_t depth, host::Art art, const Placing* placing);
    void WritePath(std::size_t depth, std::string_view element, const ArtRecord& path,
                   const Placing* placing);
    void WriteCompound(std::size_t depth, const ArtRecord& compound, const Placing* placing);
    void WriteText(std::size_t depth, const ArtRecord& text, const Placing* placing);
    void WriteImage(std::size_t depth, const ArtRecord& image, const Placing* placing);
    void WriteLayer(host::Layer layer, std::string_view transform);
    // A document made here.
    void WriteNew();

    // The file the document was read from.
    void WriteSourced();
    // The name as prefix:local, or local alone when it has no prefix.
    std::string QualifiedName(const svg::QualifiedName& name) const;
    void NamespaceDeclarations(NodeIndex element);
    void Verbatim(NodeIndex node);
    // An element's start tag as the file had it, with more namespace
    // declarations.
    void StartTag(NodeIndex element, bool empty, std::string_view namespaces = {});
    // Requires source_; only called while writing a sourced file.
    bool Unchanged(const ArtRecord& art) const;
    void CheckDerived(host::Art art);
    // Builds where generated art stands inside the container; fails when the space cannot be
    // inverted.
    Placing PlacingIn(NodeIndex container, const svg::Matrix& space, NodeIndex replaces);
    // An element of the file that holds art, as its group now is; a layer's
    // own group with the layer's name and flags.
    void Container(NodeIndex element, host::Art group, std::size_t depth);
    void Leaf(NodeIndex element, host::Art art, const svg::Matrix& space, std::size_t depth);
    void Drawn(NodeIndex element, host::Art art, const SvgSource::Origin& origin,
               const svg::Matrix& space, std::size_t depth);
    // The content of a container of the file: its art in the order the
    // document now has, and between it what the host did not read, in the
    // file's order. A new layer stands for itself (art none).
    struct Item {
        // Set for art of the container, unset for a new layer.
        host::Art art;
        // Set only for a new layer, which WriteLayer writes whole.
        host::Layer layer;
    };
    void Children(NodeIndex element, const std::vector<Item>& items, const svg::Matrix& space,
                  std::size_t depth, bool tagsAnew);
    // True when the element's own attributes already say what the layer's name and flags say now.
    bool LayerAsRead(NodeIndex element, const LayerRecord& layer) const;

    const DocumentStore& store_;
    InstalledFonts& fonts_;
    const DocumentRecord& document_;
    const SvgLimits& limits_;
    // Null for a document made here; tree_ is then null too, and no code that reads the tree runs.
    const SvgSource* source_;
    const svg::Tree* tree_;
    const bool propertiesInStyle_;
    // A container of the file may hand down properties that a generated
    // element must then state.
    const bool stateAll_;
    // The prefix of the host's own namespace, as written on generated elements and attributes.
    std::string ownPrefix_{svg::kOwnPrefix};
    // The paints the element being replaced gave as references.
    const SvgSource::PaintReferences* paints_ = nullptr;
    std::string style_;  // the style attribute of the element being written
    std::string out_;
    // Path segments written so far across the whole document, checked against limits_.segments.
    std::size_t segments_ = 0;
    // Pieces of art written so far, compound paths' children included, checked against
    // limits_.art.
    std::size_t art_ = 0;
    // Pieces of derived art CheckDerived accepted; WriteSourced compares the count with the
    // source's, so removed derived art is caught.
    std::size_t derived_ = 0;
    // The first failure, or empty while all is well.
    std::string error_;
};

std::string Writer::Number(float value) {
    // The text is still returned so the caller can go on; Write discards the output because error_
    // is set.
    if (!std::isfinite(value)) {
        Fail("a value that is not a finite number");
    }
    return svg::FormatNumber(value);
}

std::string Writer::Number(double value) {
    if (!std::isfinite(value)) {
        Fail("a value that is not a finite number");
    }
    return svg::FormatNumber(value);
}

// Values are joined by single blanks: {1, 0.5} gives "1 " followed by 0.5 as FormatNumber writes
// it.
std::string Writer::Numbers(std::initializer_list<float> values) {
    std::string text;
    for (const float value : values) {
        if (!text.empty()) {
            text += ' ';
        }
        text += Number(value);
    }
    return text;
}

void Writer::Attribute(std::string_view name, std::string_view value) {
    // The value is escaped under the attribute rules; the name is written as given.
    const std::optional<std::string> escaped = EscapeUtf8(value, Escape::kAttribute);
    // On failure nothing is appended, not even the name, and the first failure is kept.
    if (!escaped) {
        Fail("a text that is not UTF-8 or holds a character XML forbids");
        return;
    }
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    out_ += *escaped;
    out_ += '"';
}

void Writer::OwnAttribute(std::string_view name, std::string_view value) {
    // Builds the qualified name from the current prefix, e.g. ownPrefix_ followed by ":" and the
    // name.
    Attribute(ownPrefix_ + ":" + std::string(name), value);
}

void Writer::Property(std::string_view name, std::string_view value) {
    // Without a style sheet to override them, plain presentation attributes are used.
    if (!propertiesInStyle_) {
        Attribute(name, value);
        return;
    }
    // Declarations gather in style_ until Close writes them as one style attribute.
    if (!style_.empty()) {
        style_ += ';';
    }
    // The value is not escaped here; the whole style text is escaped once, when Close passes it to
    // Attribute.
    style_.append(name).append(":").append(value);
}

void Writer::Indent(std::size_t depth) {
    // Depth 3, for example, writes two kIndent, four blanks.
    for (std::size_t i = 1; i < depth; ++i) {
        out_ += kIndent;
    }
}

void Writer::Open(std::size_t depth, std::string_view element) {
    // The element is still started after a failure; only the error returned by Write shows it.
    if (depth > limits_.nestingDepth) {
        Fail("art nested deeper than " + std::to_string(limits_.nestingDepth) + " elements");
    }
    // Declarations of the element before must not leak into this one.
    style_.clear();
    out_ += '<';
    out_ += element;
}

void Writer::Close(bool empty, bool inline_) {
    // Writes the gathered declarations as the last attribute of the start tag, so every Property
    // call must come before Close.
    if (!style_.empty()) {
        // style_ is emptied so that the next element starts without declarations.
        const std::string style = std::move(style_);
        style_.clear();
        Attribute("style", style);
    }
    out_ += empty ? "/>" : ">";
    // An inline element ends no line: white space after it would become text, as inside a text
    // element.
    if (!inline_) {
        out_ += '\n';
    }
}

void Writer::End(std::size_t depth, std::string_view element, bool inline_) {
    if (!inline_) {
        Indent(depth);
    }
    out_ += "</";
    out_ += element;
    out_ += '>';
    // Inline end tags end a line only at depth 0.
    if (!inline_ || depth == 0) {
        out_ += '\n';
    }
}

std::string Writer::Hex(const host::Color& color) {
    // Starts as mid grey, which a pattern, a gradient or a custom colour that cannot be found or
    // has another model keeps.
    Channels channels{kUnknownPaintChannel, kUnknownPaintChannel, kUnknownPaintChannel};
    switch (color.kind) {
        case host::ColorKind::kGray:
            // Gray is the share of black: gray 0.25 gives 0.75 per channel, 191 in hex "bf".
            channels = {1 - color.gray, 1 - color.gray, 1 - color.gray};
            break;
        case host::ColorKind::kCmyk:
            channels = FromCmyk(color.cmyk);
            break;
        case host::ColorKind::kRgb:
            channels = {color.rgb.red, color.rgb.green, color.rgb.blue};
            break;
        case host::ColorKind::kCustom:
            if (const CustomColorRecord* custom = store_.PeekCustomColor(color.custom.color)) {
                const host::CustomColorDefinition& definition = custom->definition;
                const Channels ink =
                    definition.kind == host::CustomColorKind::kCmyk ? FromCmyk(definition.cmyk)
                    : definition.kind == host::CustomColorKind::kRgb
                        ? Channels{definition.rgb.red, definition.rgb.green, definition.rgb.blue}
                        : channels;
                // The tint is the share of white.
                const auto tinted = [&](double value) {
                    // Tint 0 keeps the ink and tint 1 gives white; ink 0.2 at tint 0.5 gives 1 -
                    // 0.8 * 0.5 = 0.6.
                    return 1 - (1 - value) * (1 - color.custom.tint);
                };
                channels = {tinted(ink.red), tinted(ink.green), tinted(ink.blue)};
            }
            break;
        case host::ColorKind::kPattern:
        case host::ColorKind::kGradient:
            break;
    }
    // Eight characters: "#", six digits and the terminating zero.
    char text[sizeof "#rrggbb"];
    // A channel that is not finite writes 0; others are clamped to 0..1 before scaling, so each
    // fits two hexadecimal digits.
    const auto channel = [](double value) {
        return static_cast<unsigned>(
            std::lround(std::isfinite(value) ? std::clamp(value, 0.0, 1.0) * kFullChannel : 0));
    };
    // Red 0.4 gives lround(102) = 102, written as "66".
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(channels.red),
                  channel(channels.green), channel(channels.blue));
    return text;
}

std::string Writer::Exact(const host::Color& color) {
    // The kind indexes the name table; a kind beyond it fails and writes an empty value.
    const auto kind = static_cast<std::size_t>(color.kind);
    if (kind >= svg::kColorKindNames.size()) {
        Fail("a colour of an unknown kind");
        return {};
    }
    std::string text(svg::kColorKindNames[kind]);
    switch (color.kind) {
        case host::ColorKind::kGray:
            // The kind's name, a blank and the values, each as Number writes it.
            return text + " " + Number(color.gray);
        case host::ColorKind::kCmyk:
            return text + " " +
                   Numbers(
                       {color.cmyk.cyan, color.cmyk.magenta, color.cmyk.yellow, color.cmyk.black});
        case host::ColorKind::kRgb:
            return text + " " + Numbers({color.rgb.red, color.rgb.green, color.rgb.blue});
        case host::ColorKind::kCustom: {
            const auto& colors = document_.customColors;
            // A custom colour is written by its index in the document's list, the order in which
            // WriteNew writes the custom colour elements.
            const auto found = std::find(colors.begin(), colors.end(), color.custom.color);
            if (found == colors.end()) {
                // The write fails, and its text is discarded with the output.
                Fail("a custom colour of another document");
            }
            return text + " " + std::to_string(found - colors.begin()) + " " +
                   Number(color.custom.tint);
        }
        case host::ColorKind::kPattern:
        case host::ColorKind::kGradient:
            // Patterns and gradients keep only the kind's name; their paint is not in the
            // document.
            break;
    }
    return text;
}

void Writer::Placed(const Placing* placing, host::ArtType type, std::string_view transform) {
    // The placing's transform comes first, so in the transform list it applies after the element's
    // own, e.g. the text's flip.
    std::string transforms = placing != nullptr ? placing->transform : std::string();
    if (!transform.empty()) {
        transforms += transforms.empty() ? "" : " ";
        transforms += transform;
    }
    bool declaresDefault = false;
    // Only an element that replaces one of the file's carries over the file's attributes.
    if (placing != nullptr && placing->replaces != svg::kNoNode) {
        const NodeIndex element = placing->replaces;
        const std::string_view local = tree_->NameOf(element).local;
        // The replaced element's namespace declarations are copied so its prefixed attributes
        // still resolve.
        NamespaceDeclarations(element);
        for (const svg::NamespaceDeclaration& declaration : tree_->NamespacesOf(element)) {
            // Notes whether the element declares a default namespace itself, so xmlns is not
            // written twice.
            declaresDefault = declaresDefault || declaration.prefix.empty();
        }
        // A property stays when the generated element does not state it.
        const auto stays = [type](std::string_view property) { return !IsStated(property, type); };
        for (const svg::TreeAttribute& attribute : tree_->AttributesOf(element)) {
            const svg::QualifiedName& name = tree_->Name(attribute.name);
            // Skipped: the host's own attributes, written anew; xml:space of a text, which
            // WriteText writes itself; and plain attributes the element states or whose geometry
            // it writes anew, the old transform among them.
            if (name.uri == svg::kOwnNamespace ||
                (name.prefix == "xml" && name.local == "space" && local == "text") ||
                (name.uri.empty() && (!stays(name.local) || IsGeometry(local, name.local)))) {
                continue;
            }
            // The style attribute is filtered the same way and left in style_, so the element's
            // Property calls add to it.
            if (name.uri.empty() && name.local == "style") {
                style_ = KeptDeclarations(attribute.value, stays);
                continue;
            }
            // Any other attribute, such as one of another namespace, is copied with its name as
            // the file had it.
            Attribute(QualifiedName(name), attribute.value);
        }
    }
    // A container written with a prefix leaves SVG's namespace undeclared for unprefixed elements,
    // so it is declared here.
    if (placing != nullptr && placing->declareSvg && !declaresDefault) {
        Attribute("xmlns", svg::kSvgNamespace);
    }
    // No transform is written when both parts are empty.
    if (!transforms.empty()) {
        Attribute("transform", transforms);
    }
}

bool Writer::KeptChildren(const Placing* placing, bool write) {
    // Art made here, and the children of a compound path, keep nothing of the file.
    if (placing == nullptr || placing->replaces == svg::kNoNode) {
        return false;
    }
    // Inside a text the content elements are dropped, since WriteText writes the characters anew.
    const bool text = tree_->NameOf(placing->replaces).local == "text";
    bool any = false;
    // Only element children are looked at, so the text between them is not carried over.
    for (const NodeIndex child : tree_->ElementChildren(placing->replaces)) {
        const svg::QualifiedName& name = tree_->NameOf(child);
        const bool content = text && (name.uri.empty() || name.uri == svg::kSvgNamespace) &&
                             (name.local == "tspan" || name.local == "textPath" ||
                              name.local == "a" || name.local == "tref");
        // The host's own elements, such as its tags, are written anew by Tags.
        if (name.uri == svg::kOwnNamespace || content) {
            continue;
        }
        any = true;
        // Called once with write false, to decide whether the tag can be empty, then again with
        // true to write the same children.
        if (write) {
            Verbatim(child);
        }
    }
    return any;
}

void Writer::Visibility(const ArtRecord& art) {
    // Only in a sourced file, where a container of the file may hand down visibility; a document
    // made here has no such container.
    if (stateAll_) {
        Property("visibility", art.hidden ? "hidden" : "visible");
    }
}

void Writer::ArtAttributes(const ArtRecord& art) {
    // Opacity 1 is SVG's initial value and is not written.
    if (art.opacity != 1.0) {
        Property("opacity", Number(art.opacity));
    }
    if (art.blendMode != host::BlendMode::kNormal) {
        const auto mode = static_cast<std::size_t>(art.blendMode);
        // A blend mode past the table fails and writes nothing.
        if (mode >= svg::kBlendModeNames.size()) {
            Fail("an unknown blend mode");
            return;
        }
        OwnAttribute(svg::own::kBlend, svg::kBlendModeNames[mode]);
    }
}

void Writer::Tags(std::size_t depth, const ArtRecord& art, bool inline_) {
    // Each tag is an empty element of the host's own namespace with its name, type and value.
    for (const auto& [name, tag] : art.tags) {
        // Inline tags, inside a text, take no indentation or line end.
        if (!inline_) {
            Indent(depth);
        }
        Open(depth, ownPrefix_ + ":" + std::string(svg::own::kTagElement));
        Attribute(svg::own::kName, name);
        Attribute(svg::own::kType, tag.type);
        Attribute(svg::own::kValue, tag.value);
        Close(true, inline_);
    }
}

// SVG's paint of a host paint: none, a colour, or for a gradient or a
// pattern the file's own paint where there is one.
std::string Writer::Paint(bool on, const host::Color& color, const std::string* reference) {
    if (!on) {
        return "none";
    }
    // Only a gradient or pattern uses the file's paint, and only when the file gave one; otherwise
    // the colour is written, in mid grey for those kinds.
    const bool kept =
        color.kind == host::ColorKind::kGradient || color.kind == host::ColorKind::kPattern;
    return kept && reference != nullptr && !reference->empty() ? *reference : Hex(color);
}

void Writer::StyleAttributes(const host::PathStyle& style) {
    // Fill is always stated, even when it is the initial black.
    Property("fill", Paint(style.fillPaint, style.fill.color,
                           paints_ != nullptr ? &paints_->fill : nullptr));
    // The exact colour is always written too, so the host can read back what the hex loses.
    OwnAttribute(svg::own::kFill, Exact(style.fill.color));
    if (style.fill.overprint) {
        OwnAttribute(svg::own::kFillOverprint, svg::own::kTrue);
    }
    // Opacity 1 is the initial value, written only where a container may hand down another.
    if (style.fill.opacity != 1.0f || stateAll_) {
        Property("fill-opacity", Number(style.fill.opacity));
    }
    const host::StrokeStyle& stroke = style.stroke;
    Property("stroke", Paint(style.strokePaint, stroke.color,
                             paints_ != nullptr ? &paints_->stroke : nullptr));
    OwnAttribute(svg::own::kStroke, Exact(stroke.color));
    if (stroke.overprint) {
        OwnAttribute(svg::own::kStrokeOverprint, svg::own::kTrue);
    }
    if (stroke.opacity != 1.0f || stateAll_) {
        Property("stroke-opacity", Number(stroke.opacity));
    }
    // SVG's initial values need not be written, unless a container of the
    // file may hand down others.
    constexpr float kInitialMiterLimit = 4.0f;
    // 1 is SVG's initial width, as butt and miter are the initial cap and join.
    if (stroke.width != 1.0f || stateAll_) {
        Property("stroke-width", Number(stroke.width));
    }
    const auto cap = static_cast<std::size_t>(stroke.cap);
    const auto join = static_cast<std::size_t>(stroke.join);
    // Checked before either name is indexed; on failure the dash is not written either.
    if (cap >= svg::kLineCapNames.size() || join >= svg::kLineJoinNames.size()) {
        Fail("an unknown line cap or join");
        return;
    }
    if (stroke.cap != host::LineCap::kButt || stateAll_) {
        Property("stroke-linecap", svg::kLineCapNames[cap]);
    }
    if (stroke.join != host::LineJoin::kMiter || stateAll_) {
        Property("stroke-linejoin", svg::kLineJoinNames[join]);
    }
    if (stroke.miterLimit != kInitialMiterLimit || stateAll_) {
        Property("stroke-miterlimit", Number(stroke.miterLimit));
    }
    // The dash lengths are joined by blanks, the first count of them.
    if (stroke.dash.count > 0) {
        std::string lengths;
        for (std::int32_t i = 0; i < stroke.dash.count; ++i) {
            if (i > 0) {
                lengths += ' ';
            }
            lengths += Number(stroke.dash.lengths[i]);
        }
        Property("stroke-dasharray", lengths);
    } else if (stateAll_) {
        Property("stroke-dasharray", "none");
    }
    if (stroke.dash.offset != 0 || stateAll_) {
        Property("stroke-dashoffset", Number(stroke.dash.offset));
    }
}

bool Writer::FiniteSegments(const ArtRecord& path) {
    for (const host::PathSegment& segment : path.segments) {
        // The handles count as well as the anchor, since all three go into the path data.
        for (const host::RealPoint& point : {segment.anchor, segment.in, segment.out}) {
            if (!std::isfinite(point.h) || !std::isfinite(point.v)) {
                Fail("a path point that is not finite");
                return false;
            }
        }
    }
    return true;
}

void Writer::PathAttributes(const ArtRecord& path) {
    // Counts before the check, so the limit is over all paths written so far.
    segments_ += path.segments.size();
    if (segments_ > limits_.segments) {
        Fail("more than " + std::to_string(limits_.segments) + " segments");
        return;
    }
    if (!FiniteSegments(path)) {
        return;
    }
    // A path without segments writes no d, so an empty closed path says closed in the host's own
    // attribute.
    if (!path.segments.empty()) {
        Attribute("d", svg::WritePathData(path.segments, path.closed));
    } else if (path.closed) {
        OwnAttribute(svg::own::kClosed, svg::own::kTrue);
    }
    // The corners attribute is written only when some segment is smooth: three segments with only
    // the middle one smooth give "101".
    if (std::any_of(path.segments.begin(), path.segments.end(),
                    [](const host::PathSegment& segment) { return !segment.corner; })) {
        std::string corners;
        for (const host::PathSegment& segment : path.segments) {
            corners += segment.corner ? '1' : '0';
        }
        OwnAttribute(svg::own::kCorners, corners);
    }
    // An open path's first in handle and last out handle shape no curve and are not in d; they are
    // kept when they differ from their anchors, as first in, then last out.
    if (!path.closed && !path.segments.empty()) {
        const host::PathSegment& first = path.segments.front();
        const host::PathSegment& last = path.segments.back();
        if (first.in != first.anchor || last.out != last.anchor) {
            OwnAttribute(svg::own::kEnds,
                         Numbers({first.in.h, first.in.v, last.out.h, last.out.v}));
        }
    }
}

void Writer::WritePath(std::size_t depth, std::string_view element, const ArtRecord& path,
                       const Placing* placing) {
    // The order matters: Open empties style_ before Placed seeds it with the file's kept
    // declarations, and Close must follow every Property call.
    Open(depth, element);
    Placed(placing, host::ArtType::kPath);
    PathAttributes(path);
    Visibility(path);
    StyleAttributes(path.style);
    ArtAttributes(path);
    // The tag is written empty when there are no tags and nothing of the replaced element stays.
    const bool empty = path.tags.empty() && !KeptChildren(placing, false);
    Close(empty, false);
    if (!empty) {
        KeptChildren(placing, true);
        Tags(depth + 1, path, false);
        End(depth, element, false);
    }
}

void Writer::WriteCompound(std::size_t depth, const ArtRecord& compound, const Placing* placing) {
    // One path draws every child, so that holes show; the children follow
    // with their own properties, in the host's own namespace.
    std::string data;
    // Children whose points are not finite are left out of d; FiniteSegments has already failed
    // the write.
    for (const host::Art child : compound.children) {
        const ArtRecord& path = *store_.PeekArt(child);
        if (FiniteSegments(path)) {
            if (!data.empty()) {
                data += ' ';
            }
            data += svg::WritePathData(path.segments, path.closed);
        }
    }
    // Always written with content, since the children follow it.
    Open(depth, "path");
    Placed(placing, host::ArtType::kCompoundPath);
    Visibility(compound);
    if (!data.empty()) {
        Attribute("d", data);
    }
    // The host keeps no fill rule; even-odd shows a hole whichever way its
    // path runs.
    Property("fill-rule", "evenodd");
    OwnAttribute(svg::own::kArt, svg::own::kCompoundPath);
    StyleAttributes(compound.style);
    ArtAttributes(compound);
    Close(false, false);
    // Written even for art made here, where placing is null and it writes nothing.
    KeptChildren(placing, true);
    Tags(depth + 1, compound, false);
    const std::string childElement = ownPrefix_ + ":" + std::string(svg::own::kPathElement);
    for (const host::Art child : compound.children) {
        // The children bypass WriteArt, so they are counted here against the art limit.
        ++art_;
        Indent(depth + 1);
        // Children are written with no placing, so they carry no attributes of the file.
        WritePath(depth + 1, childElement, *store_.PeekArt(child), nullptr);
    }
    End(depth, "path", false);
}

void Writer::WriteText(std::size_t depth, const ArtRecord& text, const Placing* placing) {
    const TextContent& content = text.text;
    Open(depth, "text");
    // The text is placed at its anchor with y flipped: anchor (10, 20) maps x to x + 10 and y to
    // 20 - y, which sets glyphs upright in the y-up space the art is drawn in.
    Placed(placing, host::ArtType::kTextFrame,
           "matrix(1 0 0 -1 " + Numbers({content.anchor.h, content.anchor.v}) + ")");
    // The characters' white space must be kept as it is.
    Attribute("xml:space", "preserve");
    Visibility(text);
    if (content.orientation == host::TextOrientation::kVertical) {
        Property("writing-mode", "tb");
    } else if (stateAll_) {
        Property("writing-mode", "lr-tb");
    }
    // Stated only in a sourced file, where a container may hand down another anchor or fill
    // opacity.
    if (stateAll_) {
        Property("text-anchor", "start");
        Property("fill-opacity", "1");
    }
    // The text's fill is a plain colour: no paint reference of the file is used.
    Property("fill", Hex(content.color));
    OwnAttribute(svg::own::kFill, Exact(content.color));
    ArtAttributes(text);
    const bool kept = KeptChildren(placing, false);
    // A text with no characters, tags or kept children is written as an empty element.
    if (content.characters.empty() && text.tags.empty() && !kept) {
        Close(true, false);
        return;
    }
    // Nothing but the characters between the tags: white space there would
    // be text.
    Close(false, true);
    KeptChildren(placing, true);
    Tags(depth + 1, text, true);
    const std::vector<TextCharacter>& characters = content.characters;
    // Each run of characters sharing font and size becomes one tspan: "ab" at 12 then "c" at 14
    // give two.
    for (std::size_t begin = 0; begin < characters.size();) {
        std::size_t end = begin;
        std::u16string units;
        while (end < characters.size() && characters[end].font == characters[begin].font &&
               characters[end].size == characters[begin].size) {
            units += characters[end++].unit;
        }
        Open(depth + 1, "tspan");
        std::string postScriptName;
        // A character without a font writes no font-family, and an empty font attribute.
        if (characters[begin].font) {
            const std::optional<InstalledFonts::Place> place =
                fonts_.FindFont(characters[begin].font, kCall);
            if (!place) {
                Fail("a text in a font that is not installed");
                return;
            }
            // The typeface's name goes into font-family; the font's PostScript name into the
            // host's own attribute, for reading it back.
            Property("font-family", place->typeface->name);
            postScriptName = place->font.postScriptName;
        }
        Property("font-size", Number(characters[begin].size));
        OwnAttribute(svg::own::kFont, postScriptName);
        Close(false, true);
        const std::optional<std::string> escaped = EscapeUtf16(units);
        if (!escaped) {
            Fail("a text holding a character XML forbids");
            return;
        }
        out_ += *escaped;
        // Inline, nested end tags end no line, so no white space comes between runs.
        End(depth + 1, "tspan", true);
        begin = end;
    }
    End(depth, "text", true);
    // The text is inline at its own depth, so its line is ended here.
    out_ += '\n';
}

void Writer::WriteImage(std::size_t depth, const ArtRecord& image, const Placing* placing) {
    // Written in the bounds' own terms: x is left, y is bottom.
    const host::RealRect& bounds = image.imageBounds;
    Open(depth, "image");
    Placed(placing, host::ArtType::kPlacedImage);
    Visibility(image);
    Attribute("x", Number(bounds.left));
    Attribute("y", Number(bounds.bottom));
    // A width or height from reversed edges is clamped to 0: left 10 and right 4 give width 0.
    Attribute("width", Number(std::max(0.0f, bounds.right - bounds.left)));
    Attribute("height", Number(std::max(0.0f, bounds.top - bounds.bottom)));
    // The bounds as they are, in the order left, top, right, bottom, for reading back exactly.
    OwnAttribute(svg::own::kBounds,
                 Numbers({bounds.left, bounds.top, bounds.right, bounds.bottom}));
    ArtAttributes(image);
    const bool empty = image.tags.empty() && !KeptChildren(placing, false);
    Close(empty, false);
    if (!empty) {
        KeptChildren(placing, true);
        Tags(depth + 1, image, false);
        End(depth, "image", false);
    }
}

void Writer::WriteArt(std::size_t depth, host::Art art, const Placing* placing) {
    // After a failure nothing more is written, which also stops the walk through a deep tree.
    if (!error_.empty()) {
        return;
    }
    // Counts before the check, so the limit covers all art written so far.
    if (++art_ > limits_.art) {
        Fail("more than " + std::to_string(limits_.art) + " pieces of art");
        return;
    }
    Indent(depth);
    const ArtRecord& record = *store_.PeekArt(art);
    const bool replacing = placing != nullptr && placing->replaces != svg::kNoNode;
    // Art made here can state only what these elements write; any user attribute besides selection
    // fails it.
    if (!replacing && (DocumentStore::UserAttributes(record) & ~host::kArtSelected) != 0) {
        Fail("art that is hidden, clips or is painted through an effect, made here");
        return;
    }
    // Reset for every piece of art so references of an element written before do not carry over.
    paints_ = nullptr;
    if (replacing) {
        // A replaced element's paint references, if the source recorded any for it.
        const auto found = source_->paints.find(placing->replaces);
        paints_ = found != source_->paints.end() ? &found->second : nullptr;
    }
    // The four drawing kinds return here; groups and legacy text fall through to be written as a
    // group.
    switch (record.type) {
        case host::ArtType::kPath:
            WritePath(depth, "path", record, placing);
            return;
        case host::ArtType::kCompoundPath:
            WriteCompound(depth, record, placing);
            return;
        case host::ArtType::kTextFrame:
            WriteText(depth, record, placing);
            return;
        case host::ArtType::kPlacedImage:
            WriteImage(depth, record, placing);
            return;
        case host::ArtType::kGroup:
        case host::ArtType::kLegacyText:
            break;
    }
    Open(depth, "g");
    Placed(placing, record.type);
    // Legacy text is a group marked with the host's own attribute, so it can be told from a plain
    // group.
    if (record.type == host::ArtType::kLegacyText) {
        OwnAttribute(svg::own::kArt, svg::own::kLegacyText);
    }
    ArtAttributes(record);
    // A group with neither tags nor children is written as an empty tag.
    const bool empty = record.tags.empty() && record.children.empty();
    Close(empty, false);
    if (!empty && error_.empty()) {
        Tags(depth + 1, record, false);
        // Deeper art would break the limit: it is not visited.
        for (const host::Art child : record.children) {
            // Children of a generated group are themselves generated, without a placing.
            WriteArt(depth + 1, child, nullptr);
        }
        End(depth, "g", false);
    }
}

void Writer::WriteLayer(host::Layer layer, std::string_view transform) {
    // A layer's group sits directly under the root, at depth 2.
    constexpr std::size_t kLayerDepth = 2;
    const LayerRecord& record = *store_.PeekLayer(layer);
    const ArtRecord& group = *store_.PeekArt(record.group);
    // The one indent of depth 2; Children removes it again when the layer goes into a sourced
    // file.
    out_ += kIndent;
    Open(kLayerDepth, "g");
    OwnAttribute(svg::own::kLayer, record.name);
    // The layer's art in document points, y up.
    Attribute("transform", transform);
    // A hidden layer uses display, so none of its art draws.
    if (!record.visible) {
        Attribute("display", "none");
    }
    if (!record.editable) {
        OwnAttribute(svg::own::kLocked, svg::own::kTrue);
    }
    // Marks the document's current layer, so the host can set it again on reading.
    if (layer == document_.currentLayer) {
        OwnAttribute(svg::own::kCurrent, svg::own::kTrue);
    }
    ArtAttributes(group);
    Close(false, false);
    // The layer's group's tags come before its art.
    Tags(kLayerDepth + 1, group, false);
    for (const host::Art child : group.children) {
        WriteArt(kLayerDepth + 1, child, nullptr);
    }
    End(kLayerDepth, "g", false);
}

void Writer::NamespaceDeclarations(NodeIndex element) {
    for (const svg::NamespaceDeclaration& declaration : tree_->NamespacesOf(element)) {
        // An empty prefix declares the default namespace with a plain xmlns.
        Attribute(declaration.prefix.empty() ? std::string("xmlns")
                                             : "xmlns:" + std::string(declaration.prefix),
                  declaration.uri);
    }
}

std::string Writer::QualifiedName(const svg::QualifiedName& name) const {
    return name.prefix.empty() ? std::string(name.local)
                               : std::string(name.prefix) + ":" + std::string(name.local);
}

// Namespace declarations come first, then the extra declarations, given already as attribute text,
// then the attributes, each escaped anew.
void Writer::StartTag(NodeIndex element, bool empty, std::string_view namespaces) {
    out_ += '<';
    out_ += QualifiedName(tree_->NameOf(element));
    NamespaceDeclarations(element);
    out_ += namespaces;
    for (const svg::TreeAttribute& attribute : tree_->AttributesOf(element)) {
        Attribute(QualifiedName(tree_->Name(attribute.name)), attribute.value);
    }
    out_ += empty ? "/>" : ">";
}

void Writer::Verbatim(NodeIndex node) {
    const svg::Node& at = tree_->At(node);
    switch (at.kind) {
        case svg::NodeKind::kElement: {
            // An element with no children is written as an empty tag.
            StartTag(node, at.firstChild == svg::kNoNode);
            if (at.firstChild != svg::kNoNode) {
                // Children are visited by following the next links from the first child, in the
                // file's order.
                for (NodeIndex child = at.firstChild; child != svg::kNoNode;
                     child = tree_->At(child).next) {
                    Verbatim(child);
                }
                out_ += "</" + QualifiedName(tree_->NameOf(node)) + ">";
            }
            return;
        }
        case svg::NodeKind::kText: {
            // Text is escaped anew with the text rules; text that is not well-formed fails the
            // write.
            const std::optional<std::string> escaped = EscapeUtf8(at.text, Escape::kText);
            if (!escaped) {
                Fail("a text that is not UTF-8 or holds a character XML forbids");
                return;
            }
            out_ += *escaped;
            return;
        }
        case svg::NodeKind::kCData: {
            // A section cannot hold its own end: it is split there.
            std::string text(at.text);
            for (std::size_t at = text.find("]]>"); at != std::string::npos;
                 at = text.find("]]>", at + 1)) {
                text.replace(at, 3, "]]]]><![CDATA[>");
            }
            out_ += "<![CDATA[" + text + "]]>";
            return;
        }
        case svg::NodeKind::kComment:
            // The comment's text is written unchanged.
            out_ += "<!--" + std::string(at.text) + "-->";
            return;
        case svg::NodeKind::kInstruction:
            // An instruction's target is its name's local part, followed by its data when there is
            // any.
            out_ += "<?" + std::string(tree_->NameOf(node).local) +
                    (at.text.empty() ? "" : " " + std::string(at.text)) + "?>";
            return;
    }
}

// Whether the art draws what it drew when the file was read; a compound
// path's paths are its drawing.
bool Writer::Unchanged(const ArtRecord& art) const {
    // Art whose revision is at or past the one the source recorded on loading was changed since;
    // earlier revisions were not.
    if (art.revision >= source_->loadedRevision) {
        return false;
    }
    if (art.type == host::ArtType::kCompoundPath) {
        // A compound path counts as changed when any of its paths is.
        return std::all_of(art.children.begin(), art.children.end(), [&](host::Art child) {
            return store_.PeekArt(child)->revision < source_->loadedRevision;
        });
    }
    return true;
}

// Art drawn through a <use> or as a clip: the file keeps it only as it was.
void Writer::CheckDerived(host::Art art) {
    const ArtRecord& record = *store_.PeekArt(art);
    const SvgSource::Origin* origin = source_->OriginOf(art);
    // Derived art must have its derived origin and be unchanged; anything else fails.
    if (origin == nullptr || origin->role != Role::kDerived || !Unchanged(record)) {
        const std::uint32_t line = origin != nullptr ? tree_->At(origin->node).line : 0;
        Fail("art drawn through a <use> or as a clip" +
             (line > 0 ? " (line " + std::to_string(line) + ")" : std::string()) +
             " was changed, or other art put with it; the file cannot keep that");
        return;
    }
    // Counted so WriteSourced can tell whether any derived art was removed.
    ++derived_;
    // A derived group's children are all derived in turn and are checked the same way.
    if (record.type == host::ArtType::kGroup) {
        for (const host::Art child : record.children) {
            CheckDerived(child);
        }
    }
}

// How a generated element stands in the container whose content has that
// user space.
Placing Writer::PlacingIn(NodeIndex container, const svg::Matrix& space, NodeIndex replaces) {
    Placing placing;
    placing.replaces = replaces;
    // A prefixed container means unprefixed children are not in SVG's namespace unless it is
    // declared on them.
    placing.declareSvg = !tree_->NameOf(container).prefix.empty();
    // space maps the container's user space to document points, so its inverse brings the art's
    // points into the container.
    const std::optional<svg::Matrix> inverse = space.Inverse();
    // A space that cannot be inverted fails; the placing is returned without a transform.
    if (!inverse) {
        Fail("art in an element whose transform flattens it (line " +
             std::to_string(tree_->At(container).line) + ")");
        return placing;
    }
    // Art whose container's space is the identity needs no transform.
    if (!inverse->IsIdentity()) {
        placing.transform = "matrix(" + Number(inverse->a) + " " + Number(inverse->b) + " " +
                            Number(inverse->c) + " " + Number(inverse->d) + " " +
                            Number(inverse->e) + " " + Number(inverse->f) + ")";
    }
    return placing;
}

bool Writer::LayerAsRead(NodeIndex element, const LayerRecord& layer) const {
    // Only the display attribute is compared; a display declared in the style attribute is not.
    const std::optional<std::string_view> display = tree_->Attribute(element, "display");
    const host::Layer handle = store_.PeekArt(layer.group)->layer;
    // All four must agree: the name, visibility against display, editability against the locked
    // mark, and the current mark against whether the layer is the document's current one.
    return tree_->Attribute(element, svg::own::kLayer, svg::kOwnNamespace) == layer.name &&
           (!display || svg::TrimSpace(*display) != "none") == layer.visible &&
           (tree_->Attribute(element, svg::own::kLocked, svg::kOwnNamespace) != svg::own::kTrue) ==
               layer.editable &&
           (tree_->Attribute(element, svg::own::kCurrent, svg::kOwnNamespace) == svg::own::kTrue) ==
               (handle == document_.currentLayer);
}

void Writer::Container(NodeIndex element, host::Art group, std::size_t depth) {
    const ArtRecord& record = *store_.PeekArt(group);
    const std::string_view local = tree_->NameOf(element).local;
    // A use draws another element: it stays as it is, or the file cannot keep it.
    if (local == "use") {
        // A use element whose art changed fails the write.
        if (!Unchanged(record)) {
            Fail("a <use> (line " + std::to_string(tree_->At(element).line) +
                 ") was changed; the file cannot keep that");
            return;
        }
        // The use element is copied whole, and every art it drew must be derived art as the file
        // drew it.
        Verbatim(element);
        for (const host::Art child : record.children) {
            CheckDerived(child);
        }
        return;
    }
    // A group without a parent is a layer's own group.
    const LayerRecord* layer =
        record.parent ? nullptr : store_.PeekLayer(record.layer);  // a layer's own group
    // As read: the group is unchanged and, for a layer, its flags and name still match the
    // element's.
    const bool asRead = Unchanged(record) && (layer == nullptr || LayerAsRead(element, *layer));
    const svg::Node& node = tree_->At(element);
    // The tag is empty only with no children in the file or the document, and, when rebuilt, no
    // tags to write.
    const bool empty = node.firstChild == svg::kNoNode && record.children.empty() &&
                       (asRead || record.tags.empty());
    if (asRead) {
        // The start tag is copied as the file had it; the file's own tag elements then stay among
        // the children.
        StartTag(element, empty);
    } else {
        // What the group says anew: its opacity and blend, and a layer's
        // name and flags; everything else as the file had it.
        out_ += '<' + QualifiedName(tree_->NameOf(element));
        NamespaceDeclarations(element);
        std::string kept;
        for (const svg::TreeAttribute& attribute : tree_->AttributesOf(element)) {
            const svg::QualifiedName& name = tree_->Name(attribute.name);
            // The host's own attributes are always dropped and written anew below.
            const bool ownOfLayer = name.uri == svg::kOwnNamespace;
            // Opacity and, for a layer, display are dropped because the group states them anew.
            if (ownOfLayer ||
                (name.uri.empty() &&
                 (name.local == "opacity" || (layer != nullptr && name.local == "display")))) {
                continue;
            }
            if (name.uri.empty() && name.local == "style") {
                // The style attribute keeps all declarations but those properties.
                kept = KeptDeclarations(attribute.value, [&](std::string_view property) {
                    return property != "opacity" && (layer == nullptr || property != "display");
                });
                continue;
            }
            Attribute(QualifiedName(name), attribute.value);
        }
        // The filtered declarations go into style_, so a Property call below adds to them and
        // Close writes them.
        style_ = std::move(kept);
        if (layer != nullptr) {
            OwnAttribute(svg::own::kLayer, layer->name);
            if (!layer->visible) {
                Property("display", "none");
            }
            if (!layer->editable) {
                OwnAttribute(svg::own::kLocked, svg::own::kTrue);
            }
            if (record.layer == document_.currentLayer) {
                OwnAttribute(svg::own::kCurrent, svg::own::kTrue);
            }
        } else if (tree_->Attribute(element, svg::own::kArt, svg::kOwnNamespace)) {
            OwnAttribute(svg::own::kArt, svg::own::kLegacyText);
        }
        ArtAttributes(record);
        // Written inline: the file's white space between this tag and its children stays.
        Close(empty, true);
        if (!empty) {
            Tags(depth + 1, record, true);
        }
    }
    if (empty) {
        return;
    }
    std::vector<Item> items;
    for (const host::Art child : record.children) {
        items.push_back({child, {}});
    }
    // The user space the source recorded for the element's content; an element that drew no art
    // has none.
    const auto space = source_->spaces.find(element);
    if (space == source_->spaces.end()) {
        Fail("art in an element that drew none when read (line " + std::to_string(node.line) + ")");
        return;
    }
    // The host's tags in the file are replaced only when this tag was rebuilt and wrote its tags
    // anew.
    Children(element, items, space->second, depth + 1, !asRead);
    out_ += "</" + QualifiedName(tree_->NameOf(element)) + ">";
}

void Writer::Leaf(NodeIndex element, host::Art art, const svg::Matrix& space, std::size_t depth) {
    // Unchanged art keeps its element exactly as the file had it.
    if (Unchanged(*store_.PeekArt(art))) {
        Verbatim(element);
        return;
    }
    // A changed leaf replaces its element inside the element's parent, keeping what it does not
    // state.
    const Placing placing = PlacingIn(tree_->At(element).parent, space, element);
    // The generated element ends its own line; the file's white space around
    // it stays.
    const std::size_t before = out_.size();
    WriteArt(depth, art, &placing);
    // Removes the line ends WriteArt wrote after the element, and below the indentation before it,
    // so the file's own white space around the element stays as it was.
    while (out_.size() > before && out_.back() == '\n') {
        out_.pop_back();
    }
    const std::size_t indent = out_.find_first_not_of(' ', before);
    // Where nothing but blanks was written, everything written is erased.
    out_.erase(before, (indent == std::string::npos ? out_.size() : indent) - before);
}

void Writer::Drawn(NodeIndex element, host::Art art, const SvgSource::Origin& origin,
                   const svg::Matrix& space, std::size_t depth) {
    const ArtRecord& record = *store_.PeekArt(art);
    // A wrapper is the clip group the host made around a clipped leaf; the leaf's element is this
    // element.
    if (origin.role == Role::kWrapper) {
        // The clip group around a clipped leaf: its masks, then the leaf.
        host::Art leaf;
        for (const host::Art child : record.children) {
            const SvgSource::Origin* inner = source_->OriginOf(child);
            // The clip's art is derived and is checked, not written.
            if (inner != nullptr && inner->role == Role::kDerived) {
                CheckDerived(child);
            } else if (inner != nullptr && inner->node == element && !leaf) {
                leaf = child;
            } else {
                Fail("art put into the clip of line " + std::to_string(tree_->At(element).line) +
                     "; the file cannot keep that");
                return;
            }
        }
        // The wrapper itself must be unchanged too.
        if (!Unchanged(record)) {
            Fail("the clip of line " + std::to_string(tree_->At(element).line) +
                 " was changed; the file cannot keep that");
            return;
        }
        // The leaf is written in place of the element; a wrapper whose leaf is gone writes
        // nothing.
        if (leaf) {
            Leaf(element, leaf, space, depth);
        }
        return;
    }
    // Groups go to Container, which writes the element and its content; leaves to Leaf.
    if (record.type == host::ArtType::kGroup) {
        Container(element, art, depth);
    } else {
        Leaf(element, art, space, depth);
    }
}

void Writer::Children(NodeIndex element, const std::vector<Item>& items, const svg::Matrix& space,
                      std::size_t depth, bool tagsAnew) {
    // next is the first child of the file not yet passed; it only moves forward.
    NodeIndex next = tree_->At(element).firstChild;
    // What the host did not read: texts, comments, elements that drew no art
    // of their own; the host's tags where the art's tags are written anew.
    const auto unread = [&](NodeIndex node) {
        const svg::Node& at = tree_->At(node);
        // Text, comments and other non-elements are always copied.
        if (at.kind != svg::NodeKind::kElement) {
            return true;
        }
        const svg::QualifiedName& name = tree_->NameOf(node);
        if (name.uri == svg::kOwnNamespace && name.local == svg::own::kTagElement) {
            // The host's tags in the file stay only when this element's tags are not written anew.
            return !tagsAnew;
        }
        // Elements that drew art are written through their art, so passing them writes nothing.
        return !source_->drawn[node];
    };
    // Writes what the host did not read up to the node, then passes it.
    const auto upTo = [&](NodeIndex stop) {
        // Copies what the host did not read between next and stop, then passes stop itself.
        for (; next != svg::kNoNode && next != stop; next = tree_->At(next).next) {
            if (unread(next)) {
                Verbatim(next);
            }
        }
        if (next != svg::kNoNode) {
            next = tree_->At(next).next;
        }
    };
    for (const Item& item : items) {
        // After a failure the rest of the content is not written.
        if (!error_.empty()) {
            return;
        }
        if (item.layer) {
            // A new layer under the root is placed with the root's inverted space, so its points
            // come out in the root's user space.
            const std::optional<svg::Matrix> inverse = space.Inverse();
            if (!inverse) {
                Fail("a page whose size is not positive");
                return;
            }
            const std::size_t at = out_.size();
            WriteLayer(item.layer, "matrix(" + Number(inverse->a) + " " + Number(inverse->b) + " " +
                                       Number(inverse->c) + " " + Number(inverse->d) + " " +
                                       Number(inverse->e) + " " + Number(inverse->f) + ")");
            // The layer is written where its item falls, between the file's own white space, so
            // its leading indent is removed.
            out_.erase(at, kIndent.size());
            continue;
        }
        const SvgSource::Origin* origin = source_->OriginOf(item.art);
        // Derived art is in the file already, inside the element that derives it; it is only
        // checked.
        if (origin != nullptr && origin->role == Role::kDerived) {
            CheckDerived(item.art);
            continue;
        }
        if (origin != nullptr && tree_->At(origin->node).parent == element) {
            // Art of this element's own: in the order the document has.
            // Siblings come in the order of their indices.
            const NodeIndex node = origin->node;
            // Art whose element is at or after next moves the cursor to it, copying what comes
            // between; art moved before next is written at the cursor, and its old element is
            // passed later without output, since it drew art.
            if (next != svg::kNoNode && node >= next) {
                upTo(node);
            }
            Drawn(node, item.art, *origin, space, depth);
            continue;
        }
        const ArtRecord& record = *store_.PeekArt(item.art);
        // A group, or art of some role other than an element's own, cannot move to another
        // element.
        if (origin != nullptr &&
            (record.type == host::ArtType::kGroup || origin->role != Role::kElement)) {
            Fail("art of line " + std::to_string(tree_->At(origin->node).line) +
                 " moved into another element; the file cannot keep that");
            return;
        }
        // New art, or a leaf moved here: generated where the document has it.
        const Placing placing =
            PlacingIn(element, space, origin != nullptr ? origin->node : svg::kNoNode);
        // The generated art starts its own line and ends without a line end, so the file's white
        // space that follows stays.
        out_ += '\n';
        WriteArt(depth, item.art, &placing);
        if (!out_.empty() && out_.back() == '\n') {
            out_.pop_back();
        }
    }
    // Copies whatever the host did not read after the last art.
    upTo(svg::kNoNode);
}

void Writer::WriteSourced() {
    // The text is written as UTF-8, as the declaration says.
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (const std::optional<svg::Doctype>& doctype = tree_->GetDoctype()) {
        out_ += "<!DOCTYPE " + doctype->name;
        // A public identifier is always written with the system one after it.
        if (!doctype->publicId.empty()) {
            out_ += " PUBLIC \"" + doctype->publicId + "\" \"" + doctype->systemId + "\"";
        } else if (!doctype->systemId.empty()) {
            out_ += " SYSTEM \"" + doctype->systemId + "\"";
        }
        out_ += ">\n";
    }
    for (const NodeIndex node : tree_->Prolog()) {
        Verbatim(node);
        // Each node of the prolog and epilog is put on a line of its own.
        out_ += '\n';
    }
    const NodeIndex root = tree_->Root();
    // The root's content: the art of the layer read from it, the layers read
    // from its groups, new layers.
    std::vector<Item> items;
    host::Art rootGroup;
    for (const host::Layer layer : document_.layers) {
        const LayerRecord& record = *store_.PeekLayer(layer);
        const auto found = source_->layers.find(layer.token);
        if (found == source_->layers.end()) {
            // A layer not read from the file is written whole, as a new layer.
            items.push_back({{}, layer});
        } else if (found->second == root) {
            // Such a layer must keep the default name and stay visible and editable, since the
            // root has no attributes for those.
            if (record.name != host::kSvgLayerName || !record.visible || !record.editable) {
                Fail("the layer \"" + record.name +
                     "\" of a file without the host's own layers was renamed, hidden or "
                     "locked; the file cannot keep that");
                return;
            }
            rootGroup = record.group;
            for (const host::Art child : store_.PeekArt(record.group)->children) {
                items.push_back({child, {}});
            }
        } else {
            // A layer read from a group of the file is written through that group, which Container
            // treats as the layer's own.
            items.push_back({record.group, {}});
        }
    }
    // The host's own namespace under the prefix the file gives it, or under
    // the first of ours that the root leaves free.
    std::string own;
    const auto declared = tree_->NamespacesOf(root);
    const auto bound = std::find_if(declared.begin(), declared.end(), [](const auto& declaration) {
        return declaration.uri == svg::kOwnNamespace;
    });
    // A prefix the root already binds to the host's namespace is used as it is, and nothing more
    // is declared.
    if (bound != declared.end()) {
        ownPrefix_ = bound->prefix;
    } else {
        const auto taken = [&](const std::string& prefix) {
            return std::any_of(declared.begin(), declared.end(), [&](const auto& declaration) {
                return declaration.prefix == prefix;
            });
        };
        // Otherwise the first prefix the root does not declare: kOwnPrefix, then kOwnPrefix
        // followed by 1, then 2, and so on.
        for (int suffix = 1; taken(ownPrefix_); ++suffix) {
            ownPrefix_ = std::string(svg::kOwnPrefix) + std::to_string(suffix);
        }
        // The declaration is handed to StartTag for the root, so it comes before the root's own
        // attributes.
        own = " xmlns:" + ownPrefix_ + "=\"" + std::string(svg::kOwnNamespace) + "\"";
    }
    // The root layer's group has no element to state its opacity, blend or tags, so any change to
    // it fails.
    if (rootGroup && !Unchanged(*store_.PeekArt(rootGroup))) {
        Fail(
            "the opacity, blend or tags of the file's own layer changed; the file cannot keep "
            "that");
        return;
    }
    StartTag(root, false, own);
    const auto space = source_->spaces.find(root);
    // The root's content starts at depth 2, the depth at which layers are written.
    Children(root, items, space->second, 2, false);
    out_ += "</" + QualifiedName(tree_->NameOf(root)) + ">\n";
    for (const NodeIndex node : tree_->Epilog()) {
        Verbatim(node);
        out_ += '\n';
    }
    // The custom colours are written only for documents made here, so their count must match what
    // was read.
    if (document_.customColors.size() != source_->customColors) {
        Fail("custom colours added to a document read from a file");
    }
    // Checked only without an earlier failure, which may have stopped the walk before all derived
    // art was counted.
    if (error_.empty() && derived_ != source_->derivedArt) {
        Fail("art drawn through a <use> or as a clip was removed; the file cannot keep that");
    }
}

SvgWritten Writer::Write() {
    // !(width > 0) also catches NaN, and the isfinite checks catch infinity.
    if (!(document_.width > 0) || !(document_.height > 0) || !std::isfinite(document_.width) ||
        !std::isfinite(document_.height)) {
        return {{}, "a page whose size is not positive"};
    }
    if (source_ != nullptr) {
        WriteSourced();
    } else {
        WriteNew();
    }
    // The file's size is checked once, after all of it has been written.
    if (error_.empty() && out_.size() > limits_.fileBytes) {
        Fail("a file larger than " + std::to_string(limits_.fileBytes) + " bytes");
    }
    if (!error_.empty()) {
        // On failure the partial text is discarded and only the error is returned.
        return {{}, "the document cannot be written as SVG: " + error_};
    }
    return {std::move(out_), {}};
}

void Writer::WriteNew() {
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Depth 1: the root is not indented.
    Open(1, "svg");
    Attribute("xmlns", svg::kSvgNamespace);
    Attribute(std::string("xmlns:") + std::string(svg::kOwnPrefix), svg::kOwnNamespace);
    Attribute("version", "1.1");
    // Width and height in points with a view box of the same size, so one user unit is one point.
    Attribute("width", Number(document_.width) + "pt");
    Attribute("height", Number(document_.height) + "pt");
    Attribute("viewBox", "0 0 " + Numbers({document_.width, document_.height}));
    Close(false, false);
    const std::string colorElement =
        std::string(svg::kOwnPrefix) + ":" + std::string(svg::own::kCustomColorElement);
    // The custom colours are written in the document's order, the order Exact's indices refer to.
    for (const host::CustomColor color : document_.customColors) {
        const CustomColorRecord& record = *store_.PeekCustomColor(color);
        const host::CustomColorDefinition& definition = record.definition;
        const auto model = static_cast<std::size_t>(definition.kind);
        // An unknown model fails and stops the remaining colours.
        if (model >= svg::kCustomColorModelNames.size()) {
            Fail("a custom colour of an unknown model");
            break;
        }
        out_ += kIndent;
        Open(2, colorElement);
        Attribute(svg::own::kName, record.name);
        Attribute(svg::own::kModel, svg::kCustomColorModelNames[model]);
        Attribute(svg::own::kValues,
                  definition.kind == host::CustomColorKind::kCmyk
                      ? Numbers({definition.cmyk.cyan, definition.cmyk.magenta,
                                 definition.cmyk.yellow, definition.cmyk.black})
                  : definition.kind == host::CustomColorKind::kRgb
                      ? Numbers({definition.rgb.red, definition.rgb.green, definition.rgb.blue})
                      : "");
        Close(true, false);
    }
    // Flips the page's y-up points into SVG's y-down space: for height 792, y 0 maps to 792 and y
    // 792 to 0.
    const std::string flip = "matrix(1 0 0 -1 0 " + Number(document_.height) + ")";
    for (const host::Layer layer : document_.layers) {
        WriteLayer(layer, flip);
    }
    // Depth 0 ends the root's line.
    End(0, "svg", false);
}

}  // namespace

SvgWritten WriteSvgDocument(const DocumentStore& store, InstalledFonts& fonts, DocumentId document,
                            const SvgLimits& limits) {
    // A new Writer for each call, since its counters and error are for one write.
    return Writer(store, fonts, document, limits).Write();
}

std::string SaveSvgDocument(const DocumentStore& store, InstalledFonts& fonts, DocumentId document,
                            const std::string& path, const SvgLimits& limits) {
    // The text is written out only when writing gave no error; otherwise that error is returned.
    const SvgWritten written = WriteSvgDocument(store, fonts, document, limits);
    if (!written.error.empty()) {
        return written.error;
    }
    // Returns whatever ReplaceFile returns for writing the text to the path.
    return ReplaceFile(path, written.text);
}

}  // namespace standin
