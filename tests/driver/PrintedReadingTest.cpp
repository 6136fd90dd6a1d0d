// Reading what is printed, on other programs' files, through the driver
// program as a user runs it: the check palette finds every barcode once and
// reads what zbar reads from the rendered page, the measure tool reads it
// along a line, and neither takes a part of a symbol, a covered symbol or
// an unreadable one for a good barcode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "CaseName.h"
#include "CheckProfile.h"
#include "FileText.h"
#include "ForeignBarcodes.h"
#include "M7LUnits.h"
#include "Picture.h"
#include "PrintedBars.h"
#include "ReductionFit.h"
#include "TempFolder.h"
#include "ToolRun.h"
#include "TurnedSvg.h"
#include "ZbarOracle.h"

namespace {

using foreign::Generator;
using foreign::Symbology;
using foreign::TurnPrecision;
using printed::Layout;

// zbar reads reportlab's Codabar, narrow bars of 0.54 points, from 600 dpi
// on.
constexpr double kZbarDpi = 600;
// The driver's own symbols, of 0.33 mm modules, on a page of A4, which
// takes seconds to render at 600 dpi.
constexpr double kOwnPageDpi = 300;
constexpr double kReductionToleranceMm = 0.002;
constexpr const char* kCoveredMessage = "Barcode ist verdeckt oder beschädigt";
constexpr const char* kUnreadableMessage = "Barcode nicht lesbar";
// The files the covering shapes go into have no viewBox: a user unit is a
// CSS pixel, 0.75 points.
constexpr double kPointsPerUserUnit = 0.75;

// The palette's type of each symbology, its name in the barcode palette
// (the check's list spells some with other capitals) and the layout its
// bars follow.
struct PaletteType {
    Symbology symbology;
    const char* code;
    const char* name;
    Layout layout;
};

constexpr PaletteType kTypes[] = {
    {Symbology::kEan13, "eanD", "EAN 13", Layout::kEanUpc},
    {Symbology::kUpcA, "upca", "UPC/A", Layout::kEanUpc},
    {Symbology::kEan8, "ean8", "EAN 8", Layout::kEanUpc},
    {Symbology::kCode128, "c128", "Code 128", Layout::kModules},
    {Symbology::kCode39, "3of9", "Code 39 (3 of 9)", Layout::kWideNarrow},
    {Symbology::kInterleaved2of5, "2of5", "ITF (Interleaved 2 of 5)", Layout::kWideNarrow},
    {Symbology::kItf14, "itff", "ITF14", Layout::kWideNarrow},
    {Symbology::kCodabar, "coda", "Codabar", Layout::kWideNarrow},
    {Symbology::kEan13AddOn2, "eanD", "EAN 13", Layout::kEanUpc},
    {Symbology::kEan13AddOn5, "eanD", "EAN 13", Layout::kEanUpc},
};

const PaletteType& TypeOf(Symbology symbology) {
    return *std::find_if(
        std::begin(kTypes), std::end(kTypes),
        [symbology](const PaletteType& type) { return type.symbology == symbology; });
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The palette spells EAN/UPC codes with hyphens between the parts, zbar
// without.
std::string Unhyphenated(const std::string& code) {
    std::string digits;
    for (const char c : code) {
        if (c != '-') {
            digits += c;
        }
    }
    return digits;
}

// What a symbol of the file should read as: the type, the code as zbar
// reads it from the rendered page, and the reduction its bars give.
struct Expected {
    std::string error;  // why there is nothing to compare with
    const PaletteType* type = nullptr;
    std::string code;
    double reductionMm = 0;

    // The code as the palette writes it, compared as zbar writes it.
    std::string Comparable(const std::string& paletteCode) const {
        return type->layout == Layout::kEanUpc ? Unhyphenated(paletteCode) : paletteCode;
    }
};

// A check's row: its status word, its fields and all its text.
struct CheckRow {
    std::string status;
    std::map<std::string, std::string> fields;
    std::string text;
};

struct CheckResult {
    ToolRun run;
    std::vector<CheckRow> rows;
    std::string found;
    std::string overall;
};

// A palette's reading: one "type:" line and the fields after it.
struct Reading {
    std::string type;
    std::string code;
    std::string reduction;
};

std::string After(const std::string& line, const std::string& prefix) {
    return line.compare(0, prefix.size(), prefix) == 0 ? line.substr(prefix.size()) : std::string();
}

CheckResult ParseCheck(ToolRun run) {
    CheckResult result;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("barcode ")) {
            CheckRow row;
            const std::size_t colon = line.find(": ");
            row.status = colon == std::string::npos ? std::string() : line.substr(colon + 2);
            result.rows.push_back(row);
        } else if (line.starts_with("  ") && !result.rows.empty()) {
            const std::size_t colon = line.find(": ");
            if (colon != std::string::npos) {
                result.rows.back().fields[line.substr(2, colon - 2)] = line.substr(colon + 2);
            }
        } else if (line.starts_with("barcodes found: ")) {
            result.found = After(line, "barcodes found: ");
        } else if (line.starts_with("overall: ")) {
            result.overall = After(line, "overall: ");
        }
        if (!result.rows.empty() && result.found.empty()) {
            result.rows.back().text += line + '\n';
        }
    }
    result.run = std::move(run);
    return result;
}

