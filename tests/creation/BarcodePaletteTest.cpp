// The barcode palette as a model: its settings across restarts, its
// placement however it goes, the symbol it hands out, the code carried from
// one type to another, a reading with its candidates, the one symbology
// order, and the model without its dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BarcodeArtScanner.h"
#include "BarcodeEdgeView.h"
#include "BarcodeFourCC.h"
#include "BarcodeProcessorIdentification.h"
#include "BarcodeProcessorMixIn_BearerBarsOption.h"
#include "BarcodeProcessorMixIn_Font.h"
#include "BarcodeProcessorMixIn_FontScaling.h"
#include "BarcodeProcessorMixIn_WideNarrowOption.h"
#include "BarcodeProcessorRegistry.h"
#include "CaseName.h"
#include "M7LUnits.h"
#include "PaletteScene.h"
#include "SymbolArt.h"

namespace {

using creationtest::PaletteScene;
using Strivelo::BarcodeProcessor;
using Strivelo::FourCC;

// Preference section holding the palette's settings; the font replacements sit in subsections
// beneath it.
constexpr const char* kSection = "M7LBarcodeDialog";
// Index of the options menu item in a dialog snapshot.
constexpr std::int32_t kSideMenu = BarcodeDialog::kSideMenuItem;

// Every option of the palette, and the type its popup shows.
struct Options {
    // The initial values are what the palette shows on an empty store, as
    // StartsWithTheDefaultsOfAnEmptyStore checks. Each case copies them and changes only the
    // fields it touches.
    bool quietZone = true;
    bool bearerBars = false;
    bool endBars = false;
    bool ocrb = false;
    bool centred = false;
    double scaling = 100;
    bool selfCheck = true;
    bool allowIllegal = true;
    // Read from a static getter, so this value is shared by all palettes.
    bool upcBeforeEan = true;
    bool scaleHeight = false;
    bool eraseBox = true;
    bool outlines = false;
    // The type shown in the popup, which a fresh palette sets to ean8.
    std::int32_t type = FourCC("ean8");
    // The defaulted comparison lets one EXPECT_EQ check all thirteen fields.
    bool operator==(const Options&) const = default;
};

// Googletest finds this overload by argument-dependent lookup, since it sits in the same namespace
// as Options, and uses it to print both sides of a failed comparison.
void PrintTo(const Options& o, std::ostream* os) {
    *os << "quiet zone " << o.quietZone << ", bearer " << o.bearerBars << ", end bars " << o.endBars
        << ", OCR-B " << o.ocrb << ", centred " << o.centred << ", scaling " << o.scaling
        << ", self-check " << o.selfCheck << ", illegal " << o.allowIllegal << ", UPC first "
        << o.upcBeforeEan << ", scale height " << o.scaleHeight << ", erase box " << o.eraseBox
        << ", outlines " << o.outlines << ", type " << StriveloTest::TypeName(o.type);
}

// Reads every option from the model's getters, with the type passed in from the popup. The values
// are listed in the order of the fields of Options, because the braces initialise it by position.
Options OptionsOf(const BarcodeDialog& p, std::int32_t shownType) {
    return {p.GetAddQuietZoneIndicator(),
            p.GetAddBearerBar(),
            p.GetAddBearerBarEndBars(),
            p.GetUseOCRBFont(),
            p.GetHumanReadableTextCenterAlign(),
            p.GetHumanReadableTextScaling(),
            p.GetDoSelfCheckOnCreate(),
            p.GetAllowIllegalParametersOnCreate(),
            BarcodeDialog::GetUPCBeforeEAN(),
            p.GetScaleHeightWithWidth(),
            p.GetAddEraseBox(),
            p.GetCreateTextOutlines(),
            shownType};
}

// The options as the palette's items show them.
Options ShownOptions(PaletteScene& scene) {
    // Takes one snapshot and reads every option from it. Check boxes give their boolean and the
    // scaling field its number. The menu options come from the check marks of entries 0, 1, 3, 5,
    // 6 and 7, which skips the separators.
    const standin::DialogSnapshot view = scene.View();
    const auto on = [&](std::int32_t item) { return view.items.at(item).boolean; };
    const auto checked = [&](std::size_t entry) {
        return view.items.at(kSideMenu).entries.at(entry).checked;
    };
    return {on(BarcodeDialog::kQuietZoneItem),
            on(BarcodeDialog::kBearerBarsItem),
            on(BarcodeDialog::kEndBarsItem),
            on(BarcodeDialog::kOcrbItem),
            on(BarcodeDialog::kTextAlignItem),
            view.items.at(BarcodeDialog::kTextScalingItem).number,
            checked(0),
            checked(1),
            checked(3),
            checked(5),
            checked(6),
            checked(7),
            scene.ShownType()};
}

// An empty store gives the defaults of Options, both in the model and in the items.
TEST(BarcodePalette, StartsWithTheDefaultsOfAnEmptyStore) {
    PaletteScene scene;
    BarcodeDialog& palette = scene.MakePalette();
    EXPECT_EQ(OptionsOf(palette, scene.ShownType()), Options{});
    EXPECT_EQ(ShownOptions(scene), Options{});
    scene.Shutdown();
    scene.ExpectBalancedAndClean();
}

// Whatever the user changes in the palette is there again after a restart
// on the same preferences.
TEST(BarcodePalette, KeepsEveryUserChangeThroughARestart) {
    // One change made to a palette, and the options a second palette on the same store must then
    // show.
    struct Case {
        const char* what;
        std::function<bool(PaletteScene&)> change;
        Options kept;
    };
    // Expected options start from the defaults with type c128, since every case chooses c128
    // before making its change.
    const auto with = [](auto change) {
        Options options;
        options.type = FourCC("c128");
        change(options);
        return options;
    };
    // Factories for the plain cases: one toggles an item, the other chooses a menu entry. Each
    // returns whether the scene accepted the step.
    const auto toggle = [](std::int32_t item) {
        return [item](PaletteScene& s) { return s.Toggle(item); };
    };
    const auto menu = [](int entry) { return [entry](PaletteScene& s) { return s.Menu(entry); }; };
    const Case cases[] = {
        {"nothing", [](PaletteScene&) { return true; }, with([](Options&) {})},
        {"no quiet-zone marks", toggle(BarcodeDialog::kQuietZoneItem),
         with([](Options& o) { o.quietZone = false; })},
        {"bearer bars", toggle(BarcodeDialog::kBearerBarsItem),
         with([](Options& o) { o.bearerBars = true; })},
        {"bearer bars closed by end bars",
         [](PaletteScene& s) {
             // End bars are toggled after bearer bars, since they are enabled only while bearer
             // bars are on. && stops at the first step the scene refuses, and the case then fails.
             return s.Toggle(BarcodeDialog::kBearerBarsItem) &&
                    s.Toggle(BarcodeDialog::kEndBarsItem);
         },
         with([](Options& o) { o.bearerBars = o.endBars = true; })},
        {"end bars kept while bearer bars went",
         [](PaletteScene& s) {
             // Turning bearer bars off after both were on stores bearer bars off and leaves end
             // bars stored on.
             return s.Toggle(BarcodeDialog::kBearerBarsItem) &&
                    s.Toggle(BarcodeDialog::kEndBarsItem) &&
                    s.Toggle(BarcodeDialog::kBearerBarsItem);
         },
         with([](Options& o) { o.endBars = true; })},
        {"OCR-B", toggle(BarcodeDialog::kOcrbItem), with([](Options& o) { o.ocrb = true; })},
        {"centred text", toggle(BarcodeDialog::kTextAlignItem),
         with([](Options& o) { o.centred = true; })},
        {"text at 150 %",
         [](PaletteScene& s) { return s.Enter(BarcodeDialog::kTextScalingItem, "150"); },
         with([](Options& o) { o.scaling = 150; })},
        {"no self-check", menu(0), with([](Options& o) { o.selfCheck = false; })},
        {"illegal values refused", menu(1), with([](Options& o) { o.allowIllegal = false; })},
        {"EAN before UPC", menu(3), with([](Options& o) { o.upcBeforeEan = false; })},
        {"height growing with the width", menu(5), with([](Options& o) { o.scaleHeight = true; })},
        {"no erase box", menu(6), with([](Options& o) { o.eraseBox = false; })},
        {"text as outlines", menu(7), with([](Options& o) { o.outlines = true; })},
        {"ISBN-13 with dual numbering", [](PaletteScene& s) { return s.Choose(FourCC("isbd")); },
         with([](Options& o) { o.type = FourCC("isbd"); })},
    };
    // Each case gets its own store. The first scene lives in a block, so it is shut down and
    // destroyed before the second scene opens on the same store; that is the restart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standin::PreferenceStore store;
        {
            PaletteScene scene({{"Ebene 1"}}, standin::DefaultFontCatalogue(), &store);
            scene.MakePalette();
            ASSERT_TRUE(scene.Choose(FourCC("c128")));
            ASSERT_TRUE(c.change(scene));
            scene.Shutdown();
            scene.ExpectBalancedAndClean();
        }
        PaletteScene scene({{"Ebene 1"}}, standin::DefaultFontCatalogue(), &store);
        BarcodeDialog& palette = scene.MakePalette();
        // The restarted palette must hold the options in its model and show them in its items.
        EXPECT_EQ(OptionsOf(palette, scene.ShownType()), c.kept);
        EXPECT_EQ(ShownOptions(scene), c.kept);
        scene.Shutdown();
        scene.ExpectBalancedAndClean();
    }
}

