/*
 * Turns an SVG file into a host document. OpenSvgDocument reads the bytes, ReadSvgDocument checks
 * the size and attribute limits and builds the element tree, and a Reader walks that tree once.
 * The Reader gathers every style sheet first; Root then sizes the page and sets a y-up map to
 * points, and Draw descends element by element, cascading each element's properties into a Context
 * copied from its parent's. Shapes, text, images, groups, clip groups and layers become art
 * through the DocumentStore, each recorded in the shared SvgSource with its element. The first
 * failure stops the walk and closes the half-built document.
 */
#include "SvgReader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "SvgAttributeScan.h"
#include "SvgCascade.h"
#include "SvgPathData.h"
#include "SvgSource.h"
#include "SvgStyleSheet.h"
#include "SvgSyntax.h"
#include "SvgTree.h"
#include "SvgValues.h"

namespace standin {

namespace {

using svg::Matrix;
using svg::NodeIndex;
using svg::Property;
using svg::Subpath;
using svg::UserNode;
using svg::UserPoint;
using Role = SvgSource::Role;

// The call the reader makes the store's checked calls under.
constexpr std::string_view kCall = "SVG reader";
constexpr std::string_view kXlinkNamespace = "http://www.w3.org/1999/xlink";
constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
// The size of each read in OpenSvgDocument, 2^20 bytes.
constexpr std::size_t kInputChunkBytes = std::size_t{1} << 20;
// SVG's "medium" font size, in user units (so 12 points).
constexpr double kMediumFontSizeUser = 16.0;
// SVG's initial stroke-miterlimit; a ratio, which StyleOf does not scale.
constexpr double kInitialMiterLimit = 4.0;
// The top of an 8-bit channel: FromRgb divides by it to reach the host's 0 to 1 range.
constexpr double kFullChannel = 255.0;
constexpr double kPercent = 100.0;
constexpr std::size_t kCmykValues = 4;
constexpr std::size_t kRgbValues = 3;
constexpr std::size_t kViewBoxValues = 4;

host::Color Gray(float value) {
    host::Color color{};
    color.kind = host::ColorKind::kGray;
    color.gray = value;
    return color;
}

// In the host's gray 1 is full ink, so black is 1 and FromRgb maps white (255, 255, 255) to 0.
constexpr float kBlack = 1.0f;

// Equal channels become a gray, as ink: rgb(51, 51, 51) gives 1 - 51/255 = 0.8. Alpha is not part
// of the colour; ParsePaint carries it in Paint.
host::Color FromRgb(const svg::Rgba& rgb) {
    if (rgb.red == rgb.green && rgb.green == rgb.blue) {
        return Gray(static_cast<float>(1.0 - rgb.red / kFullChannel));
    }
    host::Color color{};
    color.kind = host::ColorKind::kRgb;
    color.rgb = {static_cast<float>(rgb.red / kFullChannel),
                 static_cast<float>(rgb.green / kFullChannel),
                 static_cast<float>(rgb.blue / kFullChannel)};
    return color;
}

// A colour carrying its kind alone, for gradient and pattern paints whose content the host does
// not take.
host::Color OfKind(host::ColorKind kind) {
    host::Color color{};
    color.kind = kind;
    return color;
}

// A paint: off, a colour with its alpha, or a gradient or pattern, which
// the host keeps as its kind (the file's text kept for saving).
struct Paint {
    // False for none, and for a url() that names no gradient or pattern and has no fallback.
    bool on;
    host::Color color;
    double alpha = 1;
    // The trimmed url() text of a gradient or pattern paint, empty otherwise; StyleOf stores it in
    // the source's paints.
    std::string_view reference = {};
};

enum class TextAnchor { kStart, kMiddle, kEnd };

// The properties an element hands its children, its user space and where
// the art it draws stands.
struct Context {
    Matrix ctm;                // user space to document points
    double viewportWidth = 0;  // user units, for percentages
    double viewportHeight = 0;
    Paint fill{true, Gray(kBlack)};
    Paint stroke{false, Gray(kBlack)};
    Paint color{true, Gray(kBlack)};  // what currentColor is
    double fillOpacity = 1;
    double strokeOpacity = 1;
    double strokeWidth = 1;  // user units
    host::LineCap cap = host::LineCap::kButt;
    host::LineJoin join = host::LineJoin::kMiter;
    double miterLimit = kInitialMiterLimit;
    std::vector<double> dash;  // user units
    double dashOffset = 0;
    std::string_view fontFamily;
    double fontSize = kMediumFontSizeUser;
    TextAnchor textAnchor = TextAnchor::kStart;
    bool vertical = false;
    bool preserveSpace = false;
    bool hidden = false;
    bool effect = false;   // painted through a mask or a filter
    bool derived = false;  // drawn through a <use>
    // The element's selector entry, a local of the Draw, Layer, Root, Use or TextContent call that
    // set it; it is valid only while that call runs, which covers everything drawn beneath it.
    const svg::SelectorElement* selector = nullptr;
};

// UTF-8 as the parser hands it (always well-formed) to UTF-16 units.
void AppendUtf16(std::u16string& units, std::string_view text) {
    constexpr unsigned kContinuationBits = 6;
    constexpr char32_t kContinuationMask = 0x3F;
    constexpr char32_t kFirstSupplementary = 0x10000;
    constexpr char32_t kHighSurrogate = 0xD800;
    constexpr char32_t kLowSurrogate = 0xDC00;
    constexpr unsigned kSurrogateBits = 10;
    constexpr char32_t kSurrogateMask = 0x3FF;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
        // otherwise four. For é, C3 A9, the code is (0x03 << 6) | 0x29 = 0xE9.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        // The bound on i + k keeps a sequence cut off at the end of the text from reading past it.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            code = (code << kContinuationBits) |
                   (static_cast<unsigned char>(text[i + k]) & kContinuationMask);
        }
        i += length;
        // Beyond 16 bits a surrogate pair is written: U+1F600 less 0x10000 is 0xF600, giving
        // 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        if (code >= kFirstSupplementary) {
            code -= kFirstSupplementary;
            units += static_cast<char16_t>(kHighSurrogate + (code >> kSurrogateBits));
            units += static_cast<char16_t>(kLowSurrogate + (code & kSurrogateMask));
        } else {
            units += static_cast<char16_t>(code);
        }
    }
}

// SVG's default white space rule: newlines go, tabs become blanks, blanks
// at either end go and runs of blanks become one.
void CollapseSpace(std::vector<TextCharacter>& characters) {
    std::vector<TextCharacter> kept;
    for (TextCharacter character : characters) {
        if (character.unit == u'\n') {
            continue;
        }
        if (character.unit == u'\t') {
            character.unit = u' ';
        }
        // A blank is kept only right after a kept non-blank: "  a \t b " becomes "a b " here, and
        // the trailing blank goes below.
        if (character.unit == u' ' && (kept.empty() || kept.back().unit == u' ')) {
            continue;
        }
        kept.push_back(character);
    }
    if (!kept.empty() && kept.back().unit == u' ') {
        kept.pop_back();
    }
    characters = std::move(kept);
}

// What the reader does with an element of the SVG namespace.
enum class Kind {
    kGroup,  // g, a
    kSwitch,
    kSvg,
    kUse,
    kPath,
    kRect,
    kCircle,
    kEllipse,
    kLine,
    kPolyline,
    kPolygon,
    kText,
    kImage,
    kDefinition,  // draws nothing by itself
    kUnread,      // draws what the host does not take
};

// A linear, case-sensitive search of the table; a name missing from it, known to SVG or not, is
// kUnread, which Draw counts and skips.
Kind KindOf(std::string_view local) {
    static constexpr std::pair<std::string_view, Kind> kKinds[] = {
        {"g", Kind::kGroup},
        {"a", Kind::kGroup},
        {"switch", Kind::kSwitch},
        {"svg", Kind::kSvg},
        {"use", Kind::kUse},
        {"path", Kind::kPath},
        {"rect", Kind::kRect},
        {"circle", Kind::kCircle},
        {"ellipse", Kind::kEllipse},
        {"line", Kind::kLine},
        {"polyline", Kind::kPolyline},
        {"polygon", Kind::kPolygon},
        {"text", Kind::kText},
        {"image", Kind::kImage},
        {"defs", Kind::kDefinition},
        {"style", Kind::kDefinition},
        {"title", Kind::kDefinition},
        {"desc", Kind::kDefinition},
        {"metadata", Kind::kDefinition},
        {"clipPath", Kind::kDefinition},
        {"mask", Kind::kDefinition},
        {"filter", Kind::kDefinition},
        {"linearGradient", Kind::kDefinition},
        {"radialGradient", Kind::kDefinition},
        {"pattern", Kind::kDefinition},
        {"symbol", Kind::kDefinition},
        {"marker", Kind::kDefinition},
        {"script", Kind::kDefinition},
        {"view", Kind::kDefinition},
        {"cursor", Kind::kDefinition},
        {"font", Kind::kDefinition},
        {"font-face", Kind::kDefinition},
        {"color-profile", Kind::kDefinition},
        // Print as nothing: spans outside text, stops outside gradients,
        // animations (a print is still).
        {"tspan", Kind::kDefinition},
        {"stop", Kind::kDefinition},
        {"animate", Kind::kDefinition},
        {"animateMotion", Kind::kDefinition},
        {"animateTransform", Kind::kDefinition},
        {"set", Kind::kDefinition},
        {"mpath", Kind::kDefinition},
    };
    for (const auto& [name, kind] : kKinds) {
        if (name == local) {
            return kind;
        }
    }
    return Kind::kUnread;
}

// Shapes are what Geometry reads: only they are checked for markers, and only they become masks in
// Clip.
bool IsShape(Kind kind) {
    return kind == Kind::kPath || kind == Kind::kRect || kind == Kind::kCircle ||
           kind == Kind::kEllipse || kind == Kind::kLine || kind == Kind::kPolyline ||
           kind == Kind::kPolygon;
}

// Which axis a percentage of the viewport refers to.
enum class Axis { kX, kY, kOther };

// One Reader makes one document, and Read is called once. Members are initialised in declaration
// order and tree_ refers into source_, so source_ must stay declared before tree_, and tree_
// before presentation_ and ownNames_, which use it.
class Reader {
public:
    Reader(DocumentStore& store, InstalledFonts& fonts, const SvgLimits& limits, std::string path,
           std::unique_ptr<svg::Tree> tree)
        : store_(store),
          fonts_(fonts),
          limits_(limits),
          path_(std::move(path)),
          source_(std::make_shared<SvgSource>(std::move(tree))),
          tree_(source_->Tree()) {}

    SvgOpened Read();

private:
    // A text frame is made at its end, once its characters are known.
    struct PendingText {
        std::vector<TextCharacter> characters;
        std::vector<std::pair<std::string, Tag>> tags;
    };

    bool Failed() const { return !error_.empty(); }
    void Fail(std::string message);
    bool Bad(std::string_view attribute, std::string_view value, std::string_view problem);
    bool Check(host::Error error, std::string_view what);
    bool Counted();
    void Note(host::Art art, NodeIndex element, Role role, const Context& context);

    bool IsSvg(NodeIndex element) const;
    bool IsOwn(NodeIndex element, std::string_view local) const;
    std::optional<std::string_view> Own(NodeIndex element, std::string_view name) const;
    std::optional<std::string_view> Plain(NodeIndex element, std::string_view name) const;
    svg::SelectorElement SelectorOf(NodeIndex element, const svg::SelectorElement* parent) const;
    NodeIndex Referenced(std::string_view reference) const;
    std::optional<std::string_view> UrlId(std::string_view value, std::string_view* rest) const;

    void Root();
    void StyleSheets();
    std::optional<Context> Inherit(const Context& parent, NodeIndex element,
                                   const svg::Specified& specified);
    std::optional<Paint> ParsePaint(std::string_view property, std::string_view value,
                                    const Paint& current);
    std::optional<host::Color> ExactColor(std::string_view attribute, std::string_view value);
    std::optional<double> Length(NodeIndex element, std::string_view name, const Context& context,
                                 Axis axis, std::string_view fallback = "0");
    std::optional<float> Coordinate(double value);
    std::optional<host::RealPoint> ToDocument(const Matrix& ctm, UserPoint point);