std::vector<Reading> ParseReadings(const std::string& output) {
    std::vector<Reading> readings;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("type: ")) {
            readings.push_back({After(line, "type: "), {}, {}});
        } else if (line.starts_with("code: ") && !readings.empty()) {
            readings.back().code = After(line, "code: ");
        } else if (line.starts_with("bar width reduction: ") && !readings.empty()) {
            readings.back().reduction = After(line, "bar width reduction: ");
        }
    }
    return readings;
}

// A shown length ("0.1552 pt", "0.0548 mm") in millimetres.
std::optional<double> Millimetres(const std::string& shown) {
    std::istringstream in(shown);
    in.imbue(std::locale::classic());
    double value = 0;
    std::string unit;
    if (!(in >> value >> unit)) {
        return std::nullopt;
    }
    if (unit == "mm") {
        return value;
    }
    if (unit == "pt") {
        return value * kMillimetresPerPoint;
    }
    return std::nullopt;
}

// How far a shown reduction lies from the expected one, for EXPECT_LE; a
// huge number when it cannot be read.
double ReductionError(const std::string& shown, double expectedMm) {
    const std::optional<double> mm = Millimetres(shown);
    return mm ? std::abs(*mm - expectedMm) : HUGE_VAL;
}

void ExpectRowReads(const CheckRow& row, const Expected& expected) {
    const auto field = [&row](const char* name) {
        const auto found = row.fields.find(name);
        return found != row.fields.end() ? found->second : std::string();
    };
    EXPECT_EQ(Lower(field("Barcode-Typ")), Lower(expected.type->name)) << row.text;
    EXPECT_EQ(expected.Comparable(field("Code")), expected.code) << row.text;
    EXPECT_LE(ReductionError(field("Balkenbreiten-Reduktion"), expected.reductionMm),
              kReductionToleranceMm)
        << "expected " << expected.reductionMm << " mm\n"
        << row.text;
}

void ExpectReads(const Reading& reading, const Expected& expected, const std::string& output) {
    EXPECT_EQ(reading.type.substr(0, reading.type.find(' ')), expected.type->code) << output;
    EXPECT_EQ(expected.Comparable(reading.code), expected.code) << output;
    EXPECT_LE(ReductionError(reading.reduction, expected.reductionMm), kReductionToleranceMm)
        << "expected " << expected.reductionMm << " mm\n"
        << output;
}

// Files made once per test suite in a run of the program, in a folder of
// their own: each named file is made on first use; its picture is
// rendered and read by zbar once, and its bars are found once.
class Fixtures {
public:
    using Maker = std::function<std::string(const std::string& path)>;

    // The path of the named file; error says why there is none.
    std::string File(const std::string& name, const Maker& make, std::string* error) {
        const std::string path = folder_ / name;
        const auto made = made_.find(name);
        *error = made != made_.end() ? made->second : (made_[name] = make(path));
        return path;
    }
    const oracles::ZbarReading& Zbar(const std::string& svg, double dpi = kZbarDpi) {
        const auto known = zbar_.find(svg);
        if (known != zbar_.end()) {
            return known->second;
        }
        const std::string png = svg + ".png";
        oracles::ZbarReading reading;
        reading.error = Picture::Render(svg, dpi, png).Error();
        if (reading.error.empty()) {
            reading = oracles::ZbarRead(png, oracles::ZbarAddOns::kReported);
        }
        return zbar_[svg] = reading;
    }
    const printed::Symbol& Bars(const std::string& svg) {
        const auto known = bars_.find(svg);
        return known != bars_.end() ? known->second : (bars_[svg] = printed::SymbolOf(svg));
    }
    const TempFolder& Folder() const { return folder_; }

private:
    TempFolder folder_;
    std::map<std::string, std::string> made_;
    std::map<std::string, oracles::ZbarReading> zbar_;
    std::map<std::string, printed::Symbol> bars_;
};

std::string DriverCommand(const std::string& folder, const std::string& arguments) {
    return "cd " + ShellQuoted(folder) + " && " + ShellQuoted(STRIVELO_HOST_PROGRAM) +
           " --prefs prefs " + arguments;
}