// Stored values that make no sense give the defaults or the nearest that
// does.
TEST(BarcodePalette, LoadsStoredValuesOutOfTheirRangeSoundly) {
    // A store seeded with one value out of its range, and the options the palette must load from
    // it.
    struct Case {
        const char* what;
        std::function<void(standin::PreferenceStore&)> seed;
        Options loaded;
    };
    // Factories that write a type name or a scaling percent under the palette's section.
    const auto type = [](std::string text) {
        return [text](standin::PreferenceStore& s) { s.Put(kSection, "BarcodeType", text); };
    };
    const auto scaling = [](double percent) {
        return [percent](standin::PreferenceStore& s) {
            s.Put(kSection, "HumanReadableTextScaling", percent);
        };
    };
    // Expected options start from the plain defaults, ean8 included, because no type is chosen
    // here.
    const auto with = [](auto change) {
        Options options;
        change(options);
        return options;
    };
    // Type names that are too short, too long, unknown or the separator all fall back to ean8,
    // while upce is kept. A scaling of 10 is raised to 25, 1000 is lowered to 200, and NaN gives
    // the default 100. AddEraseBox stored as the text 0 instead of a boolean leaves the erase box
    // on.
    const Case cases[] = {
        {"a type too short", type("xx"), {}},
        {"a type too long", type("ean13"), {}},
        {"a type not known", type("zzzz"), {}},
        {"a separator", type("----"), {}},
        {"a type of its own", type("upce"), with([](Options& o) { o.type = FourCC("upce"); })},
        {"text far too small", scaling(10), with([](Options& o) { o.scaling = 25; })},
        {"text far too large", scaling(1000), with([](Options& o) { o.scaling = 200; })},
        {"text of no size", scaling(std::numeric_limits<double>::quiet_NaN()), {}},
        {"an option stored as text",
         [](standin::PreferenceStore& s) { s.Put(kSection, "AddEraseBox", std::string("0")); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standin::PreferenceStore store;
        c.seed(store);
        PaletteScene scene({{"Ebene 1"}}, standin::DefaultFontCatalogue(), &store);
        BarcodeDialog& palette = scene.MakePalette();
        EXPECT_EQ(OptionsOf(palette, scene.ShownType()), c.loaded);
        scene.Shutdown();
        scene.ExpectBalancedAndClean();
    }
}

// The palette keeps where it was and whether it was shown, whether the host
// closes it or the plug-in deletes it at shutdown; and opens there again.
TEST(BarcodePalette, SavesItsPlacementHoweverItGoes) {
    // Runs once with the host closing the palette's dialog before shutdown and once with shutdown
    // deleting it. Either way the placement must be saved.
    for (const bool hostCloses : {true, false}) {
        SCOPED_TRACE(hostCloses ? "closed by the host" : "deleted at shutdown");
        standin::PreferenceStore store;
        {
            PaletteScene scene({{"Ebene 1"}}, standin::DefaultFontCatalogue(), &store);
            BarcodeDialog& palette = scene.MakePalette();
            // Moves the palette to (200, 150), where the second scene must find it.
            palette.Move(200, 150);
            ASSERT_TRUE(scene.Choose(FourCC("c128")));
            // Entry 7 turns text outlines on, giving a third setting to look for in the store.
            ASSERT_TRUE(scene.Menu(7));
            if (hostCloses) {
                // Closing through the host must also clear the global palette pointer.
                ASSERT_TRUE(scene.dialogs.Close(scene.PaletteDialog()));
                EXPECT_EQ(gBarcodeDialog, nullptr);
            }
            scene.Shutdown();
            scene.ExpectBalancedAndClean();
        }
        // The store holds what the first scene saved: shown, type c128 and outlines on.
        EXPECT_EQ(store.Get<bool>(kSection, "Visible"), true);
        EXPECT_EQ(store.Get<std::string>(kSection, "BarcodeType"), "c128");
        EXPECT_EQ(store.Get<bool>(kSection, "CreateTextOutlines"), true);
        PaletteScene scene({{"Ebene 1"}}, standin::DefaultFontCatalogue(), &store);
        // A new palette is created straight into the global on a scene using the same store, so
        // its position and visibility can only come from what was saved.
        gBarcodeDialog = new BarcodeDialog;
        const standin::DialogSnapshot view = scene.View();
        EXPECT_TRUE(view.visible);
        EXPECT_EQ(view.bounds.left, 200);
        EXPECT_EQ(view.bounds.top, 150);
        // The width is the palette's kWidth, and the minimum size is 100 by 100.
        EXPECT_EQ(view.bounds.right - view.bounds.left, BarcodeDialog::kWidth);
        EXPECT_EQ(view.minWidth, 100);
        EXPECT_EQ(view.minHeight, 100);
        scene.Shutdown();
        scene.ExpectBalancedAndClean();
    }
}

// The symbol goes to the create tool only as the code field shows it, with
// legal parameters unless illegal ones are allowed, and with the palette's
// options in it.
TEST(BarcodePalette, HandsOutTheSymbolAsTheFieldShowsIt) {
    // One state of the palette before the symbol is asked for, whether a symbol is handed out, and
    // whether the illegal-parameters alert comes up.
    struct Case {
        const char* what;
        std::function<void(PaletteScene&)> arrange;
        bool handedOut;
        bool alert;
    };
    const auto none = [](PaletteScene&) {};
    // A magnification of 500, which these cases treat as the illegal parameter.
    const auto illegal = [](PaletteScene& s) { s.Enter(BarcodeDialog::kMagnificationItem, "500"); };
    // Illegal values are allowed by default, so 500 still gives a symbol. Menu entry 1 switches
    // that off: then 500 brings the alert and no symbol, while legal values still give one. An
    // empty field, or a code c128 refuses, gives no symbol and no alert.
    const Case cases[] = {
        {"as typed", none, true, false},
        {"the field emptied", [](PaletteScene& s) { s.Type(""); }, false, false},
        {"a code the symbology refuses", [](PaletteScene& s) { s.Type("Ä"); }, false, false},
        {"illegal values allowed", illegal, true, false},
        {"illegal values refused",
         [illegal](PaletteScene& s) {
             s.Menu(1);
             illegal(s);
         },
         false, true},
        {"legal values, illegal ones refused", [](PaletteScene& s) { s.Menu(1); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaletteScene scene;
        BarcodeDialog& palette = scene.MakePalette();
        ASSERT_TRUE(scene.Choose(FourCC("c128")));
        ASSERT_TRUE(scene.Type("AB123456"));
        c.arrange(scene);
        if (c.alert) {
            scene.dialogs.ExpectModal("Alert Illegal Params Dialog").Press(host::kOkItem);
        }
        EXPECT_EQ(palette.GetProcessorForCreate() != nullptr, c.handedOut);
        scene.Shutdown();
        scene.ExpectBalancedAndClean();
    }
}

// Each palette option must reach the processor handed out. With the options on, the font is OCRB,
// bearer and end bars are set, a scaling of 150 percent becomes the factor 1.5, the text is
// centred and the height scales with the width. With them off, the font is Helvetica and the
// factor is 1.0.
TEST(BarcodePalette, PutsItsOptionsIntoTheSymbol) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "options on" : "options off");
        PaletteScene scene;
        BarcodeDialog& palette = scene.MakePalette();
        ASSERT_TRUE(scene.Choose(FourCC("c128")));
        ASSERT_TRUE(scene.Type("AB123456"));
        if (on) {
            // Bearer bars come before end bars in this list, since end bars are enabled only while
            // bearer bars are on.
            for (const std::int32_t item :
                 {BarcodeDialog::kBearerBarsItem, BarcodeDialog::kEndBarsItem,
                  BarcodeDialog::kOcrbItem, BarcodeDialog::kTextAlignItem}) {
                ASSERT_TRUE(scene.Toggle(item));
            }
            ASSERT_TRUE(scene.Enter(BarcodeDialog::kTextScalingItem, "150"));
            ASSERT_TRUE(scene.Menu(5));
        }
        BarcodeProcessor* processor = palette.GetProcessorForCreate();
        ASSERT_NE(processor, nullptr);
        // Each mix-in is reached with a reference cast, which throws std::bad_cast if the c128
        // processor lacks it.
        EXPECT_EQ(dynamic_cast<Strivelo::BarcodeProcessorMixIn_Font&>(*processor).GetFont(),
                  std::string(on ? "OCRB" : "Helvetica"));
        const auto& bearer =
            dynamic_cast<Strivelo::BarcodeProcessorMixIn_BearerBarsOption&>(*processor);
        EXPECT_EQ(bearer.GetBearerBars(), on);
        EXPECT_EQ(bearer.GetBearerBarEndBars(), on);
        const auto& text = dynamic_cast<Strivelo::BarcodeProcessorMixIn_FontScaling&>(*processor);
        EXPECT_EQ(text.GetFontScaling(), on ? 1.5 : 1.0);
        EXPECT_EQ(text.GetCenterAlign(), on);
        EXPECT_EQ(processor->GetScaleHeightWithWidth(), on);
        scene.Shutdown();
        scene.ExpectBalancedAndClean();
    }
}

// A code typed for one type goes with the user to a related type, converted
// where the types write the same symbol differently; the parameters go
// along.
TEST(BarcodePalette, CarriesTheCodeOverToAnotherType) {
    // One change of type: the code typed for the first type, the code the field should show under
    // the second, and whether the second takes it, meaning a symbol is handed out and no warning
    // shows.
    struct Case {
        const char* from;
        const char* code;
        const char* to;
        const char* carried;
        bool valid;
    };
    // For example, eanD 0-036000-291452 becomes upca 0-36000-29145-2 and back, and isbn
    // 3-16-148410-X becomes isbe 978-3-16-148410-0. Where the code is carried as it was, c128
    // takes the eanD text. In the two cases marked false, upca and eanD keep the text but refuse
    // it.
    const Case cases[] = {
        {"eanD", "0-036000-291452", "upca", "0-36000-29145-2", true},
        {"eanD", "4-006381-333931", "upca", "4-006381-333931", false},
        {"upca", "0-36000-29145-2", "eanD", "0-036000-291452", true},
        {"ean8", "0123-4565", "ms7b", "1234565", true},
        {"ms7b", "1234565", "ean8", "0123-4565", true},
        {"eanD", "9-783161-484100", "isbn", "3-16-148410-X", true},
        {"eanD", "9-783161-484100", "isbe", "978-3-16-148410-0", true},
        {"eanD", "9-783161-484100", "isbd", "978-3-16-148410-0", true},
        {"eanD", "9-770317-847001", "issn", "0317-8471", true},
        {"isbn", "3-16-148410-X", "isbe", "978-3-16-148410-0", true},
        {"isbe", "978-3-16-148410-0", "isbn", "3-16-148410-X", true},
        {"isbe", "978-3-16-148410-0", "eanD", "9-783161-484100", true},
        {"issn", "0317-8471", "eanD", "9-770317-847001", true},
        {"eanD", "4-006381-333931", "c128", "4-006381-333931", true},
        {"ms7b", "1234565", "eanD", "1234565", false},
    };
    // Packs the four characters into an int32, with the first in the top byte and the last in the
    // bottom one.
    const auto type = [](const char* text) {
        return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(text[0]) << 24 | static_cast<std::uint32_t>(text[1]) << 16 |
            static_cast<std::uint32_t>(text[2]) << 8 | static_cast<std::uint32_t>(text[3]));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.code + " to " + c.to);
        PaletteScene scene;
        scene.MakePalette();
        ASSERT_TRUE(scene.Choose(type(c.from)));
        ASSERT_TRUE(scene.Type(c.code));
        // The code must be taken as typed before the switch, so any difference afterwards comes
        // from the change of type.
        ASSERT_EQ(scene.ShownCode(), c.code);
        // Reduction, magnification and height are set before the switch and must come out
        // unchanged after it, with the lengths shown in points.
        ASSERT_TRUE(scene.Enter(BarcodeDialog::kBarWidthReductionItem, "0.02 mm"));
        ASSERT_TRUE(scene.Enter(BarcodeDialog::kMagnificationItem, "120"));
        ASSERT_TRUE(scene.Enter(BarcodeDialog::kBarHeightItem, "20 mm"));
        ASSERT_TRUE(scene.Choose(type(c.to)));
        EXPECT_EQ(StriveloTest::TypeName(scene.ShownType()), c.to);
        EXPECT_EQ(scene.ShownCode(), c.carried);
        const standin::DialogSnapshot view = scene.View();
        EXPECT_EQ(view.items.at(BarcodeDialog::kCodeWarningItem).visible, !c.valid);
        EXPECT_NEAR(view.items.at(BarcodeDialog::kBarWidthReductionItem).number,
                    0.02 * kPointsPerMillimetre, 1e-5);
        EXPECT_NEAR(view.items.at(BarcodeDialog::kMagnificationItem).number, 120, 1e-4);
        EXPECT_NEAR(view.items.at(BarcodeDialog::kBarHeightItem).number, 20 * kPointsPerMillimetre,
                    1e-4);
        // A symbol is handed out exactly when the carried code is valid for the new type.
        EXPECT_EQ(scene.Palette().GetProcessorForCreate() != nullptr, c.valid);
        scene.Shutdown();
        scene.ExpectBalancedAndClean();
    }
}

