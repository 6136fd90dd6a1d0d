// The plug-in as the host runs it: its start-up, the two palettes, its
// shutdown, and the suite it publishes, called by another plug-in.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DialogManager.h"
#include "M7LCheckPaletteItems.h"
#include "M7LUnits.h"
#include "StandInHost.h"
#include "SuiteCaller.h"
#include "host/HostMessages.h"

namespace {

// The caller name passed to every document store call made by the test.
constexpr const char* kCall = "test";
// The palette names that FindDialog looks up, and below them the preference sections each palette
// saves under.
constexpr const char* kBarcodePalette = "BarcodeDialog";
constexpr const char* kCheckPalette = "CheckDialog";
constexpr const char* kBarcodeSection = "M7LBarcodeDialog";
constexpr const char* kCheckSection = "M7LCheckDialog";
constexpr std::int32_t kTypePopUpItem = 12;
constexpr std::int32_t kCodeItem = 14;
constexpr std::int32_t kBarHeightItem = 20;
constexpr std::int32_t kMaxDeviationItem = 24;
constexpr int kEan8Entry = 0;
// The options menu of either palette, and its entry of the symbology order.
constexpr std::int32_t kSideMenuItem = -5;
constexpr int kUpcBeforeEanEntry = 3;
// The errors the suite is expected to return, one for a line that is not along an axis and one
// once the plug-in has shut down.
constexpr host::Error kErrorNotAxisLine = host::FourCharCode("parm");
constexpr host::Error kErrorPluginShutDown = host::FourCharCode("!off");

// EAN-8 "96385074" as modules ('1' bar), drawn at the nominal module width.
constexpr std::string_view kEan8Modules =
    "1010001011010111101111010110111010101001110111001010001001011100101";
// The nominal module width of 0.33 mm, converted into points.
constexpr auto kModulePoints = static_cast<float>(0.33 * kPointsPerMillimetre);
// The symbol's bottom-left corner. Its bars rise 60 points from v = 300, so their middle is at v =
// 330 and their top at v = 360.
constexpr host::RealPoint kBarcodeOrigin{100.0f, 300.0f};
constexpr float kBarHeightPoints = 60.0f;
constexpr float kMiddleV = kBarcodeOrigin.v + kBarHeightPoints / 2;
// Reading lines run from h = 80, 20 points before the first bar, to h = 200. At v = 500 they pass
// above the bars and cross nothing.
constexpr float kLeftOfBarcodeH = kBarcodeOrigin.h - 20.0f;
constexpr float kRightOfBarcodeH = kBarcodeOrigin.h + 100.0f;
constexpr float kAboveBarcodeV = kBarcodeOrigin.v + 200.0f;

// The plug-in under test, at a path the build supplies.
const char* const kPluginPath = STRIVELO_CS3_PLUGIN_PATH;

// The deleter the library handle uses, so that SuiteCaller closes the library when it is
// destroyed. unique_ptr never calls a deleter for a null handle.
struct LibraryCloser {
    void operator()(void* library) const { dlclose(library); }
};

// The tests' second plug-in library, which calls the published suite.
class SuiteCaller {
public:
    // RTLD_NOW resolves every symbol at load time, so a library that cannot be resolved fails
    // here. RTLD_LOCAL keeps its symbols out of the global namespace. If loading fails, the test
    // is marked failed with dlerror's message and both function pointers stay null.
    SuiteCaller() : library_(dlopen(STRIVELO_SUITE_CALLER_PATH, RTLD_NOW | RTLD_LOCAL)) {
        EXPECT_NE(library_, nullptr) << dlerror();
        if (library_ != nullptr) {
            // The two exported functions are looked up by the names that SuiteCaller.h declares.
            read_ = reinterpret_cast<SuiteCallerReadProc>(dlsym(library_.get(), kSuiteCallerRead));
            entry_ =
                reinterpret_cast<SuiteCallerEntryProc>(dlsym(library_.get(), kSuiteCallerEntry));
        }
    }
    // The host's basic suite is passed so that the other library acquires the published suite by
    // itself, as any plug-in would.
    host::Error Read(const host::SpBasicSuite* basic, host::RealPoint from,
                     host::RealPoint to) const {
        return read_(basic, from, to);
    }
    SuiteEntry Entry(const host::SpBasicSuite* basic) const { return entry_(basic); }

private:
    std::unique_ptr<void, LibraryCloser> library_;
    SuiteCallerReadProc read_ = nullptr;
    SuiteCallerEntryProc entry_ = nullptr;
};

// The plug-in library loaded into a stand-in host with one document, in
// which the test draws an EAN-8 symbol of rectangles, as the create tool
// would, and reads it through the suite from another plug-in.
class PluginScene {
public:
    // The host is built with the given preference store, and the plug-in library is loaded into
    // it. A new document with one layer is then opened, and the bars are drawn into it.
    explicit PluginScene(standin::PreferenceStore* preferences = nullptr)
        : host(standin::StandInHostOptions{.preferences = preferences}) {
        std::string reason;
        EXPECT_TRUE(host.LoadLibrary(kPluginPath, &reason)) << reason;
        document = store.OpenNew({"", 2000, 2000, {{"Ebene 1"}}});
    }