    host::Art DefaultLayerGroup();
    void Layer(NodeIndex element, const Context& root);
    void Content(NodeIndex container, const Context& context, host::Art into, std::size_t depth);
    void Draw(NodeIndex element, const Context& parent, host::Art into, std::size_t depth);
    // The context takes what a clip the host does not draw marks.
    host::Art Group(NodeIndex element, Context& context, host::Art into,
                    const svg::Specified& specified);
    void Switch(NodeIndex element, Context& context, host::Art into, std::size_t depth,
                const svg::Specified& specified);
    // The context's selector is the content's own; specified its values.
    void Viewport(NodeIndex content, const Context& context, const svg::Specified& specified,
                  host::Art group, double x, double y, double width, double height,
                  std::size_t depth);
    void Use(NodeIndex element, const Context& context, host::Art into, std::size_t depth,
             const svg::Specified& specified);
    // The clipPath element the element's clip names, or none; a clip the
    // host does not draw marks the clipped art as painted through an effect.
    NodeIndex ClipPathOf(const svg::Specified& specified, Context& clipped) const;
    // Makes the group a clip group with the clip path's shapes as its masks.
    bool Clip(host::Art group, NodeIndex clipPath, const Context& context, Context& clipped);
    // Where a clipped leaf goes: into, or a clip group made there for it.
    std::optional<host::Art> ClipWrapper(NodeIndex element, const Context& context,
                                         const svg::Specified& specified, host::Art into,
                                         Context& clipped);
    std::optional<double> Opacity(const svg::Specified& specified);
    bool Blend(NodeIndex element, std::optional<host::BlendMode>& mode);
    bool Decorate(host::Art art, NodeIndex element, double opacity);
    std::optional<host::PathStyle> StyleOf(const Context& context, NodeIndex element,
                                           bool fillable);
    std::optional<std::vector<Subpath>> Geometry(Kind kind, NodeIndex element,
                                                 const Context& context);
    std::optional<std::vector<host::PathSegment>> Segments(const Subpath& subpath,
                                                           const Matrix& ctm);
    host::Art MakePath(host::Art parent, const std::vector<host::PathSegment>& segments,
                       bool closed, const host::PathStyle& style);
    host::Art MakeShape(NodeIndex element, const Context& context, host::Art into,
                        const std::vector<Subpath>& subpaths, const host::PathStyle& style);
    // One path of the element's subpath, with the host's own corners and end
    // handles, its opacity, blend and tags.
    host::Art OnePath(NodeIndex element, const Context& context, host::Art into, Subpath subpath,
                      const host::PathStyle& style);
    void Shape(Kind kind, NodeIndex element, const Context& parent, const Context& context,
               host::Art into, const svg::Specified& specified);
    void Image(NodeIndex element, const Context& context, host::Art into,
               const svg::Specified& specified);
    void Text(NodeIndex element, const Context& context, host::Art into,
              const svg::Specified& specified);
    bool TextContent(NodeIndex element, const Context& context, PendingText& text,
                     std::size_t depth);
    host::Font FontOf(NodeIndex element, const Context& context);
    bool Tags(NodeIndex element, host::Art art);
    std::optional<std::pair<std::string, Tag>> ReadTag(NodeIndex element);
    void AddCustomColor(NodeIndex element);
    bool Drawing(host::Art art, const Context& context, bool leaf);

    DocumentStore& store_;
    InstalledFonts& fonts_;
    const SvgLimits& limits_;
    std::string path_;
    std::shared_ptr<SvgSource> source_;
    const svg::Tree& tree_;
    const svg::PresentationAttributes presentation_{tree_};
    // Whether the file names anything in the host's own namespace (others'
    // files do not: their elements need not be searched for it).
    const bool ownNames_ = [this] {
        for (std::uint32_t name = 0; name < tree_.NameCount(); ++name) {
            if (tree_.Name(name).uri == svg::kOwnNamespace) {
                return true;
            }
        }
        return false;
    }();
    // Filled by StyleSheets before Root, since every Specify call cascades from it.
    svg::StyleSheet sheet_;
    DocumentId document_;
    // Made on first use by DefaultLayerGroup, empty until then.
    host::Layer defaultLayer_;
    // The layer the file marks as current, set on the document at the end of Read.
    host::Layer currentLayer_;
    // Custom colours in definition order; ExactColor's custom kind indexes this list.
    std::vector<host::CustomColor> customColors_;
    std::vector<NodeIndex> instancing_;  // the elements <use> draws, outermost first
    NodeIndex at_ = svg::kNoNode;        // the element read, for messages
    // Segments made so far, against limits_.segments; Geometry hands what remains to the path
    // parser.
    std::size_t segments_ = 0;
    // Art made so far, against limits_.art.
    std::size_t art_ = 0;
    // Elements and features the host does not take, returned with the document.
    std::size_t unread_ = 0;
    std::string error_;
};

void Reader::Fail(std::string message) {
    if (Failed()) {
        return;
    }
    if (at_ == svg::kNoNode) {
        error_ = std::move(message);
        return;
    }
    error_ = "line " + std::to_string(tree_.At(at_).line) + ", <" +
             std::string(tree_.NameOf(at_).local) + ">: " + std::move(message);
}

bool Reader::Bad(std::string_view attribute, std::string_view value, std::string_view problem) {
    // A long value is shown by its start, cut before a whole character.
    constexpr std::size_t kShownValueBytes = 40;
    std::size_t shown = std::min(value.size(), kShownValueBytes);
    // Backs off continuation bytes (10xxxxxx): if byte 40 is the second byte of a two-byte
    // character, 39 bytes are shown. Bad always returns false, so a reading lambda can return it.
    while (shown < value.size() && shown > 0 &&
           (static_cast<unsigned char>(value[shown]) & 0xC0) == 0x80) {
        --shown;
    }
    Fail(std::string(attribute) + "=\"" + std::string(value.substr(0, shown)) +
         (shown < value.size() ? "...\": " : "\": ") + std::string(problem));
    return false;
}

// Turns a host error code into the reader's failure, naming what was refused and the code.
bool Reader::Check(host::Error error, std::string_view what) {
    if (error != host::kNoError) {
        Fail("the host refused " + std::string(what) + " (error " + std::to_string(error) + ")");
        return false;
    }
    return true;
}

// Counts before the art is made: with a limit of 100, the 101st call fails.
bool Reader::Counted() {
    if (art_ == limits_.art) {
        Fail("more than " + std::to_string(limits_.art) + " pieces of art");
        return false;
    }
    ++art_;
    return true;
}

// Records which element the art came from. Art drawn through a <use> becomes derived whatever role
// is passed; derived art is only counted, while other art marks its element as drawn.
void Reader::Note(host::Art art, NodeIndex element, Role role, const Context& context) {
    if (context.derived) {
        role = Role::kDerived;
    }
    source_->origins.emplace_back(art.token, SvgSource::Origin{element, role});
    if (role == Role::kDerived) {
        ++source_->derivedArt;
    } else {
        source_->drawn[element] = true;
    }
}

// An element without a namespace is taken as SVG.
bool Reader::IsSvg(NodeIndex element) const {
    const std::string_view uri = tree_.NameOf(element).uri;
    return uri.empty() || uri == svg::kSvgNamespace;
}

bool Reader::IsOwn(NodeIndex element, std::string_view local) const {
    const svg::QualifiedName& name = tree_.NameOf(element);
    return name.uri == svg::kOwnNamespace && name.local == local;
}

// Skips the lookup outright when the file names nothing in the host's namespace.
std::optional<std::string_view> Reader::Own(NodeIndex element, std::string_view name) const {
    return ownNames_ ? tree_.Attribute(element, name, svg::kOwnNamespace) : std::nullopt;
}

std::optional<std::string_view> Reader::Plain(NodeIndex element, std::string_view name) const {
    return tree_.Attribute(element, name);
}

// Elements outside SVG get an empty local name; a missing id or class is empty; the parent pointer
// links the entry to its ancestor's entry.
svg::SelectorElement Reader::SelectorOf(NodeIndex element,
                                        const svg::SelectorElement* parent) const {
    return {IsSvg(element) ? tree_.NameOf(element).local : std::string_view(),
            Plain(element, "id").value_or(""), Plain(element, "class").value_or(""), parent};
}

// The element a local reference ("#id") names, or none.
NodeIndex Reader::Referenced(std::string_view reference) const {
    reference = svg::TrimSpace(reference);
    if (!reference.starts_with('#')) {
        return svg::kNoNode;
    }
    // The id without its '#': "#a" finds the element whose id is a.
    return tree_.FindId(reference.substr(1));
}

