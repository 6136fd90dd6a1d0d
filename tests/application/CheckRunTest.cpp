#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationScene.h"
#include "BarcodeFourCC.h"
#include "BarcodeProfile.h"
#include "MeasureTool.h"
#include "TempFolder.h"
#include "Xmllint.h"
#include "host/HostPolicies.h"

namespace {

using apptest::ApplicationScene;
using apptest::Barcode;
using BarcodeVettrin::BarcodeProfile;
using Strivelo::FourCC;

// Folder of the expected reports, set by the build; check-run.txt is compared in full.
const std::filesystem::path kGoldenFolder = STRIVELO_APPLICATION_GOLDEN_FOLDER;

// kEan8Reduced is drawn at 0.02 mm of reduction, the profile's value, so it passes without a fix.
const Barcode kEan8{FourCC("ean8"), "9638-5074"};
const Barcode kEan8Reduced{FourCC("ean8"), "9638-5074", 0.02};
const Barcode kUpcA{FourCC("upca"), "0-36000-29145-2"};
const Barcode kEan13{FourCC("eanD"), "4-006381-333931"};

// The bar width reduction the profile wants, in millimetres.
constexpr double kReductionMm = 0.02;
// How far a reading of the artwork may differ from the wanted value; also the bound below which a
// deviation counts as none.
constexpr double kReadReductionToleranceMm = 1e-4;

// The check of the issue: two EAN-8 on layer A, the first without and the
// second with the wanted bar width reduction, a UPC-A on layer B and an
// EAN-13 on hidden layer C; the profile wants three EAN-8 at 0.02 mm and
// fixes the reduction.
class CheckRun {
public:
    // Draws all four barcodes and hides layer C before Start, so the plug-in meets the finished
    // document; the profile is set after Start, once the palette exists, and the unique_ptr
    // releases its pointer to it.
    explicit CheckRun(std::string documentPath = "/Auftrag/Etiketten.ai")
        : scene({.layers = {{"A"}, {"B"}, {"C"}}, .documentPath = std::move(documentPath)}) {
        first = scene.Draw(kEan8, {100, 1000}, 0);
        second = scene.Draw(kEan8Reduced, {100, 800}, 0);
        third = scene.Draw(kUpcA, {100, 600}, 1);
        scene.Draw(kEan13, {100, 400}, 2);
        EXPECT_EQ(scene.store.SetLayerFlag(apptest::kCall, scene.Layer(2),
                                           &standin::LayerRecord::visible, false),
                  host::kNoError);
        scene.Start();
        scene.Palette().SetProfile(MakeProfile().release());
    }

    // Three tests against the CheckRun document: a count of three, which the visible two EAN-8 and
    // the UPC-A make without the hidden EAN-13; the type EAN-8, which the UPC-A fails; and 0.02 mm
    // of reduction with its fix enabled, which fixes the first EAN-8.
    static std::unique_ptr<BarcodeProfile> MakeProfile() {
        auto profile = std::make_unique<BarcodeProfile>();
        profile->SetProfileName("Etiketten <EAN-8>");
        profile->countTest.SetEnableTest(true);
        profile->countTest.SetNrOfBarcodesInDocument(3);
        profile->typeTest.SetEnableTest(true);
        profile->typeTest.SetBarcodeType(FourCC("ean8"));
        profile->barWidthReductionTest.SetEnableTest(true);
        profile->barWidthReductionTest.SetEnableFix(true);
        profile->barWidthReductionTest.SetBarWidthReduction(kReductionMm);
        return profile;
    }

    // Every segment of every path under art, in tree order.
    std::vector<host::PathSegment> Points(host::Art art) const {
        std::vector<host::PathSegment> points;
        const standin::ArtRecord& record = scene.Record(art);
        points.insert(points.end(), record.segments.begin(), record.segments.end());
        for (const host::Art child : record.children) {
            const std::vector<host::PathSegment> more = Points(child);
            points.insert(points.end(), more.begin(), more.end());
        }
        return points;
    }

    ApplicationScene scene;
    host::Art first;
    host::Art second;
    host::Art third;
};

// The points of each bar of a barcode that Draw drew.
std::vector<std::vector<host::PathSegment>> BarPoints(const ApplicationScene& scene,
                                                      host::Art barcode) {
    std::vector<std::vector<host::PathSegment>> bars;
    for (const host::Art bar : scene.Record(scene.BarsOf(barcode)).children) {
        bars.push_back(scene.Record(bar).segments);
    }
    return bars;
}

TEST(CheckRun, ChecksFixesListsAndReportsTheVisibleBarcodes) {
    CheckRun run;
    ApplicationScene& scene = run.scene;
    const TempFolder folder;
    const std::string reportPath = folder / "r.txt";
    const std::vector<host::PathSegment> secondBefore = run.Points(run.second);
    // With report-on-check on and the save dialog's answer queued, one press both checks and
    // writes the report.
    scene.Palette().SetGenerateReportOnSelect(true);
    scene.host.FileDialogs().Choose(reportPath);

    scene.Press(apptest::kCheckItem);

    // The check asks for exactly one file, with the title, default name and filters below.
    ASSERT_EQ(scene.host.FileDialogs().Requests().size(), 1u);
    const standin::FileDialogRequest& request = scene.host.FileDialogs().Requests()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.message, "select report file");
    EXPECT_EQ(request.defaultName, "VettrinReport.txt");
    EXPECT_EQ(request.filters, (std::vector<std::pair<std::string, std::string>>{
                                   {"Text Files (*.txt)", "*.txt"}, {"All Files", "*.*"}}));

