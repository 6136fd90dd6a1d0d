/*
 * Turns a barcode engine's drawing calls, given in millimetres from a clicked origin with y up,
 * into selected paths, a group and point text inside one parent group of the current document.
 * AddFrame has to come first: it clears the selection, records a measuring line, makes a white
 * frame tagged with the symbol's parameters and creates the group that AddBar and AddBearerBar
 * fill with black rectangles. AddText resolves the requested font lazily through a chain of
 * fallbacks, one user replacement and finally the host's Helvetica substitute, then centres one
 * character on the engine's point. Quiet-zone marks and text go straight into the parent group,
 * and the destructor may turn that group's text into outlines.
 */
#include "BarcodeGenerate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "BarcodeDialog.h"
#include "M7LBridges.h"
#include "M7LSuiteTable.h"
#include "M7LUnits.h"
#include "M7LUtilities.h"
#include "host/AteSuites.h"
#include "host/HostPolicies.h"

namespace {

// Gray tints for Gray(): bars and marks are painted with kBlack, and the frame's fill with kWhite.
constexpr float kBlack = 1.0f;
constexpr float kWhite = 0.0f;
// The stroke width in points given to any path whose stroke is not painted, so that nothing of the
// current style's width carries over.
constexpr float kUnstrokedWidthPoints = 1.0f;
constexpr float kBarMiterLimit = 3.0f;
constexpr float kFrameMiterLimit = 10.0f;

constexpr std::int32_t kRectangleCorners = 4;

// The quiet-zone mark at size 1: a chevron pointing left, in millimetres.
constexpr std::int32_t kMarkCorners = 7;
// Points as (h, v) in millimetres at size 1. They are scaled by the mark size and, for the right
// mark, mirrored in h. The tip is at (0, 1.4), the arms reach to h = 1.5, and the first and last
// points coincide.
constexpr std::array<host::RealPoint, kMarkCorners> kLeftMark{{
    {1.5f, 2.8f},
    {0.0f, 1.4f},
    {1.5f, 0.0f},
    {1.5f, 0.3f},
    {0.3f, 1.4f},
    {1.5f, 2.5f},
    {1.5f, 2.8f},
}};

constexpr const char* kHelvetica = "Helvetica";
constexpr const char* kArial = "ArialMT";
constexpr const char* kOcrB = "OCRB";

// The fonts tried in turn for a requested one, before Helvetica as the host
// substitutes it. The user's replacement is tried after the first miss that
// is not silent: an OCR-B font has other names to try first.
struct FontChain {
    std::vector<const char*> names;
    // How many leading names may miss before the user's replacement is tried. For OCR-B this is 3,
    // so "OCRB", "OCRBStd" and "OCRB10PitchBT-Regular" miss quietly, and the replacement comes
    // only after "OCR-B" misses.
    std::size_t silentMisses;
};
constexpr std::size_t kOcrBOtherNames = 3;

// For any other name the chain borrows requested's buffer through CStr(), so requested must stay
// unchanged while the chain is walked.
FontChain FontChainFor(const M7LString& requested) {
    if (requested.Equals(kOcrB)) {
        return {{kOcrB, "OCRBStd", "OCRB10PitchBT-Regular", "OCR-B", kHelvetica, kArial},
                kOcrBOtherNames};
    }
    if (requested.Equals(kArial)) {
        return {{kArial}, 0};
    }
    if (requested.Equals(kHelvetica)) {
        return {{kHelvetica, kArial}, 0};
    }
    return {{requested.CStr(), kHelvetica, kArial}, 0};
}

// A digit's height in em of the fonts the symbologies ask for, by requested
// name; others are taken as 1 em.
struct DigitHeight {
    const char* font;
    double em;
};
// Used as the numerator of the text scale when the size is a character height. The lookup uses the
// requested name even when a fallback font was found.
constexpr std::array<DigitHeight, 4> kDigitHeights{{
    {kHelvetica, 1.42},
    {kArial, 1.35},
    {"GillSans-Bold", 1.29},
    {kOcrB, 1.18},
}};
constexpr double kOtherDigitHeight = 1.0;

constexpr std::size_t kUtf8CharacterBytes = 8;

// A bar asked for before the frame, which makes the bars' group.
constexpr host::Error kErrorNoFrame = host::FourCharCode("!frm");

host::Color Gray(float gray) {
    return {host::ColorKind::kGray, gray, {}, {}, {}};
}

// Anchor and both handles at the same point, which makes every edge between corners a straight
// line.
host::PathSegment Corner(host::RealPoint point) {
    return {point, point, point, true};
}

// The document's current style with the changes of edit, given to path.
template <typename Edit>
host::Error StyleFromCurrent(host::Art path, Edit edit) {
    host::PathStyle style{};
    if (const host::Error error = sAiPathStyle->GetCurrentPathStyle(&style)) {
        return error;
    }
    edit(style);
    return sAiPathStyle->SetPathStyle(path, &style);
}

// Dark, overprinting paint without a stroke: bars and quiet-zone marks.
void PaintInk(host::PathStyle& style) {
    style.fillPaint = true;
    style.fill = {Gray(kBlack), true};
    style.strokePaint = false;
}

// Selects the children of every child of art.
host::Error SelectGrandchildren(host::Art art) {
    host::Art child;
    if (const host::Error error = sAiArt->GetArtFirstChild(art, &child)) {
        return error;
    }
    while (child) {
        host::Art grandchild;
        if (const host::Error error = sAiArt->GetArtFirstChild(child, &grandchild)) {
            return error;
        }
        while (grandchild) {
            if (const host::Error error =
                    sAiArt->SetArtUserAttr(grandchild, host::kArtSelected, host::kArtSelected)) {
                return error;
            }
            if (const host::Error error = sAiArt->GetArtSibling(grandchild, &grandchild)) {
                return error;
            }
        }
        if (const host::Error error = sAiArt->GetArtSibling(child, &child)) {
            return error;
        }
    }
    return host::kNoError;
}

// Both divisors of ResolveFont depend on this: a zero ascent would break digitHeight / ascent, and
// ascent == descent would break 1 / (ascent − descent).
bool HasUsableMetrics(const host::FontMetrics& metrics) {
    const double ascent = metrics.ascent;
    const double descent = metrics.descent;
    return std::isfinite(ascent) && std::isfinite(descent) && ascent != 0 && ascent != descent;
}

double DigitHeightOf(const M7LString& font) {
    for (const DigitHeight& height : kDigitHeights) {
        if (font.Equals(height.font)) {
            return height.em;
        }
    }
    return kOtherDigitHeight;
}

}  // namespace