// The id of "url(#id)" (quotes allowed) and what follows it, or none for
// another value.
std::optional<std::string_view> Reader::UrlId(std::string_view value,
                                              std::string_view* rest) const {
    value = svg::TrimSpace(value);
    constexpr std::string_view kUrl = "url(";
    // The first ')' ends the url: "url(#g) red" gives "#g" with rest "red". The id keeps its '#',
    // which the callers check.
    const std::size_t close = value.find(')');
    if (!value.starts_with(kUrl) || close == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view inner = svg::TrimSpace(value.substr(kUrl.size(), close - kUrl.size()));
    if (inner.size() >= 2 && (inner.front() == '"' || inner.front() == '\'') &&
        inner.back() == inner.front()) {
        inner = inner.substr(1, inner.size() - 2);
    }
    if (rest != nullptr) {
        *rest = svg::TrimSpace(value.substr(close + 1));
    }
    return inner;
}

std::optional<float> Reader::Coordinate(double value) {
    // Written negated so that NaN, for which every comparison is false, fails as well.
    if (!(std::abs(value) <= std::numeric_limits<float>::max())) {
        Fail("a value out of the host's range");
        return std::nullopt;
    }
    return static_cast<float>(value);
}

std::optional<host::RealPoint> Reader::ToDocument(const Matrix& ctm, UserPoint point) {
    const UserPoint mapped = ctm.Apply(point);
    const std::optional<float> h = Coordinate(mapped.x);
    // y is mapped only after x fit, so one failure is recorded.
    const std::optional<float> v = h ? Coordinate(mapped.y) : std::nullopt;
    if (!v) {
        return std::nullopt;
    }
    return host::RealPoint{*h, *v};
}

// A length attribute in user units; a percentage of the viewport.
std::optional<double> Reader::Length(NodeIndex element, std::string_view name,
                                     const Context& context, Axis axis, std::string_view fallback) {
    // A missing attribute takes the fallback text, "0" unless the caller gives another.
    const std::string_view text = Plain(element, name).value_or(fallback);
    const std::string_view trimmed = svg::TrimSpace(text);
    if (trimmed.ends_with('%')) {
        const std::optional<float> share = svg::ParseNumber(trimmed.substr(0, trimmed.size() - 1));
        if (share) {
            // A percentage is of the viewport in user units: width="50%" in a 200-unit-wide
            // viewport is 100. kOther measures against sqrt((w² + h²) / 2), so in a 300 by 400
            // viewport r="10%" is about 35.36. A percentage whose number does not parse falls
            // through to the general parse below.
            const double base = axis == Axis::kX ? context.viewportWidth
                                : axis == Axis::kY
                                    ? context.viewportHeight
                                    : std::sqrt((context.viewportWidth * context.viewportWidth +
                                                 context.viewportHeight * context.viewportHeight) /
                                                2);
            return *share * base / kPercent;
        }
    }
    const std::optional<double> length = svg::ParseLengthUser(text);
    if (!length) {
        Bad(name, text, "not a length");
    }
    return length;
}

std::optional<Paint> Reader::ParsePaint(std::string_view property, std::string_view value,
                                        const Paint& current) {
    const std::string_view text = svg::TrimSpace(value);
    // Paint keywords and url() come first; anything else must be a colour.
    if (text == "none") {
        return Paint{false, Gray(kBlack)};
    }
    // current is the element's colour property, already read when fill and stroke are, so
    // fill="currentColor" with color="red" on the same element paints red.
    if (svg::EqualsIgnoringCase(text, "currentcolor")) {
        return current;
    }
    std::string_view fallback;
    if (const std::optional<std::string_view> id = UrlId(text, &fallback)) {
        // Only a local reference to a gradient or pattern paints; its text is kept with the paint.
        const NodeIndex target = id->starts_with('#') ? Referenced(*id) : svg::kNoNode;
        if (target != svg::kNoNode && IsSvg(target)) {
            const std::string_view local = tree_.NameOf(target).local;
            if (local == "linearGradient" || local == "radialGradient") {
                return Paint{true, OfKind(host::ColorKind::kGradient), 1, text};
            }
            if (local == "pattern") {
                return Paint{true, OfKind(host::ColorKind::kPattern), 1, text};
            }
        }
        // A reference to nothing paints the fallback, or nothing.
        if (fallback.empty()) {
            return Paint{false, Gray(kBlack)};
        }
        // A fallback such as the "red" of "url(#missing) red" is read as a paint of its own, so
        // "none" or a colour works there as it would alone.
        return ParsePaint(property, fallback, current);
    }
    const std::optional<svg::Rgba> rgba = svg::ParseColor(text);
    if (!rgba) {
        Bad(property, value, "not a colour the reader takes");
        return std::nullopt;
    }
    // The colour's alpha rides along; StyleOf multiplies it into the paint's opacity.
    return Paint{true, FromRgb(*rgba), rgba->alpha};
}

std::optional<Context> Reader::Inherit(const Context& parent, NodeIndex element,
                                       const svg::Specified& specified) {
    // Starts as a copy of the parent's context; only properties the element sets change it.
    Context context = parent;
    if (const std::optional<std::string_view> text = Plain(element, "transform")) {
        const std::optional<Matrix> transform = svg::ParseTransform(*text);
        if (!transform) {
            Bad("transform", *text, "not a transform list");
            return std::nullopt;
        }
        // Composes the element's transform with the inherited map, so its points pass through it
        // before the parent's.
        context.ctm = context.ctm.Then(*transform);
    }
    // Only the transform attribute is read; the same property given in a style fails the file, so
    // art is never placed without a transform it was given.
    if (const std::optional<std::string_view> css = specified[Property::kTransform]) {
        Bad("transform", *css, "a transform in a style is not read");
        return std::nullopt;
    }
    // Each property the element sets (other than to "inherit"): false when
    // its value does not read.
    const auto property = [&](Property which, auto read) {
        const std::optional<std::string_view> value = specified[which];
        // An unset property, or "inherit", keeps the parent's value and counts as read.
        return !value || svg::TrimSpace(*value) == "inherit" || read(*value);
    };
    const auto nameOf = [](Property which) {
        return svg::kProperties[static_cast<std::size_t>(which)].name;
    };
    const auto number = [&](Property which, double& target) {
        return property(which, [&](std::string_view value) {
            const std::optional<float> parsed = svg::ParseNumber(value);
            if (!parsed) {
                return Bad(nameOf(which), value, "not a number the reader takes");
            }
            target = *parsed;
            return true;
        });
    };
    const auto opacity = [&](Property which, double& target) {
        return property(which, [&](std::string_view value) {
            const std::string_view trimmed = svg::TrimSpace(value);
            const bool percent = trimmed.ends_with('%');
            const std::optional<float> parsed =
                svg::ParseNumber(percent ? trimmed.substr(0, trimmed.size() - 1) : trimmed);
            if (!parsed) {
                return Bad(nameOf(which), value, "not a number the reader takes");
            }
            // Percentages divide by 100 and the result is clamped: "50%" gives 0.5, 1.5 gives 1.
            target = std::clamp(percent ? *parsed / kPercent : double{*parsed}, 0.0, 1.0);
            return true;
        });
    };
    const auto length = [&](Property which, double& target) {
        return property(which, [&](std::string_view value) {
            const std::optional<double> parsed = svg::ParseLengthUser(value);
            // Written negated to reject NaN as well as negative lengths.
            if (!parsed || !(*parsed >= 0)) {
                return Bad(nameOf(which), value, "not a length of zero or more");
            }
            target = *parsed;
            return true;
        });
    };
    const auto paint = [&](Property which, Paint& target) {
        return property(which, [&](std::string_view value) {
            // Reads against context.color, which the colour property has already updated.
            const std::optional<Paint> parsed = ParsePaint(nameOf(which), value, context.color);
            target = parsed.value_or(target);
            return parsed.has_value();
        });
    };
    const auto keyword = [&](Property which, const auto& names, auto& target) {
        return property(which, [&](std::string_view value) {
            const std::optional<std::size_t> index =
                svg::KeywordIndex(names, svg::TrimSpace(value));
            if (!index) {
                return Bad(nameOf(which), value, "not a keyword the reader takes");
            }
            // The keyword's index in its name table becomes the enum value, so each table must
            // list its keywords in the enum's order.
            target = static_cast<std::remove_reference_t<decltype(target)>>(*index);
            return true;
        });
    };
    const auto oneOf = [&](Property which, std::initializer_list<std::string_view> keywords,
                           auto apply) {
        return property(which, [&](std::string_view value) {
            const std::string_view text = svg::TrimSpace(value);
            if (std::find(keywords.begin(), keywords.end(), text) == keywords.end()) {
                return Bad(nameOf(which), value, "not a keyword the reader takes");
            }
            apply(text);
            return true;
        });
    };
    // Short-circuits at the first property that does not read, whose Bad has already recorded the
    // failure. The colour must come before fill and stroke for currentColor to see it.
    const bool read =
        paint(Property::kColor, context.color) && paint(Property::kFill, context.fill) &&
        paint(Property::kStroke, context.stroke) &&
        opacity(Property::kFillOpacity, context.fillOpacity) &&
        opacity(Property::kStrokeOpacity, context.strokeOpacity) &&
        length(Property::kStrokeWidth, context.strokeWidth) &&
        keyword(Property::kStrokeLinecap, svg::kLineCapNames, context.cap) &&
        keyword(Property::kStrokeLinejoin, svg::kLineJoinNames, context.join) &&
        number(Property::kStrokeMiterlimit, context.miterLimit) &&
        property(Property::kStrokeDasharray,
                 [&](std::string_view value) {
                     if (svg::TrimSpace(value) == "none") {
                         context.dash.clear();
                         return true;
                     }
                     const std::optional<std::vector<double>> lengths =
                         svg::ParseLengthsUser(value);
                     // The dash count is bounded by host::kMaxDashLengths because StyleOf fills
                     // the host's fixed array of dash lengths.
                     if (!lengths || lengths->size() > host::kMaxDashLengths) {
                         return Bad("stroke-dasharray", value,
                                    "not a list of at most " +
                                        std::to_string(host::kMaxDashLengths) + " lengths");
                     }
                     context.dash = *lengths;
                     return true;
                 }) &&
        property(Property::kStrokeDashoffset,
                 [&](std::string_view value) {
                     const std::optional<double> parsed = svg::ParseLengthUser(value);
                     if (!parsed) {
                         return Bad("stroke-dashoffset", value, "not a length");
                     }
                     context.dashOffset = *parsed;
                     return true;
                 }) &&
        property(Property::kFontFamily,
                 [&](std::string_view value) {
                     context.fontFamily = value;
                     return true;
                 }) &&
        length(Property::kFontSize, context.fontSize) &&
        oneOf(Property::kTextAnchor, {"start", "middle", "end"},
              [&](std::string_view anchor) {
                  context.textAnchor = anchor == "middle" ? TextAnchor::kMiddle
                                       : anchor == "end"  ? TextAnchor::kEnd
                                                          : TextAnchor::kStart;
              }) &&
        oneOf(Property::kWritingMode,
              {"lr", "lr-tb", "rl", "rl-tb", "horizontal-tb", "tb", "tb-rl", "vertical-rl",
               "vertical-lr"},
              [&](std::string_view mode) {
                  // tb, tb-rl and the vertical modes are vertical; lr, lr-tb, rl, rl-tb and
                  // horizontal-tb are horizontal.
                  context.vertical = mode.starts_with("tb") || mode.starts_with("vertical");
              }) &&
        oneOf(Property::kVisibility, {"visible", "hidden", "collapse"},
              [&](std::string_view visibility) { context.hidden = visibility != "visible"; });
    // Visibility hidden and collapse both set hidden, which Drawing applies to leaves only, so a
    // visible child of a hidden group still shows.
    if (!read) {
        return std::nullopt;
    }
    if (const std::optional<std::string_view> space =
            tree_.Attribute(element, "space", kXmlNamespace)) {
        // xml:space is an attribute, not a property, but it reaches descendants through the copied
        // context.
        context.preserveSpace = *space == "preserve";
    }
    // A mask or a filter changes what the art prints, however it is given.
    for (const Property effect : {Property::kMask, Property::kFilter}) {
        const std::optional<std::string_view> value = specified[effect];
        if (value && svg::TrimSpace(*value) != "none" && svg::TrimSpace(*value) != "inherit") {
            context.effect = true;
        }
    }
    return context;
}

// Opacity is not kept in Context: each group and leaf sets its own through Decorate.
std::optional<double> Reader::Opacity(const svg::Specified& specified) {
    const std::optional<std::string_view> text = specified[Property::kOpacity];
    if (!text || svg::TrimSpace(*text) == "inherit") {
        return 1.0;
    }
    const std::string_view trimmed = svg::TrimSpace(*text);
    const bool percent = trimmed.ends_with('%');
    // The whole text must be one number with nothing after it, so "0.5x" fails.
    svg::ValueScanner scanner(percent ? trimmed.substr(0, trimmed.size() - 1) : trimmed);
    const std::optional<double> value = scanner.Double();
    if (!value || !scanner.AtEnd()) {
        Bad("opacity", *text, "not a number");
        return std::nullopt;
    }
    // Percentages divide by 100; the result is clamped to 0 to 1.
    return std::clamp(percent ? *value / kPercent : *value, 0.0, 1.0);
}

// Reads the host's own blend attribute, whose index in kBlendModeNames is the host::BlendMode
// value. Without the attribute nothing changes and it succeeds.
bool Reader::Blend(NodeIndex element, std::optional<host::BlendMode>& mode) {
    const std::optional<std::string_view> text = Own(element, svg::own::kBlend);
    if (!text) {
        return true;
    }
    const std::optional<std::size_t> index = svg::KeywordIndex(svg::kBlendModeNames, *text);
    if (!index) {
        return Bad(svg::own::kBlend, *text, "not a blend mode");
    }
    mode = static_cast<host::BlendMode>(*index);
    return true;
}

bool Reader::Decorate(host::Art art, NodeIndex element, double opacity) {
    std::optional<host::BlendMode> blend;
    if (!Blend(element, blend)) {
        return false;
    }
    // An opacity of 1 is left unset and a blend mode set only when given, so undecorated art makes
    // no host calls.
    return (opacity == 1.0 || Check(store_.SetOpacity(kCall, art, opacity), "an opacity")) &&
           (!blend || Check(store_.SetBlendMode(kCall, art, *blend), "a blend mode"));
}

// The drawing attributes of art made in the context: hidden (leaves only;
// a group holds what a child may show again) and painted through an effect.
bool Reader::Drawing(host::Art art, const Context& context, bool leaf) {
    const std::int32_t attributes = (leaf && context.hidden ? host::kArtHidden : 0) |
                                    (context.effect ? host::kArtPaintedThroughEffect : 0);
    // With no attribute to set, no host call is made.
    return attributes == 0 ||
           Check(store_.SetDrawingAttributes(kCall, art, attributes, attributes), "how art prints");
}

// Reads a host paint: a kind word from kColorKindNames and exactly its numbers, one for gray, four
// for CMYK, three for RGB, and for a custom colour its index in customColors_ and a tint. Pattern
// and gradient kinds take no numbers. Anything else, or text left over, fails.
std::optional<host::Color> Reader::ExactColor(std::string_view attribute, std::string_view value) {
    svg::ValueScanner scanner(value);
    const std::optional<std::size_t> kind = svg::KeywordIndex(svg::kColorKindNames, scanner.Word());
    const auto numbers = [&](std::size_t count) {
        std::vector<float> values;
        while (values.size() < count) {
            const std::optional<float> number = scanner.Number();
            if (!number) {
                break;
            }
            values.push_back(*number);
        }
        // Fewer numbers than count, or text after them, gives an empty list, which the check below
        // treats as failure.
        return values.size() == count && scanner.AtEnd() ? values : std::vector<float>();
    };
    host::Color color{};
    std::vector<float> values;
    if (kind) {
        color.kind = static_cast<host::ColorKind>(*kind);
        switch (color.kind) {
            case host::ColorKind::kGray:
                values = numbers(1);
                color.gray = values.empty() ? 0 : values[0];
                break;
            case host::ColorKind::kCmyk:
                values = numbers(kCmykValues);
                if (!values.empty()) {
                    color.cmyk = {values[0], values[1], values[2], values[3]};
                }
                break;
            case host::ColorKind::kRgb:
                values = numbers(kRgbValues);
                if (!values.empty()) {
                    color.rgb = {values[0], values[1], values[2]};
                }
                break;
            case host::ColorKind::kCustom:
                values = numbers(2);
                // The index must be a whole number naming a colour already defined: customColors_
                // grows as Root meets definitions among the root's children, so a colour must be
                // defined before the art that uses it.
                if (!values.empty() && values[0] >= 0 && values[0] < customColors_.size() &&
                    values[0] == std::floor(values[0])) {
                    color.custom = {customColors_[static_cast<std::size_t>(values[0])], values[1]};
                } else {
                    values.clear();
                }
                break;
            case host::ColorKind::kPattern:
            case host::ColorKind::kGradient:
                // A placeholder so that the check below passes for these kinds.
                values = {0};
                break;
        }
    }
    if (!kind || values.empty() || !scanner.AtEnd()) {
        Bad(attribute, value, "not a paint of the host's");
        return std::nullopt;
    }
    return color;
}

std::optional<host::PathStyle> Reader::StyleOf(const Context& context, NodeIndex element,
                                               bool fillable) {
    // How far one user unit stretches under the map; stroke width, dash lengths and dash offset
    // are multiplied by it, so stroke-width 2 at a scale of 0.75 is 1.5 points. The miter limit is
    // a ratio and is not scaled.
    const double scale = context.ctm.LengthScale();
    host::PathStyle style{};
    // A line has nothing to fill, so fillable false turns the fill off whatever the context says.
    style.fillPaint = fillable && context.fill.on;
    style.fill.color = context.fill.color;
    style.strokePaint = context.stroke.on;
    style.stroke.color = context.stroke.color;
    for (const auto& [name, color] : {std::pair(svg::own::kFill, &style.fill.color),
                                      std::pair(svg::own::kStroke, &style.stroke.color)}) {
        // An exact colour replaces the paint's colour but not whether it paints.
        if (const std::optional<std::string_view> text = Own(element, name)) {
            const std::optional<host::Color> exact = ExactColor(name, *text);
            if (!exact) {
                return std::nullopt;
            }
            *color = *exact;
        }
    }
    style.fill.overprint = Own(element, svg::own::kFillOverprint) == svg::own::kTrue;
    style.stroke.overprint = Own(element, svg::own::kStrokeOverprint) == svg::own::kTrue;
    // fill-opacity 0.5 with a colour of alpha 0.5 gives 0.25.
    style.fill.opacity = static_cast<float>(context.fillOpacity * context.fill.alpha);
    style.stroke.opacity = static_cast<float>(context.strokeOpacity * context.stroke.alpha);
    style.stroke.cap = context.cap;
    style.stroke.join = context.join;
    std::vector<std::pair<double, float*>> values = {
        {context.strokeWidth * scale, &style.stroke.width},
        {context.miterLimit, &style.stroke.miterLimit},
        {context.dashOffset * scale, &style.stroke.dash.offset}};
    style.stroke.dash.count = static_cast<std::int32_t>(context.dash.size());
    for (std::size_t i = 0; i < context.dash.size(); ++i) {
        values.emplace_back(context.dash[i] * scale, &style.stroke.dash.lengths[i]);
    }
    // Every value goes through Coordinate, so one past float range fails rather than overflowing.
    for (const auto& [value, target] : values) {
        const std::optional<float> converted = Coordinate(value);
        if (!converted) {
            return std::nullopt;
        }
        *target = *converted;
    }
    // Gradient and pattern references are kept per element in the source.
    if (!context.fill.reference.empty() || !context.stroke.reference.empty()) {
        source_->paints[element] = {std::string(context.fill.reference),
                                    std::string(context.stroke.reference)};
    }
    return style;
}

// Reads the element's attributes as user-space subpaths; an empty list means the shape draws
// nothing, none means failure.
std::optional<std::vector<Subpath>> Reader::Geometry(Kind kind, NodeIndex element,
                                                     const Context& context) {
    // Segments still allowed; the path parser fails when a path would pass it.
    const std::size_t budget = limits_.segments - segments_;
    // A node with both handles on its anchor, a corner between straight segments.
    const auto node = [](double x, double y) { return UserNode{{x, y}, {x, y}, {x, y}}; };
    const auto length = [&](std::string_view name, Axis axis) {
        return Length(element, name, context, axis);
    };
    switch (kind) {
        case Kind::kRect: {
            const std::optional<double> x = length("x", Axis::kX);
            const std::optional<double> y = x ? length("y", Axis::kY) : std::nullopt;
            const std::optional<double> width = y ? length("width", Axis::kX) : std::nullopt;
            // Read in order, each only once the one before has read.
            const std::optional<double> height = width ? length("height", Axis::kY) : std::nullopt;
            if (!height) {
                return std::nullopt;
            }
            if (*width < 0 || *height < 0) {
                Fail("a rect of negative size");
                return std::nullopt;
            }
            // A zero width or height draws nothing.
            if (*width == 0 || *height == 0) {
                return std::vector<Subpath>();
            }
            // Rounded corners: a missing radius takes the other's value; each
            // at most half the side.
            const std::optional<std::string_view> rxText = Plain(element, "rx");
            const std::optional<std::string_view> ryText = Plain(element, "ry");
            std::optional<double> rx = rxText ? length("rx", Axis::kX) : 0.0;
            std::optional<double> ry = ryText ? length("ry", Axis::kY) : 0.0;
            if (!rx || !ry) {
                return std::nullopt;
            }
            // rx="10" with no ry gives ry 10; each is then clamped to half its side, so with width
            // 15 rx becomes 7.5.
            if (!rxText) {
                rx = ry;
            } else if (!ryText) {
                ry = rx;
            }
            // Rounding needs both radii positive; otherwise four corners, starting at the bottom
            // left (x, y + height) and going through the top left.
            if (*rx > 0 && *ry > 0) {
                return std::vector<Subpath>{svg::RoundedRectSubpath(*x, *y, *width, *height,
                                                                    std::min(*rx, *width / 2),
                                                                    std::min(*ry, *height / 2))};
            }
            return std::vector<Subpath>{{{node(*x, *y + *height), node(*x, *y),
                                          node(*x + *width, *y), node(*x + *width, *y + *height)},
                                         true}};
        }
        case Kind::kCircle:
        case Kind::kEllipse: {
            const std::optional<double> cx = length("cx", Axis::kX);
            const std::optional<double> cy = cx ? length("cy", Axis::kY) : std::nullopt;
            std::optional<double> rx;
            std::optional<double> ry;
            if (cy && kind == Kind::kCircle) {
                // A circle's r is one length for both axes, measured against the viewport's
                // diagonal measure for percentages.
                rx = length("r", Axis::kOther);
                ry = rx;
            } else if (cy) {
                rx = length("rx", Axis::kX);
                ry = rx ? length("ry", Axis::kY) : std::nullopt;
            }
            if (!ry) {
                return std::nullopt;
            }
            if (*rx < 0 || *ry < 0) {
                Fail("a circle or ellipse of negative radius");
                return std::nullopt;
            }
            // A zero radius on either axis draws nothing.
            if (*rx == 0 || *ry == 0) {
                return std::vector<Subpath>();
            }
            return std::vector<Subpath>{svg::EllipseSubpath(*cx, *cy, *rx, *ry)};
        }
        case Kind::kLine: {
            std::vector<double> ends;
            for (const auto& [name, axis] :
                 {std::pair("x1", Axis::kX), std::pair("y1", Axis::kY), std::pair("x2", Axis::kX),
                  std::pair("y2", Axis::kY)}) {
                const std::optional<double> value = length(name, axis);
                if (!value) {
                    return std::nullopt;
                }
                ends.push_back(*value);
            }
            // Two anchors, open.
            return std::vector<Subpath>{{{node(ends[0], ends[1]), node(ends[2], ends[3])}, false}};
        }
        case Kind::kPolyline:
        case Kind::kPolygon: {
            const std::string_view text = Plain(element, "points").value_or("");
            const std::optional<std::vector<double>> values = svg::ParseNumbers(text);
            // An odd count such as "1 2 3" cannot pair its last number.
            if (!values || values->size() % 2 != 0) {
                Bad("points", text, "not pairs of numbers");
                return std::nullopt;
            }
            // A polygon closes; a polyline stays open.
            Subpath subpath{{}, kind == Kind::kPolygon};
            for (std::size_t i = 0; i < values->size(); i += 2) {
                subpath.nodes.push_back(node((*values)[i], (*values)[i + 1]));
            }
            if (subpath.nodes.empty()) {
                return std::vector<Subpath>();
            }
            return std::vector<Subpath>{std::move(subpath)};
        }
        default: {
            // Each subpath is limited to what one host path can hold, and all of them together to
            // the remaining budget.
            svg::PathData data =
                svg::ParsePathData(Plain(element, "d").value_or(""),
                                   static_cast<std::size_t>(host::kMaxPathSegments), budget);
            if (!data.error.empty()) {
                Fail(data.error);
                return std::nullopt;
            }
            return std::move(data.subpaths);
        }
    }
}

// Converts one subpath to host segments in document points.
std::optional<std::vector<host::PathSegment>> Reader::Segments(const Subpath& subpath,
                                                               const Matrix& ctm) {
    // Counted before the check, so the total includes this subpath.
    segments_ += subpath.nodes.size();
    if (segments_ > limits_.segments) {
        Fail("more than " + std::to_string(limits_.segments) + " segments");
        return std::nullopt;
    }
    if (subpath.nodes.size() > static_cast<std::size_t>(host::kMaxPathSegments)) {
        Fail("a path of more than " + std::to_string(host::kMaxPathSegments) + " segments");
        return std::nullopt;
    }
    std::vector<host::PathSegment> segments;
    segments.reserve(subpath.nodes.size());
    // A handle on its anchor (a straight segment) maps where the anchor does.
    const auto handle = [&](UserPoint at, UserPoint anchor, host::RealPoint mapped) {
        // Reusing the mapped anchor keeps a retracted handle exactly on its anchor after the float
        // conversion, so the segment still reads as straight.
        return at == anchor ? std::optional(mapped) : ToDocument(ctm, at);
    };
    for (const UserNode& node : subpath.nodes) {
        const std::optional<host::RealPoint> anchor = ToDocument(ctm, node.anchor);
        const std::optional<host::RealPoint> in =
            anchor ? handle(node.in, node.anchor, *anchor) : std::nullopt;
        const std::optional<host::RealPoint> out =
            in ? handle(node.out, node.anchor, *anchor) : std::nullopt;
        if (!out) {
            return std::nullopt;
        }
        segments.push_back({*anchor, *in, *out, true});
    }
    return segments;
}

// Creates a path in parent and sets its segment count, segments, closing and style in that order.
// Any refused step returns empty art, with the failure recorded.
host::Art Reader::MakePath(host::Art parent, const std::vector<host::PathSegment>& segments,
                           bool closed, const host::PathStyle& style) {
    host::Art path;
    if (Counted() &&
        Check(store_.NewArt(kCall, host::ArtType::kPath, host::PaintOrder::kInsideOnTop, parent,
                            &path),
              "a path") &&
        Check(store_.SetSegmentCount(kCall, path, static_cast<std::int32_t>(segments.size())),
              "a path's segments") &&
        Check(store_.SetSegments(kCall, path, 0, segments), "a path's segments") &&
        Check(store_.SetClosed(kCall, path, closed), "a path's closing") &&
        Check(store_.SetPathStyle(kCall, path, style), "a path's style")) {
        return path;
    }
    return {};
}

// The default layer is made once, when first needed, and its token is mapped to the root element
// in the source.
host::Art Reader::DefaultLayerGroup() {
    if (!defaultLayer_) {
        defaultLayer_ = store_.AddLayer(document_, {host::kSvgLayerName});
        source_->layers[defaultLayer_.token] = tree_.Root();
    }
    return store_.PeekLayer(defaultLayer_)->group;
}

// The page: width and height (a missing or relative one from the viewBox),
// and the map from the root's user space to document points, y up; then
// the root's content.
void Reader::Root() {
    const NodeIndex root = tree_.Root();
    at_ = root;
    // Only <svg>, in SVG's namespace or in none, can be the root.
    if (!IsSvg(root) || tree_.NameOf(root).local != "svg") {
        Fail("the root element <" + std::string(tree_.NameOf(root).local) + "> is no <svg>");
        return;
    }
    std::optional<std::vector<double>> viewBox;
    if (const std::optional<std::string_view> text = Plain(root, "viewBox")) {
        viewBox = svg::ParseNumbers(*text);
        // The negated comparisons reject NaN as well as zero and negative sizes.
        if (!viewBox || viewBox->size() != kViewBoxValues || !((*viewBox)[2] > 0) ||
            !((*viewBox)[3] > 0)) {
            Bad("viewBox", *text, "not four numbers with a positive width and height");
            return;
        }
    }
    const auto side = [&](std::string_view attribute,
                          std::size_t viewBoxIndex) -> std::optional<double> {
        const std::optional<std::string_view> text = Plain(root, attribute);
        // An absolute width or height is taken in points; a percentage or a missing one falls back
        // to the viewBox's size converted from user units.
        if (text && !svg::TrimSpace(*text).ends_with('%')) {
            const std::optional<double> points = svg::ParseLengthPoints(*text);
            if (!points || !(*points > 0) || *points > std::numeric_limits<float>::max()) {
                Bad(attribute, *text, "not a positive length");
                return std::nullopt;
            }
            return points;
        }
        if (viewBox) {
            return (*viewBox)[viewBoxIndex] * host::kPointsPerSvgPixel;
        }
        Fail("the page has no size (no " + std::string(attribute) + " and no viewBox)");
        return std::nullopt;
    };
    const std::optional<double> width = side("width", 2);
    const std::optional<double> height = width ? side("height", 3) : std::nullopt;
    if (!height) {
        return;
    }
    // Checked in float, the precision the document's size is given in: a positive double can still
    // round to 0 there.
    if (!(static_cast<float>(*width) > 0 && static_cast<float>(*height) > 0)) {
        Fail("a page too small for the host");
        return;
    }
    // User units to points with y down; then flipped.
    Matrix view{host::kPointsPerSvgPixel, 0, 0, host::kPointsPerSvgPixel, 0, 0};
    Context context;
    // The viewport in user units: without a viewBox, the page size converted back.
    context.viewportWidth = *width / host::kPointsPerSvgPixel;
    context.viewportHeight = *height / host::kPointsPerSvgPixel;
    if (viewBox) {
        const std::optional<Matrix> fitted =
            svg::FitViewBox({(*viewBox)[0], (*viewBox)[1], (*viewBox)[2], (*viewBox)[3]}, 0, 0,
                            *width, *height, Plain(root, "preserveAspectRatio").value_or(""));
        if (!fitted) {
            Bad("preserveAspectRatio", *Plain(root, "preserveAspectRatio"),
                "not an alignment the reader takes");
            return;
        }
        view = *fitted;
        // With a viewBox, percentages measure against the box's size.
        context.viewportWidth = (*viewBox)[2];
        context.viewportHeight = (*viewBox)[3];
    }
    // y' = height - y: with no viewBox, user point (0, 0) becomes (0, height) in points, the
    // page's top left.
    const Matrix flip{1, 0, 0, -1, 0, *height};
    context.ctm = flip.Then(view);
    document_ =
        store_.NewDocument({path_, static_cast<float>(*width), static_cast<float>(*height), {}});
    const svg::SelectorElement selector = SelectorOf(root, nullptr);
    svg::Specified specified;
    specified.Specify(tree_, presentation_, root, sheet_, selector);
    // The root's properties are cascaded like any element's and reach all its children.
    std::optional<Context> inherited = Inherit(context, root, specified);
    const std::optional<double> opacity = inherited ? Opacity(specified) : std::nullopt;
    if (!opacity) {
        return;
    }
    // selector lives until Root returns, which outlasts every child drawn in the loop below.
    inherited->selector = &selector;
    source_->spaces[root] = inherited->ctm;
    // The root's own look goes to the layer that holds its art.
    const NodeIndex clipPath = ClipPathOf(specified, *inherited);
    // Made only when needed; otherwise the default layer waits for the first art drawn into it, or
    // for Read.
    if (*opacity != 1.0 || inherited->effect || clipPath != svg::kNoNode) {
        const host::Art group = DefaultLayerGroup();
        if (!Decorate(group, root, *opacity) ||
            (clipPath != svg::kNoNode && !Clip(group, clipPath, *inherited, *inherited)) ||
            !Drawing(group, *inherited, false)) {
            return;
        }
    }
    for (NodeIndex child = tree_.At(root).firstChild; child != svg::kNoNode && !Failed();
         child = tree_.At(child).next) {
        if (tree_.At(child).kind != svg::NodeKind::kElement) {
            continue;
        }
        at_ = child;
        // Among the root's children only: custom colour definitions, host layers given as <g> with
        // the layer attribute, and everything else drawn into the default layer at depth 1.
        if (IsOwn(child, svg::own::kCustomColorElement)) {
            AddCustomColor(child);
        } else if (IsSvg(child) && tree_.NameOf(child).local == "g" &&
                   Own(child, svg::own::kLayer)) {
            Layer(child, *inherited);
        } else {
            Draw(child, *inherited, host::Art{}, 1);
        }
    }
}

// A host layer from an own-namespace <g>: named by its layer attribute, which Root checked is
// there, hidden when its display is none, locked unless its locked attribute is true. Its content
// goes into the layer's group at depth 2.
void Reader::Layer(NodeIndex element, const Context& root) {
    const svg::SelectorElement selector = SelectorOf(element, root.selector);
    svg::Specified specified;
    specified.Specify(tree_, presentation_, element, sheet_, selector);
    const std::optional<std::string_view> display = specified[Property::kDisplay];
    const host::Layer layer =
        store_.AddLayer(document_, {std::string(*Own(element, svg::own::kLayer)),
                                    !display || svg::TrimSpace(*display) != "none",
                                    Own(element, svg::own::kLocked) != svg::own::kTrue});
    source_->layers[layer.token] = element;
    if (Own(element, svg::own::kCurrent) == svg::own::kTrue) {
        currentLayer_ = layer;
    }
    const host::Art group = store_.PeekLayer(layer)->group;
    std::optional<Context> context = Inherit(root, element, specified);
    const std::optional<double> opacity = context ? Opacity(specified) : std::nullopt;
    if (!opacity || !Decorate(group, element, *opacity) || !Tags(element, group)) {
        return;
    }
    context->selector = &selector;
    source_->spaces[element] = context->ctm;
    // Recorded directly as an element origin rather than through Note, so it never counts as
    // derived.
    source_->origins.emplace_back(group.token, SvgSource::Origin{element, Role::kElement});
    source_->drawn[element] = true;
    Content(element, *context, group, 2);
}

// The element children of a container, drawn into the art.
void Reader::Content(NodeIndex container, const Context& context, host::Art into,
                     std::size_t depth) {
    // Stops at the first failure; text, comments and other non-elements are skipped.
    for (NodeIndex child = tree_.At(container).firstChild; child != svg::kNoNode && !Failed();
         child = tree_.At(child).next) {
        if (tree_.At(child).kind == svg::NodeKind::kElement) {
            Draw(child, context, into, depth);
        }
    }
}

void Reader::Draw(NodeIndex element, const Context& parent, host::Art into, std::size_t depth) {
    at_ = element;
    // The depth counts elements and uses together, so a chain of <use> cannot pass the limit
    // either.
    if (depth >= limits_.nestingDepth) {
        Fail("elements and their uses nested deeper than " + std::to_string(limits_.nestingDepth));
        return;
    }
    if (!IsSvg(element)) {
        return;  // tags and the like belong to their parent; others draw nothing
    }
    const Kind kind = KindOf(tree_.NameOf(element).local);
    if (kind == Kind::kDefinition) {
        return;
    }
    if (kind == Kind::kUnread) {
        ++unread_;
        return;
    }
    const svg::SelectorElement selector = SelectorOf(element, parent.selector);
    svg::Specified specified;
    specified.Specify(tree_, presentation_, element, sheet_, selector);
    const std::optional<std::string_view> display = specified[Property::kDisplay];
    // display none skips the element and everything in it: no art and no count.
    if (display && svg::TrimSpace(*display) == "none") {
        return;
    }
    std::optional<Context> context = Inherit(parent, element, specified);
    if (!context) {
        return;
    }
    // selector is local to this call, which lasts through the element's whole drawing.
    context->selector = &selector;
    // Art at the top level goes into the default layer.
    if (!into) {
        into = DefaultLayerGroup();
    }
    for (const Property marker :
         {Property::kMarkerStart, Property::kMarkerMid, Property::kMarkerEnd, Property::kMarker}) {
        const std::optional<std::string_view> value = specified[marker];
        // A marker on a shape counts once as unread; the shape itself is still drawn, without it.
        if (IsShape(kind) && value && svg::TrimSpace(*value) != "none") {
            ++unread_;
            break;
        }
    }
    switch (kind) {
        case Kind::kGroup: {
            const host::Art group = Group(element, *context, into, specified);
            // Group may make legacy text art, which holds tags only, so content is drawn only into
            // a real group.
            if (group && store_.PeekArt(group)->type == host::ArtType::kGroup) {
                Content(element, *context, group, depth + 1);
            }
            return;
        }
        case Kind::kSwitch:
            Switch(element, *context, into, depth, specified);
            return;
        case Kind::kSvg: {
            const host::Art group = Group(element, *context, into, specified);
            const auto length = [&](std::string_view name, Axis axis, std::string_view fallback) {
                return Length(element, name, *context, axis, fallback);
            };
            // A nested <svg> defaults to x = y = 0 and to 100% of the current viewport; nothing is
            // read when its group failed.
            const std::optional<double> x = group ? length("x", Axis::kX, "0") : std::nullopt;
            const std::optional<double> y = x ? length("y", Axis::kY, "0") : std::nullopt;
            const std::optional<double> width =
                y ? length("width", Axis::kX, "100%") : std::nullopt;
            const std::optional<double> height =
                width ? length("height", Axis::kY, "100%") : std::nullopt;
            if (height) {
                Viewport(element, *context, specified, group, *x, *y, *width, *height, depth);
            }
            return;
        }
        case Kind::kUse:
            Use(element, *context, into, depth, specified);
            return;
        case Kind::kText:
            Text(element, *context, into, specified);
            return;
        case Kind::kImage:
            Image(element, *context, into, specified);
            return;
        default:
            Shape(kind, element, parent, *context, into, specified);
            return;
    }
}

// A group for the element, clipped as it says, its content to follow; none
// when it fails. A group of the host's own legacy text holds tags only.
host::Art Reader::Group(NodeIndex element, Context& context, host::Art into,
                        const svg::Specified& specified) {
    // The host's own legacy text marker makes legacy text art in place of a group.
    const host::ArtType type = Own(element, svg::own::kArt) == svg::own::kLegacyText
                                   ? host::ArtType::kLegacyText
                                   : host::ArtType::kGroup;
    const std::optional<double> opacity = Opacity(specified);
    host::Art group;
    if (!opacity || !Counted() ||
        !Check(store_.NewArt(kCall, type, host::PaintOrder::kInsideOnTop, into, &group),
               "a group") ||
        !Decorate(group, element, *opacity) || !Tags(element, group)) {
        return {};
    }
    Note(group, element, Role::kElement, context);
    // Records the element's user space, its own transform included.
    source_->spaces[element] = context.ctm;
    // Only a real group takes a clip; ClipPathOf and Clip may mark the context as painted through
    // an effect, which its children then inherit.
    if (type == host::ArtType::kGroup) {
        const NodeIndex clipPath = ClipPathOf(specified, context);
        if (clipPath != svg::kNoNode && !Clip(group, clipPath, context, context)) {
            return {};
        }
    }
    // Groups are not leaves, so a hidden group does not hide what it holds.
    return Drawing(group, context, false) ? group : host::Art{};
}

// The first child whose conditions hold; languages are not tested.
void Reader::Switch(NodeIndex element, Context& context, host::Art into, std::size_t depth,
                    const svg::Specified& specified) {
    const host::Art group = Group(element, context, into, specified);
    if (!group) {
        return;
    }
    // Skips children outside SVG, definitions and any with requiredExtensions; the first one left
    // is drawn, even a kind Draw then counts as unread. The switch's group stays when no child
    // qualifies.
    for (const NodeIndex child : tree_.ElementChildren(element)) {
        if (IsSvg(child) && KindOf(tree_.NameOf(child).local) != Kind::kDefinition &&
            !Plain(child, "requiredExtensions")) {
            Draw(child, context, group, depth + 1);
            return;
        }
    }
}

// A new viewport in the group for the content's children: x, y, width and
// height in the context's user space, their user space fitted by the
// content's viewBox; clipped unless its overflow is visible.
void Reader::Viewport(NodeIndex content, const Context& context, const svg::Specified& specified,
                      host::Art group, double x, double y, double width, double height,
                      std::size_t depth) {
    if (width <= 0 || height <= 0) {
        return;  // draws nothing
    }
    // The new viewport's size is what percentages inside measure against, replaced by the
    // viewBox's size when there is one.
    Context inner = context;
    inner.viewportWidth = width;
    inner.viewportHeight = height;
    // Without a viewBox the content's user space is only moved to (x, y).
    Matrix view{1, 0, 0, 1, x, y};
    if (const std::optional<std::string_view> text = Plain(content, "viewBox")) {
        const std::optional<std::vector<double>> box = svg::ParseNumbers(*text);
        if (!box || box->size() != kViewBoxValues || !((*box)[2] > 0) || !((*box)[3] > 0)) {
            Bad("viewBox", *text, "not four numbers with a positive width and height");
            return;
        }
        const std::optional<Matrix> fitted =
            svg::FitViewBox({(*box)[0], (*box)[1], (*box)[2], (*box)[3]}, x, y, width, height,
                            Plain(content, "preserveAspectRatio").value_or(""));
        if (!fitted) {
            Bad("preserveAspectRatio", *Plain(content, "preserveAspectRatio"),
                "not an alignment the reader takes");
            return;
        }
        view = *fitted;
        inner.viewportWidth = (*box)[2];
        inner.viewportHeight = (*box)[3];
    }
    inner.ctm = context.ctm.Then(view);
    source_->spaces[content] = inner.ctm;
    const std::optional<std::string_view> overflow = specified[Property::kOverflow];
    const std::string_view shown = overflow ? svg::TrimSpace(*overflow) : "";
    // A missing overflow clips, as do hidden and scroll; any other value, such as visible or auto,
    // does not.
    const bool clips = shown.empty() || shown == "hidden" || shown == "scroll";
    if (clips) {
        // The frame lies in the outer user space, where x, y, width and height are given, so it
        // maps with context.ctm and not inner.ctm.
        const std::optional<std::vector<host::PathSegment>> frame =
            Segments({{{{x, y + height}, {x, y + height}, {x, y + height}},
                       {{x, y}, {x, y}, {x, y}},
                       {{x + width, y}, {x + width, y}, {x + width, y}},
                       {{x + width, y + height}, {x + width, y + height}, {x + width, y + height}}},
                      true},
                     context.ctm);
        // The mask paints nothing; the host uses it only as a clip.
        host::PathStyle none{};
        none.fillPaint = false;
        none.strokePaint = false;
        host::Art mask;
        if (!frame || !(mask = MakePath(group, *frame, true, none)) ||
            !Check(store_.SetDrawingAttributes(kCall, mask, host::kArtIsClipMask,
                                               host::kArtIsClipMask),
                   "a clip") ||
            !Check(
                store_.SetDrawingAttributes(kCall, group, host::kArtClipGroup, host::kArtClipGroup),
                "a clip group")) {
            return;
        }
        // The frame has no element of its own, so it is recorded as derived from the content.
        Context derived = inner;
        derived.derived = true;
        Note(mask, content, Role::kDerived, derived);
    }
    Content(content, inner, group, depth + 1);
}

void Reader::Use(NodeIndex element, const Context& context, host::Art into, std::size_t depth,
                 const svg::Specified& specified) {
    // xlink:href wins over a plain href.
    const std::optional<std::string_view> href =
        tree_.Attribute(element, "href", kXlinkNamespace)
            ? tree_.Attribute(element, "href", kXlinkNamespace)
            : Plain(element, "href");
    if (!href) {
        return;
    }
    // A reference that is not local to the file is counted as unread.
    if (!svg::TrimSpace(*href).starts_with('#')) {
        ++unread_;  // another file's content
        return;
    }
    const NodeIndex target = Referenced(*href);
    if (target == svg::kNoNode) {
        return;
    }
    // A use inside its own target would draw itself without end.
    for (NodeIndex at = element; at != svg::kNoNode; at = tree_.At(at).parent) {
        if (at == target) {
            Fail("a <use> of an element it is in");
            return;
        }
    }
    // instancing_ holds the targets of the uses now being drawn, so A using B using A is caught.
    if (std::find(instancing_.begin(), instancing_.end(), target) != instancing_.end()) {
        Fail("a <use> that uses itself through other uses");
        return;
    }
    const std::optional<double> x = Length(element, "x", context, Axis::kX);
    const std::optional<double> y = x ? Length(element, "y", context, Axis::kY) : std::nullopt;
    if (!y) {
        return;
    }
    Context placed = context;
    // x and y move the use's space before its group is made, so the group's recorded space
    // includes them.
    placed.ctm = context.ctm.Then(Matrix{1, 0, 0, 1, *x, *y});
    const host::Art group = Group(element, placed, into, specified);
    if (!group) {
        return;
    }
    // Set after Group, so the use's own group counts as its element's art and only what it draws
    // is derived.
    placed.derived = true;
    instancing_.push_back(target);
    // The used element's own rules are those where it stands.
    std::vector<svg::SelectorElement> chain;
    std::vector<NodeIndex> ancestors;
    for (NodeIndex at = tree_.At(target).parent; at != svg::kNoNode; at = tree_.At(at).parent) {
        ancestors.push_back(at);
    }
    // Reserved so that push_back never reallocates: each entry points at the one before it, and
    // placed.selector at the last.
    chain.reserve(ancestors.size());
    for (auto at = ancestors.rbegin(); at != ancestors.rend(); ++at) {
        chain.push_back(SelectorOf(*at, chain.empty() ? nullptr : &chain.back()));
    }
    placed.selector = chain.empty() ? nullptr : &chain.back();
    const std::string_view local = IsSvg(target) ? tree_.NameOf(target).local : "";
    if (local == "symbol" || local == "svg") {
        const auto size = [&](std::string_view name, Axis axis) {
            // width and height come from the use when it sets them, else from the target, else
            // 100% of the use's viewport.
            return Length(Plain(element, name) ? element : target, name, context, axis, "100%");
        };
        const std::optional<double> width = size("width", Axis::kX);
        const std::optional<double> height = width ? size("height", Axis::kY) : std::nullopt;
        if (height) {
            // The symbol's own properties reach its content.
            const svg::SelectorElement selector = SelectorOf(target, placed.selector);
            svg::Specified own;
            own.Specify(tree_, presentation_, target, sheet_, selector);
            // Inherit also applies the target's own transform and properties on top of the placed
            // context.
            std::optional<Context> inner = Inherit(placed, target, own);
            if (inner) {
                inner->selector = &selector;
                // A symbol or svg target is drawn as a viewport at (0, 0) of the placed space, at
                // the use's depth; any other target is drawn as an element one level deeper.
                Viewport(target, *inner, own, group, 0, 0, *width, *height, depth);
            }
        }
    } else {
        Draw(target, placed, group, depth + 1);
    }
    // Every path past the push reaches this pop, so no stale target stays behind.
    instancing_.pop_back();
}

NodeIndex Reader::ClipPathOf(const svg::Specified& specified, Context& clipped) const {
    const std::optional<std::string_view> value = specified[Property::kClipPath];
    const std::string_view text = value ? svg::TrimSpace(*value) : "none";
    // inherit is taken as no clip.
    if (text == "none" || text == "inherit") {
        return svg::kNoNode;
    }
    const std::optional<std::string_view> id = UrlId(text, nullptr);
    if (!id) {
        // A basic shape: the host does not draw it; what it hides is unknown.
        clipped.effect = true;
        return svg::kNoNode;
    }
    // Referenced needs the '#' that UrlId keeps.
    const NodeIndex clipPath = Referenced(*id);
    // A clip of nothing clips nothing.
    return clipPath != svg::kNoNode && IsSvg(clipPath) && tree_.NameOf(clipPath).local == "clipPath"
               ? clipPath
               : svg::kNoNode;
}

// The clip path's shapes as clip masks, the group's first children. What
// the host cannot draw as a mask (text, a clip of the clip, a box of the
// clipped art's bounds) marks the clipped art as painted through an effect.
bool Reader::Clip(host::Art group, NodeIndex clipPath, const Context& context, Context& clipped) {
    // The group becomes a clip group first, even when no mask follows.
    if (!Check(store_.SetDrawingAttributes(kCall, group, host::kArtClipGroup, host::kArtClipGroup),
               "a clip group")) {
        return false;
    }
    // Clip shapes are recorded as derived: they come from the clipPath's children, not from the
    // clipped element.
    Context space = context;
    space.derived = true;
    // Nothing more is read from such a clip; the art is only marked.
    if (const std::optional<std::string_view> units = Plain(clipPath, "clipPathUnits");
        units && svg::TrimSpace(*units) == "objectBoundingBox") {
        clipped.effect = true;
        return true;
    }
    if (const std::optional<std::string_view> text = Plain(clipPath, "transform")) {
        const std::optional<Matrix> transform = svg::ParseTransform(*text);
        if (!transform) {
            return Bad("transform", *text, "not a transform list");
        }
        space.ctm = space.ctm.Then(*transform);
    }
    if (Plain(clipPath, "clip-path")) {
        clipped.effect = true;
    }
    host::PathStyle none{};
    none.fillPaint = false;
    none.strokePaint = false;
    // at_ moves to each child for messages and is restored only on success, so a failure names the
    // child.
    const NodeIndex outer = at_;
    for (const NodeIndex child : tree_.ElementChildren(clipPath)) {
        at_ = child;
        if (!IsSvg(child)) {
            continue;
        }
        const Kind kind = KindOf(tree_.NameOf(child).local);
        // No ancestors are given, so only rules about the child alone match it.
        const svg::SelectorElement selector = SelectorOf(child, nullptr);
        svg::Specified specified;
        specified.Specify(tree_, presentation_, child, sheet_, selector);
        const std::optional<std::string_view> display = specified[Property::kDisplay];
        const std::optional<std::string_view> visibility = specified[Property::kVisibility];
        // Children hidden by display or visibility add nothing to the clip; visibility inherit
        // counts as visible.
        if ((display && svg::TrimSpace(*display) == "none") ||
            (visibility && svg::TrimSpace(*visibility) != "visible" &&
             svg::TrimSpace(*visibility) != "inherit")) {
            continue;
        }
        // A definition such as <title> inside the clip path is skipped without marking the art.
        if (!IsShape(kind) || specified[Property::kClipPath]) {
            clipped.effect = clipped.effect || kind != Kind::kDefinition;
            continue;
        }
        Context shape = space;
        if (const std::optional<std::string_view> text = Plain(child, "transform")) {
            const std::optional<Matrix> transform = svg::ParseTransform(*text);
            if (!transform) {
                return Bad("transform", *text, "not a transform list");
            }
            shape.ctm = shape.ctm.Then(*transform);
        }
        // The child's style is not cascaded into the shape's context: a mask needs only its
        // geometry and transforms.
        const std::optional<std::vector<Subpath>> subpaths = Geometry(kind, child, shape);
        if (!subpaths) {
            return false;
        }
        // A shape that draws nothing adds no mask.
        if (subpaths->empty()) {
            continue;
        }
        const host::Art mask = MakeShape(child, shape, group, *subpaths, none);
        if (!mask || !Check(store_.SetDrawingAttributes(kCall, mask, host::kArtIsClipMask,
                                                        host::kArtIsClipMask),
                            "a clip")) {
            return false;
        }
    }
    at_ = outer;
    return true;
}

std::optional<host::Art> Reader::ClipWrapper(NodeIndex element, const Context& context,
                                             const svg::Specified& specified, host::Art into,
                                             Context& clipped) {
    const NodeIndex clipPath = ClipPathOf(specified, clipped);
    // Without a clip the leaf goes straight into its parent.
    if (clipPath == svg::kNoNode) {
        return into;
    }
    host::Art wrapper;
    if (!Counted() ||
        !Check(store_.NewArt(kCall, host::ArtType::kGroup, host::PaintOrder::kInsideOnTop, into,
                             &wrapper),
               "a clip group") ||
        !Clip(wrapper, clipPath, context, clipped)) {
        return std::nullopt;
    }
    // The wrapper is recorded as the element's wrapper; the leaf made inside it is recorded as the
    // element.
    Note(wrapper, element, Role::kWrapper, context);
    return wrapper;
}

// The art of a shape's subpaths in into: a path, or a compound path of one
// path per subpath; none when it fails.
host::Art Reader::MakeShape(NodeIndex element, const Context& context, host::Art into,
                            const std::vector<Subpath>& subpaths, const host::PathStyle& style) {
    // One subpath is a plain path; several make a compound path whose member paths each carry the
    // same style, and only the compound is noted.
    if (subpaths.size() == 1) {
        const std::optional<std::vector<host::PathSegment>> segments =
            Segments(subpaths.front(), context.ctm);
        if (!segments) {
            return {};
        }
        const host::Art path = MakePath(into, *segments, subpaths.front().closed, style);
        if (path) {
            Note(path, element, Role::kElement, context);
        }
        return path;
    }
    host::Art compound;
    if (!Counted() ||
        !Check(store_.NewArt(kCall, host::ArtType::kCompoundPath, host::PaintOrder::kInsideOnTop,
                             into, &compound),
               "a compound path") ||
        !Check(store_.SetPathStyle(kCall, compound, style), "a compound path's style")) {
        return {};
    }
    Note(compound, element, Role::kElement, context);
    for (const Subpath& subpath : subpaths) {
        const std::optional<std::vector<host::PathSegment>> segments =
            Segments(subpath, context.ctm);
        if (!segments || !MakePath(compound, *segments, subpath.closed, style)) {
            return {};
        }
    }
    return compound;
}

host::Art Reader::OnePath(NodeIndex element, const Context& context, host::Art into,
                          Subpath subpath, const host::PathStyle& style) {
    // An empty subpath, a path with no anchors, takes its closing from the host's own closed
    // attribute.
    if (subpath.nodes.empty()) {
        subpath.closed = Own(element, svg::own::kClosed) == svg::own::kTrue;
    }
    std::optional<std::vector<host::PathSegment>> segments = Segments(subpath, context.ctm);
    if (!segments) {
        return {};
    }
    if (const std::optional<std::string_view> corners = Own(element, svg::own::kCorners)) {
        // One '0' or '1' per segment sets each segment's corner flag: "101" on three segments
        // marks the first and last.
        if (corners->size() != segments->size() ||
            corners->find_first_not_of("01") != std::string_view::npos) {
            Bad(svg::own::kCorners, *corners, "not one 0 or 1 per segment");
            return {};
        }
        for (std::size_t i = 0; i < segments->size(); ++i) {
            (*segments)[i].corner = (*corners)[i] == '1';
        }
    }
    if (const std::optional<std::string_view> ends = Own(element, svg::own::kEnds)) {
        const std::optional<std::vector<double>> values = svg::ParseNumbers(*ends);
        constexpr std::size_t kEndValues = 4;
        // Four user-space numbers give the first segment's in handle and the last's out handle,
        // which path data cannot carry for an open path; a closed or empty path rejects them.
        const std::optional<host::RealPoint> in =
            values && values->size() == kEndValues && !segments->empty() && !subpath.closed
                ? ToDocument(context.ctm, {(*values)[0], (*values)[1]})
                : std::nullopt;
        const std::optional<host::RealPoint> out =
            in ? ToDocument(context.ctm, {(*values)[2], (*values)[3]}) : std::nullopt;
        if (!out) {
            Bad(svg::own::kEnds, *ends, "not the two end handles of an open path");
            return {};
        }
        segments->front().in = *in;
        segments->back().out = *out;
    }
    const host::Art path = MakePath(into, *segments, subpath.closed, style);
    if (path) {
        Note(path, element, Role::kElement, context);
    }
    return path;
}

void Reader::Shape(Kind kind, NodeIndex element, const Context& parent, const Context& context,
                   host::Art into, const svg::Specified& specified) {
    // A <path> the host marks as compound takes its geometry from its own path children, so its
    // own d is not read.
    const bool ownCompound =
        kind == Kind::kPath && Own(element, svg::own::kArt) == svg::own::kCompoundPath;
    const std::optional<std::vector<Subpath>> subpaths =
        ownCompound ? std::vector<Subpath>() : Geometry(kind, element, context);
    const std::optional<host::PathStyle> style =
        subpaths ? StyleOf(context, element, kind != Kind::kLine) : std::nullopt;
    const std::optional<double> opacity = style ? Opacity(specified) : std::nullopt;
    if (!opacity) {
        return;
    }
    // A rect, circle or ellipse with no size draws nothing; an empty path or polyline still makes
    // an empty host path.
    if ((kind == Kind::kRect || kind == Kind::kCircle || kind == Kind::kEllipse) &&
        subpaths->empty()) {
        return;  // draws nothing
    }
    // clipped takes any effect mark from the clip, while context stays the element's own for the
    // Note calls.
    Context clipped = context;
    const std::optional<host::Art> target = ClipWrapper(element, context, specified, into, clipped);
    if (!target) {
        return;
    }
    host::Art art;
    if (ownCompound) {
        if (!Counted() ||
            !Check(store_.NewArt(kCall, host::ArtType::kCompoundPath,
                                 host::PaintOrder::kInsideOnTop, *target, &art),
                   "a compound path") ||
            !Check(store_.SetPathStyle(kCall, art, *style), "a compound path's style")) {
            return;
        }
        Note(art, element, Role::kElement, context);
        // Its paths keep their own properties, apart from the compound
        // path's.
        for (const NodeIndex child : tree_.ElementChildren(element)) {
            // Only own path elements are members; each is cascaded without ancestors, inherits
            // from the compound's parent context and may hold at most one subpath.
            if (!IsOwn(child, svg::own::kPathElement)) {
                continue;
            }
            at_ = child;
            svg::Specified own;
            own.Specify(tree_, presentation_, child, sheet_, SelectorOf(child, nullptr));
            const std::optional<Context> childContext = Inherit(parent, child, own);
            const std::optional<std::vector<Subpath>> childPaths =
                childContext ? Geometry(Kind::kPath, child, *childContext) : std::nullopt;
            if (!childPaths) {
                return;
            }
            if (childPaths->size() > 1) {
                Fail("a path of a compound path with several subpaths");
                return;
            }
            const std::optional<host::PathStyle> childStyle = StyleOf(*childContext, child, true);
            const std::optional<double> childOpacity = childStyle ? Opacity(own) : std::nullopt;
            // An empty member makes an empty path, as a lone path does.
            const host::Art path =
                childOpacity
                    ? OnePath(child, *childContext, art,
                              childPaths->empty() ? Subpath{} : childPaths->front(), *childStyle)
                    : host::Art{};
            if (!path || !Decorate(path, child, *childOpacity) || !Tags(child, path)) {
                return;
            }
        }
        // Back to the compound for messages once its members are done.
        at_ = element;
    } else if (subpaths->size() > 1) {
        art = MakeShape(element, context, *target, *subpaths, *style);
    } else {
        art = OnePath(element, context, *target, subpaths->empty() ? Subpath{} : subpaths->front(),
                      *style);
    }
    // The outermost art, compound or path, takes the element's opacity, blend, drawing attributes
    // and tags.
    if (art && Decorate(art, element, *opacity) && Drawing(art, clipped, true)) {
        Tags(element, art);
    }
}

void Reader::Image(NodeIndex element, const Context& context, host::Art into,
                   const svg::Specified& specified) {
    std::vector<UserPoint> corners;
    // The host's own bounds give two opposite corners directly; otherwise the four corners of x,
    // y, width and height are used. Either way the corners are mapped and their box in the
    // document taken.
    if (const std::optional<std::string_view> bounds = Own(element, svg::own::kBounds)) {
        const std::optional<std::vector<double>> values = svg::ParseNumbers(*bounds);
        constexpr std::size_t kRectValues = 4;
        if (!values || values->size() != kRectValues) {
            Bad(svg::own::kBounds, *bounds, "not four numbers");
            return;
        }
        corners = {{(*values)[0], (*values)[3]}, {(*values)[2], (*values)[1]}};
    } else {
        const std::optional<double> x = Length(element, "x", context, Axis::kX);
        const std::optional<double> y = x ? Length(element, "y", context, Axis::kY) : std::nullopt;
        const std::optional<double> width =
            y ? Length(element, "width", context, Axis::kX) : std::nullopt;
        const std::optional<double> height =
            width ? Length(element, "height", context, Axis::kY) : std::nullopt;
        if (!height) {
            return;
        }
        if (*width < 0 || *height < 0) {
            Fail("an image of negative size");
            return;
        }
        corners = {{*x, *y}, {*x + *width, *y}, {*x, *y + *height}, {*x + *width, *y + *height}};
    }
    std::optional<host::RealRect> bounds;
    for (const UserPoint corner : corners) {
        const std::optional<host::RealPoint> point = ToDocument(context.ctm, corner);
        if (!point) {
            return;
        }
        // Document y points up, so the top is the largest v and the bottom the smallest.
        bounds = bounds ? host::RealRect{std::min(bounds->left, point->h),
                                         std::max(bounds->top, point->v),
                                         std::max(bounds->right, point->h),
                                         std::min(bounds->bottom, point->v)}
                        : host::RealRect{point->h, point->v, point->h, point->v};
    }
    // The clip wrapper is made only once the opacity has read.
    const std::optional<double> opacity = Opacity(specified);
    Context clipped = context;
    const std::optional<host::Art> target =
        opacity ? ClipWrapper(element, context, specified, into, clipped) : std::nullopt;
    host::Art image;
    if (target && Counted() &&
        Check(
            store_.NewPlacedImage(kCall, host::PaintOrder::kInsideOnTop, *target, *bounds, &image),
            "a placed image") &&
        Decorate(image, element, *opacity) && Tags(element, image)) {
        Note(image, element, Role::kElement, context);
        Drawing(image, clipped, true);
    }
}

host::Font Reader::FontOf(NodeIndex element, const Context& context) {
    // The host's own font attribute names an exact font and skips the family search.
    if (const std::optional<std::string_view> name = Own(element, svg::own::kFont)) {
        return fonts_.FontNamed(*name);
    }
    // The first family of the list that names an installed font or
    // typeface.
    std::string_view families = context.fontFamily;
    while (!families.empty()) {
        const std::size_t comma = families.find(',');
        std::string_view family = svg::TrimSpace(families.substr(0, comma));
        families =
            comma == std::string_view::npos ? std::string_view() : families.substr(comma + 1);
        // Quotes around a family are dropped, so "'Serif Two'" is matched as Serif Two.
        if (family.size() >= 2 && (family.front() == '\'' || family.front() == '"') &&
            family.back() == family.front()) {
            family = family.substr(1, family.size() - 2);
        }
        if (const host::Font font = fonts_.FontNamed(family)) {
            return font;
        }
        // A family that names no font may name a typeface; its first font is taken.
        for (std::size_t i = 0; i < fonts_.TypefaceCount(); ++i) {
            const host::Typeface typeface = fonts_.TypefaceAt(i);
            if (fonts_.FindTypeface(typeface, kCall)->name == family) {
                return fonts_.FontsOf(typeface, kCall)->front();
            }
        }
    }
    // No family matched: an empty font.
    return {};
}

// The characters inside the element (a text or a span), in its font and
// size; the tags of the text's own.
bool Reader::TextContent(NodeIndex element, const Context& context, PendingText& text,
                         std::size_t depth) {
    // Font size in points: 16 user units at a length scale of 0.75 is 12.
    const std::optional<float> size = Coordinate(context.fontSize * context.ctm.LengthScale());
    if (!size) {
        return false;
    }
    const host::Font font = FontOf(element, context);
    for (NodeIndex child = tree_.At(element).firstChild; child != svg::kNoNode;
         child = tree_.At(child).next) {
        const svg::Node& node = tree_.At(child);
        // Each UTF-16 unit becomes one character carrying this element's font and size, so a
        // surrogate pair is two characters.
        if (node.kind == svg::NodeKind::kText || node.kind == svg::NodeKind::kCData) {
            std::u16string units;
            AppendUtf16(units, node.text);
            for (const char16_t unit : units) {
                text.characters.push_back({unit, font, *size});
            }
            continue;
        }
        if (node.kind != svg::NodeKind::kElement) {
            continue;
        }
        at_ = child;
        // Tags count only as direct children of the <text>; inside a span they are skipped.
        if (IsOwn(child, svg::own::kTagElement) && depth == 0) {
            std::optional<std::pair<std::string, Tag>> tag = ReadTag(child);
            if (!tag) {
                return false;
            }
            text.tags.push_back(std::move(*tag));
            continue;
        }
        if (!IsSvg(child)) {
            continue;
        }
        const std::string_view local = tree_.NameOf(child).local;
        if (local != "tspan" && local != "a") {
            // textPath and tref are counted as unread; other elements inside text are skipped
            // silently.
            unread_ += local == "textPath" || local == "tref" ? 1 : 0;
            continue;
        }
        // Spans have their own depth check, against the same nesting limit as elements.
        if (depth + 1 >= limits_.nestingDepth) {
            Fail("elements nested deeper than " + std::to_string(limits_.nestingDepth));
            return false;
        }
        const svg::SelectorElement selector = SelectorOf(child, context.selector);
        svg::Specified specified;
        specified.Specify(tree_, presentation_, child, sheet_, selector);
        const std::optional<std::string_view> display = specified[Property::kDisplay];
        if (display && svg::TrimSpace(*display) == "none") {
            continue;
        }
        std::optional<Context> inner = Inherit(context, child, specified);
        if (!inner) {
            return false;
        }
        // A span keeps its text's user space.
        inner->ctm = context.ctm;
        inner->selector = &selector;
        if (!TextContent(child, *inner, text, depth + 1)) {
            return false;
        }
    }
    return true;
}

void Reader::Text(NodeIndex element, const Context& context, host::Art into,
                  const svg::Specified& specified) {
    if (!context.fill.on) {
        return;  // paints nothing the host draws as text
    }
    std::vector<double> position;
    // x and y may be lists; only the first value of each places the frame, and a missing or empty
    // one is 0.
    for (const char* name : {"x", "y"}) {
        const std::string_view text = Plain(element, name).value_or("0");
        const std::optional<std::vector<double>> values = svg::ParseLengthsUser(text);
        if (!values) {
            Bad(name, text, "not a list of lengths");
            return;
        }
        position.push_back(values->empty() ? 0 : values->front());
    }
    const std::optional<host::RealPoint> anchor =
        ToDocument(context.ctm, {position[0], position[1]});
    const std::optional<double> opacity = anchor ? Opacity(specified) : std::nullopt;
    std::optional<host::BlendMode> blend;
    if (!opacity || !Blend(element, blend)) {
        return;
    }
    // The text's colour is the fill colour, or the host's exact fill when given.
    std::optional<host::Color> color = context.fill.color;
    if (const std::optional<std::string_view> exact = Own(element, svg::own::kFill)) {
        color = ExactColor(svg::own::kFill, *exact);
    }
    PendingText text;
    if (!color || !TextContent(element, context, text, 0)) {
        return;
    }
    at_ = element;
    // Spaces collapse after all spans are gathered, so a blank ending one span and one starting
    // the next become one.
    if (!context.preserveSpace) {
        CollapseSpace(text.characters);
    }
    host::RealPoint start = *anchor;
    // Middle or end anchoring moves the start left by half or all of an estimated width: each
    // character's advance in em, or a default when the font gives none, times its size in points.
    // Vertical text keeps its start.
    if (context.textAnchor != TextAnchor::kStart && !context.vertical) {
        double width = 0;
        for (const TextCharacter& character : text.characters) {
            width +=
                fonts_.Advance(character.font, character.unit).value_or(host::kDefaultAdvanceEm) *
                character.size;
        }
        const std::optional<float> h =
            Coordinate(start.h - (context.textAnchor == TextAnchor::kMiddle ? width / 2 : width));
        if (!h) {
            return;
        }
        start.h = *h;
    }
    Context clipped = context;
    const std::optional<host::Art> target = ClipWrapper(element, context, specified, into, clipped);
    if (!target) {
        return;
    }
    host::Art frame;
    if (!Counted() ||
        !Check(store_.NewPointText(kCall, host::PaintOrder::kInsideOnTop, *target,
                                   context.vertical ? host::TextOrientation::kVertical
                                                    : host::TextOrientation::kHorizontal,
                                   start, &frame),
               "a text frame") ||
        !Check(store_.SetTextColor(kCall, frame, *color), "a text's colour")) {
        return;
    }
    Note(frame, element, Role::kElement, context);
    // Runs of characters with the same features.
    for (std::size_t begin = 0; begin < text.characters.size();) {
        std::size_t end = begin;
        std::u16string units;
        while (end < text.characters.size() &&
               text.characters[end].font == text.characters[begin].font &&
               text.characters[end].size == text.characters[begin].size) {
            units += text.characters[end++].unit;
        }
        // Each run is inserted at its first character's index: "ab" in one font then "c" in
        // another make two inserts, at 0 and at 2.
        if (!Check(store_.InsertText(kCall, frame, begin, units,
                                     {text.characters[begin].font, text.characters[begin].size}),
                   "a text")) {
            return;
        }
        begin = end;
    }
    // The host's text has no paint opacity of its own: the fill's goes to
    // the art's.
    const double fillOpacity = context.fillOpacity * context.fill.alpha;
    // opacity 0.5 with fill-opacity 0.5 gives 0.25 on the frame.
    const double combined = *opacity * fillOpacity;
    if ((combined != 1.0 && !Check(store_.SetOpacity(kCall, frame, combined), "an opacity")) ||
        (blend && !Check(store_.SetBlendMode(kCall, frame, *blend), "a blend mode")) ||
        !Drawing(frame, clipped, true)) {
        return;
    }
    // Tags gathered from the text's children go on the frame last.
    for (auto& [name, tag] : text.tags) {
        if (!Check(store_.SetTag(kCall, frame, name, std::move(tag)), "a tag")) {
            return;
        }
    }
}

std::optional<std::pair<std::string, Tag>> Reader::ReadTag(NodeIndex element) {
    // A tag needs a name; its type and value default to empty.
    const std::optional<std::string_view> name = Plain(element, svg::own::kName);
    if (!name) {
        Fail("a tag without a name");
        return std::nullopt;
    }
    return std::pair(std::string(*name),
                     Tag{std::string(Plain(element, svg::own::kType).value_or("")),
                         std::string(Plain(element, svg::own::kValue).value_or(""))});
}

// The host's own tags among the element's children, on the art.
bool Reader::Tags(NodeIndex element, host::Art art) {
    for (const NodeIndex child : tree_.ElementChildren(element)) {
        if (!IsOwn(child, svg::own::kTagElement)) {
            continue;
        }
        // at_ points at the tag while it is read, so a failure names the tag; it returns to the
        // element only on success.
        at_ = child;
        std::optional<std::pair<std::string, Tag>> tag = ReadTag(child);
        if (!tag ||
            !Check(store_.SetTag(kCall, art, tag->first, std::move(tag->second)), "a tag")) {
            return false;
        }
    }
    at_ = element;
    return true;
}

void Reader::AddCustomColor(NodeIndex element) {
    const std::string_view modelName = Plain(element, svg::own::kModel).value_or("");
    // The model is a keyword of kCustomColorModelNames, whose index is the host's kind.
    const std::optional<std::size_t> model =
        svg::KeywordIndex(svg::kCustomColorModelNames, modelName);
    const std::string_view text = Plain(element, svg::own::kValues).value_or("");
    const std::optional<std::vector<double>> values = svg::ParseNumbers(text);
    host::CustomColorDefinition definition{};
    if (!model) {
        Bad(svg::own::kModel, modelName, "not a colour model");
        return;
    }
    definition.kind = static_cast<host::CustomColorKind>(*model);
    // CMYK takes four values, RGB three, any other model none.
    const std::size_t count = definition.kind == host::CustomColorKind::kCmyk  ? kCmykValues
                              : definition.kind == host::CustomColorKind::kRgb ? kRgbValues
                                                                               : 0;
    if (!values || values->size() != count) {
        Bad(svg::own::kValues, text, "not the values of the colour model");
        return;
    }
    const auto at = [&](std::size_t i) { return static_cast<float>((*values)[i]); };
    if (definition.kind == host::CustomColorKind::kCmyk) {
        definition.cmyk = {at(0), at(1), at(2), at(3)};
    } else if (definition.kind == host::CustomColorKind::kRgb) {
        definition.rgb = {at(0), at(1), at(2)};
    }
    // Appended in file order, so its index here is the one ExactColor's custom kind refers to.
    customColors_.push_back(store_.NewCustomColor(
        document_, std::string(Plain(element, svg::own::kName).value_or("")), definition));
    ++source_->customColors;
}

// Every style sheet of the file, in file order.
void Reader::StyleSheets() {
    // Walks the nodes by index, so a <style> anywhere counts, inside <defs> too.
    for (NodeIndex node = 0; node < tree_.Size(); ++node) {
        if (tree_.At(node).kind != svg::NodeKind::kElement || !IsSvg(node) ||
            tree_.NameOf(node).local != "style") {
            continue;
        }
        const std::optional<std::string_view> type = Plain(node, "type");
        // A missing or empty type is CSS; any other type is skipped.
        if (type && !svg::TrimSpace(*type).empty() && svg::TrimSpace(*type) != "text/css") {
            continue;
        }
        // Text and CDATA children are joined into one sheet.
        std::string text;
        for (NodeIndex child = tree_.At(node).firstChild; child != svg::kNoNode;
             child = tree_.At(child).next) {
            if (tree_.At(child).kind == svg::NodeKind::kText ||
                tree_.At(child).kind == svg::NodeKind::kCData) {
                text += tree_.At(child).text;
            }
        }
        sheet_.Add(text);
        source_->styleSheet = true;
    }
}

SvgOpened Reader::Read() {
    // drawn has one flag per node, set by Note and Layer.
    source_->drawn.assign(tree_.Size(), false);
    source_->origins.reserve(tree_.Size() / 2);
    // Style sheets come first: every cascade in Root and below reads sheet_.
    StyleSheets();
    Root();
    if (Failed()) {
        // A failed read leaves no document open; the counts of unread elements and skipped rules
        // are still returned.
        if (document_) {
            store_.Close(document_);
        }
        return {{}, unread_, sheet_.Skipped(), error_};
    }
    // A file with no art still gets the default layer, so the document always has one.
    if (store_.Document(document_).layers.empty()) {
        DefaultLayerGroup();
    }
    if (currentLayer_) {
        store_.SetCurrentLayer(currentLayer_);
    }
    // Sorted by art token once all art is made; it was recorded in drawing order.
    std::sort(source_->origins.begin(), source_->origins.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    source_->loadedRevision = store_.NextRevision();
    store_.SetSource(document_, source_);
    store_.Open(document_);
    return {document_, unread_, sheet_.Skipped(), {}};
}

}  // namespace

SvgOpened ReadSvgDocument(DocumentStore& store, InstalledFonts& fonts, std::string_view bytes,
                          const std::string& path, const SvgLimits& limits) {
    // The cheap checks come before parsing: empty, too large, then too many attributes, counted in
    // the raw bytes before any tree is built.
    if (bytes.empty()) {
        return {{}, 0, 0, "the file is empty"};
    }
    if (bytes.size() > limits.fileBytes) {
        return {{}, 0, 0, "the file is larger than " + std::to_string(limits.fileBytes) + " bytes"};
    }
    if (std::string error = svg::AttributeCountError(bytes, limits.attributes); !error.empty()) {
        return {{}, 0, 0, std::move(error)};
    }
    // The parser enforces the nesting and node limits as it builds.
    svg::ParsedTree parsed = svg::ParseTree(bytes, path, {limits.nestingDepth, limits.nodes});
    if (!parsed.tree) {
        return {{}, 0, 0, parsed.error};
    }
    // A parse with no root element is not a document.
    if (parsed.tree->Root() == svg::kNoNode) {
        return {{}, 0, 0, "no SVG document"};
    }
    return Reader(store, fonts, limits, path, std::move(parsed.tree)).Read();
}

SvgOpened OpenSvgDocument(DocumentStore& store, InstalledFonts& fonts, const std::string& path,
                          const SvgLimits& limits) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {{}, 0, 0, "cannot open " + path};
    }
    // With a limit of 3 MiB, after three chunks the size equals the limit and a fourth is read; at
    // 4 MiB reading stops and ReadSvgDocument reports the file as too large.
    std::string bytes;
    std::string chunk(kInputChunkBytes, '\0');
    // Reading stops one chunk past the limit at most.
    while (bytes.size() <= limits.fileBytes &&
           in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())).gcount() > 0) {
        bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    // bad() means a read error; reaching the end of the file sets only eof and fail.
    if (in.bad()) {
        return {{}, 0, 0, "cannot read " + path};
    }
    return ReadSvgDocument(store, fonts, bytes, path, limits);
}

}  // namespace standin