    const host::SpBasicSuite* Basic() { return host.Core().GetBasicSuite(); }
    // The suite is read from the caller library and not from the test, so the call goes through
    // the host's suite lookup.
    host::Error Read(host::RealPoint from, host::RealPoint to) {
        return caller.Read(Basic(), from, to);
    }

    // The bars in a group on the layer.
    void DrawBarcode() {
        // The bars go into a new group inside the first layer's group, so they can be selected and
        // read as one symbol.
        const host::Art layerGroup = store.PeekLayer(store.Document(document).layers.at(0))->group;
        const host::Art group = Make(host::ArtType::kGroup, layerGroup);
        std::size_t module = 0;
        while (module < kEan8Modules.size()) {
            // The next '0' ends the current run, and npos means the run reaches the end of the
            // string. For "1010001011..." the bars span modules [0,1), [2,3), [6,7) and [8,10).
            const std::size_t end = kEan8Modules.find('0', module);
            const std::size_t stop = end == std::string_view::npos ? kEan8Modules.size() : end;
            if (kEan8Modules[module] == '1') {
                // The bars are kept from left to right, which is the order Selection reports them
                // in.
                bars.push_back(Bar(group, static_cast<float>(module), static_cast<float>(stop)));
                module = stop;
            } else {
                ++module;
            }
        }
    }
    // One flag per bar in drawing order, taken from the store's current state of each piece of
    // art.
    std::vector<bool> Selection() const {
        std::vector<bool> selected;
        for (const host::Art bar : bars) {
            selected.push_back(store.PeekArt(bar)->selected);
        }
        return selected;
    }

    // The handle is false when no dialog has this name, which the tests rely on before the
    // palettes exist.
    host::Dialog Palette(const char* name) const { return dialogs.FindDialog(name); }
    standin::ItemSnapshot BarcodePaletteItem(std::int32_t item) {
        return dialogs.View(Palette(kBarcodePalette)).items.at(item);
    }

    // The host's books: every dialog gone, nothing held, no mistake.
    void ExpectBalancedAndClean() {
        // An empty string means the host holds nothing still open or acquired, and the same goes
        // for the dialog manager.
        EXPECT_EQ(host.Imbalance(), "");
        EXPECT_EQ(dialogs.Imbalance(), "");
        ExpectNoViolation();
    }
    void ExpectNoViolation() {
        // Every violation the host recorded becomes a separate test failure.
        for (const standin::Violation& violation : host.Core().GetViolations().All()) {
            ADD_FAILURE() << violation;
        }
    }