// The font is only named here; it is looked up on the first AddText, and the size counts as a
// character height until SetFont says otherwise.
BarcodeGenerate::BarcodeGenerate(float originX, float originY, host::Art parentGroup,
                                 const char* parameters)
    : parentGroup_(parentGroup), originX_(originX), originY_(originY), parameters_(parameters) {
    SetFont(kHelvetica, true);
}

// Converts every text frame lying directly in parentGroup_, not only the ones this generator made.
BarcodeGenerate::~BarcodeGenerate() {
    if (createOutlines_) {
        ConvertTextToOutlines();
    }
}

// Example: bars spanning 2–20 mm and 4–18 mm give a line at 11 mm above originY_. Before any bar
// is drawn, the line stays at the frame's middle as stored by AddFrame.
bool BarcodeGenerate::GetMeasuringLine(host::RealPoint* start, host::RealPoint* end) const {
    if (!barsGroup_) {
        return false;
    }
    *start = lineStart_;
    *end = lineEnd_;
    if (barsDrawn_) {
        // The middle of the band that every bar spans, which the frame's
        // middle can miss when the text below the bars is tall.
        start->v = end->v =
            static_cast<float>(originY_ + (barsBottom_ + barsTop_) * kArtHalfPointsPerMillimetre);
    }
    return true;
}

// The y axis is not flipped, so engine y and point y grow the same way; (0, 0) lands exactly on
// the origin.
host::RealPoint BarcodeGenerate::ToPoint(double x, double y) const {
    return {static_cast<float>(originX_ + x * kArtPointsPerMillimetre),
            static_cast<float>(originY_ + y * kArtPointsPerMillimetre)};
}

