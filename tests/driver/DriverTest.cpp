/*
 * End-to-end tests of the driver program, each run through a shell inside a temporary folder with
 * its own preferences file. The Driver fixture builds the command lines, and Run also fails any
 * run whose error output reports a mistake the host caught. Tests make barcode SVGs, then read,
 * check, change and fix them, edit profiles and inspect the help text. Each run is judged by its
 * exit status, its printed lines and the files it leaves, with Values and Count picking lines and
 * substrings out of the output. Many tests are tables of rows, some sharing one folder so that
 * each row sees what the rows before it left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CheckProfile.h"
#include "DeadProcess.h"
#include "FileText.h"
#include "FullDisk.h"
#include "TempFolder.h"
#include "ToolRun.h"
#include "host/HostErrors.h"

namespace {

// A symbol of every type of the barcode palette, and the type the reading
// shows it as among its readings (dual numbering is not in the bars).
struct Made {
    // The argument given to --type.
    const char* type;
    const char* code;
    // The type name a read prints for it; only isbd differs, being read as isbe.
    const char* readType;
};

// Twenty-six rows; the first test expects the literal "26" for barcodes found and changed, and the
// help test expects types to print one line per row, so a row added here must go with those.
const Made kEveryType[] = {
    {"ean8", "9638-5074", "ean8"},
    {"eanD", "4-006381-333931", "eanD"},
    {"c128", "AB123456", "c128"},
    {"upca", "0-36000-29145-2", "upca"},
    {"upce", "0-123453-1", "upce"},
    {"2of5", "1234", "2of5"},
    {"e128", "(01)12345678901231(17)140704", "e128"},
    {"3of9", "CODE39", "3of9"},
    {"itff", "10012345000017", "itff"},
    {"jan8", "4512-3450", "jan8"},
    {"janD", "4-512345-678906", "janD"},
    {"ples", "1234", "ples"},
    {"plec", "108", "plec"},
    {"msit", "12344", "msit"},
    {"msie", "123430", "msie"},
    {"msiq", "123448", "msiq"},
    {"coda", "A1234B", "coda"},
    {"codt", "A1234B", "codt"},
    {"isbn", "3-16-148410-X", "isbn"},
    {"isbe", "978-3-16-148410-0", "isbe"},
    {"isbd", "978-3-16-148410-0", "isbe"},
    {"BePh", "1234-566", "BePh"},
    {"issn", "0317-8471", "issn"},
    {"eCou", "9-912345-678909 (8101)1 23456 7890", "eCou"},
    {"uCou", "5-12345-67890-0 (8100)1 23456", "uCou"},
    {"ms7b", "1234565", "ms7b"},
};

// Rows of barcodes this far apart, in points, so that no drag across one
// touches another.
constexpr int kRowPitchPoints = 100;

// Lines of the output that begin with the prefix, without it.
std::vector<std::string> Values(const std::string& output, const std::string& prefix) {
    std::vector<std::string> values;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // Compares only the first prefix.size() characters, so a line matches only when it starts
        // with the prefix, and a shorter line simply fails; with prefix "code: ", the line "code:
        // 1234" gives "1234".
        if (line.compare(0, prefix.size(), prefix) == 0) {
            values.push_back(line.substr(prefix.size()));
        }
    }
    return values;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The next search starts one past the last match, so overlapping matches count: "aa" occurs
    // twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The driver program run in a folder of its own, with preferences of its
// own; a run never shows a mistake the host caught.
class Driver : public ::testing::Test {
protected:
    ToolRun Run(const std::string& arguments) {
        // Changing into the folder makes every file name in the arguments, prefs included, resolve
        // inside it.
        ToolRun run = RunTool("cd " + ShellQuoted(folder.Path().string()) + " && " +
                              ShellQuoted(STRIVELO_HOST_PROGRAM) + " --prefs prefs " + arguments);
        // Checked on every run, so no test has to repeat it.
        EXPECT_EQ(run.errors.find("made a mistake"), std::string::npos) << run.errors;
        return run;
    }
    std::string Path(const std::string& name) const { return folder / name; }

    TempFolder folder;
};

TEST_F(Driver, MakesEveryTypeIntoOneDocumentReadsChecksAndChangesItsReduction) {
    std::vector<std::string> codes;
    for (std::size_t i = 0; i < std::size(kEveryType); ++i) {
        const Made& made = kEveryType[i];
        // Row i sits kRowPitchPoints lower than the one before: i = 2 gives --at 20,240.
        const std::string at = "20," + std::to_string(40 + kRowPitchPoints * static_cast<int>(i));
        // Each barcode goes into a new document made from the one before.
        const ToolRun run =
            Run(std::string("make next.svg --type ") + made.type + " --code " +
                ShellQuoted(made.code) + " --at " + at + (i == 0 ? "" : " --into every.svg"));
        // The first make starts a new document; later ones use --into, building on every.svg.
        ASSERT_EQ(run.status, 0) << made.type << "\n" << run.errors;
        // The new document replaces every.svg, so the next make reads every.svg and writes
        // next.svg; a document written over the one read is refused.
        std::filesystem::rename(Path("next.svg"), Path("every.svg"));
        // Exactly one code line per make, kept in the palette's spelling, which the read must
        // repeat.
        ASSERT_EQ(Values(run.output, "code: ").size(), 1u);
        codes.push_back(Values(run.output, "code: ")[0]);
    }

    // A block may hold more than one reading, which is why the check below looks for the expected
    // type among them.
    ToolRun read = Run("read every.svg --all --next");
    ASSERT_EQ(read.status, 0) << read.errors;
    std::vector<std::string> barcodes;
    // Splits the output into blocks, each running from "barcode " up to the newline before the
    // next such line; the last block runs to the end.
    for (std::size_t at = read.output.find("barcode "); at != std::string::npos;) {
        const std::size_t next = read.output.find("\nbarcode ", at);
        barcodes.push_back(read.output.substr(at, next == std::string::npos ? next : next - at));
        at = next == std::string::npos ? next : next + 1;
    }
    ASSERT_EQ(barcodes.size(), std::size(kEveryType));
    for (std::size_t i = 0; i < barcodes.size(); ++i) {
        // A block passes when it has a reading of the expected type and the first code line after
        // that type line is exactly the code make reported; a code further on would belong to
        // another reading.
        const std::string reading = std::string("type: ") + kEveryType[i].readType + " (";
        const std::size_t type = barcodes[i].find(reading);
        EXPECT_TRUE(type != std::string::npos &&
                    barcodes[i].find("\ncode: " + codes[i] + "\n", type) ==
                        barcodes[i].find("\ncode: ", type))
            << kEveryType[i].type << ":\n"
            << barcodes[i];
    }

    const std::size_t count = std::size(kEveryType);
    // Tests a count of 26 barcodes and a reduction of 0 mm, matching the document as made.
    WriteFile(Path("every.bcp"), CheckProfile("Every type", count, "0.0000000"));
    ToolRun check = Run("check every.svg --profile every.bcp --report every.html");
    EXPECT_EQ(check.status, 0) << check.output << check.errors;
    EXPECT_EQ(Values(check.output, "barcodes found: "), std::vector<std::string>{"26"});
    EXPECT_EQ(Values(check.output, "overall: "), std::vector<std::string>{"passed"});
    // The overall line also ends in ": passed", so the count is one per barcode plus that line.
    EXPECT_EQ(Count(check.output, ": passed\n"), count + 1) << check.output;
    EXPECT_NE(ReadFile(Path("every.html")).find("Every type"), std::string::npos);

    // Narrows every bar by 0.02 mm into a new file, leaving every.svg as it was.
    const ToolRun change = Run("change-bwr every.svg --bwr 0.02 changed.svg");
    ASSERT_EQ(change.status, 0) << change.errors;
    EXPECT_EQ(Values(change.output, "barcodes changed: "), std::vector<std::string>{"26"});

    check = Run("check changed.svg --profile every.bcp");
    // Against the old profile every barcode and the overall result fail with status 3; rewriting
    // the reduction to 0.0200000 makes the same file pass.
    EXPECT_EQ(check.status, 3) << check.output << check.errors;
    EXPECT_EQ(Count(check.output, ": failed\n"), count + 1) << check.output;
    WriteFile(Path("every.bcp"), CheckProfile("Every type", count, "0.0200000"));
    check = Run("check changed.svg --profile every.bcp");
    EXPECT_EQ(check.status, 0) << check.output << check.errors;

    // Each of the 26 readings now shows the new reduction.
    read = Run("read changed.svg");
    EXPECT_EQ(Values(read.output, "bar width reduction: "),
              std::vector<std::string>(count, "0.0200 mm"));
}

// Bad input of every kind: the plug-in's message or the driver's, a status
// that is not 0, and the file the command would write as it was.
TEST_F(Driver, BadInputSaysWhyAndWritesNothing) {
    // A valid document for the cases that need one.
    ASSERT_EQ(Run("make good.svg --type eanD --code 4-006381-333931").status, 0);
    // Cut short inside a tag, so it cannot be parsed.
    WriteFile(Path("bad.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
    // Parses, but holds only a rectangle, so there is nothing to read.
    WriteFile(Path("empty.svg"),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100pt\" height=\"100pt\">"
              "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\"/></svg>");
    // A profile cut short after its first element.
    WriteFile(Path("bad.bcp"), "<?xml version=\"1.0\"?>\n<M7LBarcodeProfile><ProfileName>");
    // Written to out.svg before each case; it must still be there afterwards, since no refused
    // command may write.
    const std::string previous = "the previous content\n";

    // Status 2 marks a misused command line (unknown option, missing file name or value) and 1
    // every other refusal; messages are matched as substrings of the error output.
    const struct {
        const char* arguments;
        const char* message;
        int status;
    } cases[] = {
        {"make out.svg --type eanD --code ABC", "no barcode made of \"ABC\"", 1},
        {"make out.svg --type eanD --code 4006381333932",
         "changed the code \"4006381333932\" to \"4-006381-333931\"", 1},
        {"make out.svg --type c128 --code AB%1f", "changed the code \"AB%1f\" to \"AB%1F\"", 1},
        {"make out.svg --type eanD --code 4-006381-333931 --bwr 5", "Alert Illegal Params Dialog",
         1},
        {"make out.svg --type xxxx --code 1", "unknown type \"xxxx\"", 1},
        {"make out.svg --type eanD --code 4-006381-333931 --into missing.svg", "missing.svg", 1},
        {"make out.svg --type eanD --code 4-006381-333931 --into bad.svg", "bad.svg: ", 1},
        {"make out.svg --type eanD --code 4-006381-333931 --frob", "unknown option --frob", 2},
        {"make --type eanD --code 4-006381-333931", "make takes OUT.svg", 2},
        {"read empty.svg", "nothing to read in empty.svg", 1},
        {"read out.svg", "out.svg", 1},
        {"check good.svg --profile missing.bcp --report out.svg",
         "did not load the profile missing.bcp", 1},
        {"check good.svg --profile bad.bcp --report out.svg --fixed other.svg",
         "did not load the profile bad.bcp", 1},
        {"check bad.svg --report out.svg", "bad.svg: ", 1},
        {"check good.svg --report out.svg --format pdf", "--format takes", 1},
        {"change-bwr good.svg --bwr wide out.svg", "--bwr takes a number", 1},
        {"change-bwr good.svg --bwr nan out.svg",
         "--bwr takes a number of millimetres, not \"nan\"", 1},
        {"make out.svg --type eanD --code 4-006381-333931 --at inf,1", "--at takes X,Y", 1},
        {"change-bwr missing.svg --bwr 0.02 out.svg", "missing.svg", 1},
        {"fix-deviation bad.svg out.svg", "bad.svg: ", 1},
        {"make out.svg --type eanD --code 4-006381-333931 --at 100,100,7",
         "--at takes X,Y, not \"100,100,7\"", 1},
        {"read good.svg --line 0,100,300,100,9 --next",
         "--line takes X1,Y1,X2,Y2, not \"0,100,300,100,9\"", 1},
        {"types --all", "unknown option --all for types", 2},
        {"fix-deviation good.svg", "fix-deviation takes IN.svg OUT.svg, not 1 file name (", 2},
        {"--plugin", "--plugin needs a value (FILE)", 2},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.arguments);
        // Reset for each case, which also gives "read out.svg" a file that is no SVG.
        WriteFile(Path("out.svg"), previous);
        const ToolRun run = Run(bad.arguments);
        EXPECT_EQ(run.status, bad.status);
        EXPECT_NE(run.errors.find(bad.message), std::string::npos) << run.errors;
        EXPECT_EQ(ReadFile(Path("out.svg")), previous);
    }
}

// A plug-in that does not start is told with its code as the plug-in's
// error alert shows it: its four characters when they are printable, its
// number otherwise; nothing runs and no file is written.
TEST_F(Driver, SaysTheCodeOfAStartThatFailed) {
    // answer is what the refusing plug-in is told to return; shown is how the driver must print
    // it.
    struct Case {
        const char* what;
        host::Error answer;
        const char* shown;
    };
    const Case cases[] = {
        {"a code of four characters", host::kErrorNoMemory, "'!MEM'"},
        {"one with a space", host::FourCharCode("ab c"), "'ab c'"},
        {"a negative number", host::kErrorMemoryFull, "-108"},
        {"a byte that prints nothing", host::FourCharCode("AB\tC"), "1094846787"},
        {"a byte beyond ASCII", static_cast<host::Error>(0xC1424344u), "-1052622012"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The answer reaches the plug-in through REFUSING_PLUGIN_ANSWER as a decimal number, and
        // --plugin names the plug-in the driver loads.
        const ToolRun run =
            RunTool("cd " + ShellQuoted(folder.Path().string()) + " && REFUSING_PLUGIN_ANSWER=" +
                    std::to_string(c.answer) + " " + ShellQuoted(STRIVELO_HOST_PROGRAM) +
                    " --prefs prefs --plugin " + ShellQuoted(STRIVELO_REFUSING_PLUGIN) +
                    " make out.svg --type eanD --code 4-006381-333931");
        EXPECT_EQ(run.status, 1);
        // The whole error output is compared, so the driver may write nothing else there.
        EXPECT_EQ(run.errors, std::string("strivelo-host: the plug-in did not start (error ") +
                                  c.shown + ")\n");
        // No case ever creates out.svg in this folder, so any file would have come from the failed
        // run.
        EXPECT_FALSE(std::filesystem::exists(Path("out.svg")));
    }
}

// What the driver says is what happened to the files, and it writes files
// as a save does: a link stays, the mode stays, a read-only file and a file
// named twice are refused, damaged preferences never block a run, and what
// a killed save left goes. Each row runs in a folder of its own holding
// faulty.svg (an EAN-13 with bars 0.02 mm narrower) and fix.bcp (a profile
// made by the driver that tests and fixes the reduction against 0), after
// its shell set-up;
// "DEAD" stands for the id of a process that is gone, "HOST" for the
// driver program. The files named unchanged keep their bytes, and the
// shell condition holds afterwards.
TEST_F(Driver, SaysWhatHappenedToTheFilesAndWritesThemSafely) {
    // Bars 0.02 mm narrower, so fix.bcp, which tests and fixes the reduction against 0, finds this
    // document faulty and fixable.
    ASSERT_EQ(Run("make faulty.svg --type eanD --code 4-006381-333931 --bwr 0.02").status, 0);
    ASSERT_EQ(Run("profile fix.bcp --name Fix --tests bwr --fixes bwr --bwr 0").status, 0);
    // The id of a finished process, in lowercase hex, takes the place of DEAD in the rows.
    char dead[16];
    std::snprintf(dead, sizeof dead, "%x", static_cast<unsigned>(DeadProcessId()));
    const std::string make = "make out.svg --type eanD --code 4-006381-333931";

    // unchanged is a space-separated list of files whose bytes must survive; holds is a shell
    // command that must exit 0 afterwards in the row's folder.
    const struct {
        const char* what;
        std::string setUp;
        std::string arguments;
        int status;
        const char* says;
        const char* unchanged;
        std::string holds;
    } rows[] = {
        {"a check without --fixed saves nothing and says the fix is not saved", "",
         "check faulty.svg --profile fix.bcp", 3, "barcode 1: fixable, not saved\n", "faulty.svg",
         "! grep -q fixed out.txt"},
        {"with --fixed the fixes are saved and said to be", "",
         "check faulty.svg --profile fix.bcp --fixed out.svg", 0, "overall: fixed\n", "faulty.svg",
         "HOST --prefs prefs read out.svg | grep -q 'reduction: 0.0000 mm'"},
        {"the report over the document", "", "check faulty.svg --report faulty.svg", 1,
         "faulty.svg (the document read) and faulty.svg (the report) are the same file",
         "faulty.svg", "true"},
        {"the report and the fixed document in one file", "",
         "check faulty.svg --profile fix.bcp --report r.svg --fixed ./r.svg", 1,
         "are the same file", "faulty.svg", "! test -e r.svg"},
        {"the report over the document through a link",
         "mkdir sub && ln -s ../faulty.svg sub/a.svg", "check faulty.svg --report sub/../sub/a.svg",
         1, "are the same file", "faulty.svg", "true"},
        {"the report over the document through a hard link", "ln faulty.svg hard.svg",
         "check faulty.svg --report hard.svg", 1, "are the same file", "faulty.svg", "true"},
        {"the new document over the one it is made into", "",
         "make faulty.svg --type eanD --code 4-006381-333931 --into ./faulty.svg", 1,
         "faulty.svg (the document written) and ./faulty.svg (the document read) are the same "
         "file",
         "faulty.svg", "true"},
        {"the fixed document over the one checked", "",
         "check faulty.svg --profile fix.bcp --fixed faulty.svg", 1,
         "faulty.svg (the document read) and faulty.svg (the document written) are the same "
         "file",
         "faulty.svg", "true"},
        {"the new document over the profile", "",
         "check faulty.svg --profile fix.bcp --fixed fix.bcp", 1, "are the same file", "fix.bcp",
         "true"},
        {"the document over the preferences", "echo x > kept && cp kept prefs",
         "make prefs --type c128 --code A", 1, "are the same file", "prefs", "cmp -s prefs kept"},
        {"an SVG saved through a link keeps it", "mkdir real && ln -s real/out.svg out.svg", make,
         0, "", "", "test -L out.svg && grep -q '<svg' real/out.svg"},
        {"an SVG keeps its mode", "echo old > out.svg && chmod 600 out.svg", make, 0, "", "",
         "test $(stat -c %a out.svg) = 600 && grep -q '<svg' out.svg"},
        {"a read-only SVG is refused", "echo old > out.svg && chmod 444 out.svg", make, 1,
         "cannot replace out.svg: it is read-only", "out.svg", "true"},
        {"a read-only report is refused", "echo old > r.txt && chmod 444 r.txt",
         "check faulty.svg --report r.txt", 1, "r.txt is not written", "r.txt", "true"},
        {"a report saved through a link keeps it", "mkdir real && ln -s real/r.txt r.txt",
         "check faulty.svg --report r.txt", 0, "", "",
         "test -L r.txt && grep -q faulty real/r.txt"},
        {"the preferences saved through a link keep it", "mkdir real && ln -s real/prefs prefs",
         "read faulty.svg", 0, "", "", "test -L prefs && grep -q '^strivelo-host' real/prefs"},
        {"the preferences keep their mode", ": > prefs && chmod 600 prefs", "read faulty.svg", 0,
         "", "", "test $(stat -c %a prefs) = 600 && grep -q '^strivelo-host' prefs"},
        {"read-only preferences are not replaced", ": > prefs && chmod 444 prefs",
         "read faulty.svg", 0,
         "the preferences were not saved: cannot replace prefs: it is read-only", "prefs", "true"},
        {"preferences with CRLF line ends", "printf 'strivelo-host preferences 1\\r\\n' > prefs",
         make, 0,
         "prefs:1: a carriage return (line ends of another system); kept as prefs.damaged, "
         "starting from the defaults",
         "", "grep -q $(printf '\\r') prefs.damaged && ! grep -q $(printf '\\r') prefs"},
        {"preferences with a line cut short",
         "printf 'strivelo-host preferences 1\\nstring\\tM7LBarcodeDialog\\tBarcodeType\\tean' > "
         "prefs",
         "read faulty.svg", 0, "prefs:2: the line is cut short; kept as prefs.damaged", "",
         "grep -q 'BarcodeType.ean$' prefs.damaged"},
        {"preferences with an unknown line, a damaged file kept before",
         "printf 'strivelo-host preferences 1\\nframe\\n' > prefs && echo old > prefs.damaged",
         "read faulty.svg", 0, "prefs:2: not a preference; kept as prefs.damaged-2",
         "prefs.damaged", "grep -q frame prefs.damaged-2"},
        {"make says the bar height the symbol got", "", make, 0, "bar height: 22.850 mm\n", "",
         "true"},
        {"a report's format follows its ending in any case", "", "check faulty.svg --report R.HTML",
         0, "", "", "head -1 R.HTML | grep -q '<meta charset'"},
        {"--format without --report", "", "check faulty.svg --format html", 2,
         "--format needs --report", "", "true"},
        {"--units without --report", "", "check faulty.svg --units pt", 2, "--units needs --report",
         "", "true"},
        {"no end bars tagged on a symbol without bearer bars",
         "HOST --prefs prefs make a.svg --type 2of5 --code 1234 --bearer-bars --end-bars",
         "make out.svg --type c128 --code AB12", 0, "", "",
         "grep -q 'bbar = 0, bbarend = 0.0000' out.svg"},
        {"what a killed save of the SVG left goes", "echo half > .out.svg.DEAD-a1b2c3.saving", make,
         0, "", "", "! test -e .out.svg.DEAD-a1b2c3.saving"},
        {"what a killed save of the report left goes", "echo half > r.txt.DEAD.1.tmp",
         "check faulty.svg --report r.txt", 0, "", "", "! test -e r.txt.DEAD.1.tmp"},
    };
    // Replaces each token in turn; the search resumes after the inserted text, so a replacement
    // that itself contains the token is not expanded again.
    const auto expand = [&](std::string text) {
        for (const auto& [from, to] :
             {std::pair<std::string, std::string>{"DEAD", dead},
              std::pair<std::string, std::string>{"HOST", ShellQuoted(STRIVELO_HOST_PROGRAM)}}) {
            for (std::size_t at = text.find(from); at != std::string::npos;
                 at = text.find(from, at + to.size())) {
                text.replace(at, from.size(), to);
            }
        }
        return text;
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(row.what);
        // A fresh folder per row, seeded with copies of faulty.svg and fix.bcp, keeps one row's
        // files and preferences from reaching another.
        const std::string sub = Path("row" + std::to_string(i));
        std::filesystem::create_directory(sub);
        std::filesystem::copy(Path("faulty.svg"), sub + "/faulty.svg");
        std::filesystem::copy(Path("fix.bcp"), sub + "/fix.bcp");
        const std::string in = "cd " + ShellQuoted(sub) + " && ";
        if (!row.setUp.empty()) {
            // Set-up runs in a subshell with its output discarded; a failing set-up stops the
            // test.
            ASSERT_EQ(RunTool(in + "(" + expand(row.setUp) + ") > /dev/null").status, 0);
        }
        // Snapshots are taken after set-up, so files the set-up wrote are the baseline.
        std::map<std::string, std::string> before;
        std::istringstream unchanged(row.unchanged);
        for (std::string name; unchanged >> name;) {
            before[name] = ReadFile(sub + "/" + name);
        }
        // Standard output goes to out.txt in the row's folder so holds commands can grep it, and
        // is then printed so run.output still has it; exit $s passes on the driver's status rather
        // than cat's.
        const ToolRun run =
            RunTool("(" + in + ShellQuoted(STRIVELO_HOST_PROGRAM) + " --prefs prefs " +
                    row.arguments + " > out.txt; s=$?; cat out.txt; exit $s)");
        EXPECT_EQ(run.status, row.status) << run.output << run.errors;
        // says is searched in both streams together, and an empty says always matches.
        EXPECT_NE((run.output + run.errors).find(row.says), std::string::npos)
            << run.output << run.errors;
        // Repeated here because these runs go through RunTool directly, not Run.
        EXPECT_EQ(run.errors.find("made a mistake"), std::string::npos) << run.errors;
        for (const auto& [name, bytes] : before) {
            EXPECT_EQ(ReadFile(sub + "/" + name), bytes) << name;
        }
        EXPECT_EQ(RunTool(in + expand(row.holds)).status, 0) << row.holds;
    }
}

// A report or profile that cannot be written or read is told in the
// plug-in's alert with the file and what is wrong; when only the report
// is not written, the rows are still shown and nothing more is saved.
TEST_F(Driver, TellsWhatIsWrongWithAFileAndShowsTheRowsWithoutTheReport) {
    // The full-disk row needs a really full filesystem; without root to mount one, the test fails
    // here.
    const FullDisk full;
    ASSERT_TRUE(full.Ready()) << "a full disk needs root to mount a tmpfs";
    ASSERT_EQ(Run("make a.svg --type eanD --code 4-006381-333931 --bwr 0.02").status, 0);
    ASSERT_EQ(Run("profile fix.bcp --name Fix --tests bwr --fixes bwr --bwr 0").status, 0);
    // A read-only file, a folder with a file's ending and a profile that is really an SVG give the
    // other failures.
    WriteFile(Path("locked.txt"), "old");
    std::filesystem::permissions(Path("locked.txt"), std::filesystem::perms::owner_read);
    std::filesystem::create_directory(Path("folder.txt"));
    WriteFile(Path("page.bcp"), "<svg/>");
    // rows says whether the check still prints "barcodes found: 1"; it is true only when the
    // report alone fails.
    const struct {
        std::string arguments;
        std::string says;
        bool rows;
    } rows[] = {
        {"--report locked.txt",
         "Der Report kann nicht geschrieben werden:\n" + Path("locked.txt") +
             "\nDie Datei oder ihr Ordner ist schreibgeschützt.",
         true},
        {"--report folder.txt",
         "Der Report kann nicht geschrieben werden:\n" + Path("folder.txt") +
             "/\nDas ist ein Ordner, keine Datei.",
         true},
        {"--report none/r.txt",
         "Der Report kann nicht geschrieben werden:\n" + Path("none/r.txt") +
             "\nDie Datei oder ihr Ordner existiert nicht.",
         true},
        {"--report " + (full / "r.txt") + " --profile fix.bcp --fixed b.svg",
         "Der Report kann nicht geschrieben werden:\n" + (full / "r.txt") +
             "\nDas Laufwerk ist voll.",
         true},
        {"--profile none.bcp",
         "Das Profil kann nicht geladen werden:\n" + Path("none.bcp") +
             "\nDie Datei oder ihr Ordner existiert nicht.",
         false},
        {"--profile page.bcp",
         "Das Profil kann nicht geladen werden:\n" + Path("page.bcp") +
             "\nDie Datei ist kein Barcode-Profil.",
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arguments);
        const ToolRun run = Run("check a.svg " + row.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(row.says), std::string::npos) << run.errors;
        EXPECT_EQ(run.output.find("barcodes found: 1\n") != std::string::npos, row.rows)
            << run.output;
    }
    // The read-only report keeps its content.
    EXPECT_EQ(ReadFile(Path("locked.txt")), "old");
    // The full-disk row also asked for b.svg; failing the report means the fixed document is not
    // saved either.
    EXPECT_FALSE(std::filesystem::exists(Path("b.svg")));
}

// The profile command makes, changes and prints a profile through the
// profile editor, as a user does; rows run in order in one folder, each
// on what the rows before left. What it cannot do as asked writes nothing.
TEST_F(Driver, MakesChangesAndPrintsAProfileThroughTheProfileEditor) {
    // A file that is no profile, for the rows that must refuse it and leave it as it is.
    WriteFile(Path("not.bcp"), "<html>not a profile</html>\n");
    const struct {
        const char* what;
        const char* setUp;
        const char* arguments;
        int status;
        const char* says;
        // False only for rows meant to write p.bcp.
        bool unchanged;  // p.bcp and not.bcp keep their bytes
    } rows[] = {
        {"a new profile starts from the palette's", "",
         "profile p.bcp --name Retail --tests count,type,bwr --fixes bwr --count 2 --type eanD "
         "--bwr 0.02 --mag-min 80 --mag-max 120",
         0, "name: Retail\n", false},
        {"what it holds", "", "profile p.bcp", 0,
         "all-equal: off\ncount: on, 2\ncode: off, pattern \"\"\ntype: on, eanD (EAN 13)\n"
         "bwr: on, 0.0200 mm, fix on\nmagnification: off, 80.00 % to 120.00 %\n",
         true},
        {"a change keeps the rest", "",
         "profile p.bcp --no-tests count --tests code,deviation --code '40*' --deviation 0.001 "
         "--fixes deviation --overprint-only on",
         0,
         "count: off, 2\ncode: on, pattern \"40*\"\ntype: on, eanD (EAN 13)\n"
         "bwr: on, 0.0200 mm, fix on\n",
         false},
        {"and is kept", "", "profile p.bcp", 0,
         "deviation: on, 0.00100 mm, fix on\none-colour: off\n"
         "overprint: off, overprint only on, fix off\n",
         true},
        {"a fix switched off before its test", "", "profile p.bcp --no-tests bwr --no-fixes bwr", 0,
         "bwr: off, 0.0200 mm, fix off\n", false},
        {"a fix whose test is off", "", "profile p.bcp --fixes bwr", 1,
         "the bwr fix can be changed only while its test is on (--tests bwr); p.bcp is not "
         "written",
         true},
        {"a test without a fix", "", "profile p.bcp --fixes count", 1, "the count test has no fix",
         true},
        {"a test that is none", "", "profile p.bcp --tests colour", 1,
         "--tests takes test names separated by commas", true},
        {"a test switched on and off", "", "profile p.bcp --tests ratio --no-tests ratio", 1,
         "the ratio test is both switched on and off", true},
        {"a type the editor does not list", "", "profile p.bcp --type isbd", 1,
         "the profile editor has no type isbd", true},
        {"a number that is none", "", "profile p.bcp --bwr 0,02", 1,
         "--bwr takes a number, not \"0,02\"", true},
        {"a file that is no profile", "", "profile not.bcp --name X", 1,
         "did not load not.bcp; it is not written", true},
        {"a profile that is not there to print", "", "profile none.bcp", 1,
         "there is no profile none.bcp", true},
        {"a read-only profile", "chmod 444 p.bcp", "profile p.bcp --name Other", 1,
         "did not save p.bcp", true},
        {"the profile over the preferences", "", "profile prefs --name X", 1,
         "prefs (the profile) and prefs (the preferences) are the same file", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // setUp is a C string, so an empty one is found by its first character.
        if (*row.setUp != 0) {
            ASSERT_EQ(
                RunTool("cd " + ShellQuoted(folder.Path().string()) + " && " + row.setUp).status,
                0);
        }
        // Snapshots before each row, taken even when unchanged is false.
        const std::string profile = ReadFile(Path("p.bcp"));
        const std::string notProfile = ReadFile(Path("not.bcp"));
        const ToolRun run = Run(row.arguments);
        EXPECT_EQ(run.status, row.status) << run.output << run.errors;
        EXPECT_NE((run.output + run.errors).find(row.says), std::string::npos)
            << run.output << run.errors;
        if (row.unchanged) {
            EXPECT_EQ(ReadFile(Path("p.bcp")), profile);
            EXPECT_EQ(ReadFile(Path("not.bcp")), notProfile);
        }
    }
    // Asking to print a profile that is not there must not create it.
    EXPECT_FALSE(std::filesystem::exists(Path("none.bcp")));
}

// The palette's own spelling of a code, with the check digit it adds, is
// what the user asked for.
TEST_F(Driver, MakesACodeInThePalettesSpelling) {
    // Twelve digits without hyphens: the driver adds the check digit and reports the palette's
    // hyphenated spelling.
    const ToolRun run = Run("make out.svg --type eanD --code 400638133393");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.output.find("code: 4-006381-333931\n"), std::string::npos) << run.output;
}

// An option's value that reads like the help option is the value.
TEST_F(Driver, TakesACodeThatLooksLikeTheHelpOption) {
    // The -h after --code is the code itself, not a request for help.
    const ToolRun run = Run("make out.svg --type c128 --code -h");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Values(run.output, "code: "), std::vector<std::string>{"-h"}) << run.output;
}

// A barcode of loose stroked lines, as GNU barcode writes it: read once,
// and nothing else of the drawing is tried.
TEST_F(Driver, ReadsABarcodeOfLooseLinesOnce) {
    // Needs the barcode program on the path; it writes an EAN-13 of the same code into gnu.svg.
    ASSERT_EQ(
        RunTool("barcode -b 4006381333931 -e ean13 -S -o " + ShellQuoted(Path("gnu.svg"))).status,
        0);
    const ToolRun run = Run("read gnu.svg");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Values(run.output, "code: "), std::vector<std::string>{"4-006381-333931"});
    // No "no barcode read" line means the driver tried no other part of the drawing after reading
    // the bars.
    EXPECT_EQ(Count(run.output, "no barcode read"), 0u) << run.output;
}

// The driver's document with the art of its barcodes (the groups in the
// layer, in order) placed as the rows say: the opening tag the group gets,
// or "" for its art loose in the layer, no group round any of it.
std::string Placed(const std::string& svg, const std::vector<std::string>& groups) {
    // Assumes one tag per line, as the driver writes its SVG; depth counts the groups open, and a
    // group opened at depth 1 sits directly in the layer and takes the next entry of groups.
    std::istringstream lines(svg);
    std::string placed;
    int depth = 0;
    std::size_t group = 0;
    bool loose = false;
    for (std::string line; std::getline(lines, line);) {
        // The tag is the text from the first '<'; a line without one gives an empty tag, which
        // neither opens nor closes.
        const std::string tag = line.substr(std::min(line.find('<'), line.size()));
        const bool opens = tag.starts_with("<g") && !tag.ends_with("/>");
        const bool closes = tag == "</g>";
        // The layer's own group takes depth from 0 to 1, so the first barcode group, opening at
        // depth 1, gets groups[0] with the line's indentation kept; too few entries make at()
        // throw.
        if (opens && depth++ == 1) {
            loose = groups.at(group).empty();
            line = line.substr(0, line.find('<')) + groups.at(group++);
        }
        // The closing tag that brings depth back to 1 ends a loose barcode; it is dropped and
        // looseness ends.
        if (closes && --depth == 1 && loose) {
            loose = false;
            continue;
        }
        // While loose, every group tag, nested ones included, is dropped, so the barcode's art
        // lies directly in the layer.
        if (!(loose && (opens || closes))) {
            placed += line + '\n';
        }
    }
    return placed;
}

// Barcodes turned by a quarter, a half and three quarters, and one of loose
// bars: read finds each exactly once, with its type and code; a line reads
// only what it crosses.
TEST_F(Driver, ReadsEveryBarcodeOnceWhateverItsTurnOrGrouping) {
    // Each transform turns its barcode about the document origin by a quarter, a half or three
    // quarters; the empty entry leaves upca loose.
    const struct {
        const char* type;
        const char* code;
        const char* group;
    } kBarcodes[] = {
        {"eanD", "4-006381-333931", "<g>"},
        {"c128", "AB123456", "<g transform=\"matrix(0 1 -1 0 0 0)\">"},
        {"3of9", "CODE39", "<g transform=\"matrix(-1 0 0 -1 0 0)\">"},
        {"itff", "10012345000017", "<g transform=\"matrix(0 -1 1 0 0 0)\">"},
        {"upca", "0-36000-29145-2", ""},
    };
    std::vector<std::string> groups;
    std::multiset<std::string> expected;
    for (const auto& barcode : kBarcodes) {
        // Rows far enough apart that no turn about the origin brings two
        // together.
        const std::string at = "20," + std::to_string(40 + 200 * groups.size());
        // Rows 200 points apart, twice kRowPitchPoints; made.svg is rebuilt from the one before,
        // as in the first test.
        ASSERT_EQ(Run(std::string("make next.svg --type ") + barcode.type + " --code " +
                      barcode.code + " --at " + at + (groups.empty() ? "" : " --into made.svg"))
                      .status,
                  0);
        std::filesystem::rename(Path("next.svg"), Path("made.svg"));
        groups.push_back(barcode.group);
        expected.insert(std::string(barcode.type) + ' ' + barcode.code);
    }
    WriteFile(Path("placed.svg"), Placed(ReadFile(Path("made.svg")), groups));
    // A check with a report leaves the palette set to ask for one at every
    // check; reading writes none.
    ASSERT_EQ(Run("check placed.svg --report report.txt").status, 0);

    const ToolRun read = Run("read placed.svg");
    EXPECT_EQ(read.status, 0) << read.errors;
    // Types and codes are paired by position, and each type is cut at its first space, so "eanD
    // (EAN 13)" becomes "eanD".
    const std::vector<std::string> types = Values(read.output, "type: ");
    const std::vector<std::string> codes = Values(read.output, "code: ");
    ASSERT_EQ(types.size(), codes.size()) << read.output;
    // A multiset keeps duplicates, so a barcode read twice would not match the expected set.
    std::multiset<std::string> readings;
    for (std::size_t i = 0; i < types.size(); ++i) {
        readings.insert(types[i].substr(0, types[i].find(' ')) + ' ' + codes[i]);
    }
    EXPECT_EQ(readings, expected) << read.output;
    // One barcode line per barcode placed.
    EXPECT_EQ(Values(read.output, "barcode ").size(), std::size(kBarcodes)) << read.output;
    EXPECT_EQ(Count(read.output, "no barcode read"), 0u) << read.output;

    // Across the middle of the upright EAN-13's bars.
    const ToolRun line = Run("read placed.svg --line 0,75,200,75");
    EXPECT_EQ(line.status, 0) << line.errors;
    // The line is echoed with two decimals and followed directly by the one reading it crosses.
    EXPECT_TRUE(line.output.starts_with(
        "line 0.00,75.00 200.00,75.00\ntype: eanD (EAN 13)\ncode: 4-006381-333931\n"))
        << line.output;
    EXPECT_EQ(Values(line.output, "code: ").size(), 1u) << line.output;
}

// The preferences live in their file between runs; a file that is not
// the driver's is kept aside and the run starts from the defaults.
TEST_F(Driver, KeepsItsPreferencesInTheirFile) {
    // A command that does not exist is a usage error, status 2.
    ASSERT_EQ(Run("check-free-run-is-not-a-command").status, 2);
    ASSERT_EQ(Run("make a.svg --type ean8 --code 9638-5074 --ocrb").status, 0);
    // Preferences are saved as tab-separated lines of value type, group, key and value; make's
    // --ocrb and --type appear among them.
    const std::string saved = ReadFile(Path("prefs"));
    EXPECT_NE(saved.find("boolean\tM7LBarcodeDialog\tUseOCRBFont\t1\n"), std::string::npos)
        << saved;
    EXPECT_NE(saved.find("string\tM7LBarcodeDialog\tBarcodeType\tean8\n"), std::string::npos);

    // A file not in the driver's format.
    WriteFile(Path("prefs"), "not preferences\n");
    const ToolRun run = Run("read a.svg");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.errors.find("prefs is not a preferences file of strivelo-host; kept as "
                              "prefs.damaged, starting from the defaults"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(ReadFile(Path("prefs.damaged")), "not preferences\n");
    // The read saved the defaults, so UseOCRBFont is back to 0.
    EXPECT_NE(ReadFile(Path("prefs")).find("UseOCRBFont\t0\n"), std::string::npos);
}

TEST_F(Driver, HelpListsEveryCommandAndOption) {
    const ToolRun run = Run("--help");
    EXPECT_EQ(run.status, 0);
    for (const char* word : {"make OUT.svg",
                             "read IN.svg",
                             "check IN.svg",
                             "profile P.bcp",
                             "change-bwr IN.svg",
                             "fix-deviation IN.svg",
                             "types",
                             "--type",
                             "--code",
                             "--into",
                             "--at",
                             "--bwr",
                             "--mag",
                             "--height",
                             "--ratio",
                             "--bearer-bars",
                             "--end-bars",
                             "--qz-marks",
                             "--ocrb",
                             "--center-text",
                             "--text-scale",
                             "--no-erase-box",
                             "--outlines",
                             "--no-self-check",
                             "--allow-illegal",
                             "--line",
                             "--all",
                             "--next",
                             "--profile",
                             "--report",
                             "--format",
                             "--units",
                             "--fixed",
                             "--name",
                             "--tests",
                             "--no-tests",
                             "--fixes",
                             "--no-fixes",
                             "--count",
                             "--mag-min",
                             "--mag-max",
                             "--height-min",
                             "--height-max",
                             "--ratio-min",
                             "--ratio-max",
                             "--deviation",
                             "--overprint-only",
                             "--prefs"}) {
        // A substring match, so "--mag" would also be met by "--mag-min".
        EXPECT_NE(run.output.find(word), std::string::npos) << word;
    }
    const ToolRun types = Run("types");
    // types prints each type name after its code and two spaces.
    EXPECT_EQ(Values(types.output, "eanD  "), std::vector<std::string>{"EAN 13"});
    // One line per type, the same count as kEveryType.
    EXPECT_EQ(Count(types.output, "\n"), std::size(kEveryType));
}

}  // namespace
