// The barcode palette's items as the user works them: the units of the
// fields, the warnings beside values the symbology refuses, the code field's
// corrections, which items a symbology offers, the text scaling's range and
// the options menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BarcodeFourCC.h"
#include "BarcodeProcessorMixIn_WideNarrowOption.h"
#include "CaseName.h"
#include "M7LUnits.h"
#include "PaletteScene.h"

namespace {

using creationtest::PaletteScene;
using Strivelo::BarcodeProcessor;
using Strivelo::FourCC;

// Index of the options menu item in a dialog snapshot; its menu entries are then addressed by
// position, 0 for the first.
constexpr std::int32_t kSideMenu = BarcodeDialog::kSideMenuItem;

// Reads the wide-to-narrow ratio through its mix-in. The cast is to a reference, so a processor
// without that mix-in throws std::bad_cast and fails the case instead of giving a null pointer.
// Only the 2of5 cases use it.
double RatioOf(BarcodeProcessor* processor) {
    return dynamic_cast<Strivelo::BarcodeProcessorMixIn_WideNarrowOption&>(*processor)
        .GetWideNarrowRatio();
}

// A value typed into a field goes into the symbol in its units, and the
// field shows it as taken.
TEST(BarcodePaletteItems, TakeValuesInTheirUnits) {
    // One typed entry: the item it goes into, the text typed with its unit, an accessor reading
    // the processor's value back, the value the processor should hold and the number the field
    // should show. Stored values are in the processor's units, shown ones in the field's: 0.1 mm
    // is stored as 0.1 and shown as about 0.2834646, that is 0.1 times the points per millimetre.
    struct Case {
        const char* what;
        std::int32_t type;
        std::int32_t item;
        const char* typed;
        std::function<double(BarcodeProcessor*)> stored;
        double expected;
        float shown;
    };
    // Accessors shared by the cases that read the same processor value after different inputs.
    const auto reduction = [](BarcodeProcessor* p) { return p->GetBarWidthReduction(); };
    const auto height = [](BarcodeProcessor* p) { return p->GetBarHeight(); };
    // Both units give the same stored reduction of 0.1, and only the shown numbers differ in their
    // last digit. A magnification of 80 is stored as the fraction 0.8, and a height of 0 stays 0.
    // A ratio of 1.09 is not taken, and the ratio stays 2.5 in both processor and field.
    const Case cases[] = {
        {"a reduction in points", FourCC("c128"), BarcodeDialog::kBarWidthReductionItem,
         "0.2834645 pt", reduction, 0.1, 0.2834645f},
        {"a reduction in millimetres", FourCC("c128"), BarcodeDialog::kBarWidthReductionItem,
         "0.1 mm", reduction, 0.1, 0.2834646f},
        {"a magnification in percent", FourCC("c128"), BarcodeDialog::kMagnificationItem, "80",
         [](BarcodeProcessor* p) { return p->GetMagnification(); }, 0.8, 80},
        {"a height in millimetres", FourCC("c128"), BarcodeDialog::kBarHeightItem, "10 mm", height,
         10, static_cast<float>(10 * kPointsPerMillimetre)},
        {"the symbology's own height", FourCC("c128"), BarcodeDialog::kBarHeightItem, "0", height,
         0, 0},
        {"a ratio", FourCC("2of5"), BarcodeDialog::kRatioItem, "2.75", RatioOf, 2.75, 2.75f},
        {"a ratio below what any symbology takes", FourCC("2of5"), BarcodeDialog::kRatioItem,
         "1.09", RatioOf, 2.5, 2.5f},
    };
    // Each case gets a fresh scene, so no entry from an earlier case is still in the fields.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaletteScene scene;
        BarcodeDialog& palette = scene.MakePalette();
        ASSERT_TRUE(scene.Choose(c.type));
        // A code valid for the chosen type is typed first, because without one
        // GetProcessorForCreate gives no processor to read back.
        ASSERT_TRUE(scene.Type(c.type == FourCC("c128") ? "AB123456" : "1234"));
        ASSERT_TRUE(scene.Enter(c.item, c.typed));
        BarcodeProcessor* processor = palette.GetProcessorForCreate();
        ASSERT_NE(processor, nullptr);
        // The stored value is held to 1e-7 and the shown float to 1e-6, which leaves room for the
        // field's float rounding.
        EXPECT_NEAR(c.stored(processor), c.expected, 1e-7);
        EXPECT_NEAR(scene.View().items.at(c.item).number, c.shown, 1e-6);
        scene.Shutdown();
        scene.ExpectBalancedAndClean();
    }
}