    ASSERT_TRUE(scene.dialogs.Draw(scene.PaletteDialog()));
    const standin::DialogSnapshot palette = scene.ViewPalette();
    const std::vector<standin::EntrySnapshot>& rows = palette.items.at(apptest::kListItem).entries;
    // The EAN-13 on hidden layer C is neither listed nor counted.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(apptest::IconOf(rows[0]), 26008);  // fixed
    EXPECT_EQ(apptest::IconOf(rows[1]), 26006);  // passed
    EXPECT_EQ(apptest::IconOf(rows[2]), 26007);  // not an EAN-8
    // The palette's status shows the failed icon of row 2.
    EXPECT_EQ(palette.items.at(apptest::kStatusItem).picture, 26007);
    EXPECT_TRUE(palette.items.at(apptest::kStatusItem).enabled);
    EXPECT_EQ(palette.items.at(apptest::kCountItem).text, "3");
    // With rows listed these buttons are enabled; ReportsTheDocumentWithoutBarcodes shows them
    // disabled with none.
    for (const std::int32_t button :
         {apptest::kSelectItem, apptest::kReportItem, apptest::kTransferItem}) {
        EXPECT_TRUE(palette.items.at(button).enabled) << button;
    }

    const std::string report = ReadFile(reportPath);
    EXPECT_EQ(report, ReadFile((kGoldenFolder / "check-run.txt").string()));

    // The fixed barcode reads at the wanted reduction; the one that had it
    // was not touched.
    const auto read = scene.ReadAll();
    ASSERT_EQ(read.size(), 3u);
    ASSERT_NE(read[0], nullptr);
    EXPECT_EQ(read[0]->GetType(), FourCC("ean8"));
    EXPECT_NEAR(read[0]->GetBarWidthReduction(), kReductionMm, kReadReductionToleranceMm);
    // The second EAN-8 already met the profile, so none of its segments changed.
    EXPECT_EQ(run.Points(run.second), secondBefore);
    scene.ExpectBalancedAndClean();
}

