#include "ApplicationScene.h"

#include <functional>
#include <string_view>

#include "AboutDialog.h"
#include "BarcodeArtList.h"
#include "BarcodeCheckTexts.h"
#include "BarcodeGenerate.h"
#include "BarcodeProcessorRegistry.h"
#include "BarcodeProcessorStandardSymbologies.h"
#include "CheckWindowMenu.h"
#include "DocumentOpenedNotifier.h"
#include "FilterAdjustBWRMenu.h"
#include "FilterAdjustDeviationMenu.h"
#include "HostChecks.h"
#include "M7LAIWrappers.h"
#include "M7LFailure.h"
#include "M7LPlatform.h"
#include "M7LPluginMain.h"
#include "M7LResources.h"
#include "M7LSuiteTable.h"
#include "M7LTimeStamp.h"
#include "MeasureTool.h"
#include "StriveloResources.h"
#include "StriveloSuite.h"

namespace apptest {

namespace {

// Set by each scene's constructor and returned by CreateBarcodePlugin, so the host loads the
// scene's own application; null outside a scene.
TestApplication* gApplication = nullptr;

// The colour of a compound path's own paths, which the compound path's
// paint hides.
constexpr float kHiddenGray = 0.5f;

// Suite entry point that records each call's endpoints in gTransfers and always reports success.
host::Error RecordTransfer(host::RealPoint from, host::RealPoint to) {
    gTransfers.push_back({from, to});
    return host::kNoError;
}

constexpr StriveloSuite kTestSuite = {&RecordTransfer};

// Installed as the time stamp clock so report times do not vary between runs.
std::time_t FixedClock() {
    return kReportTime;
}

// Depth-first walk that visits the art itself before its children and calls action only on paths;
// it dereferences the record, so art must exist in the store.
void ForEachPath(const standin::DocumentStore& store, host::Art art,
                 const std::function<void(host::Art)>& action) {
    const standin::ArtRecord& record = *store.PeekArt(art);
    if (record.type == host::ArtType::kPath) {
        action(art);
    }
    for (const host::Art child : record.children) {
        ForEachPath(store, child, action);
    }
}

}  // namespace

std::vector<Transfer> gTransfers;

// Registers the plugin's tools, menus and notifiers against the startup message's header, loading
// the report texts before the filter menus.
host::Error TestApplication::Startup(host::InterfaceMessage* message) {
    MakeWrapper<MeasureTool>(message->header);
    MakeWrapper<CheckWindowMenu>(message->header);
    BarcodeVettrin::LoadReportTexts();
    MakeWrapper<FilterAdjustBWRMenu>(message->header);
    MakeWrapper<FilterAdjustDeviationMenu>(message->header);
    MakeWrapper<DocumentOpenedNotifier>(message->header);
    MakeWrapper<DocumentChangedNotifier>(message->header);
    MakeWrapper<DocumentClosedNotifier>(message->header);
    return host::kNoError;
}

host::Error TestApplication::ApplicationStarted(host::NotifierMessage*) {
    // The check dialog exists only when the scene asked for a palette, so gCheckDialog stays null
    // otherwise.
    if (makePalette) {
        gCheckDialog = new CheckDialog();
    }
    return host::kNoError;
}

host::Error TestApplication::Shutdown(host::InterfaceMessage*) {
    // The check expects deleting the dialog to have cleared gCheckDialog itself.
    delete gCheckDialog;
    EXPECT_EQ(gCheckDialog, nullptr);
    Strivelo::FreeRegistry();
    return host::kNoError;
}

host::Error TestApplication::About() {
    return ShowAboutDialog(this);
}

host::Error TestApplication::PostStartup(host::InterfaceMessage* message) {
    host::SuiteRef suite;
    // Publishes kTestSuite under the Strivelo suite name and version, so calls made through that
    // suite land in RecordTransfer.
    return sSpSuites->AddSuite(host::SuiteList{}, message->header.plugin, kStriveloSuiteName,
                               kStriveloSuiteVersion, kStriveloSuiteVersion, &kTestSuite, &suite);
}

ApplicationScene::ApplicationScene(SceneSetup setup)
    : resources(*StriveloResourceModule()),
      host(standin::StandInHostOptions{.preferences = setup.preferences}),
      showPalette_(setup.showPalette) {
    // Globals left by an earlier scene are reset first, so each test starts with no plugin,
    // dialog, nesting or transfers.
    gSuiteNestingCounter = 0;
    gPlugin = nullptr;
    gCheckDialog = nullptr;
    gApplication = &application;
    gTransfers.clear();
    application.makePalette = setup.makePalette;
    SetTimeStampClock(&FixedClock);
    document = store.OpenNew({setup.documentPath, 2000, 2000, std::move(setup.layers)});
    // The registry is emptied before the standard symbologies and MS7B are registered, so they are
    // never registered twice.
    Strivelo::FreeRegistry();
    Strivelo::RegisterStandardSymbologies(false);
    Strivelo::RegisterMS7B();
}

ApplicationScene::~ApplicationScene() {
    // Shutdown does nothing when Start never succeeded or shutdown was already sent.
    Shutdown();
    Strivelo::FreeRegistry();
    DeleteAllMenuItems();
    DeleteAllTools();
    DeleteAllNotifiers();
    SetResourceModule(nullptr);
    SetFailureHandler(nullptr);
    InstallPlatformObserver(nullptr);
    SetTimeStampClock(nullptr);
    gPlugin = nullptr;
    gApplication = nullptr;
}

void ApplicationScene::Start() {
    host.LoadInProcess(&PluginMain, resources.Module(), &InstallPlatformObserver);
    // ASSERT_EQ leaves Start early on failure, so started_ stays false and no shutdown message is
    // sent later.
    ASSERT_EQ(host.Start(), host::kNoError);
    started_ = true;
    // A palette opens as it was left, hidden the first time.
    if (showPalette_ && gCheckDialog != nullptr && gCheckDialog->GetDialog()) {
        gCheckDialog->Show(true);
    }
}

void ApplicationScene::Shutdown() {
    if (started_) {
        // Cleared before sending, so the destructor after ExpectBalancedAndClean sends no second
        // shutdown.
        started_ = false;
        EXPECT_EQ(host.SendInterface(host::kSelectorShutdown), host::kNoError);
    }
}

host::Dialog ApplicationScene::PaletteDialog() const {
    // Gives an empty dialog when no palette was made.
    return gCheckDialog != nullptr ? gCheckDialog->GetDialog() : host::Dialog{};
}

standin::DialogSnapshot ApplicationScene::ViewPalette() {
    return dialogs.View(PaletteDialog());
}

standin::ItemSnapshot ApplicationScene::PaletteItem(std::int32_t itemId) {
    // at fails with an exception rather than reading past the items when itemId is missing.
    return ViewPalette().items.at(itemId);
}

void ApplicationScene::Press(std::int32_t itemId) {
    EXPECT_TRUE(dialogs.UserPress(PaletteDialog(), itemId)) << "item " << itemId;
}

host::Layer ApplicationScene::Layer(std::size_t index) const {
    // at rejects a layer index beyond the document's layers.
    return store.Document(document).layers.at(index);
}

host::Art ApplicationScene::LayerGroup(std::size_t index) const {
    return store.PeekLayer(Layer(index))->group;
}

host::Art ApplicationScene::Make(host::ArtType type, host::Art into) {
    host::Art art;
    // New art goes inside into, on top of its existing children.
    EXPECT_EQ(store.NewArt(kCall, type, host::PaintOrder::kInsideOnTop, into, &art),
              host::kNoError);
    return art;
}

host::Art ApplicationScene::Path(host::Art into, const std::vector<host::PathSegment>& segments,
                                 const host::PathStyle& style, bool closed) {
    const host::Art path = Make(host::ArtType::kPath, into);
    // The count is set before the segments are written from index 0, so the path holds exactly the
    // given segments.
    EXPECT_EQ(store.SetSegmentCount(kCall, path, static_cast<std::int32_t>(segments.size())),
              host::kNoError);
    EXPECT_EQ(store.SetSegments(kCall, path, 0, segments), host::kNoError);
    EXPECT_EQ(store.SetClosed(kCall, path, closed), host::kNoError);
    EXPECT_EQ(store.SetPathStyle(kCall, path, style), host::kNoError);
    return path;
}

host::Art ApplicationScene::Draw(const Barcode& barcode, host::RealPoint origin,
                                 std::size_t layer) {
    const host::Art group = Make(host::ArtType::kGroup, LayerGroup(layer));
    const std::unique_ptr<Strivelo::BarcodeProcessor> processor =
        Strivelo::CreateByType(barcode.type);
    EXPECT_TRUE(processor->SetCode(barcode.code)) << barcode.code;
    processor->SetBarWidthReduction(barcode.barWidthReductionMm);
    processor->SetMagnification(barcode.magnification);
    processor->SetHumanReadable(barcode.humanReadable);
    // The generator draws through the suites, as inside a message.
    const bool held = gSuiteNestingCounter > 0;
    if (!held) {
        EXPECT_EQ(AcquireSuites(host.Core().GetBasicSuite()), host::kNoError);
    }
    {
        BarcodeGenerate generator(origin.h, origin.v, group, "(4.0) type = test");
        EXPECT_TRUE(processor->GenerateInto(&generator)) << barcode.code;
    }
    if (!held) {
        EXPECT_EQ(ReleaseSuites(host.Core().GetBasicSuite()), host::kNoError);
    }
    return group;
}

void ApplicationScene::MovePoints(host::Art art,
                                  const std::function<host::RealPoint(host::RealPoint)>& move) {
    ForEachPath(store, art, [&](host::Art path) {
        // Anchor and both handles move together, so curves keep their shape under the mapping.
        std::vector<host::PathSegment> segments = Record(path).segments;
        for (host::PathSegment& segment : segments) {
            segment.anchor = move(segment.anchor);
            segment.in = move(segment.in);
            segment.out = move(segment.out);
        }
        EXPECT_EQ(store.SetSegments(kCall, path, 0, segments), host::kNoError);
    });
}

void ApplicationScene::Turn(host::Art art, host::RealPoint centre, int quarters) {
    MovePoints(art, [centre, quarters](host::RealPoint p) {
        for (int i = 0; i < quarters; ++i) {
            // One quarter turn about centre: with centre (1,1), point (2,3) becomes (-1,2). Four
            // turns give the point back, and zero or negative quarters leave it unchanged.
            p = {centre.h - (p.v - centre.v), centre.v + (p.h - centre.h)};
        }
        return p;
    });
}

host::Art ApplicationScene::BarsOf(host::Art barcode) const {
    // Returns the first group child; any other children are skipped.
    for (const host::Art child : Record(barcode).children) {
        if (Record(child).type == host::ArtType::kGroup) {
            return child;
        }
    }
    ADD_FAILURE() << "a barcode without bars";
    return {};
}

void ApplicationScene::Reshape(host::Art barcode, BarForm form) {
    // The bar list is copied before the loop, because the compound-path form adds art to the bars
    // group.
    const std::vector<host::Art> bars = Record(BarsOf(barcode)).children;
    for (const host::Art bar : bars) {
        std::vector<host::PathSegment> segments = Record(bar).segments;
        if (form == BarForm::kFivePointRectangles) {
            // Repeating the first segment closes the rectangle with a fifth point; the style stays
            // as drawn.
            segments.push_back(segments.front());
        } else if (form != BarForm::kRectangles) {
            // Bars are taken as rectangles with corners 0 and 2 on opposite sides and 0 and 1 at
            // the two ends: anchors at h 10 and 14 give a line at h 12, stroked 4 wide.
            const float middle = (segments[0].anchor.h + segments[2].anchor.h) / 2;
            const float width = segments[2].anchor.h - segments[0].anchor.h;
            segments = {Corner(middle, segments[0].anchor.v), Corner(middle, segments[1].anchor.v)};
            EXPECT_EQ(store.SetClosed(kCall, bar, false), host::kNoError);
            host::Art painter = bar;
            if (form == BarForm::kLinesOfCompoundPaths) {
                // The compound path is made above the bar in the bars group, then the bar moves
                // inside it, so the compound path takes the bar's place there.
                EXPECT_EQ(store.NewArt(kCall, host::ArtType::kCompoundPath,
                                       host::PaintOrder::kAbove, bar, &painter),
                          host::kNoError);
                EXPECT_EQ(store.ReorderArt(kCall, bar, host::PaintOrder::kInsideOnTop, painter),
                          host::kNoError);
            }
            EXPECT_EQ(store.SetPathStyle(kCall, painter, Stroked(Gray(1), width)), host::kNoError);
            // A path of a compound path keeps the width that its bounds take
            // from the compound path, but its own colour does not show.
            if (painter != bar) {
                EXPECT_EQ(store.SetPathStyle(kCall, bar, Stroked(Gray(kHiddenGray), width)),
                          host::kNoError);
            }
        } else {
            // Plain rectangles keep their segments and only get a fill.
            EXPECT_EQ(store.SetPathStyle(kCall, bar, Filled(Gray(1))), host::kNoError);
        }
        EXPECT_EQ(store.SetSegmentCount(kCall, bar, static_cast<std::int32_t>(segments.size())),
                  host::kNoError);
        EXPECT_EQ(store.SetSegments(kCall, bar, 0, segments), host::kNoError);
    }
}

void ApplicationScene::WidenBar(host::Art barcode, std::size_t bar, float points) {
    const host::Art path = Record(BarsOf(barcode)).children.at(bar);
    std::vector<host::PathSegment> segments = Record(path).segments;
    // Corners 2 and 3 are taken as the right edge; the bar needs at least four segments, which are
    // not checked.
    for (const std::size_t right : {2, 3}) {
        segments[right].anchor.h += points;
        // Handles are collapsed onto the moved anchor so the edge stays straight.
        segments[right].in = segments[right].out = segments[right].anchor;
    }
    EXPECT_EQ(store.SetSegments(kCall, path, 0, segments), host::kNoError);
}

std::vector<host::Art> ApplicationScene::BarPainters(host::Art barcode) const {
    std::vector<host::Art> painters;
    // In the compound-path form these children are the compound paths, since each bar sits inside
    // one.
    for (const host::Art child : Record(BarsOf(barcode)).children) {
        painters.push_back(child);
    }
    return painters;
}

std::vector<std::unique_ptr<Strivelo::BarcodeProcessor>> ApplicationScene::ReadAll() {
    std::vector<std::unique_ptr<Strivelo::BarcodeProcessor>> read;
    const bool held = gSuiteNestingCounter > 0;
    if (!held) {
        EXPECT_EQ(AcquireSuites(host.Core().GetBasicSuite()), host::kNoError);
    }
    BarcodeArtList list;
    list.Collect();
    for (std::size_t barcode = 0; barcode < list.GetCount(); ++barcode) {
        // Each reading is moved out before the list is cleared, and the clearing happens while the
        // suites are still held.
        read.push_back(std::move(list.GetFound(barcode).reading));
    }
    list.Clear();
    if (!held) {
        EXPECT_EQ(ReleaseSuites(host.Core().GetBasicSuite()), host::kNoError);
    }
    return read;
}

void ApplicationScene::ExpectBalancedAndClean() {
    // The plugin is shut down first so the checks count everything it released on shutdown.
    Shutdown();
    EXPECT_EQ(gSuiteNestingCounter, 0);
    EXPECT_EQ(host.Imbalance(), "");
    EXPECT_EQ(dialogs.Imbalance(), "");
    EXPECT_EQ(dialogs.PendingModals(), 0u);
    frameworktest::ExpectBalancedAndClean(host.Core());
}

std::int32_t IconOf(const standin::EntrySnapshot& entry) {
    static constexpr std::string_view kIconLine = "icon ";
    // Takes the first line starting with "icon " and parses what follows; 0 means no icon line,
    // and a non-numeric rest makes stoi throw.
    for (const std::string& line : entry.drawn) {
        if (line.starts_with(kIconLine)) {
            return std::stoi(line.substr(kIconLine.size()));
        }
    }
    return 0;
}

}  // namespace apptest

M7LAIPlugin* CreateBarcodePlugin() {
    return apptest::gApplication;
}