    // Members are built in declaration order and destroyed in reverse. The caller library is
    // therefore loaded before the host and closed after it, and dialogs and store bind to a host
    // that is already built.
    SuiteCaller caller;
    standin::StandInHost host;
    standin::DialogManager& dialogs = host.Dialogs();
    standin::DocumentStore& store = host.Documents();
    standin::DocumentId document;
    std::vector<host::Art> bars;

private:
    host::Art Make(host::ArtType type, host::Art into) {
        host::Art art;
        // kInsideOnTop puts the new art inside the given container, above what is already there.
        EXPECT_EQ(store.NewArt(kCall, type, host::PaintOrder::kInsideOnTop, into, &art),
                  host::kNoError);
        return art;
    }
    // The rectangle covers the modules from firstModule up to endModule, starting 300 points up
    // from the origin and 60 points high. The first bar, [0,1), runs from h = 100 to 100 +
    // kModulePoints.
    host::Art Bar(host::Art into, float firstModule, float endModule) {
        const float left = kBarcodeOrigin.h + firstModule * kModulePoints;
        const float right = kBarcodeOrigin.h + endModule * kModulePoints;
        const float bottom = kBarcodeOrigin.v;
        const float top = bottom + kBarHeightPoints;
        const host::Art path = Make(host::ArtType::kPath, into);
        // Each corner's two handles equal its anchor, so all four sides are straight.
        const std::vector<host::PathSegment> corners = {
            {{left, bottom}, {left, bottom}, {left, bottom}, true},
            {{left, top}, {left, top}, {left, top}, true},
            {{right, top}, {right, top}, {right, top}, true},
            {{right, bottom}, {right, bottom}, {right, bottom}, true},
        };
        // The segment count is set first, so that SetSegments has room to write four segments
        // starting at index 0.
        EXPECT_EQ(store.SetSegmentCount(kCall, path, static_cast<std::int32_t>(corners.size())),
                  host::kNoError);
        EXPECT_EQ(store.SetSegments(kCall, path, 0, corners), host::kNoError);
        EXPECT_EQ(store.SetClosed(kCall, path, true), host::kNoError);
        // The bars are filled with gray at 1.0 and have no stroke.
        host::PathStyle style = standin::DefaultPathStyle();
        style.fillPaint = true;
        style.fill = {{host::ColorKind::kGray, 1.0f, {}, {}, {}}, false};
        style.strokePaint = false;
        EXPECT_EQ(store.SetPathStyle(kCall, path, style), host::kNoError);
        return path;
    }
};

// The names of any sequence of records that has a name member, in the order given.
std::vector<std::string> Names(const auto& records) {
    std::vector<std::string> names;
    for (const auto& record : records) {
        names.push_back(record.name);
    }
    return names;
}

// Start-up makes the tools, menu items and notifiers in their order, the
// application's start both palettes, and shutdown deletes them, each saving
// its settings and placement; a restart opens them as they were left.
TEST(BarcodePlugin, StartsAndShutsDownWithItsPalettes) {
    // The preferences outlive both scenes. The inner scope destroys the first host before the
    // restarted one reads what it saved.
    standin::PreferenceStore preferences;
    {
        PluginScene scene(&preferences);
        ASSERT_EQ(scene.host.Start(), host::kNoError);
        EXPECT_EQ(Names(scene.host.Tools().Tools()),
                  (std::vector<std::string>{"Mor7Lant Barcode Measure Tool",
                                            "Mor7Lant Barcode Create Tool"}));
        EXPECT_EQ(Names(scene.host.Menus().Items()),
                  (std::vector<std::string>{"Orvanex Pavrello Windows Group", "Barcode Readout",
                                            "Check Readout", "Orvanex Pavrello Filters Group",
                                            "Filter Change BWR", "Filter Fix Deviation", "About"}));
        EXPECT_EQ(
            Names(scene.host.Notifiers().Notifiers()),
            (std::vector<std::string>{"CheckDocNotifier", "CheckChangeDocNotifier",
                                      "CheckCloseDocNotifier", "ApplicationStartedNotifier"}));
        // Hidden the first time; the user shows both through their menu items.
        for (const char* palette : {kBarcodePalette, kCheckPalette}) {
            ASSERT_TRUE(scene.Palette(palette)) << palette;
            EXPECT_FALSE(scene.dialogs.View(scene.Palette(palette)).visible) << palette;
        }
        for (const char* item : {"Barcode Readout", "Check Readout"}) {
            EXPECT_EQ(scene.host.SendMenu(item, host::kSelectorGo), host::kNoError);
        }
        // Shutdown must delete both palettes and write their settings, which the checks below read
        // back.
        EXPECT_EQ(scene.host.SendInterface(host::kSelectorShutdown), host::kNoError);
        EXPECT_TRUE(scene.dialogs.Dialogs().empty());
        for (const char* section : {kBarcodeSection, kCheckSection}) {
            EXPECT_EQ(preferences.Get<bool>(section, "Visible"), true) << section;
            EXPECT_NE(preferences.Find(section, "UPCBeforeEAN"), nullptr) << section;
        }
        EXPECT_NE(preferences.Find(kBarcodeSection, "BarcodeType"), nullptr);
        EXPECT_NE(preferences.Find(kCheckSection, "ReportMode"), nullptr);
        scene.ExpectBalancedAndClean();
    }
    // A second host on the same preferences has to open both palettes visible, without a menu
    // item.
    PluginScene restarted(&preferences);
    ASSERT_EQ(restarted.host.Start(), host::kNoError);
    for (const char* palette : {kBarcodePalette, kCheckPalette}) {
        ASSERT_TRUE(restarted.Palette(palette)) << palette;
        EXPECT_TRUE(restarted.dialogs.View(restarted.Palette(palette)).visible) << palette;
    }
    EXPECT_EQ(restarted.host.SendInterface(host::kSelectorShutdown), host::kNoError);
    restarted.ExpectBalancedAndClean();
}

// One symbology order, the registry's: whichever palette's options menu sets
// it, both palettes mark it and both keep it in their preferences, also after
// a restart.
TEST(BarcodePlugin, BothPalettesShowOneSymbologyOrder) {
    // Whether the symbology-order entry in a palette's options menu shows a check mark.
    const auto marked = [](PluginScene& scene, const char* palette) {
        return scene.dialogs.View(scene.Palette(palette))
            .items.at(kSideMenuItem)
            .entries.at(kUpcBeforeEanEntry)
            .checked;
    };
    struct Case {
        const char* setter;
        int toggles;
        bool upcBeforeEan;
    };
    // An odd number of toggles ends at false and an even number at true, so the order starts out
    // true. Each palette is used as the setter, so the shared state is tested in both directions.
    const Case cases[] = {
        {kBarcodePalette, 1, false},
        {kCheckPalette, 1, false},
        {kBarcodePalette, 2, true},
        {kCheckPalette, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setter) + " " + std::to_string(c.toggles));
        standin::PreferenceStore preferences;
        {
            PluginScene scene(&preferences);
            ASSERT_EQ(scene.host.Start(), host::kNoError);
            for (const char* item : {"Barcode Readout", "Check Readout"}) {
                EXPECT_EQ(scene.host.SendMenu(item, host::kSelectorGo), host::kNoError);
            }
            for (int i = 0; i < c.toggles; ++i) {
                // The toggles go only through the setter palette, and the loop below checks that
                // the other palette follows.
                ASSERT_TRUE(scene.dialogs.UserSelectEntry(scene.Palette(c.setter), kSideMenuItem,
                                                          kUpcBeforeEanEntry));
            }
            for (const char* palette : {kBarcodePalette, kCheckPalette}) {
                EXPECT_EQ(marked(scene, palette), c.upcBeforeEan) << palette;
            }
            EXPECT_EQ(scene.host.SendInterface(host::kSelectorShutdown), host::kNoError);
            scene.ExpectBalancedAndClean();
        }
        // These are read after the scene is destroyed, so they hold what shutdown saved.
        for (const char* section : {kBarcodeSection, kCheckSection}) {
            EXPECT_EQ(preferences.Get<bool>(section, "UPCBeforeEAN"), c.upcBeforeEan) << section;
        }
        PluginScene restarted(&preferences);
        ASSERT_EQ(restarted.host.Start(), host::kNoError);
        for (const char* palette : {kBarcodePalette, kCheckPalette}) {
            EXPECT_EQ(marked(restarted, palette), c.upcBeforeEan) << palette;
        }
        EXPECT_EQ(restarted.host.SendInterface(host::kSelectorShutdown), host::kNoError);
        restarted.ExpectBalancedAndClean();
    }
}