// Each format and unit goes to its own file type and mark-up, which parses.
TEST(CheckRun, WritesEachReportFormat) {
    struct Case {
        std::int32_t mode;
        std::int32_t units;
        const char* defaultName;
        const char* pattern;
        const char* xmllintOptions;  // null for plain text
        const char* contains;
    };
    // Mode and units choose the file type and the unit written: mode 1 with units 2 writes
    // centimetres in text, mode 3 with units 5 writes mil in XML. The default name is the prefix,
    // the document name without extension, the suffix and the type's extension: "R_" + "Etiketten"
    // + "_x" + ".txt".
    const Case cases[] = {
        {1, 2, "R_Etiketten_x.txt", "*.txt", nullptr, "Balkenbreiten-Reduktion = 0.00200 cm\r\n"},
        {2, 1, "R_Etiketten_x.html", "*.html;*.htm", "--html --noout", "<hr>"},
        {3, 5, "R_Etiketten_x.xml", "*.xml", "--noout", " mil</"},
        {7, 1, "R_Etiketten_x.txt", "*.txt", nullptr, "Code = 9638-5074\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultName);
        CheckRun run;
        ApplicationScene& scene = run.scene;
        const TempFolder folder;
        // No extension: the report goes to the path chosen, whatever default name was offered.
        const std::string reportPath = folder / "report";
        scene.Palette().SetReportMode(c.mode);
        scene.Palette().SetReportUnits(c.units);
        scene.Palette().SetReportName("R_", true, "_x");
        scene.host.FileDialogs().Choose(reportPath);
        // Held, the modifier turns "no report" into a report.
        scene.dialogs.HoldModifiers(host::kTrackerAltKey);
        scene.Press(apptest::kCheckItem);
        // Released at once so later messages see no modifier held.
        scene.dialogs.HoldModifiers(0);

        ASSERT_EQ(scene.host.FileDialogs().Requests().size(), 1u);
        EXPECT_EQ(scene.host.FileDialogs().Requests()[0].defaultName, c.defaultName);
        EXPECT_EQ(scene.host.FileDialogs().Requests()[0].filters[0].second, c.pattern);
        const std::string report = ReadFile(reportPath);
        EXPECT_NE(report.find(c.contains), std::string::npos) << report;
        if (c.xmllintOptions != nullptr) {
            // xmllint must parse the file without a single diagnostic.
            EXPECT_EQ(RunXmllint(c.xmllintOptions, reportPath).diagnostics, "");
        }
        scene.ExpectBalancedAndClean();
    }
}

// A code that holds mark-up characters never breaks the report's mark-up.
TEST(CheckRun, EscapesTheCodeInMarkUp) {
    struct Case {
        std::int32_t mode;
        const char* xmllintOptions;
        const char* contains;
    };
    // The code holds four mark-up characters; plain text writes them as they are, HTML and XML as
    // entities.
    const Case cases[] = {
        {1, nullptr, "Code = A<&>\"B\r\n"},
        {2, "--html --noout", "<b>Code = A&lt;&amp;&gt;&quot;B<br></b>\n"},
        {3, "--noout", "<Code>A&lt;&amp;&gt;&quot;B</Code>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ApplicationScene scene;
        // Drawn before Start so the check finds it; no profile is set, so the palette's own
        // profile applies.
        scene.Draw({FourCC("c128"), "A<&>\"B"}, {100, 500});
        scene.Start();
        const TempFolder folder;
        const std::string reportPath = folder / "report";
        scene.Palette().SetReportMode(c.mode);
        scene.Palette().SetGenerateReportOnSelect(true);
        scene.host.FileDialogs().Choose(reportPath);
        scene.Press(apptest::kCheckItem);
        const std::string report = ReadFile(reportPath);
        EXPECT_NE(report.find(c.contains), std::string::npos) << report;
        if (c.xmllintOptions != nullptr) {
            EXPECT_EQ(RunXmllint(c.xmllintOptions, reportPath).diagnostics, "");
        }
        scene.ExpectBalancedAndClean();
    }
}

// A fix the artwork does not take is no fix: the barcode fails, and its row
// shows what the bars still measure.
TEST(CheckRun, ReportsAFixThatCouldNotBeMadeAsFailed) {
    ApplicationScene scene;
    const host::Art barcode = scene.Draw(kEan8, {100, 500});
    // Locking the layer before Start leaves the plug-in unable to change the bars, so the
    // reduction fix cannot be made.
    ASSERT_EQ(scene.store.SetLayerFlag(apptest::kCall, scene.Layer(),
                                       &standin::LayerRecord::editable, false),
              host::kNoError);
    scene.Start();
    scene.Palette().SetProfile(CheckRun::MakeProfile().release());
    const auto points = [&scene, barcode] { return BarPoints(scene, barcode); };
    // Taken after Start and before the check, so any change is the check's.
    const auto before = points();
    scene.Press(apptest::kCheckItem);
    ASSERT_TRUE(scene.dialogs.Draw(scene.PaletteDialog()));
    const standin::DialogSnapshot palette = scene.ViewPalette();
    const std::vector<standin::EntrySnapshot>& rows = palette.items.at(apptest::kListItem).entries;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(apptest::IconOf(rows[0]), 26007);
    // Matches by the end of a drawn line, so the coordinates before the value need not be spelled
    // out.
    const auto shows = [&rows](const std::string& text) {
        return std::find_if(rows[0].drawn.begin(), rows[0].drawn.end(), [&text](const auto& line) {
                   return line.ends_with(text);
               }) != rows[0].drawn.end();
    };
    EXPECT_TRUE(shows(" 43 0.0000 pt"));  // the reduction measured, not the one asked for
    // 0.0567 pt is the asked 0.02 mm (0.02 × 72 / 25.4); it must not show as if the fix had taken.
    EXPECT_FALSE(shows(" 0.0567 pt"));
    EXPECT_EQ(palette.items.at(apptest::kStatusItem).picture, 26007);
    EXPECT_EQ(points(), before);
    scene.ExpectBalancedAndClean();
}

// A deviation limit of 0 is met within what the bars can be moved by: the
// plug-in's own barcodes pass it and are left as drawn; a fix that moves no
// point is no fix.
TEST(CheckRun, MeetsTheDeviationLimitWithinWhatCanBeMoved) {
    struct Case {
        const char* what;
        Barcode barcode;
        host::RealPoint origin;
        float widenPoints;  // the third bar's right side moved out
        bool fix;
        bool locked;
        std::int32_t icon;
    };
    // Moving the third bar's right side out by this much exceeds a deviation limit of 0.
    constexpr float kHalfModulePoints = 0.45f;
    constexpr std::int32_t kPassed = 26006;
    constexpr std::int32_t kFailed = 26007;
    constexpr std::int32_t kFixed = 26008;
    // The four unchanged barcodes pass even with the fix allowed; a widened bar fails without a
    // fix, is fixed with one, and fails again when its layer is locked.
    const Case cases[] = {
        {"EAN-8 as drawn", kEan8, {100, 500}, 0, true, false, kPassed},
        {"UPC-A as drawn", kUpcA, {100, 500}, 0, true, false, kPassed},
        {"Code 39 as drawn", {FourCC("3of9"), "ABC-123"}, {100, 500}, 0, true, false, kPassed},
        {"Code 128 as drawn", {FourCC("c128"), "Strivelo 20"}, {100, 500}, 0, true, false, kPassed},
        {"one bar wider", kEan8, {100, 500}, kHalfModulePoints, false, false, kFailed},
        {"one bar wider, fixed", kEan8, {100, 500}, kHalfModulePoints, true, false, kFixed},
        {"one bar wider, locked", kEan8, {100, 500}, kHalfModulePoints, true, true, kFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ApplicationScene scene;
        const host::Art barcode = scene.Draw(c.barcode, c.origin);
        if (c.widenPoints != 0) {
            scene.WidenBar(barcode, 2, c.widenPoints);
        }
        // Editable is set in every case, false only when locked, and before Start.
        ASSERT_EQ(scene.store.SetLayerFlag(apptest::kCall, scene.Layer(),
                                           &standin::LayerRecord::editable, !c.locked),
                  host::kNoError);
        scene.Start();
        auto profile = std::make_unique<BarcodeProfile>();
        profile->deviationTest.SetEnableTest(true);
        profile->deviationTest.SetEnableFix(c.fix);
        // A limit of 0 with the fix as the case wants; no other test is enabled.
        profile->deviationTest.SetDeviation(0.0);
        scene.Palette().SetProfile(profile.release());
        const auto points = [&scene, barcode] { return BarPoints(scene, barcode); };
        const auto before = points();

        scene.Press(apptest::kCheckItem);

        ASSERT_TRUE(scene.dialogs.Draw(scene.PaletteDialog()));
        const standin::DialogSnapshot palette = scene.ViewPalette();
        const std::vector<standin::EntrySnapshot>& rows =
            palette.items.at(apptest::kListItem).entries;
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(apptest::IconOf(rows[0]), c.icon);
        EXPECT_EQ(palette.items.at(apptest::kStatusItem).picture, c.icon);
        // Points change exactly when the row is fixed: passing barcodes and a locked layer keep
        // every segment.
        EXPECT_EQ(points() != before, c.icon == kFixed);
        const auto read = scene.ReadAll();
        ASSERT_EQ(read.size(), 1u);
        ASSERT_NE(read[0], nullptr);
        // After the check the artwork reads with no deviation beyond the tolerance unless the row
        // failed, so a fix really straightens the bars.
        EXPECT_EQ(read[0]->GetMaxDeviation() < kReadReductionToleranceMm, c.icon != kFailed);
        scene.ExpectBalancedAndClean();
    }
}

// A document without barcodes: nothing to list, and the document's tests
// decide the status.
TEST(CheckRun, ReportsTheDocumentWithoutBarcodes) {
    ApplicationScene scene;
    scene.Start();
    // The palette's own profile is changed in place, asking for one barcode where the document has
    // none.
    BarcodeProfile* profile = scene.Palette().GetProfile();
    profile->countTest.SetEnableTest(true);
    profile->countTest.SetNrOfBarcodesInDocument(1);
    scene.Press(apptest::kCheckItem);
    const standin::DialogSnapshot palette = scene.ViewPalette();
    EXPECT_TRUE(palette.items.at(apptest::kListItem).entries.empty());
    // The count shows 0 and the count test alone fails the status, with no row at all.
    EXPECT_EQ(palette.items.at(apptest::kCountItem).text, "0");
    EXPECT_EQ(palette.items.at(apptest::kStatusItem).picture, 26007);
    EXPECT_TRUE(palette.items.at(apptest::kStatusItem).enabled);
    for (const std::int32_t button :
         {apptest::kSelectItem, apptest::kReportItem, apptest::kTransferItem}) {
        EXPECT_FALSE(palette.items.at(button).enabled) << button;
    }
    scene.ExpectBalancedAndClean();
}

// A profile without enabled tests: no status anywhere, and a report of the
// head and the barcodes' data alone.
TEST(CheckRun, ReportsOnlyDataWithoutTests) {
    // The document path gives the report's document name, Etiketten.ai.
    ApplicationScene scene({.documentPath = "/Auftrag/Etiketten.ai"});
    scene.Draw(kEan8, {100, 500});
    scene.Start();
    const TempFolder folder;
    scene.Palette().SetGenerateReportOnSelect(true);
    scene.host.FileDialogs().Choose(folder / "r.txt");
    scene.Press(apptest::kCheckItem);
    ASSERT_TRUE(scene.dialogs.Draw(scene.PaletteDialog()));
    const standin::DialogSnapshot palette = scene.ViewPalette();
    ASSERT_EQ(palette.items.at(apptest::kListItem).entries.size(), 1u);
    // Without tests the row has no icon, and the status and profile name items are disabled.
    EXPECT_EQ(apptest::IconOf(palette.items.at(apptest::kListItem).entries[0]), 0);
    EXPECT_FALSE(palette.items.at(apptest::kStatusItem).enabled);
    EXPECT_FALSE(palette.items.at(apptest::kProfileNameItem).enabled);
    const std::string report = ReadFile(folder / "r.txt");
    EXPECT_NE(report.find("Dokumentname = Etiketten.ai\r\n"), std::string::npos);
    EXPECT_NE(report.find("Code = 9638-5074\r\n"), std::string::npos);
    // Neither the profile's name nor any failure or overall status line is written.
    for (const char* absent : {"Profilname", "FEHLER", "Globaler Status"}) {
        EXPECT_EQ(report.find(absent), std::string::npos) << absent;
    }
    scene.ExpectBalancedAndClean();
}

// Two EAN-8, the second under a white box over the middle of its bars, and
// twelve bars of two widths that decode as nothing, on one layer.
class PrintFailures {
public:
    // All three on the first layer, built before Start; the box is 8 by 16 points, centred on the
    // covered barcode's bars.
    PrintFailures() : scene({.documentPath = "/Auftrag/Etiketten.ai"}) {
        good = scene.Draw(kEan8, {100, 1000});
        covered = scene.Draw(kEan8, {100, 800});
        host::RealRect bars{};
        EXPECT_EQ(scene.store.Bounds(apptest::kCall, scene.BarsOf(covered), &bars), host::kNoError);
        // The middle of the bars both across and up, from their bounds.
        const float middle = (bars.left + bars.right) / 2;
        const float across = (bars.bottom + bars.top) / 2;
        scene.Path(scene.LayerGroup(),
                   apptest::Rectangle(middle - 4, across - 8, middle + 4, across + 8),
                   apptest::Filled(apptest::Gray(0)));
        // Twelve stripes 60 points high from x 100, every third 4 points wide and the rest 2, with
        // 2 points between: 100..104, 106..108, 110..112, 114..118 and so on.
        float left = 100;
        for (int i = 0; i < 12; ++i) {
            const float width = i % 3 == 0 ? 4.0f : 2.0f;
            stripes.push_back(scene.Path(scene.LayerGroup(),
                                         apptest::Rectangle(left, 500, left + width, 560),
                                         apptest::Filled(apptest::Gray(1))));
            left += width + 2;
        }
        // Started last, so the plug-in starts on the finished document.
        scene.Start();
    }

    ApplicationScene scene;
    host::Art good;
    host::Art covered;
    std::vector<host::Art> stripes;
};

// Whether an entry drew the text.
bool Drew(const standin::EntrySnapshot& entry, const std::string& text) {
    return std::find_if(entry.drawn.begin(), entry.drawn.end(), [&text](const std::string& line) {
               // The leading space makes the text match whole at the end of a line, not as the
               // tail of a longer value.
               return line.ends_with(" " + text);
           }) != entry.drawn.end();
}

// A covered barcode fails with its own message and is not fixed; bars that
// decode as nothing are a failing row that the count test counts and Show
// selects. Both fail the run, with the profile's tests or without, in the
// list and in every report.
TEST(CheckRun, FailsBarcodesThatDoNotPrintAsMeasured) {
    struct Case {
        const char* what;
        bool tests;
        std::int32_t mode;
        const char* xmllintOptions;  // null for plain text
        std::vector<const char*> contains;
    };
    // Texts each report must hold: the failure messages of the covered and the unreadable rows and
    // the overall error, in the mode's mark-up; XML carries the two messages by their ids.
    const Case cases[] = {
        {"text",
         true,
         1,
         nullptr,
         {"FEHLER Barcode ist verdeckt oder beschädigt\r\n"
          "FEHLER Die Balkenbreiten-Reduktion entspricht nicht dem erlaubten Wert\r\n",
          "Bounding Box löschen = Unbekannt\r\nFEHLER Barcode nicht lesbar\r\n",
          "\r\nGlobaler Status FEHLER\r\n"}},
        {"HTML",
         true,
         2,
         "--html --noout",
         {"<b><i>FEHLER Barcode ist verdeckt oder beschädigt</i></b><br>\n",
          "<b><i>FEHLER Barcode nicht lesbar</i></b><br>\n"}},
        {"XML",
         true,
         3,
         "--noout",
         {"<BarcodeTestMessageID>116</BarcodeTestMessageID>",
          "<BarcodeTestMessageID>117</BarcodeTestMessageID>",
          "<ProfileOverallStatus>ERROR</ProfileOverallStatus>"}},
        {"text without tests",
         false,
         1,
         nullptr,
         {"Bounding Box löschen = Unbekannt\r\nFEHLER Barcode ist verdeckt oder beschädigt\r\n-",
          "Bounding Box löschen = Unbekannt\r\nFEHLER Barcode nicht lesbar\r\n",
          "\r\nGlobaler Status FEHLER\r\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintFailures document;
        ApplicationScene& scene = document.scene;
        // Without the profile the first EAN-8 has no test and shows no icon.
        if (c.tests) {
            scene.Palette().SetProfile(CheckRun::MakeProfile().release());
        }
        // The record of a barcode's bar group; its children are the covered barcode's bars, whose
        // segments show whether the check touched them.
        const auto points = [&scene](host::Art art) { return scene.Record(scene.BarsOf(art)); };
        const std::vector<host::Art> coveredBars = points(document.covered).children;
        std::vector<std::vector<host::PathSegment>> before;
        for (const host::Art bar : coveredBars) {
            before.push_back(scene.Record(bar).segments);
        }
        const TempFolder folder;
        scene.Palette().SetReportMode(c.mode);
        scene.Palette().SetGenerateReportOnSelect(true);
        scene.host.FileDialogs().Choose(folder / "report");

        scene.Press(apptest::kCheckItem);

        ASSERT_TRUE(scene.dialogs.Draw(scene.PaletteDialog()));
        const standin::DialogSnapshot palette = scene.ViewPalette();
        const std::vector<standin::EntrySnapshot>& rows =
            palette.items.at(apptest::kListItem).entries;
        ASSERT_EQ(rows.size(), 3u);
        // Row 0 is the uncovered EAN-8: fixed to the profile's reduction, or untested without the
        // profile; it never shows the cover message.
        EXPECT_EQ(apptest::IconOf(rows[0]), c.tests ? 26008 : 0);  // fixed, or not tested
        EXPECT_EQ(apptest::IconOf(rows[1]), 26007);
        EXPECT_EQ(apptest::IconOf(rows[2]), 26007);
        EXPECT_FALSE(Drew(rows[0], "Barcode ist verdeckt oder beschädigt"));
        // The covered row still shows its decoded code along with the message; the unreadable row
        // shows the message alone, no labelled values.
        EXPECT_TRUE(Drew(rows[1], "9638-5074"));
        EXPECT_TRUE(Drew(rows[1], "Barcode ist verdeckt oder beschädigt"));
        EXPECT_TRUE(Drew(rows[2], "Barcode nicht lesbar"));
        EXPECT_FALSE(Drew(rows[2], "Barcode-Typ:"));
        EXPECT_EQ(palette.items.at(apptest::kStatusItem).picture, 26007);
        EXPECT_TRUE(palette.items.at(apptest::kStatusItem).enabled);
        // The unreadable row is counted, so the count is 3.
        EXPECT_EQ(palette.items.at(apptest::kCountItem).text, "3");
        std::vector<std::vector<host::PathSegment>> after;
        for (const host::Art bar : coveredBars) {
            after.push_back(scene.Record(bar).segments);
        }
        // The covered barcode fails but is never fixed, even with the reduction fix enabled.
        EXPECT_EQ(after, before);

        const std::string report = ReadFile(folder / "report");
        for (const char* text : c.contains) {
            EXPECT_NE(report.find(text), std::string::npos) << text << "\n" << report;
        }
        EXPECT_EQ(report.find("Barcodes im Dokument"), std::string::npos) << report;
        if (c.xmllintOptions != nullptr) {
            EXPECT_EQ(RunXmllint(c.xmllintOptions, folder / "report").diagnostics, "");
        }

        // Picking the unreadable row and pressing Select selects every stripe, as for a decoded
        // barcode's bars.
        ASSERT_TRUE(scene.dialogs.UserSelectEntry(scene.PaletteDialog(), apptest::kListItem, 2));
        scene.Press(apptest::kSelectItem);
        for (const host::Art bar : document.stripes) {
            EXPECT_TRUE(scene.Record(bar).selected);
        }
        scene.ExpectBalancedAndClean();
    }
}

// The report button reports the barcodes of the last check as they are,
// fixing nothing; after the document changed there are none; a cancelled
// file dialog writes nothing, and a file that cannot be written is told.
TEST(CheckRun, ReportsTheBarcodesOfTheLastCheck) {
    enum class Before { kNothing, kDocumentChanged };
    struct Case {
        const char* what;
        Before before;
        bool cancel;
        bool writable;
        std::vector<const char*> contains;
        std::vector<const char*> lacks;
    };
    // After a document change the report keeps the profile and the overall failure but lists no
    // code; a cancelled dialog or a path under a missing folder leaves nothing written.
    const Case cases[] = {
        {"after the check",
         Before::kNothing,
         false,
         true,
         {"Profilname = Etiketten <EAN-8>", "Code = 0-36000-29145-2",
          "Barcode 'Typ' entspricht nicht", "Globaler Status FEHLER"},
         {}},
        {"after the document changed",
         Before::kDocumentChanged,
         false,
         true,
         {"Profilname = Etiketten <EAN-8>", "weniger Barcodes", "Globaler Status FEHLER"},
         {"Code = "}},
        {"cancelled", Before::kNothing, true, true, {}, {}},
        {"to no folder", Before::kNothing, false, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckRun run;
        ApplicationScene& scene = run.scene;
        // Check first; the report button then works from that check's results.
        scene.Press(apptest::kCheckItem);
        // The first EAN-8 as the check's fix left it; the report must not move it again.
        const std::vector<host::PathSegment> fixed = run.Points(run.first);
        if (c.before == Before::kDocumentChanged) {
            scene.host.Notify(host::kDocumentChangedNotifier);
        }
        const TempFolder folder;
        const std::string path =
            c.writable ? folder / "r.txt" : (folder.Path() / "kein Ordner" / "r.txt").string();
        if (c.cancel) {
            scene.host.FileDialogs().Cancel();
        } else {
            scene.host.FileDialogs().Choose(path);
        }
        if (!c.writable) {
            // Queued before the report so the error dialog of the failed write is answered with
            // OK; a modal left unused fails the books at the end.
            scene.dialogs.ExpectModal(apptest::kErrorDialog).Press(host::kOkItem);
        }

        // WriteReport returns 1 in all four cases, cancelled and unwritable too.
        EXPECT_EQ(scene.Palette().WriteReport(), 1);

        EXPECT_EQ(run.Points(run.first), fixed);
        const std::string report = ReadFile(path);
        // A cancelled or failed write leaves no file: the read is empty and the folder holds
        // nothing.
        EXPECT_EQ(report.empty(), c.cancel || !c.writable);
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path()) == (c.cancel || !c.writable));
        for (const char* text : c.contains) {
            EXPECT_NE(report.find(text), std::string::npos) << text;
        }
        for (const char* text : c.lacks) {
            EXPECT_EQ(report.find(text), std::string::npos) << text;
        }
        scene.ExpectBalancedAndClean();
    }
}

// How often the host told the plug-in that the document changed.
std::size_t ChangeNotifications(ApplicationScene& scene) {
    // The host's document-changed notifiers; a message counts when the notifier caller sent it to
    // one of their tokens.
    const std::vector<standin::NotifierRecord> notifiers =
        scene.host.Notifiers().OfType(host::kDocumentChangedNotifier);
    // Counted over the host's whole message log, so the number only grows; callers compare it
    // before and after an action.
    return static_cast<std::size_t>(
        std::count_if(scene.host.Messages().begin(), scene.host.Messages().end(),
                      [&](const standin::SentMessage& message) {
                          return message.caller == host::kCallerNotifier &&
                                 std::any_of(notifiers.begin(), notifiers.end(),
                                             [&](const standin::NotifierRecord& notifier) {
                                                 return notifier.handle.token == message.object;
                                             });
                      }));
}

// The measure tool dragged across the middle of the first barcode's bars,
// which it reads and selects; the host says the document changed.
void MeasureTheFirst(CheckRun& run) {
    ApplicationScene& scene = run.scene;
    host::RealRect bars{};
    ASSERT_EQ(scene.store.Bounds(apptest::kCall, scene.BarsOf(run.first), &bars), host::kNoError);
    const float middle = (bars.top + bars.bottom) / 2;
    const std::size_t notified = ChangeNotifications(scene);
    for (const char* selector :
         {host::kSelectorMouseDown, host::kSelectorMouseDrag, host::kSelectorMouseUp}) {
        // Down 30 points left of the bars, drag and up 30 points right of them, all at the bars'
        // vertical middle, so the line crosses every bar.
        const float h = selector == host::kSelectorMouseDown ? bars.left - 30 : bars.right + 30;
        EXPECT_EQ(scene.host.SendTool(MeasureTool::kName, selector, {h, middle}), host::kNoError);
    }
    // The host must have told the plug-in of the change, so a kept list is not due to a missing
    // notification.
    EXPECT_GT(ChangeNotifications(scene), notified);
    for (const host::Art bar : scene.Record(scene.BarsOf(run.first)).children) {
        EXPECT_TRUE(scene.Record(bar).selected);
    }
}

// The user widens a bar of the first barcode; the host says so.
void EditTheFirst(CheckRun& run) {
    // Bar 0 widened by one point is a change the plug-in did not make.
    run.scene.WidenBar(run.first, 0, 1.0f);
    run.scene.host.Notify(host::kDocumentChangedNotifier);
}

// A message after which the host has nothing to tell.
void TrackTheCursor(CheckRun& run) {
    // A cursor-tracking message sent after an action, which the list must survive when the action
    // was the plug-in's own.
    EXPECT_EQ(run.scene.host.SendTool(MeasureTool::kName, host::kSelectorTrackCursor),
              host::kNoError);
}

// The list of the last check stays through the plug-in's own changes: the
// measure tool's line, the layer it shows and unlocks for it and the bars
// it selects, the check's fixes, the bars a row selects. Any change of the
// user's empties it, a selection too, also right after the measure tool.
TEST(CheckRun, KeepsItsListThroughThePluginsOwnChanges) {
    struct Case {
        const char* what;
        std::function<void(CheckRun&)> act;
        bool kept;
    };
    // Kept: the measure tool in three layer states, the check's fix, and a row's bars selected,
    // the latter two followed by a message. Emptied: a bar the user widened, on its own or after
    // the measure tool, and a barcode the user selected.
    const Case cases[] = {
        {"the measure tool dragged across a listed barcode", MeasureTheFirst, true},
        {"the measure tool with its layer locked",
         [](CheckRun& run) {
             ApplicationScene& scene = run.scene;
             ASSERT_EQ(scene.store.SetLayerFlag(apptest::kCall, scene.Layer(0),
                                                &standin::LayerRecord::editable, false),
                       host::kNoError);
             MeasureTheFirst(run);
             // The layer the tool unlocked for itself is locked again afterwards.
             EXPECT_FALSE(scene.store.PeekLayer(scene.Layer(0))->editable);
         },
         true},
        {"the measure tool with the hidden layer current",
         [](CheckRun& run) {
             ApplicationScene& scene = run.scene;
             scene.store.SetCurrentLayer(scene.Layer(2));
             MeasureTheFirst(run);
             // The hidden layer the tool showed is hidden again afterwards.
             EXPECT_FALSE(scene.store.PeekLayer(scene.Layer(2))->visible);
         },
         true},
        {"the check's fix, then a message", TrackTheCursor, true},
        {"a row selected with its bars, then a message",
         [](CheckRun& run) {
             ApplicationScene& scene = run.scene;
             ASSERT_TRUE(
                 scene.dialogs.UserSelectEntry(scene.PaletteDialog(), apptest::kListItem, 2));
             scene.Press(apptest::kSelectItem);
             // Row 2 is the UPC-A on layer B, run.third.
             for (const host::Art bar : scene.Record(scene.BarsOf(run.third)).children) {
                 EXPECT_TRUE(scene.Record(bar).selected);
             }
             TrackTheCursor(run);
         },
         true},
        {"the user widens a bar", EditTheFirst, false},
        {"the user widens a bar after the measure tool",
         [](CheckRun& run) {
             MeasureTheFirst(run);
             TrackTheCursor(run);
             EditTheFirst(run);
         },
         false},
        {"the user widens a bar right after the measure tool",
         [](CheckRun& run) {
             MeasureTheFirst(run);
             EditTheFirst(run);
         },
         false},
        {"the user selects a barcode",
         [](CheckRun& run) {
             ApplicationScene& scene = run.scene;
             EXPECT_EQ(scene.store.SetSelected(apptest::kCall, run.third, true), host::kNoError);
             scene.host.Notify(host::kDocumentChangedNotifier);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckRun run;
        ApplicationScene& scene = run.scene;
        // Each case starts from a check that fixed the first EAN-8 and listed three rows.
        scene.Press(apptest::kCheckItem);

        c.act(run);

        ASSERT_TRUE(scene.dialogs.Draw(scene.PaletteDialog()));
        const standin::DialogSnapshot palette = scene.ViewPalette();
        const std::vector<standin::EntrySnapshot>& rows =
            palette.items.at(apptest::kListItem).entries;
        // Kept means the same three rows, the first still fixed and the count 3; emptied means no
        // rows at all.
        ASSERT_EQ(rows.size(), c.kept ? 3u : 0u);
        if (c.kept) {
            EXPECT_EQ(apptest::IconOf(rows[0]), 26008);  // fixed
            EXPECT_EQ(palette.items.at(apptest::kCountItem).text, "3");
        }
        scene.ExpectBalancedAndClean();
    }
}

// A measured value that rounds to zero shows as zero, without a sign that no
// digit carries: in the list and in every report. Code 39 measures a
// reduction a millionth of a millimetre below zero.
TEST(CheckRun, NeverShowsANegativeZero) {
    struct Case {
        std::int32_t mode;
        std::int32_t units;
        const char* contains;
    };
    // The expected texts show the unit chosen by number: 1 writes mm, 4 Punkt, 5 mil; the value
    // rounds to zero in each.
    const Case cases[] = {
        {1, 1, "Balkenbreiten-Reduktion = 0.0000 mm\r\n"},
        {2, 4, "Balkenbreiten-Reduktion = 0.0000 Punkt"},
        {3, 5, "<BarWidthReduction>0.000 mil</BarWidthReduction>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ApplicationScene scene;
        // Drawn by the plug-in's own generator; no profile is set, so only the measured values
        // matter.
        scene.Draw({FourCC("3of9"), "ABC-123"}, {100, 500});
        scene.Start();
        const TempFolder folder;
        scene.Palette().SetReportMode(c.mode);
        scene.Palette().SetReportUnits(c.units);
        scene.Palette().SetGenerateReportOnSelect(true);
        scene.host.FileDialogs().Choose(folder / "report");
        scene.Press(apptest::kCheckItem);

        ASSERT_TRUE(scene.dialogs.Draw(scene.PaletteDialog()));
        const standin::DialogSnapshot palette = scene.ViewPalette();
        const std::vector<standin::EntrySnapshot>& rows =
            palette.items.at(apptest::kListItem).entries;
        ASSERT_EQ(rows.size(), 1u);
        // The list shows the reduction in points, whatever units the report uses.
        EXPECT_TRUE(Drew(rows[0], "0.0000 pt"));
        for (const std::string& line : rows[0].drawn) {
            // No drawn line may hold a signed zero, and the report below neither.
            EXPECT_EQ(line.find("-0.0"), std::string::npos) << line;
        }
        const std::string report = ReadFile(folder / "report");
        EXPECT_NE(report.find(c.contains), std::string::npos) << report;
        EXPECT_EQ(report.find("-0.0"), std::string::npos) << report;
        scene.ExpectBalancedAndClean();
    }
}

}  // namespace