// The tests of one suite share their fixtures; each test runs the driver
// in a folder of its own, with preferences of its own.
class PrintedReading : public ::testing::Test {
public:
    static void SetUpTestSuite() { fixtures_ = new Fixtures; }
    static void TearDownTestSuite() {
        delete fixtures_;
        fixtures_ = nullptr;
    }

protected:
    ToolRun Drive(const std::string& arguments) {
        ToolRun run = RunTool(DriverCommand(folder_.Path().string(), arguments));
        EXPECT_EQ(run.errors.find("made a mistake"), std::string::npos) << run.errors;
        return run;
    }
    CheckResult Check(const std::string& svg, const std::string& options = "") {
        return ParseCheck(Drive("check " + ShellQuoted(svg) + options));
    }
    ToolRun ReadAlong(const std::string& svg, const printed::Symbol& symbol, double from,
                      double to) {
        const host::RealPoint a = symbol.At(from);
        const host::RealPoint b = symbol.At(to);
        std::ostringstream line;
        line.imbue(std::locale::classic());
        line << a.h << ',' << a.v << ',' << b.h << ',' << b.v;
        return Drive("read " + ShellQuoted(svg) + " --line " + line.str());
    }
    // Writes a profile into the test's folder; the check option that loads
    // it.
    std::string WithProfile(std::optional<std::size_t> count,
                            std::optional<std::string> reductionMm = std::nullopt) {
        WriteFile(folder_ / "profile.bcp", CheckProfile("Printed", count, std::move(reductionMm)));
        return " --profile profile.bcp";
    }

    static std::string Foreign(Generator generator, Symbology symbology, std::string* error) {
        return fixtures_->File(
            std::string(foreign::NameOf(generator)) + "_" + foreign::NameOf(symbology) + ".svg",
            [=](const std::string& path) {
                return foreign::MakeSvg(generator, symbology, foreign::SampleOf(symbology).code,
                                        path);
            },
            error);
    }
    // A symbol the driver makes, as the palette spells its code, on a page
    // of its own.
    static std::string Ours(const std::string& type, const std::string& code, std::string* error) {
        return fixtures_->File(
            "Ours_" + type + ".svg",
            [&](const std::string& path) {
                const ToolRun run =
                    RunTool(DriverCommand(fixtures_->Folder().Path().string(),
                                          "make " + ShellQuoted(path) + " --type " + type +
                                              " --code " + ShellQuoted(code)));
                return run.status == 0 ? std::string() : run.errors;
            },
            error);
    }
    // What the file's symbol should read as, the symbology as the
    // generator was asked for.
    static Expected ExpectedOf(Symbology symbology, const std::string& svg) {
        Expected expected;
        expected.type = &TypeOf(symbology);
        const oracles::ZbarReading& zbar = fixtures_->Zbar(svg);
        std::vector<std::string> main;
        std::string addOn;
        for (const std::string& symbol : zbar.symbols) {
            const std::string data = symbol.substr(symbol.find(':') + 1);
            if (symbol.starts_with("EAN-2:") || symbol.starts_with("EAN-5:")) {
                addOn = data;
            } else {
                main.push_back(data);
            }
        }
        if (!zbar.error.empty() || main.size() != 1) {
            expected.error = zbar.error + " zbar reads " + std::to_string(main.size()) +
                             " symbols from the picture of " + svg;
            return expected;
        }
        expected.code = main[0] + addOn;
        const printed::Symbol& bars = fixtures_->Bars(svg);
        if (!bars.error.empty()) {
            expected.error = bars.error;
            return expected;
        }
        // The reduction is measured over the main symbol alone.
        std::vector<printed::Bar> measured = bars.bars;
        const std::size_t mainBars = main[0].size() == 8 ? 22 : 30;
        if (expected.type->layout == Layout::kEanUpc && measured.size() > mainBars) {
            measured.resize(mainBars);
        }
        const std::optional<double> reduction =
            printed::ReductionMm(measured, expected.type->layout, main[0]);
        if (!reduction) {
            expected.error = "the bars of " + svg + " do not fit " + expected.type->name;
            return expected;
        }
        expected.reductionMm = *reduction;
        return expected;
    }

    static Fixtures* fixtures_;
    TempFolder folder_;
};

Fixtures* PrintedReading::fixtures_ = nullptr;

// ---------------------------------------------------------------------------
// Every generator's every symbology, as the generator draws it.

struct FileRow {
    std::string name;
    Generator generator;
    Symbology symbology;
};

void PrintTo(const FileRow& row, std::ostream* out) {
    *out << row.name;
}

std::vector<FileRow> FileRows() {
    std::vector<FileRow> rows;
    for (const Generator generator : foreign::kEveryGenerator) {
        for (const auto& symbologies : {std::vector<Symbology>(std::begin(foreign::kEverySymbology),
                                                               std::end(foreign::kEverySymbology)),
                                        std::vector<Symbology>(std::begin(foreign::kEveryAddOn),
                                                               std::end(foreign::kEveryAddOn))}) {
            for (const Symbology symbology : symbologies) {
                if (foreign::Makes(generator, symbology)) {
                    rows.push_back(
                        {std::string(foreign::NameOf(generator)) + "_" + foreign::NameOf(symbology),
                         generator, symbology});
                }
            }
        }
    }
    return rows;
}