host::Error BarcodeGenerate::NewSelectedPath(host::Art container, host::Art* path) const {
    if (const host::Error error =
            sAiArt->NewArt(host::ArtType::kPath, host::PaintOrder::kInsideOnTop, container, path)) {
        return error;
    }
    return sAiArt->SetArtUserAttr(*path, host::kArtSelected, host::kArtSelected);
}

// The corners run bottom-left, top-left, top-right, bottom-right. The segment count is set before
// the segments are written, and the path is then closed.
host::Error BarcodeGenerate::MakeRectangle(host::Art path, double left, double right, double bottom,
                                           double top) const {
    const std::array<host::PathSegment, kRectangleCorners> corners{
        Corner(ToPoint(left, bottom)), Corner(ToPoint(left, top)), Corner(ToPoint(right, top)),
        Corner(ToPoint(right, bottom))};
    if (const host::Error error = sAiPath->SetPathSegmentCount(path, kRectangleCorners)) {
        return error;
    }
    if (const host::Error error =
            sAiPath->SetPathSegments(path, 0, kRectangleCorners, corners.data())) {
        return error;
    }
    return sAiPath->SetPathClosed(path, true);
}

// Without the frame's group this fails with kErrorNoFrame before any art is made. The stroke is
// left unpainted but fully specified, so no dash, cap or width from the current style carries over
// if it is switched on.
host::Error BarcodeGenerate::MakeBar(double left, double right, double bottom, double top) const {
    if (!barsGroup_) {
        return kErrorNoFrame;
    }
    host::Art bar;
    if (const host::Error error = NewSelectedPath(barsGroup_, &bar)) {
        return error;
    }
    if (const host::Error error = MakeRectangle(bar, left, right, bottom, top)) {
        return error;
    }
    return StyleFromCurrent(bar, [](host::PathStyle& style) {
        PaintInk(style);
        style.stroke.color = Gray(kBlack);
        style.stroke.overprint = true;
        style.stroke.width = kUnstrokedWidthPoints;
        style.stroke.dash.count = 0;
        style.stroke.dash.offset = 0.0f;
        style.stroke.cap = host::LineCap::kButt;
        style.stroke.join = host::LineJoin::kMiter;
        style.stroke.miterLimit = kBarMiterLimit;
    });
}

// The band is the overlap of all bars: the highest bottom and the lowest top. Bars at 0–20 and
// 2–18 give 2–18. A failed bar leaves the band unchanged.
bool BarcodeGenerate::AddBar(double left, double right, double bottom, double top) {
    if (MakeBar(left, right, bottom, top) != host::kNoError) {
        return false;
    }
    barsBottom_ = barsDrawn_ ? std::max(barsBottom_, bottom) : bottom;
    barsTop_ = barsDrawn_ ? std::min(barsTop_, top) : top;
    barsDrawn_ = true;
    return true;
}

// Bearer bars share the bars' group and paint, but they leave the measuring band alone.
bool BarcodeGenerate::AddBearerBar(double left, double right, double bottom, double top) {
    return MakeBar(left, right, bottom, top) == host::kNoError;
}