// The check palette's transfer reads the page as it is when the transfer
// runs: a change the list outlives (the measure tool's line, drawn by a drag
// not yet released) is seen, as by any other reader of the suite.
TEST(CheckPalette, TransfersThePageAsItIsNow) {
    constexpr const char* kMeasureTool = "Mor7Lant Barcode Measure Tool";
    PluginScene scene;
    // The symbol is drawn before start-up, so it is already on the page when the check runs.
    scene.DrawBarcode();
    ASSERT_EQ(scene.host.Start(), host::kNoError);
    for (const char* item : {"Barcode Readout", "Check Readout"}) {
        ASSERT_EQ(scene.host.SendMenu(item, host::kSelectorGo), host::kNoError);
    }
    const host::Dialog check = scene.Palette(kCheckPalette);
    // The lambda selects the list's first entry, presses transfer and returns the code that the
    // barcode palette then shows.
    const auto transfer = [&scene, check] {
        EXPECT_TRUE(scene.dialogs.UserSelectEntry(check, M7LCheckPalette::kListItem, 0));
        EXPECT_TRUE(scene.dialogs.UserPress(check, M7LCheckPalette::kTransferItem));
        return scene.BarcodePaletteItem(kCodeItem).text;
    };
    // The check finds the one drawn symbol and lists it once.
    ASSERT_TRUE(scene.dialogs.UserPress(check, M7LCheckPalette::kCheckItem));
    ASSERT_EQ(scene.dialogs.View(check).items.at(M7LCheckPalette::kListItem).entries.size(), 1u);
    EXPECT_EQ(transfer(), "9638-5074");
    // A second transfer gives the same code, so a transfer leaves the page and the list unchanged.
    EXPECT_EQ(transfer(), "9638-5074");
    EXPECT_EQ(scene.host.Platform().Beeps(), 0);

    // A black line along the middle of the bars covers their spaces.
    ASSERT_EQ(
        scene.host.SendTool(kMeasureTool, host::kSelectorMouseDown, {kLeftOfBarcodeH, kMiddleV}),
        host::kNoError);
    ASSERT_EQ(
        scene.host.SendTool(kMeasureTool, host::kSelectorMouseDrag, {kRightOfBarcodeH, kMiddleV}),
        host::kNoError);
    // The list still holds the earlier entry, so the empty code and the beep below come from
    // reading the page as it is now.
    ASSERT_EQ(scene.dialogs.View(check).items.at(M7LCheckPalette::kListItem).entries.size(), 1u);
    EXPECT_EQ(transfer(), "");
    EXPECT_EQ(scene.host.Platform().Beeps(), 1);
    // A reader going through the suite along the same line also fails and beeps, which makes two
    // beeps in all.
    EXPECT_EQ(scene.Read({kLeftOfBarcodeH, kMiddleV}, {kRightOfBarcodeH, kMiddleV}),
              host::kNoError);
    EXPECT_EQ(scene.host.Platform().Beeps(), 2);

    EXPECT_EQ(scene.host.SendInterface(host::kSelectorShutdown), host::kNoError);
    scene.ExpectBalancedAndClean();
}