class ForeignFile : public PrintedReading, public ::testing::WithParamInterface<FileRow> {
protected:
    void SetUp() override {
        std::string error;
        svg_ = Foreign(GetParam().generator, GetParam().symbology, &error);
        ASSERT_EQ(error, "");
        expected_ = ExpectedOf(GetParam().symbology, svg_);
        ASSERT_EQ(expected_.error, "");
    }

    std::string svg_;
    Expected expected_;
};

// The check lists the file's one barcode with its type, its code and the
// reduction of its bars.
TEST_P(ForeignFile, CheckListsWhatIsPrinted) {
    const CheckResult check = Check(svg_);
    ASSERT_EQ(check.rows.size(), 1u) << check.run.output << check.run.errors;
    ExpectRowReads(check.rows[0], expected_);
}

// The measure tool, dragged across the page through the middle of the
// bars, reads the same.
TEST_P(ForeignFile, MeasureToolReadsWhatIsPrinted) {
    const printed::Symbol& symbol = fixtures_->Bars(svg_);
    const ToolRun run = ReadAlong(svg_, symbol, symbol.PageStart(), symbol.PageEnd());
    const std::vector<Reading> readings = ParseReadings(run.output);
    ASSERT_EQ(readings.size(), 1u) << run.output << run.errors;
    ExpectReads(readings[0], expected_, run.output);
}

INSTANTIATE_TEST_SUITE_P(EveryGenerator, ForeignFile, ::testing::ValuesIn(FileRows()),
                         StriveloTest::CaseName<FileRow>);

// ---------------------------------------------------------------------------
// Drawings turned on the page, by an exact and by a single-precision matrix.

struct TurnedRow {
    std::string name;
    Generator generator;
    Symbology symbology;
    int quarterTurns;
    TurnPrecision precision;
};

void PrintTo(const TurnedRow& row, std::ostream* out) {
    *out << row.name;
}

std::vector<TurnedRow> TurnedRows() {
    std::vector<TurnedRow> rows;
    for (const Generator generator : foreign::kEveryGenerator) {
        // Modules and wide and narrow elements.
        for (const Symbology symbology : {Symbology::kEan13, Symbology::kCode39}) {
            for (const int turns : {1, 2, 3}) {
                for (const TurnPrecision precision :
                     {TurnPrecision::kExact, TurnPrecision::kSingle}) {
                    rows.push_back({std::string(foreign::NameOf(generator)) + "_" +
                                        foreign::NameOf(symbology) + "_Turned" +
                                        std::to_string(turns * 90) +
                                        (precision == TurnPrecision::kExact ? "Exact" : "Single"),
                                    generator, symbology, turns, precision});
                }
            }
        }
    }
    return rows;
}

class TurnedFile : public PrintedReading, public ::testing::WithParamInterface<TurnedRow> {};

// Found by the check and read by the measure tool as the upright drawing.
TEST_P(TurnedFile, ReadsAsUpright) {
    const TurnedRow& row = GetParam();
    std::string error;
    const std::string upright = Foreign(row.generator, row.symbology, &error);
    ASSERT_EQ(error, "");
    const Expected expected = ExpectedOf(row.symbology, upright);
    ASSERT_EQ(expected.error, "");
    const std::string turned = fixtures_->File(
        row.name + ".svg",
        [&](const std::string& path) {
            return foreign::TurnSvg(upright, path, row.quarterTurns, row.precision);
        },
        &error);
    ASSERT_EQ(error, "");

    const CheckResult check = Check(turned);
    EXPECT_EQ(check.rows.size(), 1u) << check.run.output << check.run.errors;
    if (!check.rows.empty()) {
        ExpectRowReads(check.rows[0], expected);
    }
    const printed::Symbol& symbol = fixtures_->Bars(turned);
    ASSERT_EQ(symbol.error, "");
    const ToolRun run = ReadAlong(turned, symbol, symbol.PageStart(), symbol.PageEnd());
    const std::vector<Reading> readings = ParseReadings(run.output);
    ASSERT_EQ(readings.size(), 1u) << run.output << run.errors;
    ExpectReads(readings[0], expected, run.output);
}

INSTANTIATE_TEST_SUITE_P(QuarterTurns, TurnedFile, ::testing::ValuesIn(TurnedRows()),
                         StriveloTest::CaseName<TurnedRow>);

// ---------------------------------------------------------------------------
// Lines that start or end inside a symbol: a part of a symbol is never a
// reading; a line from quiet zone to quiet zone reads the whole.

// A symbol of each family, as the palette spells its code; an ITF-14 and
// MSI with two check digits besides, whose parts are valid symbols more
// often.
struct OwnSymbol {
    const char* type;
    const char* code;
};

constexpr OwnSymbol kOwnSymbols[] = {
    {"eanD", "4-006381-333931"}, {"upca", "0-36000-29145-2"},
    {"c128", "AB123456"},        {"3of9", "CODE39"},
    {"2of5", "123456"},          {"itff", "10012345000017"},
    {"coda", "A1234B"},          {"msit", "12344"},
    {"msie", "123430"},          {"ples", "1234"},
};