// Clearing the selection first means that afterwards the selection holds only this symbol's art,
// since every piece made here is selected.
bool BarcodeGenerate::AddFrame(double left, double right, double bottom, double top,
                               double strokeWidth) {
    if (DeselectAllArt() != host::kNoError) {
        return false;
    }
    // The frame's middle in points. Only the h of ToPoint is used for the ends; both ends share
    // this y.
    const float lineY = static_cast<float>(originY_ + (bottom + top) * kArtHalfPointsPerMillimetre);
    lineStart_ = {ToPoint(left, 0.0).h, lineY};
    lineEnd_ = {ToPoint(right, 0.0).h, lineY};
    host::Art frame;
    host::Error error = NewSelectedPath(parentGroup_, &frame);
    if (error == host::kNoError) {
        error = MakeRectangle(frame, left, right, bottom, top);
    }
    if (error == host::kNoError) {
        // The fill is white unless noEraseBox_ is set. The stroke is painted only for a positive
        // width, converted from mm to points with miter limit 10; otherwise it gets the unpainted
        // 1 pt width.
        error = StyleFromCurrent(frame, [this, strokeWidth](host::PathStyle& style) {
            style.fillPaint = !noEraseBox_;
            style.fill.color = Gray(kWhite);
            style.fill.overprint = false;
            style.strokePaint = strokeWidth > 0.0;
            style.stroke.color = Gray(kBlack);
            if (strokeWidth > 0.0) {
                style.stroke.width = static_cast<float>(strokeWidth * kArtPointsPerMillimetre);
                style.stroke.miterLimit = kFrameMiterLimit;
            } else {
                style.stroke.width = kUnstrokedWidthPoints;
            }
        });
    }
    if (error == host::kNoError) {
        error = sAiTag->SetArtTag(frame, kParametersTag, kParametersTagType, parameters_.CStr());
    }
    host::Art bars;
    // The bars' group is created after the frame and on top of the parent group, so the bars paint
    // over the frame's white fill.
    if (error == host::kNoError) {
        error = sAiArt->NewArt(host::ArtType::kGroup, host::PaintOrder::kInsideOnTop, parentGroup_,
                               &bars);
    }
    // On any failure barsGroup_ stays unset. Later bars then fail, and GetMeasuringLine answers
    // false even though lineStart_ and lineEnd_ were already updated.
    if (error != host::kNoError) {
        return false;
    }
    barsGroup_ = bars;
    return true;
}

// Each mark is a separate selected path in the parent group, so it does not need the frame. A
// failure on the left mark stops before the right one is made.
bool BarcodeGenerate::AddQuietZoneMarks(double left, double right, double bottom, double top,
                                        double size, bool leftMark, bool rightMark) {
    struct Mark {
        bool wanted;
        double x;
        double y;
        double direction;  // the right mark is the left one mirrored
    };
    // Both marks grow upward from their own y: the left one from bottom, the right one from top.
    // The right one is mirrored, so with size 1 and right = 50 its tip is at 50 mm and its arms
    // reach back to 48.5 mm.
    for (const Mark& mark :
         {Mark{leftMark, left, bottom, 1.0}, Mark{rightMark, right, top, -1.0}}) {
        if (!mark.wanted) {
            continue;
        }
        std::array<host::PathSegment, kMarkCorners> corners{};
        for (std::size_t j = 0; j < corners.size(); ++j) {
            corners[j] = Corner(ToPoint(mark.x + mark.direction * size * kLeftMark[j].h,
                                        mark.y + size * kLeftMark[j].v));
        }
        host::Art path;
        host::Error error = NewSelectedPath(parentGroup_, &path);
        if (error == host::kNoError) {
            error = sAiPath->SetPathSegmentCount(path, kMarkCorners);
        }
        if (error == host::kNoError) {
            error = sAiPath->SetPathSegments(path, 0, kMarkCorners, corners.data());
        }
        if (error == host::kNoError) {
            error = sAiPath->SetPathClosed(path, true);
        }
        if (error == host::kNoError) {
            error = StyleFromCurrent(path, PaintInk);
        }
        if (error != host::kNoError) {
            return false;
        }
    }
    return true;
}

// The size mode always changes and the call always answers true. Only a different, non-empty name
// clears fontResolved_, so the next AddText looks the font up again. A repeated name keeps the
// font already found.
bool BarcodeGenerate::SetFont(const char* name, bool sizeIsCharacterHeight) {
    sizeIsCharacterHeight_ = sizeIsCharacterHeight;
    if (name != nullptr && name[0] != 0 && !requestedFontName_.Equals(name)) {
        requestedFontName_.Assign(name);
        fontResolved_ = false;
    }
    return true;
}

bool BarcodeGenerate::AddText(double x, double y, double size, char character) {
    // Going through unsigned char maps bytes 0x80–0xFF to U+0080–U+00FF instead of negative
    // values.
    const char16_t unit = static_cast<unsigned char>(character);
    Placement placement{};
    return ResolveFont(size, unit, &placement) == host::kNoError &&
           DrawText(placement, x, y, size, unit) == host::kNoError;
}