// A warning shows beside a value exactly while the symbology refuses it;
// the ratio's goes with the ratio when a symbology has none.
TEST(BarcodePaletteItems, WarnOfValuesTheSymbologyRefuses) {
    // One checked item: the item typed into, a value the symbology refuses, one it takes, and the
    // item of the warning beside it.
    struct Case {
        const char* what;
        std::int32_t item;
        const char* refused;
        const char* taken;
        std::int32_t warning;
    };
    // All values are tried on 2of5 with the code 1234. The taken values are 0 for reduction and
    // height, 100 for magnification and 2.5 for the ratio.
    const Case cases[] = {
        {"reduction", BarcodeDialog::kBarWidthReductionItem, "2 mm", "0", 17},
        {"magnification", BarcodeDialog::kMagnificationItem, "500", "100", 19},
        {"height", BarcodeDialog::kBarHeightItem, "1 mm", "0", 21},
        {"ratio", BarcodeDialog::kRatioItem, "1.5", "2.5", 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaletteScene scene;
        scene.MakePalette();
        ASSERT_TRUE(scene.Choose(FourCC("2of5")));
        ASSERT_TRUE(scene.Type("1234"));
        // Takes a new snapshot on each call, so every check sees the warning as it stands after
        // the last entry.
        const auto warned = [&] { return scene.View().items.at(c.warning).visible; };
        EXPECT_FALSE(warned());
        ASSERT_TRUE(scene.Enter(c.item, c.refused));
        EXPECT_TRUE(warned());
        ASSERT_TRUE(scene.Enter(c.item, c.taken));
        EXPECT_FALSE(warned());
        // The refused value is entered again before the switch to ean8, so the last check shows
        // whether the warning survives the change of symbology.
        ASSERT_TRUE(scene.Enter(c.item, c.refused));
        ASSERT_TRUE(scene.Choose(FourCC("ean8")));
        // The warning stays for reduction, magnification and height. It goes for the ratio, which
        // ean8 does not enable, as the table of OfferWhatTheSymbologyHas shows.
        EXPECT_EQ(warned(), c.item != BarcodeDialog::kRatioItem);
        scene.Shutdown();
        scene.ExpectBalancedAndClean();
    }
}

// A code typed becomes the symbol's as the symbology corrects it; a code
// changed or cut shows as it became, with the alert (unless switched off);
// a code refused keeps the symbol's and shows the warning.
TEST(BarcodePaletteItems, CorrectTheCodeAsTyped) {
    // One typed code: the type, the text typed, the text the field should show afterwards, whether
    // the code-change alert comes up, whether it was switched off in the store first, and whether
    // the code is taken, meaning a symbol is handed out and no warning shows.
    struct Case {
        const char* what;
        std::int32_t type;
        std::string typed;
        std::string shown;
        bool alert;
        bool alertSwitchedOff;
        bool taken;
    };
    // 300 letters, more than the field keeps. The expected text is the first 255 of them, and the
    // cut brings the alert.
    const std::string long39(300, 'A');
    // A code already written as the symbology writes it passes unchanged with no alert. A wrong
    // check digit, or digits without hyphens, are rewritten to 4-006381-333931 with the alert.
    // Letters in an eanD code stay as typed but are refused.
    const Case cases[] = {
        {"a code as the symbology writes it", FourCC("eanD"), "4-006381-333931", "4-006381-333931",
         false, false, true},
        {"a wrong check digit", FourCC("eanD"), "4-006381-333932", "4-006381-333931", true, false,
         true},
        {"a wrong check digit, the alert switched off", FourCC("eanD"), "4-006381-333932",
         "4-006381-333931", false, true, true},
        {"digits without hyphens", FourCC("eanD"), "4006381333931", "4-006381-333931", true, false,
         true},
        {"letters", FourCC("eanD"), "12AB", "12AB", false, false, false},
        {"a code longer than any", FourCC("3of9"), long39, long39.substr(0, 255), true, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaletteScene scene;
        BarcodeDialog& palette = scene.MakePalette();
        ASSERT_TRUE(scene.Choose(c.type));
        // A valid code is typed first and kept in before, so the end of the case can type it back
        // and expect a symbol again.
        ASSERT_TRUE(scene.Type(c.type == FourCC("eanD") ? "9-783161-484100" : "CODE39"));
        const std::string before = scene.ShownCode();
        if (c.alertSwitchedOff) {
            // Stores the do-not-show-again flag for the code-change alert. The check digit is
            // still corrected, but no alert is expected.
            scene.Store().Put("DontShowWarningAgain", "M7LAlertOnceDialogs-BarcodeCodeChange",
                              true);
        }
        if (c.alert) {
            scene.dialogs.ExpectModal("Alert Code Changed Dialog").Press(host::kOkItem);
        }
        ASSERT_TRUE(scene.Type(c.typed));
        EXPECT_EQ(scene.ShownCode(), c.shown);
        // The code warning shows exactly when the code is refused.
        EXPECT_EQ(scene.View().items.at(BarcodeDialog::kCodeWarningItem).visible, !c.taken);
        BarcodeProcessor* processor = palette.GetProcessorForCreate();
        EXPECT_EQ(processor != nullptr, c.taken);
        // Its result is not asserted; what matters is the processor check after it.
        scene.Type(before);
        EXPECT_NE(palette.GetProcessorForCreate(), nullptr) << "the symbol's code kept";
        scene.Shutdown();
        scene.ExpectBalancedAndClean();
    }
}

// Each symbology offers the items of its options: the ratio with its label,
// the font, bearer bars, end bars (with bearer bars on, or where they are
// not the user's choice), text scaling and alignment.
TEST(BarcodePaletteItems, OfferWhatTheSymbologyHas) {
    // Which items a symbology enables. endBarsWithBearerBars is the end-bars item once bearer bars
    // are on, or as it already stands where the symbology has none. The defaulted == lets one
    // EXPECT_EQ compare all seven flags.
    struct Offered {
        bool ratio;
        bool ocrb;
        bool bearerBars;
        bool endBars;
        bool endBarsWithBearerBars;
        bool scaling;
        bool align;
        bool operator==(const Offered&) const = default;
    };
    struct Case {
        std::int32_t type;
        Offered offered;
    };
    // For example, 2of5 has bearer bars but enables end bars only once they are on, itff enables
    // end bars without bearer bars, and upca enables none of these items.
    const Case cases[] = {
        {FourCC("ean8"), {false, true, false, false, false, false, false}},
        {FourCC("upca"), {false, false, false, false, false, false, false}},
        {FourCC("isbn"), {false, false, false, false, false, false, true}},
        {FourCC("2of5"), {true, true, true, false, true, true, true}},
        {FourCC("itff"), {true, true, false, true, true, true, true}},
        {FourCC("c128"), {false, true, true, false, true, true, true}},
        {FourCC("coda"), {true, true, false, false, false, true, true}},
        {FourCC("codt"), {false, true, false, false, false, true, true}},
        {FourCC("ples"), {false, true, false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(StriveloTest::TypeName(c.type));
        PaletteScene scene;
        scene.MakePalette();
        // Every type is reached by switching from 2of5, which enables every item here except end
        // bars. Items left enabled by the previous type would therefore show up as a mismatch.
        ASSERT_TRUE(scene.Choose(FourCC("2of5")));
        ASSERT_TRUE(scene.Choose(c.type));
        const auto enabled = [&](std::int32_t item) { return scene.View().items.at(item).enabled; };
        // endBarsWithBearerBars starts false and is filled in once bearer bars are on.
        Offered offered{enabled(BarcodeDialog::kRatioItem),
                        enabled(BarcodeDialog::kOcrbItem),
                        enabled(BarcodeDialog::kBearerBarsItem),
                        enabled(BarcodeDialog::kEndBarsItem),
                        false,
                        enabled(BarcodeDialog::kTextScalingItem),
                        enabled(BarcodeDialog::kTextAlignItem)};
        // Bearer bars are switched on only where the symbology enables them. Elsewhere the
        // end-bars item is simply read again.
        if (offered.bearerBars) {
            ASSERT_TRUE(scene.Toggle(BarcodeDialog::kBearerBarsItem));
        }
        offered.endBarsWithBearerBars = enabled(BarcodeDialog::kEndBarsItem);
        EXPECT_EQ(offered, c.offered);
        // The ratio's label follows the ratio item, and every listed type enables the quiet-zone
        // item.
        EXPECT_EQ(enabled(BarcodeDialog::kRatioLabelItem), c.offered.ratio);
        EXPECT_TRUE(enabled(BarcodeDialog::kQuietZoneItem));
        scene.Shutdown();
        scene.ExpectBalancedAndClean();
    }
}

// End bars read from the settings are shown, yet offered only with bearer
// bars on.
TEST(BarcodePaletteItems, OfferEndBarsReadOnlyWithBearerBars) {
    // Seeds the store so the palette starts on c128 with bearer bars off but end bars on.
    standin::PreferenceStore store;
    store.Put("M7LBarcodeDialog", "BarcodeType", std::string("c128"));
    store.Put("M7LBarcodeDialog", "AddBearerBar", false);
    store.Put("M7LBarcodeDialog", "AddBearerBarEndBars", true);
    // The scene is built on this store rather than an empty one, so the palette loads these
    // settings when it is made.
    PaletteScene scene({{"Ebene 1"}}, standin::DefaultFontCatalogue(), &store);
    scene.MakePalette();
    const auto endBars = [&] { return scene.View().items.at(BarcodeDialog::kEndBarsItem); };
    // The stored end-bars setting shows checked even while the item is disabled.
    EXPECT_TRUE(endBars().boolean);
    EXPECT_FALSE(endBars().enabled);
    ASSERT_TRUE(scene.Toggle(BarcodeDialog::kBearerBarsItem));
    EXPECT_TRUE(endBars().enabled);
    ASSERT_TRUE(scene.Toggle(BarcodeDialog::kBearerBarsItem));
    EXPECT_FALSE(endBars().enabled);
    // Switching bearer bars on and off again leaves the end-bars setting in the model as it was.
    EXPECT_TRUE(scene.Palette().GetAddBearerBarEndBars());
    scene.Shutdown();
    scene.ExpectBalancedAndClean();
}

// Typed text scaling is clamped to the range 25 to 200. 10 and 24.9 become 25, 300 becomes 200,
// and 25, 150 and 200 are kept. Field and model must agree, and exact float comparison works
// because every expected value is whole.
TEST(BarcodePaletteItems, KeepTheTextScalingInItsRange) {
    struct Case {
        const char* typed;
        float kept;
    };
    const Case cases[] = {{"10", 25},   {"24.9", 25}, {"25", 25},
                          {"150", 150}, {"200", 200}, {"300", 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PaletteScene scene;
        BarcodeDialog& palette = scene.MakePalette();
        ASSERT_TRUE(scene.Choose(FourCC("c128")));
        ASSERT_TRUE(scene.Enter(BarcodeDialog::kTextScalingItem, c.typed));
        EXPECT_EQ(scene.View().items.at(BarcodeDialog::kTextScalingItem).number, c.kept);
        EXPECT_EQ(palette.GetHumanReadableTextScaling(), c.kept);
        scene.Shutdown();
        scene.ExpectBalancedAndClean();
    }
}

// Each entry of the options menu toggles its option and its check mark;
// separators are no choice, and the font replacements are offered only
// while there is one.
TEST(BarcodePaletteItems, ToggleTheOptionsOfTheMenu) {
    // A menu entry by position and a getter for the option it toggles.
    struct Case {
        int entry;
        std::function<bool(const BarcodeDialog&)> option;
    };
    // Entries 0, 1, 3, 5, 6 and 7 carry options. Entry 3 reads a static getter, so that order
    // belongs to the class rather than to this palette.
    const Case cases[] = {
        {0, [](const BarcodeDialog& p) { return p.GetDoSelfCheckOnCreate(); }},
        {1, [](const BarcodeDialog& p) { return p.GetAllowIllegalParametersOnCreate(); }},
        {3, [](const BarcodeDialog&) { return BarcodeDialog::GetUPCBeforeEAN(); }},
        {5, [](const BarcodeDialog& p) { return p.GetScaleHeightWithWidth(); }},
        {6, [](const BarcodeDialog& p) { return p.GetAddEraseBox(); }},
        {7, [](const BarcodeDialog& p) { return p.GetCreateTextOutlines(); }},
    };
    // One scene serves all cases, since each case toggles its option twice and so leaves it as it
    // found it.
    PaletteScene scene;
    BarcodeDialog& palette = scene.MakePalette();
    const auto checked = [&](int entry) {
        return scene.View().items.at(kSideMenu).entries.at(static_cast<std::size_t>(entry)).checked;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const bool before = c.option(palette);
        // Before the first toggle, the check mark must already match the option.
        EXPECT_EQ(checked(c.entry), before);
        ASSERT_TRUE(scene.Menu(c.entry));
        EXPECT_EQ(c.option(palette), !before);
        EXPECT_EQ(checked(c.entry), !before);
        ASSERT_TRUE(scene.Menu(c.entry));
        EXPECT_EQ(c.option(palette), before);
        EXPECT_EQ(checked(c.entry), before);
    }
    // Entries 2, 4 and 8 are separators, and choosing them reports failure.
    for (const int separator : {2, 4, 8}) {
        EXPECT_FALSE(scene.Menu(separator));
    }
    // Entry 9 is refused while no font replacement exists.
    EXPECT_FALSE(scene.Menu(9));
    // Once a replacement is added, entry 9 can be chosen, and the font dialog is answered with OK.
    ASSERT_EQ(palette.SetFontReplacement("Frutiger", "ArialMT"), host::kNoError);
    scene.dialogs.ExpectModal("BarcodeFontDialog").Press(host::kOkItem);
    EXPECT_TRUE(scene.Menu(9));
    // With the only replacement removed, entry 9 is refused again.
    palette.RemoveFontReplacement("Frutiger");
    EXPECT_FALSE(scene.Menu(9));
    // Exactly one modal, with id 16300, came up in the whole test.
    EXPECT_EQ(scene.Modals(), std::vector<std::int32_t>{16300});
    scene.Shutdown();
    scene.ExpectBalancedAndClean();
}

// The buttons carry their tips where the texts load, the labels the
// palette's font.
TEST(BarcodePaletteItems, CarryTheirTipsAndFont) {
    // An item with a tip, the string resource id of that tip and the text the resource holds.
    struct Case {
        std::int32_t item;
        std::uint32_t tip;
        const char* text;
    };
    const Case cases[] = {
        {BarcodeDialog::kTryAgainItem, 16021, "Überprüfe andere passende Barcodes"},
        {BarcodeDialog::kQuietZoneItem, 16022, "Weißraum-Begrenzungszeichen hinzufügen"},
        {BarcodeDialog::kBearerBarsItem, 16023, "Trägerbalken hinzufügen"},
        {BarcodeDialog::kEndBarsItem, 16024, "Abschlußbalken für Trägerbalken hinzufügen"},
        {BarcodeDialog::kOcrbItem, 16025, "OCRB als Standard-Schrift benutzen"},
        {BarcodeDialog::kTextAlignItem, 16026, "Lesbaren Text links oder zentriert ausrichten"},
    };
    // Runs once with the tip strings present and once with them removed from the resources before
    // the palette is made. Missing strings must give empty tips.
    for (const bool loads : {true, false}) {
        SCOPED_TRACE(loads ? "texts there" : "texts missing");
        PaletteScene scene;
        if (!loads) {
            for (const Case& c : cases) {
                scene.resources.RemoveString(c.tip);
            }
        }
        scene.MakePalette();
        const standin::DialogSnapshot view = scene.View();
        for (const Case& c : cases) {
            EXPECT_EQ(view.items.at(c.item).tip, loads ? c.text : "") << c.item;
        }
        // In both runs, items 1 to 6 must use the palette font.
        for (std::int32_t label = 1; label <= 6; ++label) {
            EXPECT_EQ(view.items.at(label).font, host::kFontPalette) << label;
        }
        scene.Shutdown();
        scene.ExpectBalancedAndClean();
    }
}

// A type the palette cannot make keeps its symbol.
TEST(BarcodePaletteItems, KeepTheSymbolForATypeThatCannotBeMade) {
    // A separator, an unknown type and 0 are each set on the palette. None of them changes the
    // shown type or the symbol, which stay c128 with the code AB123456.
    for (const std::int32_t type : {FourCC("----"), FourCC("zzzz"), 0}) {
        SCOPED_TRACE(type);
        PaletteScene scene;
        BarcodeDialog& palette = scene.MakePalette();
        ASSERT_TRUE(scene.Choose(FourCC("c128")));
        ASSERT_TRUE(scene.Type("AB123456"));
        palette.SetBarcodeType(type);
        EXPECT_EQ(scene.ShownType(), FourCC("c128"));
        ASSERT_NE(palette.GetProcessorForCreate(), nullptr);
        EXPECT_STREQ(palette.GetProcessorForCreate()->GetCode(), "AB123456");
        scene.Shutdown();
        scene.ExpectBalancedAndClean();
    }
}

}  // namespace
