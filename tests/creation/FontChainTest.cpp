// Which font the human-readable text gets for each font a symbology asks
// for, over catalogues of installed fonts: the requested font, its other
// names, the user's replacement, the fallbacks, and the alert that tells the
// user once about a missing font.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BarcodeDialog.h"
#include "BarcodeGenerate.h"
#include "CreationScene.h"
#include "M7LUnits.h"

namespace {

using creationtest::CreationScene;
using Replacements = std::vector<std::pair<std::string, std::string>>;

// Checks which installed font the generator draws each text character in, for each font a
// symbology requests, over catalogues derived from the default one. The derived catalogues drop a
// typeface, rename a PostScript name or override ascent and descent. Each case may build a palette
// dialog holding the user's stored replacements and publish it through gBarcodeDialog before the
// generator runs. Each requested font is then drawn as one character. The case then compares the
// fonts the drawn frames really use, the missing-font alerts shown in order, and the replacement
// list the palette recorded. Resetting the palette must leave gBarcodeDialog null.
constexpr double kDigitHeightMm = 3;

// Takes the catalogue by value, so the caller's copy is untouched; every typeface whose name
// matches is removed, and a name that matches none returns the catalogue unchanged.
standin::FontCatalogue Without(standin::FontCatalogue catalogue, const std::string& typeface) {
    std::erase_if(catalogue,
                  [&](const standin::CatalogueTypeface& t) { return t.name == typeface; });
    return catalogue;
}

// Only PostScript names of styles change, never typeface names, so Renamed(standard, "OCRB",
// "OCR-B") keeps the typeface but leaves its font answering only to the dashed name.
standin::FontCatalogue Renamed(standin::FontCatalogue catalogue, const std::string& from,
                               const std::string& to) {
    for (standin::CatalogueTypeface& typeface : catalogue) {
        for (standin::CatalogueFont& font : typeface.styles) {
            if (font.postScriptName == from) {
                font.postScriptName = to;
            }
        }
    }
    return catalogue;
}

// Every font of the catalogue whose name is listed (all for none) with that
// ascent and descent.
standin::FontCatalogue WithMetrics(standin::FontCatalogue catalogue, float ascent, float descent,
                                   const std::vector<std::string>& fonts = {}) {
    for (standin::CatalogueTypeface& typeface : catalogue) {
        // A typeface with no styles gets one named after the typeface, so it can still be matched
        // by the list and given metrics.
        if (typeface.styles.empty()) {
            typeface.styles.push_back({typeface.name, ""});
        }
        for (standin::CatalogueFont& font : typeface.styles) {
            // An empty list selects every font; otherwise only fonts whose PostScript name is
            // listed change.
            if (fonts.empty() ||
                std::find(fonts.begin(), fonts.end(), font.postScriptName) != fonts.end()) {
                font.metrics.ascent = ascent;
                font.metrics.descent = descent;
            }
        }
    }
    return catalogue;
}

// Walks indices until GetOriginalFontName returns null, pairing each original with its replacement
// in index order.
Replacements ListOf(const BarcodeDialog& dialog) {
    Replacements list;
    for (std::size_t i = 0; dialog.GetOriginalFontName(i) != nullptr; ++i) {
        list.emplace_back(dialog.GetOriginalFontName(i), dialog.GetReplacementFontName(i));
    }
    return list;
}

TEST(FontChain, GivesTheTextAFontEveryTime) {
    const standin::FontCatalogue standard = standin::DefaultFontCatalogue();
    const standin::FontCatalogue noArial = Without(standard, "Arial");
    struct Case {
        const char* what;
        standin::FontCatalogue catalogue;
        bool palette;
        Replacements stored;
        std::vector<std::string> requested;  // one character each, by digit height
        std::vector<std::string> drawnIn;    // "" where nothing is drawn
        // Names the missing-font alert must show, in order; one OK press is queued for each before
        // drawing.
        std::vector<std::string> alerts;
        // The palette's replacement list after drawing; compared only when the case has a palette.
        Replacements recorded;
        // Changes the catalogue after the replacements are stored.
        standin::FontCatalogue installed = {};
    };
    // Worked cases: a font missing under every name asked for twice raises one alert and one
    // recorded replacement, so the user hears once per font; without a palette there is no alert
    // and another fallback is used; fonts whose catalogue metrics give no ascent or no height are
    // passed over for the next fallback, and when no font has any height nothing is drawn and
    // AddText returns false.
    const Case cases[] = {
        {"OCR-B as it is installed", standard, true, {}, {"OCRB"}, {"OCRB"}, {}, {}},
        {"OCR-B only under its dashed name",
         Renamed(standard, "OCRB", "OCR-B"),
         true,
         {},
         {"OCRB"},
         {"OCR-B"},
         {},
         {}},
        {"OCR-B only under its standard name",
         Renamed(standard, "OCRB", "OCRBStd"),
         true,
         {},
         {"OCRB"},
         {"OCRBStd"},
         {},
         {}},
        {"OCR-B only under its pitch name",
         Renamed(standard, "OCRB", "OCRB10PitchBT-Regular"),
         true,
         {},
         {"OCRB"},
         {"OCRB10PitchBT-Regular"},
         {},
         {}},
        {"OCR-B under no name",
         Without(standard, "OCRB"),
         true,
         {},
         {"OCRB", "OCRB"},
         {"ArialMT", "ArialMT"},
         {"OCRB"},
         {{"OCRB", "ArialMT"}}},
        {"a missing font",
         standard,
         true,
         {},
         {"Frutiger", "Frutiger"},
         {"ArialMT", "ArialMT"},
         {"Frutiger"},
         {{"Frutiger", "ArialMT"}}},
        {"a missing font replaced by the user",
         standard,
         true,
         {{"Frutiger", "Helvetica-Bold"}},
         {"Frutiger"},
         {"Helvetica-Bold"},
         {},
         {{"Frutiger", "Helvetica-Bold"}}},
        {"a user's replacement no longer installed",
         standard,
         true,
         {{"Frutiger", "Helvetica-Bold"}},
         {"Frutiger"},
         {"ArialMT"},
         {"Frutiger"},
         {{"Frutiger", "ArialMT"}},
         Renamed(standard, "Helvetica-Bold", "Helvetica-Black")},
        {"a missing font without a palette",
         standard,
         false,
         {},
         {"Frutiger"},
         {"Helvetica"},
         {},
         {}},
        {"a missing font and no Arial to replace it",
         noArial,
         true,
         {},
         {"Frutiger", "Frutiger", "Univers"},
         {"Helvetica", "Helvetica", "Helvetica"},
         {"Frutiger", "Univers"},
         {}},
        {"six missing fonts, each asked for twice",
         noArial,
         true,
         {},
         {"Univers", "Optima", "Futura", "Bodoni", "Garamond", "Rockwell", "Univers", "Optima",
          "Futura", "Bodoni", "Garamond", "Rockwell"},
         std::vector<std::string>(12, "Helvetica"),
         {"Univers", "Optima", "Futura", "Bodoni", "Garamond", "Rockwell"},
         {}},
        {"a missing font of a long name",
         noArial,
         true,
         {},
         {"VeryLongPostScriptName-ExtraBoldCondensedItalic",
          "VeryLongPostScriptName-ExtraBoldCondensedItalic"},
         {"Helvetica", "Helvetica"},
         {"VeryLongPostScriptName-ExtraBoldCondensedItalic"},
         {}},
        {"Helvetica asked for and missing",
         Without(standard, "Helvetica"),
         true,
         {},
         {"Helvetica"},
         {"ArialMT"},
         {"Helvetica"},
         {{"Helvetica", "ArialMT"}}},
        {"only the host's substitute",
         Without(Without(standard, "Helvetica"), "Arial"),
         false,
         {},
         {"Frutiger"},
         {"GillSans"},
         {},
         {}},
        {"Helvetica without an ascent",
         WithMetrics(standard, 0, -0.2f, {"Helvetica"}),
         false,
         {},
         {"Helvetica"},
         {"ArialMT"},
         {},
         {}},
        {"Helvetica of no height",
         WithMetrics(standard, -0.2f, -0.2f, {"Helvetica"}),
         false,
         {},
         {"Helvetica"},
         {"ArialMT"},
         {},
         {}},
        {"no font of any height",
         WithMetrics(standard, 0, 0),
         false,
         {},
         {"Helvetica"},
         {""},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CreationScene scene({{"Ebene 1"}}, c.catalogue);
        std::unique_ptr<BarcodeDialog> palette;
        if (c.palette) {
            palette = std::make_unique<BarcodeDialog>();
            // The generator finds the palette only through this global, so it must be set before
            // drawing.
            gBarcodeDialog = palette.get();
            for (const auto& [original, replacement] : c.stored) {
                // Replacements are stored against the case's first catalogue; the later swap to
                // installed lets a stored replacement vanish before the text is drawn.
                ASSERT_EQ(palette->SetFontReplacement(original.c_str(), replacement.c_str()),
                          host::kNoError);
            }
        }
        // An empty installed catalogue means the first one stays.
        if (!c.installed.empty()) {
            scene.host.Fonts().SetCatalogue(c.installed);
        }
        for (std::size_t i = 0; i < c.alerts.size(); ++i) {
            // Each expected alert is a modal that must be answered, so the presses are queued
            // before the generator can raise them.
            scene.host.Dialogs().ExpectModal(creationtest::kMissingFontDialog).Press(host::kOkItem);
        }
        const host::Art parent = scene.Group(scene.LayerGroup());
        {
            // The generator lives only in this block, so it is destroyed before its frames are
            // read back.
            BarcodeGenerate generator(0, 0, parent, "");
            for (std::size_t i = 0; i < c.requested.size(); ++i) {
                generator.SetFont(c.requested[i].c_str(), true);
                // Each character gets its own x (0, 1, 2 …); AddText must return true exactly
                // where the case expects a drawn font.
                EXPECT_EQ(generator.AddText(static_cast<double>(i), 0, kDigitHeightMm, '1'),
                          !c.drawnIn[i].empty())
                    << i;
            }
        }
        std::vector<std::string> drawnIn;
        // Each child is one text frame; its first character's font is looked up in the catalogue
        // to get the PostScript name it was drawn in.
        for (const host::Art frame : scene.Children(parent)) {
            const standin::TextCharacter& character = scene.Record(frame).text.characters.at(0);
            const auto place = scene.host.Fonts().FindFont(character.font, "test");
            ASSERT_TRUE(place.has_value());
            drawnIn.push_back(place->font.postScriptName);
        }
        // Empty entries mark requests that drew nothing, so they are removed before comparing with
        // the frames.
        std::vector<std::string> expectedDrawn = c.drawnIn;
        std::erase(expectedDrawn, "");
        EXPECT_EQ(drawnIn, expectedDrawn);
        std::vector<std::string> alerts;
        for (const standin::ModalRun& run : scene.host.Dialogs().ModalLog()) {
            // The alert's text is read from the modal's missing-font-name item of each logged run.
            alerts.push_back(run.texts.at(creationtest::kMissingFontNameItem));
        }
        EXPECT_EQ(alerts, c.alerts);
        if (palette != nullptr) {
            EXPECT_EQ(ListOf(*palette), c.recorded);
            // Destroying the palette must clear the global, or a later case would reach a freed
            // dialog.
            palette.reset();
            EXPECT_EQ(gBarcodeDialog, nullptr);
        }
        scene.ExpectBalancedAndClean();
    }
}

// The digit height of the font asked for scales the font that stands in.
TEST(FontChain, ScalesTheStandInByTheFontAskedFor) {
    // OCRB is installed only as OCR-B, so the requested name and the drawing font differ.
    CreationScene scene({{"Ebene 1"}}, Renamed(standin::DefaultFontCatalogue(), "OCRB", "OCR-B"));
    const host::Art parent = scene.Group(scene.LayerGroup());
    {
        BarcodeGenerate generator(0, 0, parent, "");
        generator.SetFont("OCRB", true);
        ASSERT_TRUE(generator.AddText(0, 0, kDigitHeightMm, '1'));
    }
    const standin::TextCharacter& character =
        scene.Record(scene.Children(parent).at(0)).text.characters.at(0);
    EXPECT_EQ(character.font, scene.host.Fonts().FontNamed("OCR-B"));
    // The size follows the requested OCRB: 1.18 × 3 mm × points per millimetre, not a ratio of the
    // font that draws it.
    EXPECT_NEAR(character.size, 1.18 * kDigitHeightMm * kArtPointsPerMillimetre, 1e-4);
    scene.ExpectBalancedAndClean();
}

}  // namespace