// The point text is anchored at the engine's point moved back by dx and dy. The font, features and
// range are released whatever happened. The frame is selected only on success; a frame made before
// a failing step stays, empty.
host::Error BarcodeGenerate::DrawText(const Placement& placement, double x, double y, double size,
                                      char16_t character) const {
    host::Art frame;
    if (const host::Error error = sAiTextFrame->NewPointText(
            host::PaintOrder::kInsideOnTop, parentGroup_, host::TextOrientation::kHorizontal,
            ToPoint(x - placement.dx, y - placement.dy), &frame)) {
        return error;
    }
    host::TextRange range;
    host::CharFeatures features;
    host::TextFont font;
    host::Error error = sAiTextFrame->GetTextRange(frame, &range);
    if (error == host::kNoError) {
        error = sAteCharFeatures->New(&features);
    }
    if (error == host::kNoError) {
        error = sAiFont->GetTextFont(fontKey_, &font);
    }
    if (error == host::kNoError) {
        error = sAteCharFeatures->SetFont(features, font);
    }
    if (error == host::kNoError) {
        error = sAteCharFeatures->SetFontSize(
            features, static_cast<float>(placement.scale * size * kArtPointsPerMillimetre));
    }
    if (error == host::kNoError) {
        error = sAteTextRange->SetLocalCharFeatures(range, features);
    }
    if (error == host::kNoError) {
        error = sAteTextRange->InsertAfter(range, &character, 1);
    }
    if (font) {
        sAteFont->Release(font);
    }
    if (features) {
        sAteCharFeatures->Release(features);
    }
    if (range) {
        sAteTextRange->Release(range);
    }
    if (error == host::kNoError) {
        error = sAiArt->SetArtUserAttr(frame, host::kArtSelected, host::kArtSelected);
    }
    return error;
}

// With a character height, scale = digitHeight / ascent and the anchor is the baseline: Helvetica
// with an ascent of 0.5 gives 1.42 / 0.5 = 2.84. Otherwise, scale = 1 / (ascent − descent) makes
// ascent to descent span size. With ascent 0.8 and descent −0.2, scale is 1 and dy = −0.2·size, so
// the anchor is raised by 0.2·size.
host::Error BarcodeGenerate::ResolveFont(double size, char16_t character, Placement* placement) {
    if (!fontResolved_) {
        if (const host::Error error = ResolveFontChain()) {
            return error;
        }
    }
    const double ascent = fontMetrics_.ascent;
    const double descent = fontMetrics_.descent;
    if (sizeIsCharacterHeight_) {
        placement->scale = DigitHeightOf(requestedFontName_) / ascent;
        placement->dy = 0.0;
    } else {
        placement->scale = 1.0 / (ascent - descent);
        placement->dy = placement->scale * descent * size;
    }
    // One UTF-16 unit of at most U+00FF always fits.
    const char16_t text[] = {character, 0};
    char utf8[kUtf8CharacterBytes];
    Utf16ToUtf8(text, utf8, sizeof(utf8));
    float advance = 0.0f;
    float vertical = 0.0f;
    if (const host::Error error = sAiFont->GetGlyphAdvance(fontKey_, utf8, &advance, &vertical)) {
        return error;
    }
    // Half the glyph's advance, scaled like the font size, so that x ends up at the glyph's
    // centre. With size 3, scale 1 and advance 0.6, dx is 0.9 mm.
    placement->dx = size * placement->scale * advance * 0.5;
    return host::kNoError;
}

// Any host error other than not-found ends the search at once. The user's replacement is tried at
// most once, and only when gBarcodeDialog exists. Example for an unknown "Foo": Foo misses, its
// replacement misses, then Helvetica and Arial miss, and finally Helvetica is asked for with host
// substitution allowed. Only if that also misses is kErrorFontNotFound returned.
host::Error BarcodeGenerate::ResolveFontChain() {
    const FontChain chain = FontChainFor(requestedFontName_);
    bool replacementTried = false;
    for (std::size_t i = 0; i < chain.names.size(); ++i) {
        bool found = false;
        if (const host::Error error = TryFont(chain.names[i], false, &found)) {
            return error;
        }
        if (found) {
            return host::kNoError;
        }
        if (replacementTried || gBarcodeDialog == nullptr || i < chain.silentMisses) {
            continue;
        }
        replacementTried = true;
        if (const host::Error error = ReplaceMissingFont(&found)) {
            return error;
        }
        if (found) {
            return host::kNoError;
        }
    }
    bool found = false;
    if (const host::Error error = TryFont(kHelvetica, true, &found)) {
        return error;
    }
    return found ? host::kNoError : host::kErrorFontNotFound;
}

