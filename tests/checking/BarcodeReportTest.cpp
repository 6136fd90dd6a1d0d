/*
 * Checks the text, HTML and XML report writers against golden files and against chosen lines.
 * Parameterised tests make a writer with MakeWriter and run a full report through
 * ReportTest::RunReport over a profile and its found barcodes; for HTML and XML, Run also checks
 * that the output parses. SetUp loads the resource texts and pins the time-stamp clock, so goldens
 * stay byte-stable, and TearDown unpins it. Separate tests cover the replacement of bytes XML
 * cannot hold, the HTML encoding, codes meant to break the mark-up, when report labels load, and
 * what the base BarcodeReport writes by default.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "BarcodeCheckTexts.h"
#include "BarcodeFourCC.h"
#include "BarcodeHTMLReport.h"
#include "BarcodeReportInfo.h"
#include "BarcodeReportLabels.h"
#include "BarcodeTextReport.h"
#include "BarcodeXMLReport.h"
#include "CheckMessage.h"
#include "M7LTimeStamp.h"
#include "NumericLocale.h"
#include "ReportFixtures.h"
#include "StriveloResources.h"

namespace {

using BarcodeVettrin::BarcodeProfile;
using BarcodeVettrin::BarcodeReport;
using ReportTest::FoundBarcode;

// The writers are owned through std::unique_ptr<BarcodeReport>; without a virtual destructor,
// deleting one would not run the derived writer's destructor.
static_assert(std::has_virtual_destructor_v<BarcodeReport>,
              "the check run deletes its writer through the base");

// 2024-03-05T14:07:09Z.
constexpr std::time_t kReportTime = 1709647629;

// Installed as the time-stamp clock, so every report carries the same time and the goldens can
// match byte for byte.
std::time_t ReportClock() {
    return kReportTime;
}

enum class Kind { kText, kHTML, kXML };

// The extension names the golden file's suffix and, as the parameter name, the test instance.
struct WriterKind {
    Kind kind;
    const char* extension;
};

constexpr WriterKind kWriterKinds[] = {
    {Kind::kText, "txt"},
    {Kind::kHTML, "html"},
    {Kind::kXML, "xml"},
};

void PrintTo(const WriterKind& kind, std::ostream* out) {
    *out << kind.extension;
}

// The return after the switch is reached only for a value outside the three enumerators.
std::unique_ptr<BarcodeReport> MakeWriter(Kind kind) {
    switch (kind) {
        case Kind::kText:
            return std::make_unique<BarcodeVettrin::BarcodeTextReport>();
        case Kind::kHTML:
            return std::make_unique<BarcodeVettrin::BarcodeHTMLReport>();
        case Kind::kXML:
            return std::make_unique<BarcodeVettrin::BarcodeXMLReport>();
    }
    return nullptr;
}

// Every XML report must be well-formed and every HTML report parse cleanly.
void ExpectParses(Kind kind, const std::string& text) {
    // Empty diagnostics mean the parse succeeded; the text writer is not checked, as it has no
    // mark-up.
    if (kind == Kind::kXML) {
        EXPECT_EQ(ReportTest::XmllintDiagnostics(text, ""), "") << text;
    } else if (kind == Kind::kHTML) {
        // The --html option makes xmllint use its HTML parser instead of the XML one.
        EXPECT_EQ(ReportTest::XmllintDiagnostics(text, "--html"), "") << text;
    }
}

// Found from __FILE__, so the golden folder beside this source is used whatever the working
// directory.
const std::filesystem::path kGoldenFolder =
    std::filesystem::path(__FILE__).parent_path() / "golden";

// Byte for byte; a differing report is left beside the test for a look.
void ExpectGolden(const std::string& actual, const std::string& name) {
    // Opened in binary mode, so the CRLF line ends of the text report are compared as written.
    std::ifstream in(kGoldenFolder / name, std::ios::binary);
    // A missing golden is reported, but the comparison still runs against empty text, so the
    // report is left beside the test for a first golden.
    EXPECT_TRUE(in) << "no golden file " << name;
    const std::string expected{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    if (actual != expected) {
        const std::filesystem::path left = std::filesystem::current_path() / (name + ".actual");
        // The temporary stream is flushed and closed at the end of this statement, before the
        // failure message names the file.
        std::ofstream(left, std::ios::binary) << actual;
        ADD_FAILURE() << name << " differs; the report is in " << left << ":\n" << actual;
    }
}

// A decoded barcode of one bar, read from firstBar to lastBar.
std::unique_ptr<FoundBarcode> OneBarBarcode(std::int32_t type, const char* name, const char* code,
                                            Strivelo::BarcodeProcessor::BarBounds firstBar = {},
                                            Strivelo::BarcodeProcessor::BarBounds lastBar = {}) {
    // Measured and ideal edges are equal, so the barcode shows no deviation; no boxes and no page
    // number are given.
    return ReportTest::MakeFoundBarcode({
        .symbol = {.type = type,
                   .name = name,
                   .code = code,
                   .measuredEdges = {0.0, 0.5},
                   .idealEdges = {0.0, 0.5},
                   .magnification = 1.0,
                   .wideNarrowRatio = 0.0},
        .barHeightMm = 10.0,
        .firstBar = firstBar,
        .lastBar = lastBar,
        .barsBox = nullptr,
        .eraseBox = nullptr,
        .pageNumber = nullptr,
    });
}

class ReportWriterTest : public testing::TestWithParam<WriterKind> {
protected:
    void SetUp() override {
        // The module is set before LoadReportTexts, which reads its texts from it.
        SetResourceModule(StriveloResourceModule());
        BarcodeVettrin::LoadReportTexts();
        SetTimeStampClock(ReportClock);
    }
    // Unpins the clock so the fixed time does not reach later tests in the binary.
    void TearDown() override { SetTimeStampClock(nullptr); }

    std::string Golden(const char* scenario) const {
        // Golden("with-tests") for the HTML writer gives "report-with-tests.html".
        return std::string("report-") + scenario + "." + GetParam().extension;
    }
    std::unique_ptr<BarcodeReport> Writer() const { return MakeWriter(GetParam().kind); }
    std::string Run(BarcodeProfile& profile,
                    const std::vector<std::unique_ptr<FoundBarcode>>& barcodes, int unitIndex,
                    const char* documentName = ReportTest::kDocumentName) const {
        // A fresh writer per run, so the text of one report never carries into the next.
        const std::unique_ptr<BarcodeReport> writer = Writer();
        const std::string text =
            ReportTest::RunReport(*writer, profile, barcodes, unitIndex, documentName);
        ExpectParses(GetParam().kind, text);
        return text;
    }
};

TEST_P(ReportWriterTest, RunWithTestsMatchesItsGolden) {
    const auto profile = ReportTest::LoadScenarioProfile();
    ExpectGolden(
        Run(*profile, ReportTest::MakeTwoBarcodes(), BarcodeVettrin::kBarcodeUnitMillimetre),
        Golden("with-tests"));
}

TEST_P(ReportWriterTest, RunWithTestsIgnoresTheNumericLocale) {
    // The same golden as the previous test, so a decimal comma written under this locale would
    // show as a difference. A missing locale fails the test rather than skipping it.
    const GermanNumericLocale german;
    ASSERT_TRUE(german.IsActive())
        << "locale de_DE.UTF-8 is not installed (scripts/install-deps.sh generates it)";
    const auto profile = ReportTest::LoadScenarioProfile();
    ExpectGolden(
        Run(*profile, ReportTest::MakeTwoBarcodes(), BarcodeVettrin::kBarcodeUnitMillimetre),
        Golden("with-tests"));
}

// No profile section, no messages and no status; lengths in mil.
TEST_P(ReportWriterTest, RunWithoutEnabledTestsMatchesItsGolden) {
    // A default profile enables no test, which is why the golden has no profile section, no
    // messages and no status.
    BarcodeProfile profile;
    ExpectGolden(Run(profile, ReportTest::MakeTwoBarcodes(), BarcodeVettrin::kBarcodeUnitMil),
                 Golden("without-tests"));
}

// A barcode that does not print as measured keeps its values, its finding
// first among its messages; bars that decode as nothing show where they are
// and their finding, and the count test counts them.
TEST_P(ReportWriterTest, RunWithPrintFailuresMatchesItsGolden) {
    std::vector<std::unique_ptr<FoundBarcode>> barcodes = ReportTest::MakeTwoBarcodes();
    barcodes[1]->record.SetPrintFailure(BarcodeVettrin::kCheckMessageCovered);
    // A default FoundBarcode has no decoded processor; it carries only its bars box and its
    // finding.
    auto unreadable = std::make_unique<FoundBarcode>();
    unreadable->record.SetBarsBoundingBox(
        {.top = 210.0, .left = 30.0, .bottom = 180.5, .right = 75.25});
    unreadable->record.SetPrintFailure(BarcodeVettrin::kCheckMessageUnreadable);
    barcodes.push_back(std::move(unreadable));
    const auto profile = ReportTest::LoadScenarioProfile();
    ExpectGolden(Run(*profile, barcodes, BarcodeVettrin::kBarcodeUnitMillimetre),
                 Golden("with-print-failures"));
}

TEST_P(ReportWriterTest, EmptyRunParsesAndItsXMLMatchesItsGolden) {
    BarcodeProfile profile;
    // The document name is empty too; only the XML report has a golden, while the other two must
    // only parse.
    const std::string text = Run(profile, {}, BarcodeVettrin::kBarcodeUnitMillimetre, "");
    if (GetParam().kind == Kind::kXML) {
        ExpectGolden(text, "report-empty-run.xml");
    }
}

// Codes, names and message texts never break the mark-up; the text report
// copies them as they are.
TEST_P(ReportWriterTest, EscapesInsertedTexts) {
    std::vector<std::unique_ptr<FoundBarcode>> barcodes;
    barcodes.push_back(OneBarBarcode(Strivelo::FourCC("ms7b"), "MS <7B>", "A<&>\"B"));
    const auto profile = ReportTest::LoadScenarioProfile();
    ASSERT_EQ(profile->SetProfileName("<\"Profil\" & Co>"), 0);
    const std::string text =
        Run(*profile, barcodes, BarcodeVettrin::kBarcodeUnitMillimetre, "a<b>&\"c\".ai");
    switch (GetParam().kind) {
        case Kind::kText:
            // The text report writes values unescaped and ends lines with CRLF.
            EXPECT_NE(text.find("Code = A<&>\"B\r\n"), std::string::npos);
            // Text and HTML name the type by a name found for its FourCC, not by the processor's
            // name "MS <7B>", which the XML report writes escaped.
            EXPECT_NE(text.find("Barcode-Typ = Marks & Spencer 7B\r\n"), std::string::npos);
            EXPECT_NE(text.find("Dokumentname = a<b>&\"c\".ai\r\n"), std::string::npos);
            break;
        case Kind::kHTML:
            EXPECT_NE(text.find("<b>Code = A&lt;&amp;&gt;&quot;B<br></b>\n"), std::string::npos);
            EXPECT_NE(text.find("<b>Barcode-Typ = Marks &amp; Spencer 7B<br></b>\n"),
                      std::string::npos);
            EXPECT_NE(text.find("<b>Dokumentname = a&lt;b&gt;&amp;&quot;c&quot;.ai<br></b>\n"),
                      std::string::npos);
            EXPECT_NE(text.find("<b>Profilname = &lt;&quot;Profil&quot; &amp; Co&gt;<br></b>\n"),
                      std::string::npos);
            break;
        case Kind::kXML:
            EXPECT_NE(text.find("<Code>A&lt;&amp;&gt;&quot;B</Code>\n"), std::string::npos);
            EXPECT_NE(text.find("<Type>MS &lt;7B&gt;</Type>\n"), std::string::npos);
            EXPECT_NE(text.find("  <DocumentName>a&lt;b&gt;&amp;&quot;c&quot;.ai</DocumentName>\n"),
                      std::string::npos);
            EXPECT_NE(
                text.find("  <ProfileName>&lt;&quot;Profil&quot; &amp; Co&gt;</ProfileName>\n"),
                std::string::npos);
            break;
    }
}

struct StatusCase {
    std::int32_t status;
    const char* text;
    const char* html;
    const char* xml;
};

TEST_P(ReportWriterTest, WritesTheOverallStatusOnlyAsFarAsItIsKnown) {
    // Only 100, 101 and 103 get a word, and HTML sets the last two in bold italics. 102 and 200
    // write the line with an empty word, and 0 writes nothing at all.
    const StatusCase cases[] = {
        {0, "", "", ""},
        {100, "Globaler Status OK\r\n", "Globaler Status OK<br>\n",
         "<ProfileOverallStatus>OK</ProfileOverallStatus>\n"},
        {101, "Globaler Status WARNUNG\r\n", "Globaler Status <b><i>WARNUNG</i></b>\n<br>\n",
         "<ProfileOverallStatus>WARNING</ProfileOverallStatus>\n"},
        {102, "Globaler Status \r\n", "Globaler Status <br>\n",
         "<ProfileOverallStatus></ProfileOverallStatus>\n"},
        {103, "Globaler Status FEHLER\r\n", "Globaler Status <b><i>FEHLER</i></b>\n<br>\n",
         "<ProfileOverallStatus>ERROR</ProfileOverallStatus>\n"},
        {200, "Globaler Status \r\n", "Globaler Status <br>\n",
         "<ProfileOverallStatus></ProfileOverallStatus>\n"},
    };
    for (const StatusCase& c : cases) {
        // A fresh writer per status, so each GetText holds only that one line.
        const std::unique_ptr<BarcodeReport> writer = Writer();
        EXPECT_TRUE(writer->WriteOverallMessages({}, c.status));
        const char* expected = GetParam().kind == Kind::kText   ? c.text
                               : GetParam().kind == Kind::kHTML ? c.html
                                                                : c.xml;
        EXPECT_EQ(writer->GetText(), expected) << c.status;
    }
}

struct OrientationCase {
    Strivelo::BarcodeProcessor::BarBounds firstBar;
    Strivelo::BarcodeProcessor::BarBounds lastBar;
    const char* label;
    const char* keyword;
};

TEST_P(ReportWriterTest, NamesTheReadingDirection) {
    // Between first and last bar the first case shifts the first and third fields by 5, the second
    // case shifts the second and fourth fields; the next two swap the bars, and shifting all four
    // fields gives Illegal.
    const OrientationCase cases[] = {
        {{0, 10, 1, 0}, {5, 10, 6, 0}, "Links nach Rechts", "LeftToRight"},
        {{0, 1, 10, 0}, {0, 6, 10, 5}, "Unten nach Oben", "BottomToTop"},
        {{5, 10, 6, 0}, {0, 10, 1, 0}, "Rechts nach Links", "RightToLeft"},
        {{0, 6, 10, 5}, {0, 1, 10, 0}, "Oben nach Unten", "TopToBottom"},
        {{0, 1, 1, 0}, {5, 6, 6, 5}, "Illegal", "Illegal"},
    };
    for (const OrientationCase& c : cases) {
        const auto barcode =
            OneBarBarcode(Strivelo::FourCC("c128"), "Code 128", "X", c.firstBar, c.lastBar);
        const std::unique_ptr<BarcodeReport> writer = Writer();
        EXPECT_TRUE(writer->WriteBarcodeData(barcode->record));
        const std::string line =
            GetParam().kind == Kind::kText ? std::string("Orientierung = ") + c.label + "\r\n"
            : GetParam().kind == Kind::kHTML
                ? std::string("Orientierung = ") + c.label + "<br>\n"
                : std::string("<Orientation>") + c.keyword + "</Orientation>\n";
        EXPECT_NE(writer->GetText().find(line), std::string::npos) << writer->GetText();
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, ReportWriterTest, testing::ValuesIn(kWriterKinds),
                         [](const testing::TestParamInfo<WriterKind>& info) {
                             return std::string(info.param.extension);
                         });

// A barcode that was never decoded has no code, no name and no direction.
TEST(XMLReportTest, UndecodedBarcodeHasDashesForItsType) {
    SetResourceModule(StriveloResourceModule());
    // With no edges the barcode counts as not decoded, though the processor has a type, name and
    // code.
    ReportTest::ReportTestSymbology processor({.type = Strivelo::FourCC("c128"),
                                               .name = "Code 128",
                                               .code = "X",
                                               .measuredEdges = {},
                                               .idealEdges = {},
                                               .magnification = 1.0,
                                               .wideNarrowRatio = 0.0});
    BarcodeVettrin::BarcodeCheckRecord record(&processor);
    BarcodeVettrin::BarcodeXMLReport writer;
    EXPECT_TRUE(writer.WriteBarcodeData(record));
    // rfind with position 0 checks that the text starts with these two lines.
    EXPECT_EQ(writer.GetText().rfind("<Type>--------</Type>\n<Code></Code>\n", 0), 0u);
    EXPECT_NE(writer.GetText().find("<Orientation>Illegal</Orientation>\n"), std::string::npos);
}

// Names that are not valid UTF-8, or hold characters XML does not allow,
// still give a well-formed document.
TEST(XMLReportTest, ReplacesWhatXMLCannotHold) {
    SetResourceModule(StriveloResourceModule());
    struct Case {
        const char* name;
        const char* written;
    };
    // Each pair gives a document name and the exact bytes expected between the DocumentName tags.
    const Case cases[] = {
        {"bad\xFF\x01name", "bad\xEF\xBF\xBD\xEF\xBF\xBDname"},
        {"Tab\tgut\x02 \xC3\xA4\xEF\xBF\xBF", "Tab\tgut\xEF\xBF\xBD \xC3\xA4\xEF\xBF\xBD"},
        {"\xC3\xA4 & \xF0\x9F\x93\xA6", "\xC3\xA4 &amp; \xF0\x9F\x93\xA6"},
    };
    for (const Case& c : cases) {
        BarcodeVettrin::BarcodeXMLReport writer;
        BarcodeVettrin::BarcodeReportInfo info;
        info.SetDocumentName(c.name);
        // The whole document is written, so that xmllint can check the output as one document.
        EXPECT_TRUE(writer.BeginDocument());
        EXPECT_TRUE(writer.WriteReportInfo(info));
        EXPECT_TRUE(writer.EndDocument());
        const std::string text = writer.GetText();
        EXPECT_NE(text.find(std::string("<DocumentName>") + c.written + "</DocumentName>"),
                  std::string::npos)
            << text;
        EXPECT_EQ(ReportTest::XmllintDiagnostics(text, ""), "") << text;
    }
}

// The HTML report declares its encoding, so that an HTML parser reads the
// labels and names with umlauts as they were written.
TEST(HTMLReportTest, ParserReadsUmlautsAsWritten) {
    SetResourceModule(StriveloResourceModule());
    BarcodeVettrin::LoadReportTexts();
    const auto profile = ReportTest::LoadScenarioProfile();
    ASSERT_EQ(profile->SetProfileName("M\xC3\xBCller"), 0);
    BarcodeVettrin::BarcodeHTMLReport writer;
    // Reads the report back through an HTML parser, so the check covers how a parser decodes the
    // bytes, not only what was written.
    const std::string read = ReportTest::HtmlParserText(
        ReportTest::RunReport(writer, *profile, ReportTest::MakeTwoBarcodes(),
                              BarcodeVettrin::kBarcodeUnitMillimetre, ReportTest::kDocumentName));
    for (const char* written :
         {"Dokumentname = Verpackung M\xC3\xBCller & S\xC3\xB6hne.ai", "Profilname = M\xC3\xBCller",
          "Balken-H\xC3\xB6he = ", "Breit-/Schmal-Verh\xC3\xA4ltnis = ",
          "Bounding Box l\xC3\xB6schen = "}) {
        EXPECT_NE(read.find(written), std::string::npos) << written << " not in:\n" << read;
    }
}

// A code holds whatever the bars carry; no code breaks the parser of an
// HTML or XML report.
TEST(ReportTest, HostileCodesKeepTheReportParseable) {
    SetResourceModule(StriveloResourceModule());
    BarcodeVettrin::LoadReportTexts();
    // Each code reaches the writer unchanged, as the assertion below shows, so a parse error comes
    // from the writer.
    const char* const codes[] = {
        "A\x01\x02\x1B[31m\x7F",
        "\xFF\xFE not UTF-8 \xC3",
        "\xED\xA0\x80 encoded surrogate",
        "\xEF\xBF\xBE\xEF\xBF\xBF",
        "</b></i><script>x</script>&amp;&#0;",
        "]]> <![CDATA[",
        "a\rb\tc\n",
    };
    // Only HTML and XML are checked, as the text report has no parser check.
    for (const Kind kind : {Kind::kHTML, Kind::kXML}) {
        for (const char* code : codes) {
            SCOPED_TRACE(testing::PrintToString(std::string(code)));
            std::vector<std::unique_ptr<FoundBarcode>> barcodes;
            barcodes.push_back(OneBarBarcode(Strivelo::FourCC("c128"), "Code 128", code));
            ASSERT_STREQ(barcodes.front()->processor->GetCode(), code);
            const auto profile = ReportTest::LoadScenarioProfile();
            const std::unique_ptr<BarcodeReport> writer = MakeWriter(kind);
            ExpectParses(kind, ReportTest::RunReport(*writer, *profile, barcodes,
                                                     BarcodeVettrin::kBarcodeUnitMillimetre,
                                                     ReportTest::kDocumentName));
        }
    }
}

// Without any label the table is read again on the next use, and once
// loaded never again.
TEST(ReportLabelsTest, LoadsAgainUntilTheLabelsAreThere) {
    BarcodeVettrin::BarcodeReportLabels labels;
    // With no module the load finds nothing and the label reads empty.
    SetResourceModule(nullptr);
    labels.Load();
    EXPECT_STREQ(labels.Get(BarcodeVettrin::BarcodeReportLabel::kType), "");
    SetResourceModule(StriveloResourceModule());
    // The earlier empty load did not stop this one from reading the table.
    labels.Load();
    EXPECT_STREQ(labels.Get(BarcodeVettrin::BarcodeReportLabel::kType), "Barcode-Typ");
    EXPECT_STREQ(labels.Get(BarcodeVettrin::BarcodeReportLabel::kEraseBox), "Bounding Box löschen");
    // A module whose one entry differs; because the labels are already loaded, this Load keeps the
    // old text.
    const M7LResourceString others[] = {{21001, "anders"}};
    const M7LResourceModule module{others, std::size(others)};
    SetResourceModule(&module);
    labels.Load();
    EXPECT_STREQ(labels.Get(BarcodeVettrin::BarcodeReportLabel::kType), "Barcode-Typ");
    // Restores the module that other tests in the binary expect.
    SetResourceModule(StriveloResourceModule());
}

// Counts its entries and can be told that it is not ready.
class EntryReport : public BarcodeReport {
public:
    bool IsReady() const override { return ready; }
    bool BeginBarcode() override {
        Append("<entry>");
        return true;
    }

    bool ready = true;
};

TEST(ReportBaseTest, StartBarcodeBeginsAnEntryAndAWriterNotReadyGivesNoText) {
    EntryReport report;
    // StartBarcode calls the writer's BeginBarcode, which appended the entry.
    EXPECT_TRUE(report.StartBarcode());
    EXPECT_EQ(report.GetText(), "<entry>");
    report.ready = false;
    // A writer that is not ready gives empty text even though text was appended.
    EXPECT_EQ(report.GetText(), "");
    // The base writer's steps all succeed and write nothing.
    BarcodeReport base;
    EXPECT_TRUE(base.StartBarcode());
    EXPECT_TRUE(base.WriteSeparator());
    EXPECT_TRUE(base.EndDocument());
    EXPECT_EQ(base.GetText(), "");
}

}  // namespace