// Where the drag starts and ends: in every space of the symbol in turn
// (the first, the middle and the last character among them), or from
// three narrowest elements before the first bar to as far after the last.
enum class Drag { kStartsInside, kEndsInside, kFirstToLastCharacter, kQuietZoneToQuietZone };

struct FragmentRow {
    std::string name;
    OwnSymbol symbol;
    Drag drag;
};

void PrintTo(const FragmentRow& row, std::ostream* out) {
    *out << row.name;
}

std::vector<FragmentRow> FragmentRows() {
    const std::pair<const char*, Drag> kDrags[] = {
        {"StartsInside", Drag::kStartsInside},
        {"EndsInside", Drag::kEndsInside},
        {"FirstToLastCharacter", Drag::kFirstToLastCharacter},
        {"QuietZoneToQuietZone", Drag::kQuietZoneToQuietZone},
    };
    std::vector<FragmentRow> rows;
    for (const OwnSymbol& symbol : kOwnSymbols) {
        for (const auto& [name, drag] : kDrags) {
            rows.push_back({std::string(symbol.type) + "_" + name, symbol, drag});
        }
    }
    return rows;
}

class Fragment : public PrintedReading, public ::testing::WithParamInterface<FragmentRow> {};

TEST_P(Fragment, ReadsOnlyTheWholeSymbol) {
    const FragmentRow& row = GetParam();
    std::string error;
    const std::string svg = Ours(row.symbol.type, row.symbol.code, &error);
    ASSERT_EQ(error, "");
    const printed::Symbol& symbol = fixtures_->Bars(svg);
    ASSERT_EQ(symbol.error, "");
    const std::vector<printed::Bar>& bars = symbol.bars;
    const double before = bars.front().start - 3 * symbol.Narrowest();
    const double after = bars.back().end + 3 * symbol.Narrowest();
    const auto space = [&bars](std::size_t k) { return (bars[k].end + bars[k + 1].start) / 2; };
    if (row.drag == Drag::kQuietZoneToQuietZone) {
        const ToolRun run = ReadAlong(svg, symbol, before, after);
        const std::vector<Reading> readings = ParseReadings(run.output);
        ASSERT_EQ(readings.size(), 1u) << run.output << run.errors;
        EXPECT_EQ(readings[0].type.substr(0, 4), row.symbol.type) << run.output;
        EXPECT_EQ(readings[0].code, row.symbol.code) << run.output;
        return;
    }
    std::vector<std::pair<double, double>> drags;
    if (row.drag == Drag::kFirstToLastCharacter) {
        drags.emplace_back(space(1), space(bars.size() - 3));
    } else {
        for (std::size_t k = 0; k + 1 < bars.size(); ++k) {
            drags.push_back(row.drag == Drag::kStartsInside ? std::pair{space(k), after}
                                                            : std::pair{before, space(k)});
        }
    }
    // The driver's output of each drag that read, its line first.
    std::string read;
    for (const auto& [from, to] : drags) {
        const ToolRun run = ReadAlong(svg, symbol, from, to);
        if (!ParseReadings(run.output).empty() ||
            run.output.find("no barcode read") == std::string::npos) {
            read += run.output;
        }
    }
    EXPECT_EQ(read, "") << "bars from " << bars.front().start << " to " << bars.back().end;
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, Fragment, ::testing::ValuesIn(FragmentRows()),
                         StriveloTest::CaseName<FragmentRow>);

// ---------------------------------------------------------------------------
// Shapes laid over the bars of a generator's file, or beside them.

// The page of a file without a viewBox: document points (y up) as user
// units (y down).
struct UserSpace {
    double pageHeight;  // points
    double X(double h) const { return h / kPointsPerUserUnit; }
    double Y(double v) const { return (pageHeight - v) / kPointsPerUserUnit; }
};