// A font that is not found, or that has unusable metrics, counts as a miss rather than an error.
// The generator's font state changes only when found comes back true.
host::Error BarcodeGenerate::TryFont(const char* name, bool substitute, bool* found) {
    *found = false;
    host::Font font;
    const host::Error error = sAiFont->FindFont(name, host::kFontTechnologyAny,
                                                host::kFontScriptRoman, substitute, &font);
    if (error == host::kErrorFontNotFound) {
        return host::kNoError;
    }
    if (error != host::kNoError) {
        return error;
    }
    host::FontMetrics metrics{};
    if (const host::Error metricsError = sAiFont->GetFontMetrics(font, &metrics)) {
        return metricsError;
    }
    if (!HasUsableMetrics(metrics)) {
        return host::kNoError;
    }
    fontKey_ = font;
    fontMetrics_ = metrics;
    fontResolved_ = true;
    *found = true;
    return host::kNoError;
}

host::Error BarcodeGenerate::TryReplacement(bool* found) {
    *found = false;
    // A null answer means no replacement is recorded, which counts as a miss.
    const char* replacement = gBarcodeDialog->FindFontReplacement(requestedFontName_.CStr());
    return replacement == nullptr ? host::kNoError : TryFont(replacement, false, found);
}

// Each font is reported at most once per generator, through reportedMissingFonts_. If recording
// Arial as the replacement fails, found stays false without an error, so the chain goes on.
host::Error BarcodeGenerate::ReplaceMissingFont(bool* found) {
    if (const host::Error error = TryReplacement(found)) {
        return error;
    }
    const char* requested = requestedFontName_.CStr();
    if (*found || WasReported(requested)) {
        return host::kNoError;
    }
    gBarcodeDialog->ShowMissingFontAlert(requested);
    reportedMissingFonts_.emplace_back(requested);
    // The replacement recorded is used at once, so that every symbol made
    // with the missing font gets the same one.
    if (gBarcodeDialog->SetFontReplacement(requested, kArial) != host::kNoError) {
        return host::kNoError;
    }
    return TryReplacement(found);
}

bool BarcodeGenerate::WasReported(const char* fontName) const {
    return std::any_of(reportedMissingFonts_.begin(), reportedMissingFonts_.end(),
                       [fontName](const M7LString& reported) { return reported.Equals(fontName); });
}

// The document is brought up to date first; if that fails, nothing is converted. Only the parent
// group's direct children are looked at. Any failing host call stops the walk, leaving the
// remaining frames as text.
void BarcodeGenerate::ConvertTextToOutlines() const {
    if (sAiDocument->BringArtUpToDate() != host::kNoError) {
        return;
    }
    host::Art child;
    if (sAiArt->GetArtFirstChild(parentGroup_, &child) != host::kNoError) {
        return;
    }
    while (child) {
        host::ArtType type;
        if (sAiArt->GetArtType(child, &type) != host::kNoError) {
            return;
        }
        host::Art next;
        if (type != host::ArtType::kTextFrame) {
            if (sAiArt->GetArtSibling(child, &next) != host::kNoError) {
                return;
            }
            child = next;
            continue;
        }
        host::Art outline;
        if (sAiTextFrame->CreateOutline(child, &outline) != host::kNoError) {
            return;
        }
        // The outline's paths are selected as the text frame was, so the symbol's selection
        // survives the conversion.
        if (SelectGrandchildren(outline) != host::kNoError) {
            return;
        }
        // The next sibling is read before the frame is disposed, because the walk cannot continue
        // from disposed art.
        if (sAiArt->GetArtSibling(child, &next) != host::kNoError ||
            sAiArt->DisposeArt(child) != host::kNoError) {
            return;
        }
        child = next;
    }
}