// The ratio goes along between two types built of two widths.
TEST(BarcodePalette, CarriesTheRatioBetweenTypesOfTwoWidths) {
    // 2of5 and coda both enable the ratio item, so 2.75 entered under the first must still show
    // under the second.
    PaletteScene scene;
    scene.MakePalette();
    ASSERT_TRUE(scene.Choose(FourCC("2of5")));
    ASSERT_TRUE(scene.Enter(BarcodeDialog::kRatioItem, "2.75"));
    ASSERT_TRUE(scene.Choose(FourCC("coda")));
    EXPECT_EQ(scene.View().items.at(BarcodeDialog::kRatioItem).number, 2.75f);
    scene.Shutdown();
    scene.ExpectBalancedAndClean();
}

// A reading that other symbologies read as well offers them; the read-outs
// show its deviations while it is shown.
TEST(BarcodePalette, OffersTheOtherCandidatesOfAReading) {
    // A upca symbol is drawn and read back. The reading is ambiguous, so the palette can walk its
    // other candidates.
    PaletteScene scene;
    BarcodeDialog& palette = scene.MakePalette();
    // Puts EAN before UPC for this test, which makes eanD the reading's first candidate.
    BarcodeDialog::SetUPCBeforeEAN(false);
    std::unique_ptr<BarcodeProcessor> upca = Strivelo::CreateByType(FourCC("upca"));
    ASSERT_TRUE(upca->SetCode("0-36000-29145-2"));
    const creationtest::DrawnSymbol symbol =
        creationtest::DrawSymbol(scene, scene.LayerGroup(), *upca);
    BarcodeArtScanner scanner;
    ASSERT_EQ(scanner.Collect(symbol.lineStart, symbol.lineEnd), host::kNoError);
    // Buffers for the edges the scanner finds along the drawn line, with half as many heights as
    // edges. count is how many edges it filled in.
    std::vector<double> edges(Strivelo::kMaxEdgeCount);
    std::vector<double> heights(Strivelo::kMaxEdgeCount / 2);
    const std::uint32_t count =
        scanner.GetEdges(edges.data(), heights.data(), Strivelo::kMaxEdgeCount);
    bool ambiguous = false;
    std::unique_ptr<BarcodeProcessor> reading =
        Strivelo::IdentifyFromEdges(edges.data(), count, &ambiguous);
    // Dialog height without the title bar, which grows while the deviation read-out shows.
    const auto height = [&] {
        const standin::DialogSnapshot view = scene.View();
        return view.bounds.bottom - view.bounds.top - host::kDialogTitleBarHeight;
    };
    // Before any reading, the palette has the height without the deviation read-out.
    EXPECT_EQ(height(), BarcodeDialog::kHeightWithoutDeviation);
    ASSERT_NE(reading, nullptr);
    ASSERT_TRUE(ambiguous);
    // Handing the reading to the palette enables the try-again button, shows the maximum deviation
    // and grows the palette to kHeightWithDeviation.
    palette.SetProcessor(std::move(reading), ambiguous, true);
    EXPECT_EQ(scene.ShownType(), FourCC("eanD"));
    EXPECT_TRUE(scene.View().items.at(BarcodeDialog::kTryAgainItem).enabled);
    EXPECT_TRUE(scene.View().items.at(BarcodeDialog::kMaxDeviationItem).visible);
    EXPECT_EQ(height(), BarcodeDialog::kHeightWithDeviation);

    // Walks the candidates until TryNextCandidate reports no more. The walk starts at eanD, passes
    // upca and leaves the last candidate shown, with a code.
    std::vector<std::int32_t> walked{scene.ShownType()};
    while (palette.TryNextCandidate()) {
        walked.push_back(scene.ShownType());
    }
    EXPECT_EQ(walked.front(), FourCC("eanD"));
    EXPECT_NE(std::find(walked.begin(), walked.end(), FourCC("upca")), walked.end());
    EXPECT_EQ(scene.ShownType(), walked.back());
    EXPECT_EQ(scene.ShownCode().empty(), false);

    // Clearing the code ends the reading. The field is empty, both read-outs are gone, the palette
    // is back to the smaller height and no symbol is handed out.
    palette.ClearCode();
    EXPECT_EQ(scene.ShownCode(), "");
    EXPECT_FALSE(scene.View().items.at(BarcodeDialog::kTryAgainItem).enabled);
    EXPECT_FALSE(scene.View().items.at(BarcodeDialog::kMaxDeviationItem).visible);
    EXPECT_EQ(height(), BarcodeDialog::kHeightWithoutDeviation);
    EXPECT_EQ(palette.GetProcessorForCreate(), nullptr);

    // A type chosen is no reading: the read-outs go.
    palette.SetProcessor(Strivelo::CreateByType(FourCC("upca")), true, true);
    // The processor was set as ambiguous, yet choosing c128 still turns both read-outs off.
    ASSERT_TRUE(scene.Choose(FourCC("c128")));
    EXPECT_FALSE(scene.View().items.at(BarcodeDialog::kMaxDeviationItem).visible);
    EXPECT_FALSE(scene.View().items.at(BarcodeDialog::kTryAgainItem).enabled);
    scene.Shutdown();
    scene.ExpectBalancedAndClean();
}