// A line read through the suite by another plug-in, with the palette
// holding a code the user typed.
TEST(StriveloSuite, ReadsTheBarcodeALineCrosses) {
    constexpr const char* kTyped = "1234-5670";
    struct Case {
        const char* what;
        host::RealPoint from;
        host::RealPoint to;
        host::Error result;
        int beeps;
        const char* shownCode;
        bool barsSelected;
    };
    // A line with no length is ignored, and a slanted one returns an error. Neither changes the
    // typed code or beeps. A level line through empty space beeps and clears the code. A line
    // through the middle, in either direction, decodes the symbol and selects every bar.
    const Case cases[] = {
        {"two equal points", {120, kMiddleV}, {120, kMiddleV}, host::kNoError, 0, kTyped, false},
        {"slanted",
         {kLeftOfBarcodeH, kMiddleV},
         {kRightOfBarcodeH, kMiddleV + 1},
         kErrorNotAxisLine,
         0,
         kTyped,
         false},
        {"through empty space",
         {kLeftOfBarcodeH, kAboveBarcodeV},
         {kRightOfBarcodeH, kAboveBarcodeV},
         host::kNoError,
         1,
         "",
         false},
        {"along the middle line",
         {kLeftOfBarcodeH, kMiddleV},
         {kRightOfBarcodeH, kMiddleV},
         host::kNoError,
         0,
         "9638-5074",
         true},
        {"along it backwards",
         {kRightOfBarcodeH, kMiddleV},
         {kLeftOfBarcodeH, kMiddleV},
         host::kNoError,
         0,
         "9638-5074",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PluginScene scene;
        scene.DrawBarcode();
        ASSERT_EQ(scene.host.Start(), host::kNoError);
        ASSERT_EQ(scene.host.SendMenu("Barcode Readout", host::kSelectorGo), host::kNoError);
        const host::Dialog palette = scene.Palette(kBarcodePalette);
        // EAN-8 is chosen and a code typed first, so the checks can tell whether a read replaced,
        // cleared or kept the palette's code.
        ASSERT_TRUE(scene.dialogs.UserSelectEntry(palette, kTypePopUpItem, kEan8Entry));
        ASSERT_TRUE(scene.dialogs.UserSetText(palette, kCodeItem, kTyped));
        ASSERT_EQ(scene.BarcodePaletteItem(kCodeItem).text, kTyped);

        EXPECT_EQ(scene.Read(c.from, c.to), c.result);
        EXPECT_EQ(scene.host.Platform().Beeps(), c.beeps);
        EXPECT_EQ(scene.BarcodePaletteItem(kCodeItem).text, c.shownCode);
        // A read must not change the chosen symbology.
        EXPECT_EQ(scene.BarcodePaletteItem(kTypePopUpItem).activeEntry, kEan8Entry);
        EXPECT_EQ(scene.Selection(), std::vector<bool>(scene.bars.size(), c.barsSelected));
        if (c.barsSelected) {
            EXPECT_TRUE(scene.dialogs.View(palette).visible);
            EXPECT_TRUE(scene.BarcodePaletteItem(kMaxDeviationItem).visible);
            // After a read, the palette shows the bar height of the symbol it read, 60 points.
            EXPECT_EQ(scene.BarcodePaletteItem(kBarHeightItem).number, kBarHeightPoints);
        }
        EXPECT_EQ(scene.host.SendInterface(host::kSelectorShutdown), host::kNoError);
        scene.ExpectBalancedAndClean();
    }
}

// Published at start-up, the suite reads before the application has
// started: there is no palette to empty, and no symbology is registered
// before the barcode palette brings its order, so every line beeps.
TEST(StriveloSuite, ReadsBeforeThePalettesExist) {
    PluginScene scene;
    scene.DrawBarcode();
    // Only the start-up selector is sent, so the suite is already published while no palette
    // exists yet.
    ASSERT_EQ(scene.host.SendInterface(host::kSelectorStartup), host::kNoError);
    ASSERT_FALSE(scene.Palette(kBarcodePalette));

    EXPECT_EQ(scene.Read({kLeftOfBarcodeH, kAboveBarcodeV}, {kRightOfBarcodeH, kAboveBarcodeV}),
              host::kNoError);
    EXPECT_EQ(scene.Read({kLeftOfBarcodeH, kMiddleV}, {kRightOfBarcodeH, kMiddleV}),
              host::kNoError);
    // Both lines beep, even the one through the bars, because no symbology is registered yet. No
    // bar is selected and no dialog has been created.
    EXPECT_EQ(scene.host.Platform().Beeps(), 2);
    EXPECT_EQ(scene.Selection(), std::vector<bool>(scene.bars.size(), false));
    EXPECT_TRUE(scene.dialogs.Dialogs().empty());

    EXPECT_EQ(scene.host.SendInterface(host::kSelectorShutdown), host::kNoError);
    scene.ExpectBalancedAndClean();
}

// While the plug-in is unloaded the suite's entry is the host's stub; once
// reloaded it reads again; after shutdown it answers an error and touches
// nothing.
TEST(StriveloSuite, FollowsUnloadReloadAndShutdown) {
    PluginScene scene;
    scene.DrawBarcode();
    ASSERT_EQ(scene.host.Start(), host::kNoError);
    const host::RealPoint from{kLeftOfBarcodeH, kMiddleV};
    const host::RealPoint to{kRightOfBarcodeH, kMiddleV};

    // After unload the caller library gets the host's Undefined stub as the entry.
    EXPECT_EQ(scene.host.SendAccess(host::kSelectorUnload), host::kNoError);
    const SuiteEntry entry = scene.caller.Entry(scene.Basic());
    ASSERT_EQ(entry, scene.Basic()->Undefined);
    // Calling the stub records exactly one kUndefinedCalled violation, and it is cleared so that
    // the final ExpectNoViolation sees only later ones.
    entry();
    EXPECT_EQ(scene.host.Core().GetViolations().Count(standin::ViolationKind::kUndefinedCalled),
              1u);
    scene.host.Core().GetViolations().Clear();

    // Reload puts back a real entry, and a read then decodes and selects the bars as before.
    EXPECT_EQ(scene.host.SendAccess(host::kSelectorReload), host::kNoError);
    EXPECT_NE(scene.caller.Entry(scene.Basic()), scene.Basic()->Undefined);
    EXPECT_EQ(scene.Read(from, to), host::kNoError);
    EXPECT_EQ(scene.BarcodePaletteItem(kCodeItem).text, "9638-5074");
    EXPECT_EQ(scene.Selection(), std::vector<bool>(scene.bars.size(), true));

    EXPECT_EQ(scene.host.SendInterface(host::kSelectorShutdown), host::kNoError);
    // The host's books are taken after shutdown, so the read that follows must leave them
    // unchanged and return kErrorPluginShutDown.
    const std::string books = scene.host.Imbalance();
    EXPECT_EQ(scene.Read(from, to), kErrorPluginShutDown);
    EXPECT_EQ(scene.host.Imbalance(), books);
    // No beep at all: the reads in this test either succeed or hit the shutdown error, and the
    // unload stub does not beep.
    EXPECT_EQ(scene.host.Platform().Beeps(), 0);
    // The suites of the start-up hold that "Reload" forgot stay held; that
    // is the framework's, and its own tests pin it.
    EXPECT_EQ(scene.dialogs.Imbalance(), "");
    scene.ExpectNoViolation();
}

}  // namespace
