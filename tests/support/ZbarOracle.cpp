/*
 * Runs zbarimg through RunTool on a PNG with UPC-A enabled, and with EAN-2 and EAN-5 add-ons when
 * asked. It splits the quiet output into one symbol per non-empty line; status 4, no symbol found,
 * gives an empty reading rather than an error.
 */
#include "ZbarOracle.h"

#include <sstream>

#include "ToolRun.h"

namespace oracles {

namespace {

// zbarimg's exit status when it ran and found no symbol.
constexpr int kFoundNothing = 4;

}  // namespace

ZbarReading ZbarRead(const std::string& pngPath, ZbarAddOns addOns) {
    ZbarReading reading;
    // The trailing space keeps the options apart from the quoted path appended after them.
    const char* const addOnOptions =
        addOns == ZbarAddOns::kReported ? "--set ean2.enable=1 --set ean5.enable=1 " : "";
    const ToolRun run = RunTool(std::string("zbarimg --quiet --nodbus --set upca.enable=1 ") +
                                addOnOptions + ShellQuoted(pngPath));
    // A missing zbarimg reaches this branch with the shell's status 127.
    if (run.status != 0 && run.status != kFoundNothing) {
        reading.error = "zbarimg (zbar-tools, scripts/install-deps.sh) failed with status " +
                        std::to_string(run.status) + ": " + run.errors;
        return reading;
    }
    std::istringstream lines(run.output);
    // Blank lines are skipped; output with no lines leaves symbols empty.
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) {
            reading.symbols.push_back(line);
        }
    }
    return reading;
}

}  // namespace oracles