// One symbology order for all: the palette's menu sets and shows it, the
// order decides a tie, and what sets it elsewhere the menu shows too. The
// order outlives the palette.
TEST(BarcodePalette, FollowsTheOneSymbologyOrder) {
    // The one order decides how the drawn upca symbol reads. It reads as upca while UPC comes
    // first, which is the checked default, and as eanD once entry 3 clears it.
    PaletteScene scene;
    scene.MakePalette();
    std::unique_ptr<BarcodeProcessor> upca = Strivelo::CreateByType(FourCC("upca"));
    ASSERT_TRUE(upca->SetCode("0-36000-29145-2"));
    const creationtest::DrawnSymbol symbol =
        creationtest::DrawSymbol(scene, scene.LayerGroup(), *upca);
    const auto readType = [&] {
        // Reads the drawn symbol afresh on each call, so each check sees the order in force at
        // that moment.
        return creationtest::ReadAlong(symbol.lineStart, symbol.lineEnd)->GetType();
    };
    const auto checked = [&] { return scene.View().items.at(kSideMenu).entries.at(3).checked; };
    EXPECT_TRUE(checked());
    EXPECT_EQ(readType(), FourCC("upca"));
    ASSERT_TRUE(scene.Menu(3));
    EXPECT_FALSE(checked());
    EXPECT_EQ(readType(), FourCC("eanD"));
    // The order is set through the static setter rather than the menu, and the menu's check mark
    // must follow it all the same.
    BarcodeDialog::SetUPCBeforeEAN(true);
    EXPECT_TRUE(checked());
    EXPECT_EQ(readType(), FourCC("upca"));
    scene.Shutdown();
    // After the palette is shut down the symbol still reads as upca, so the order outlives the
    // palette.
    EXPECT_EQ(readType(), FourCC("upca"));
    scene.ExpectBalancedAndClean();
}