std::string Number(double value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

// A rectangle over [left, right] x [bottom, top] in document points.
std::string Rect(const UserSpace& user, double left, double bottom, double right, double top,
                 const std::string& paint) {
    return "<rect x=\"" + Number(user.X(left)) + "\" y=\"" + Number(user.Y(top)) + "\" width=\"" +
           Number(user.X(right) - user.X(left)) + "\" height=\"" +
           Number(user.Y(bottom) - user.Y(top)) + "\" " + paint + "/>";
}

std::string BeforeEnd(const std::string& svg, const std::string& markup) {
    std::string covered = svg;
    covered.insert(covered.rfind("</svg>"), markup + "\n");
    return covered;
}

// The file's content drawn through a clip of [left, right] x [bottom, top].
std::string Clipped(const std::string& svg, const UserSpace& user, double left, double bottom,
                    double right, double top) {
    std::string clipped = svg;
    const std::size_t open = clipped.find('>', clipped.find("<svg")) + 1;
    clipped.insert(open, "\n<defs><clipPath id=\"printed-cut\">" +
                             Rect(user, left, bottom, right, top, "") +
                             "</clipPath></defs><g clip-path=\"url(#printed-cut)\">");
    return BeforeEnd(clipped, "</g>");
}

// The attribute added to the element that begins at the nth occurrence of
// the tag.
std::string WithAttribute(const std::string& svg, const std::string& tag, std::size_t nth,
                          const std::string& attribute) {
    std::string changed = svg;
    std::size_t at = changed.find(tag);
    for (std::size_t i = 0; i < nth && at != std::string::npos; ++i) {
        at = changed.find(tag, at + 1);
    }
    if (at != std::string::npos) {
        changed.insert(at + tag.size(), " " + attribute + " ");
    }
    return changed;
}

// A generator's file, and how it draws its bars: the tag, which of those
// elements is the first bar, and what makes one paint nothing.
struct Base {
    Generator generator;
    Symbology symbology;
    const char* barTag;
    std::size_t firstBar;
    const char* invisible;
};

constexpr Base kBases[] = {
    // zint: rects in a group, after a white background rect.
    {Generator::kZint, Symbology::kEan13, "<rect", 1, "fill-opacity=\"0\""},
    // GNU barcode: loose stroked lines.
    {Generator::kGnuBarcode, Symbology::kCode128, "<line", 0, "stroke-opacity=\"0\""},
};

enum class Cover {
    kWhiteBox,
    kBlackEllipse,
    kText,
    kClipThroughBars,
    kInvisibleBar,
    kWhiteBoxBeside,
    kBlackEllipseBeside,
    kTextBeside,
    kClipAroundAll,
    kTransparentWhiteBox,
};

struct CoverRow {
    std::string name;
    Base base;
    Cover cover;
    bool fails;
};

void PrintTo(const CoverRow& row, std::ostream* out) {
    *out << row.name;
}

std::vector<CoverRow> CoverRows() {
    const struct {
        const char* name;
        Cover cover;
        bool fails;
    } kCovers[] = {
        {"WhiteBoxOverBars", Cover::kWhiteBox, true},
        {"BlackEllipseOverBars", Cover::kBlackEllipse, true},
        {"TextOverBars", Cover::kText, true},
        {"ClipThroughBars", Cover::kClipThroughBars, true},
        {"BarOfFillOpacity0", Cover::kInvisibleBar, true},
        {"WhiteBoxBeside", Cover::kWhiteBoxBeside, false},
        {"BlackEllipseBeside", Cover::kBlackEllipseBeside, false},
        {"TextBeside", Cover::kTextBeside, false},
        {"ClipAroundAll", Cover::kClipAroundAll, false},
        {"WhiteBoxOfFillOpacity0OverBars", Cover::kTransparentWhiteBox, false},
    };
    std::vector<CoverRow> rows;
    for (const Base& base : kBases) {
        for (const auto& cover : kCovers) {
            rows.push_back({std::string(foreign::NameOf(base.generator)) + "_" + cover.name, base,
                            cover.cover, cover.fails});
        }
    }
    return rows;
}

// The file with the shape: over the middle of the bars (a sixth of the
// symbol wide, 16 points high) or as far again beyond the last bar as
// twenty narrowest elements.
std::string CoveredFile(const std::string& svg, const printed::Symbol& symbol, const Base& base,
                        Cover cover) {
    const UserSpace user{symbol.pageHeight};
    const double first = symbol.bars.front().start;
    const double last = symbol.bars.back().end;
    const double width = (last - first) / 6;
    const bool beside = cover == Cover::kWhiteBoxBeside || cover == Cover::kBlackEllipseBeside ||
                        cover == Cover::kTextBeside;
    const double left = beside ? last + 20 * symbol.Narrowest() : (first + last - width) / 2;
    const double right = left + width;
    const double bottom = symbol.across - 8;
    const double top = symbol.across + 8;
    const std::string ellipse = "<ellipse cx=\"" + Number(user.X((left + right) / 2)) + "\" cy=\"" +
                                Number(user.Y(symbol.across)) + "\" rx=\"" +
                                Number((user.X(right) - user.X(left)) / 2) + "\" ry=\"" +
                                Number(8 / kPointsPerUserUnit) + "\" fill=\"#000000\"/>";
    const std::string text = "<text x=\"" + Number(user.X(left)) + "\" y=\"" +
                             Number(user.Y(symbol.across)) +
                             "\" font-family=\"Helvetica\" font-size=\"16\" "
                             "fill=\"#000000\">COVER</text>";
    switch (cover) {
        case Cover::kWhiteBox:
        case Cover::kWhiteBoxBeside:
            return BeforeEnd(svg, Rect(user, left, bottom, right, top, "fill=\"#ffffff\""));
        case Cover::kTransparentWhiteBox:
            return BeforeEnd(
                svg, Rect(user, left, bottom, right, top, "fill=\"#ffffff\" fill-opacity=\"0\""));
        case Cover::kBlackEllipse:
        case Cover::kBlackEllipseBeside:
            return BeforeEnd(svg, ellipse);
        case Cover::kText:
        case Cover::kTextBeside:
            return BeforeEnd(svg, text);
        case Cover::kClipThroughBars:
            // Keeps the lower half of the bars.
            return Clipped(svg, user, -symbol.pageWidth, -symbol.pageHeight, 2 * symbol.pageWidth,
                           symbol.across);
        case Cover::kClipAroundAll:
            return Clipped(svg, user, -symbol.pageWidth, -symbol.pageHeight, 2 * symbol.pageWidth,
                           2 * symbol.pageHeight);
        case Cover::kInvisibleBar:
            return WithAttribute(svg, base.barTag, base.firstBar + symbol.bars.size() / 2,
                                 base.invisible);
    }
    return svg;
}

class Covered : public PrintedReading, public ::testing::WithParamInterface<CoverRow> {};

// The check lists the barcode as covered, in its row and in the report;
// the same shapes away from the bars, and shapes that paint nothing, leave
// it good.
TEST_P(Covered, FailsOnlyWhereShapesChangeThePrint) {
    const CoverRow& row = GetParam();
    std::string error;
    const std::string base = Foreign(row.base.generator, row.base.symbology, &error);
    ASSERT_EQ(error, "");
    const printed::Symbol& symbol = fixtures_->Bars(base);
    ASSERT_EQ(symbol.error, "");
    const std::string original = ReadFile(base);
    ASSERT_EQ(original.find("viewBox"), std::string::npos);
    const std::string svg = folder_ / "covered.svg";
    WriteFile(svg, CoveredFile(original, symbol, row.base, row.cover));

    const CheckResult check = Check(svg, WithProfile(1) + " --report report.txt");
    const std::string report = ReadFile(folder_ / "report.txt");
    ASSERT_EQ(check.rows.size(), 1u) << check.run.output << check.run.errors;
    const CheckRow& listed = check.rows[0];
    if (row.fails) {
        EXPECT_EQ(listed.status, "failed") << listed.text;
        EXPECT_NE(listed.text.find(kCoveredMessage), std::string::npos) << listed.text;
        EXPECT_NE(report.find(kCoveredMessage), std::string::npos) << report;
        EXPECT_EQ(check.run.status, 3);
    } else {
        EXPECT_EQ(listed.status, "passed") << listed.text;
        EXPECT_EQ(check.run.output.find(kCoveredMessage), std::string::npos) << check.run.output;
        EXPECT_EQ(report.find(kCoveredMessage), std::string::npos) << report;
        EXPECT_EQ(check.run.status, 0);
    }
    // The document-wide actions leave a covered barcode alone and count it.
    const ToolRun changed = Drive("change-bwr covered.svg --bwr 0.01 changed.svg");
    ASSERT_EQ(changed.status, 0) << changed.errors;
    EXPECT_NE(
        changed.output.find(row.fails ? "barcodes changed: 0\nbarcodes covered, left alone: 1"
                                      : "barcodes changed: 1\nbarcodes covered, left alone: 0"),
        std::string::npos)
        << changed.output;
}

INSTANTIATE_TEST_SUITE_P(ZintAndGnuBarcode, Covered, ::testing::ValuesIn(CoverRows()),
                         StriveloTest::CaseName<CoverRow>);

// ---------------------------------------------------------------------------
// What is on top is what prints.

class OnTop : public PrintedReading {};

// Two EAN-13 of the same size made at the same place: the second one's
// white background hides the first, and zbar, the measure tool and the
// check read the second; the first, if listed, is covered.
TEST_F(OnTop, StackedBarcodesReadAsTheTopmost) {
    const std::string below = "4-006381-333931";
    const std::string above = "5-901234-123457";
    std::string error;
    const std::string alone = Ours("eanD", below, &error);
    ASSERT_EQ(error, "");
    const std::string stacked = folder_ / "stacked.svg";
    // The create tool checks what it has just drawn, over the other one too.
    const std::string make = "--type eanD --code " + above + " --into " + ShellQuoted(alone);
    const ToolRun checked = Drive("make checked.svg " + make);
    EXPECT_EQ(checked.status, 0) << checked.errors;
    const ToolRun made = Drive("make stacked.svg --no-self-check " + make);
    ASSERT_EQ(made.status, 0) << made.errors;
    EXPECT_EQ(fixtures_->Zbar(stacked, kOwnPageDpi).symbols,
              std::vector<std::string>{"EAN-13:" + Unhyphenated(above)});

    const printed::Symbol& symbol = fixtures_->Bars(alone);
    ASSERT_EQ(symbol.error, "");
    const ToolRun run = ReadAlong(stacked, symbol, symbol.PageStart(), symbol.PageEnd());
    const std::vector<Reading> readings = ParseReadings(run.output);
    ASSERT_EQ(readings.size(), 1u) << run.output << run.errors;
    EXPECT_EQ(readings[0].code, above) << run.output;

    const CheckResult check = Check(stacked, WithProfile(std::nullopt, "0.0000000"));
    std::size_t topmost = 0;
    for (const CheckRow& row : check.rows) {
        const std::string code = row.fields.count("Code") ? row.fields.at("Code") : "";
        if (code == above) {
            ++topmost;
            EXPECT_EQ(row.status, "passed") << row.text;
        } else {
            EXPECT_EQ(row.status, "failed") << row.text;
            EXPECT_NE(row.text.find(kCoveredMessage), std::string::npos) << row.text;
        }
    }
    EXPECT_EQ(topmost, 1u) << check.run.output;
}

// A white box over the whole symbol and its quiet zones hides it: the
// measure tool reads nothing there.
TEST_F(OnTop, WhollyCoveredBarcodeIsNotRead) {
    std::string error;
    const std::string base = Foreign(Generator::kZint, Symbology::kEan13, &error);
    ASSERT_EQ(error, "");
    const printed::Symbol& symbol = fixtures_->Bars(base);
    ASSERT_EQ(symbol.error, "");
    const std::string svg = folder_ / "hidden.svg";
    WriteFile(svg,
              BeforeEnd(ReadFile(base), Rect(UserSpace{symbol.pageHeight}, 0, 0, symbol.pageWidth,
                                             symbol.pageHeight, "fill=\"#ffffff\"")));
    const ToolRun run = ReadAlong(svg, symbol, symbol.PageStart(), symbol.PageEnd());
    EXPECT_EQ(ParseReadings(run.output).size(), 0u) << run.output;
    EXPECT_NE(run.output.find("no barcode read"), std::string::npos) << run.output;
}

// ---------------------------------------------------------------------------
// Runs of bars that look like a barcode but decode as nothing.

struct RunRow {
    std::string name;
    std::vector<int> bars;    // widths in points, left to right
    std::vector<int> spaces;  // between them
    bool listed;
};

void PrintTo(const RunRow& row, std::ostream* out) {
    *out << row.name;
}

const RunRow kRuns[] = {
    // Twelve bars of three widths with spaces of three.
    {"BarsOfSeveralWidths",
     {1, 3, 1, 1, 2, 1, 3, 2, 1, 1, 2, 1},
     {1, 2, 1, 3, 1, 1, 2, 1, 2, 1, 1},
     true},
    // One bar width, one space width: decoration.
    {"EqualStripes", std::vector<int>(12, 2), std::vector<int>(11, 2), false},
};

class UnreadableRun : public PrintedReading, public ::testing::WithParamInterface<RunRow> {};

// Beside a barcode that reads: the run is listed as a failing row of its
// own and counted, the other row stays good; stripes are not listed.
TEST_P(UnreadableRun, IsListedAsFailing) {
    const RunRow& row = GetParam();
    std::string error;
    const std::string base = Foreign(Generator::kZint, Symbology::kEan13, &error);
    ASSERT_EQ(error, "");
    const printed::Symbol& symbol = fixtures_->Bars(base);
    ASSERT_EQ(symbol.error, "");
    const UserSpace user{symbol.pageHeight};
    const double bottom = symbol.across - 20;
    const double top = symbol.across + 20;
    double left = symbol.bars.back().end + 40 * symbol.Narrowest();
    std::string run;
    for (std::size_t i = 0; i < row.bars.size(); ++i) {
        run += Rect(user, left, bottom, left + row.bars[i], top, "fill=\"#000000\"");
        left += row.bars[i] + (i < row.spaces.size() ? row.spaces[i] : 0);
    }
    // The page widened to hold the run.
    std::string page = ReadFile(base);
    const std::size_t width = page.find("width=\"", page.find("<svg")) + 7;
    page.replace(width, page.find('"', width) - width, Number(user.X(left + 20)));
    const std::string svg = folder_ / "run.svg";
    WriteFile(svg, BeforeEnd(page, run));

    const std::size_t count = row.listed ? 2 : 1;
    const CheckResult check = Check(svg, WithProfile(count) + " --report report.txt");
    ASSERT_EQ(check.rows.size(), count) << check.run.output << check.run.errors;
    EXPECT_EQ(check.found, std::to_string(count));
    std::size_t unreadable = 0;
    for (const CheckRow& listed : check.rows) {
        if (listed.text.find(kUnreadableMessage) != std::string::npos) {
            ++unreadable;
            EXPECT_EQ(listed.status, "failed") << listed.text;
        } else {
            EXPECT_EQ(listed.status, "passed") << listed.text;
        }
    }
    EXPECT_EQ(unreadable, row.listed ? 1u : 0u) << check.run.output;
    EXPECT_EQ(check.overall, row.listed ? "failed" : "passed");
    EXPECT_EQ(ReadFile(folder_ / "report.txt").find(kUnreadableMessage) != std::string::npos,
              row.listed);
}

INSTANTIATE_TEST_SUITE_P(BesideABarcode, UnreadableRun, ::testing::ValuesIn(kRuns),
                         StriveloTest::CaseName<RunRow>);

}  // namespace
