/*
 * Holds the font catalogue with each typeface expanded into its fonts, and issues a checked handle
 * for every typeface and every font. Typeface handles map to an index, and font handles to a
 * typeface and style index, into the parallel vectors catalogue_, fonts_ and handles_. Replacing
 * the catalogue retires every old handle first and increments revision_. Metrics and advances fall
 * back to the defaults for a font handle that is not live.
 */
#include "InstalledFonts.h"

#include <utility>

namespace standin {

namespace {

// Advances of the default fonts in em, where they differ from the font's.
constexpr float kSpaceAdvanceEm = 0.278f;
constexpr float kDigitAdvanceEm = 0.556f;
constexpr float kMonospaceAdvanceEm = 0.6f;

// A proportional font: narrow space, tabular digits.
CatalogueFont Proportional(std::string postScriptName, std::string style) {
    CatalogueFont font{std::move(postScriptName), std::move(style)};
    // Listed advances take precedence over the font's single advance, so only space and digits get
    // these widths.
    font.advances[U' '] = kSpaceAdvanceEm;
    // Every digit gets the same width, so figures line up in columns.
    for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
        font.advances[digit] = kDigitAdvanceEm;
    }
    return font;
}

// The fonts of a typeface: its styles, or the one font of a typeface
// without styles.
std::vector<CatalogueFont> FontsOfTypeface(const CatalogueTypeface& typeface) {
    // A typeface without styles still yields one font, named after the typeface with an empty
    // style: "Pictographs" becomes font "Pictographs".
    if (typeface.styles.empty()) {
        return {CatalogueFont{typeface.name, ""}};
    }
    return typeface.styles;
}

}  // namespace

host::FontMetrics DefaultFontMetrics() {
    return {host::kDefaultLeadingEm, host::kDefaultCapHeightEm,
            host::kDefaultXHeightEm, host::kDefaultUnderlineOffsetEm,
            host::kDefaultAscentEm,  host::kDefaultUnderlineThicknessEm,
            host::kDefaultDescentEm};
}

FontCatalogue DefaultFontCatalogue() {
    CatalogueFont ocrb{"OCRB", "Regular"};
    // A monospace font needs no per-character table: its single advance covers every character up
    // to its last.
    ocrb.advance = kMonospaceAdvanceEm;
    return {
        {"Arial", {Proportional("ArialMT", "Regular"), Proportional("Arial-BoldMT", "Bold")}},
        {"Gill Sans", {Proportional("GillSans", "Regular"), Proportional("GillSans-Bold", "Bold")}},
        {"Helvetica",
         {Proportional("Helvetica", "Regular"), Proportional("Helvetica-Bold", "Bold")}},
        {"OCRB", {ocrb}},
        {"Pictographs", {}},
    };
}

InstalledFonts::InstalledFonts(Violations& violations, FontCatalogue catalogue)
    : typefaceKeys_(violations, "typeface"), fontKeys_(violations, "font") {
    SetCatalogue(std::move(catalogue));
}

void InstalledFonts::SetCatalogue(FontCatalogue catalogue) {
    // Must run before handles_ is rebuilt, since it walks handles_ to retire them; old handles
    // then go stale instead of landing on the new catalogue's entries.
    RetireHandles();
    ++revision_;
    catalogue_ = std::move(catalogue);
    fonts_.clear();
    for (std::size_t typeface = 0; typeface < catalogue_.size(); ++typeface) {
        fonts_.push_back(FontsOfTypeface(catalogue_[typeface]));
        // Keys issued here are indices into catalogue_ and fonts_, so handles_[i] always matches
        // catalogue_[i] and fonts_[i].
        TypefaceHandles issued{typefaceKeys_.Issue(typeface), {}};
        for (std::size_t style = 0; style < fonts_.back().size(); ++style) {
            issued.fonts.push_back(fontKeys_.Issue({typeface, style}));
        }
        handles_.push_back(std::move(issued));
    }
}

void InstalledFonts::RetireHandles() {
    static constexpr std::string_view kReason = "replacing the font catalogue";
    for (const TypefaceHandles& issued : handles_) {
        typefaceKeys_.Retire(issued.typeface, kReason);
        for (const host::Font font : issued.fonts) {
            fontKeys_.Retire(font, kReason);
        }
    }
    handles_.clear();
}

host::Font InstalledFonts::FontNamed(std::string_view postScriptName) const {
    // Linear scan in catalogue order; the first font with the name wins, and a name not found
    // gives the empty handle.
    for (std::size_t typeface = 0; typeface < fonts_.size(); ++typeface) {
        for (std::size_t style = 0; style < fonts_[typeface].size(); ++style) {
            if (fonts_[typeface][style].postScriptName == postScriptName) {
                return handles_[typeface].fonts[style];
            }
        }
    }
    return {};
}

host::Font InstalledFonts::FirstFont() const {
    // The front typeface always has at least one font, because FontsOfTypeface never returns an
    // empty list.
    return handles_.empty() ? host::Font{} : handles_.front().fonts.front();
}

const CatalogueTypeface* InstalledFonts::FindTypeface(host::Typeface typeface, CallId call) {
    const std::size_t* index = typefaceKeys_.Find(typeface, call);
    return index != nullptr ? &catalogue_[*index] : nullptr;
}

const std::vector<host::Font>* InstalledFonts::FontsOf(host::Typeface typeface, CallId call) {
    const std::size_t* index = typefaceKeys_.Find(typeface, call);
    return index != nullptr ? &handles_[*index].fonts : nullptr;
}

std::optional<InstalledFonts::Place> InstalledFonts::FindFont(host::Font font, CallId call) {
    const FontPlace* place = fontKeys_.Find(font, call);
    if (place == nullptr) {
        return std::nullopt;
    }
    return Place{&catalogue_[place->typeface], fonts_[place->typeface][place->style]};
}

const CatalogueFont* InstalledFonts::PeekFont(host::Font font) const {
    const FontPlace* place = fontKeys_.Peek(font);
    return place != nullptr ? &fonts_[place->typeface][place->style] : nullptr;
}

host::FontMetrics InstalledFonts::Metrics(host::Font font) const {
    const CatalogueFont* found = PeekFont(font);
    return found != nullptr ? found->metrics : DefaultFontMetrics();
}

// Returns an advance in em. A font that is not live gets the default advance; a listed character
// gets its listed width, for example Arial's '5' gets 0.556.
std::optional<float> InstalledFonts::Advance(host::Font font, char32_t character) const {
    const CatalogueFont* found = PeekFont(font);
    if (found == nullptr) {
        return host::kDefaultAdvanceEm;
    }
    if (const auto listed = found->advances.find(character); listed != found->advances.end()) {
        return listed->second;
    }
    // Characters past the font's last one have no advance, but listed characters are answered
    // before this check.
    if (character > found->lastCharacter) {
        return std::nullopt;
    }
    return found->advance;
}

}  // namespace standin