// Without its dialog the palette keeps the model: it loads and saves its
// settings, nothing of them lost, and hands out no symbol, since no field
// shows one.
TEST(BarcodePalette, KeepsItsModelWithoutItsDialog) {
    // Seeds a type, an erase-box setting, a scaling and one font replacement; replacements are
    // counted in one subsection and each stored in its own numbered subsection.
    standin::PreferenceStore store;
    store.Put(kSection, "BarcodeType", std::string("c128"));
    store.Put(kSection, "AddEraseBox", false);
    store.Put(kSection, "HumanReadableTextScaling", 150.0);
    store.Put("M7LBarcodeDialog/FontReplacements", "NrOfFontReplacements", std::int32_t{1});
    store.Put("M7LBarcodeDialog/FontReplacements/0", "OriginalFontName", std::string("Foo"));
    store.Put("M7LBarcodeDialog/FontReplacements/0", "ReplaceFontName", std::string("ArialMT"));
    PaletteScene scene({{"Ebene 1"}}, standin::DefaultFontCatalogue(), &store);
    // Removing the dialog resource leaves the palette without a dialog. The tools are made first,
    // and the palette is then created by hand.
    scene.resources.RemoveDialog(BarcodeDialog::kResourceId);
    scene.MakeTools();
    gBarcodeDialog = new BarcodeDialog;
    BarcodeDialog& palette = *gBarcodeDialog;
    // Without a dialog the palette is never visible, even after Show(true), yet it loads every
    // seeded setting.
    EXPECT_FALSE(palette.GetDialog());
    EXPECT_FALSE(palette.IsVisible());
    palette.Show(true);
    EXPECT_FALSE(palette.GetAddEraseBox());
    EXPECT_EQ(palette.GetHumanReadableTextScaling(), 150);
    EXPECT_STREQ(palette.FindFontReplacement("Foo"), "ArialMT");
    // No field shows a code, so no symbol is handed out. A click in the document still returns
    // kNoError but beeps once.
    EXPECT_EQ(palette.GetProcessorForCreate(), nullptr);
    EXPECT_EQ(scene.Click({100, 300}), host::kNoError);
    EXPECT_EQ(scene.Beeps(), 1);
    // A reading is the palette's symbol all the same.
    std::unique_ptr<BarcodeProcessor> made = Strivelo::CreateByType(FourCC("eanD"));
    // An eanD symbol is drawn and dragged across. The drag reads it, and the palette takes its
    // type, which is what the store holds after shutdown.
    ASSERT_TRUE(made->SetCode("4-006381-333931"));
    const creationtest::DrawnSymbol read =
        creationtest::DrawSymbol(scene, scene.LayerGroup(), *made);
    EXPECT_EQ(scene.Drag(read.lineStart, read.lineEnd), host::kNoError);
    // The code is cleared before shutdown, yet the type that was read is still the one saved.
    palette.ClearCode();
    scene.Shutdown();
    // Shutdown saves every setting: the seeded ones unchanged, and the type replaced by eanD from
    // the reading.
    EXPECT_EQ(store.Get<std::string>(kSection, "BarcodeType"), "eanD");
    EXPECT_EQ(store.Get<bool>(kSection, "AddEraseBox"), false);
    EXPECT_EQ(store.Get<double>(kSection, "HumanReadableTextScaling"), 150.0);
    EXPECT_EQ(store.Get<std::string>("M7LBarcodeDialog/FontReplacements/0", "ReplaceFontName"),
              "ArialMT");
    scene.ExpectBalancedAndClean();
}

}  // namespace
