/*
 * Parses the driver's command line against two tables. kCommands gives each command its exact
 * count of file names and its help summary, and kOptions gives each option its value form, the
 * command that takes it and its help. ParseOptions first looks for a help request, then skips the
 * leading common options to find the command. It then walks all arguments again, sorting them into
 * file names and option values, and finally checks the option dependencies in kOptionNeeds and the
 * file count. UsageText builds the help from the same tables, so a row added there appears in both
 * the parsing and the help.
 */
#include "DriverOptions.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace driver {

namespace {

// One command: its name, the exact count of file names ParseOptions demands, those names as the
// help shows them, and its summary.
struct CommandSpec {
    std::string_view name;
    std::size_t fileCount;
    std::string_view files;
    std::string_view summary;
};

// The files text is used only in the help and in the file count error; fileCount alone decides
// what is accepted.
constexpr CommandSpec kCommands[] = {
    {"make", 1, "OUT.svg",
     "makes a barcode with the barcode palette and the create tool and saves the document"},
    {"read", 1, "IN.svg",
     "reads barcodes into the barcode palette and prints what the palette shows"},
    {"check", 1, "IN.svg", "checks every barcode with the check palette and prints its rows"},
    {"profile", 1, "P.bcp",
     "prints the check profile as the check palette's profile editor shows it; with changes, the\n"
     "      editor loads the file (or starts from the palette's profile where there is none),\n"
     "      makes them and saves the profile first"},
    {"change-bwr", 2, "IN.svg OUT.svg",
     "changes the bar width reduction of every barcode of the document"},
    {"fix-deviation", 2, "IN.svg OUT.svg", "corrects the bar deviation of every barcode"},
    {"types", 0, "", "lists the type codes with their names"},
};

// An option: its name, what its value looks like ("" for a flag), the
// commands that take it ("" for every command) and what it does.
struct OptionSpec {
    std::string_view name;
    std::string_view value;
    std::string_view commands;
    std::string_view help;
};

// One name may have several rows, one per command (--type, --code and --bwr do), and FindOption
// picks the row of the command being parsed. The row order is also the order of the help.
constexpr OptionSpec kOptions[] = {
    {"--type", "CODE", "make", "the symbology's type code (see types); required"},
    {"--code", "TEXT", "make", "the code to encode; required"},
    {"--into", "IN.svg", "make", "adds the barcode to this document instead of a new one"},
    {"--layer", "NAME", "make", "draws on this layer, made on top when the document has none"},
    {"--at", "X,Y", "make",
     "where the create tool clicks, in points from the bottom left (default 72,72)"},
    {"--bwr", "MM", "make", "bar width reduction in millimetres (default 0)"},
    {"--mag", "PCT", "make", "magnification in percent (default 100)"},
    {"--height", "MM", "make", "bar height in millimetres"},
    {"--ratio", "R", "make", "wide to narrow ratio, for the types that have one"},
    {"--bearer-bars", "", "make", "adds bearer bars"},
    {"--end-bars", "", "make", "adds end bars to the bearer bars"},
    {"--qz-marks", "", "make", "adds quiet zone marks"},
    {"--ocrb", "", "make", "sets the human-readable text in OCR-B"},
    {"--center-text", "", "make", "centres the human-readable text"},
    {"--text-scale", "PCT", "make",
     "scales the human-readable text where the type offers it (default: the last run's)"},
    {"--no-erase-box", "", "make", "draws no white background"},
    {"--outlines", "", "make", "turns the text into outlines"},
    {"--no-self-check", "", "make", "does not read the new barcode back"},
    {"--allow-illegal", "", "make", "allows values outside the symbology's limits"},
    {"--line", "X1,Y1,X2,Y2", "read", "drags the measure tool along this line (points)"},
    {"--all", "", "read",
     "reads every barcode the check palette finds, once, through its transfer button (default)"},
    {"--next", "", "read", "also shows the other possible readings of each barcode"},
    {"--profile", "P.bcp", "check", "loads this profile into the check palette"},
    {"--report", "FILE", "check", "writes the check's report to this file"},
    {"--format", "txt|html|xml", "check",
     "the report's format (default: from FILE's ending); needs --report"},
    {"--units", "mm|cm|in|pt|mil", "check",
     "the report's length units (default mm); needs --report"},
    {"--fixed", "OUT.svg", "check", "saves the document with the profile's fixes applied"},
    {"--name", "TEXT", "profile", "the profile's name"},
    {"--tests", "TESTS", "profile",
     "switches these tests on: all-equal, count, code, type, bwr, magnification, height, ratio,"
     " deviation, one-colour, overprint (separated by commas)"},
    {"--no-tests", "TESTS", "profile", "switches these tests off"},
    {"--fixes", "TESTS", "profile",
     "switches the fixes of these tests on (bwr, deviation, overprint)"},
    {"--no-fixes", "TESTS", "profile", "switches the fixes of these tests off"},
    {"--count", "N", "profile", "the count of barcodes the document holds"},
    {"--bwr", "MM", "profile", "the bar width reduction in millimetres"},
    {"--mag-min", "PCT", "profile", "the least magnification in percent"},
    {"--mag-max", "PCT", "profile", "the greatest magnification in percent"},
    {"--height-min", "MM", "profile", "the least bar height in millimetres"},
    {"--height-max", "MM", "profile", "the greatest bar height in millimetres"},
    {"--ratio-min", "R", "profile", "the least wide to narrow ratio"},
    {"--ratio-max", "R", "profile", "the greatest wide to narrow ratio"},
    {"--deviation", "MM", "profile", "the greatest bar deviation in millimetres"},
    {"--type", "CODE", "profile", "the type the type test wants (see types)"},
    {"--code", "PATTERN", "profile", "the code the code test wants"},
    {"--overprint-only", "on|off", "profile", "whether the overprint test wants overprint only"},
    {"--bwr", "MM", "change-bwr", "the new bar width reduction in millimetres; required"},
    {"--plugin", "FILE", "", "the plug-in library to load (default: the one built or installed)"},
    {"--prefs", "FILE", "", "the preferences file (default: $XDG_CONFIG_HOME/strivelo-host/prefs)"},
};

// Options that mean something only with another one.
constexpr struct {
    std::string_view option;
    std::string_view needs;
} kOptionNeeds[] = {
    {"--format", "--report"},
    {"--units", "--report"},
};

// Options of every command are taken by any; command "" takes only those.
bool Takes(const OptionSpec& option, std::string_view command) {
    return option.commands.empty() || option.commands == command;
}

const OptionSpec* FindOption(std::string_view name, std::string_view command) {
    // The first row of that name that the command takes, or nullptr when there is none.
    const auto found = std::find_if(
        std::begin(kOptions), std::end(kOptions),
        [&](const OptionSpec& option) { return option.name == name && Takes(option, command); });
    return found != std::end(kOptions) ? found : nullptr;
}

// The help's option lines: the option, with its value, and what it does
// from a column of its own.
constexpr std::string_view kCommandOptionIndent = "      ";
constexpr std::string_view kCommonOptionIndent = "  ";
// The help text of each option line starts at this column.
constexpr std::size_t kHelpColumnChars = 30;

std::string OptionLine(const OptionSpec& option, std::string_view indent) {
    std::string line(indent);
    line += option.name;
    if (!option.value.empty()) {
        line += ' ';
        line += option.value;
    }
    // The line is padded to the column, but always gets at least one space. The 24-character "
    // --line X1,Y1,X2,Y2" is padded to 30, and a line of 30 or more gets exactly one space before
    // its help.
    line.resize(std::max(line.size() + 1, kHelpColumnChars), ' ');
    line += option.help;
    line += '\n';
    return line;
}

const CommandSpec* FindCommand(std::string_view name) {
    const auto found =
        std::find_if(std::begin(kCommands), std::end(kCommands),
                     [&](const CommandSpec& command) { return command.name == name; });
    return found != std::end(kCommands) ? found : nullptr;
}

// Whether --help or -h stands anywhere but as an option's value (a code
// may well be "-h").
bool AsksForHelp(const std::vector<std::string>& arguments) {
    // The walk steps over the value of each option that takes one, so in "make --code -h" the -h
    // is the code, not a help request.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--help" || arguments[i] == "-h") {
            return true;
        }
        // An option name is matched in any command's row here, not only the command's own, because
        // the command is not known yet.
        const auto option =
            std::find_if(std::begin(kOptions), std::end(kOptions),
                         [&](const OptionSpec& spec) { return spec.name == arguments[i]; });
        if (option != std::end(kOptions) && !option->value.empty()) {
            ++i;
        }
    }
    return false;
}

}  // namespace

std::string DriverOptions::Value(const std::string& option, const std::string& fallback) const {
    const auto found = values.find(option);
    return found != values.end() ? found->second : fallback;
}

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
    DriverOptions options;
    // Every failure returns no options together with the reason.
    const auto fail = [](std::string why) { return ParsedOptions{std::nullopt, std::move(why)}; };
    // A help request wins over everything else, even an unknown command or a missing file.
    if (AsksForHelp(arguments)) {
        options.help = true;
        return {options, {}};
    }
    // Options of every command may come before the command.
    std::size_t first = 0;
    while (first < arguments.size()) {
        // The loop steps by two because each common option takes a value; the first argument that
        // is not a common option is the command.
        const OptionSpec* option = FindOption(arguments[first], "");
        if (option == nullptr) {
            break;
        }
        if (first + 1 == arguments.size()) {
            return fail(arguments[first] + " needs a value (" + std::string(option->value) + ")");
        }
        first += 2;
    }
    // A command line holding only common options, such as "--prefs p", ends here.
    if (first >= arguments.size()) {
        return fail("no command given");
    }
    options.command = arguments[first];
    const CommandSpec* command = FindCommand(options.command);
    if (command == nullptr) {
        return fail("unknown command \"" + options.command + "\"");
    }
    // The second pass starts again from the first argument, so leading common options are recorded
    // too; only the command itself is skipped.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (i == first) {
            continue;
        }
        // Anything not starting with "--" is a file name, including "-" and "-h" (a stand-alone -h
        // was caught by AsksForHelp already). Option values never reach this test, because each
        // value is consumed together with its option.
        if (argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
            options.files.push_back(argument);
            continue;
        }
        const OptionSpec* option = FindOption(argument, options.command);
        if (option == nullptr) {
            return fail("unknown option " + argument + " for " + options.command);
        }
        // A repeat is refused for flags and valued options alike.
        if (options.Has(argument)) {
            return fail(argument + " is given twice");
        }
        if (option->value.empty()) {
            // A flag is recorded with an empty value, so Has, not Value, tells whether it was
            // given.
            options.values[argument] = "";
        } else if (i + 1 == arguments.size()) {
            return fail(argument + " needs a value (" + std::string(option->value) + ")");
        } else {
            // The next argument is taken as the value whatever it looks like, so "--code --x"
            // gives the code "--x".
            options.values[argument] = arguments[++i];
        }
    }
    // Checked after all arguments are read, so the two options may come in either order.
    for (const auto& [option, needs] : kOptionNeeds) {
        if (options.Has(std::string(option)) && !options.Has(std::string(needs))) {
            return fail(std::string(option) + " needs " + std::string(needs));
        }
    }
    // "change-bwr a.svg" fails here with: change-bwr takes IN.svg OUT.svg, not 1 file name.
    if (options.files.size() != command->fileCount) {
        return fail(
            options.command + " takes " +
            (command->fileCount == 0 ? std::string("no files") : std::string(command->files)) +
            ", not " + std::to_string(options.files.size()) +
            (options.files.size() == 1 ? " file name" : " file names"));
    }
    return {options, {}};
}

std::string UsageText() {
    std::string text =
        "strivelo-host: runs the Strivelo plug-in in a stand-in host, headless, and uses it as\n"
        "a user does: its palettes, tools, menus and dialogs.\n\n"
        "usage: strivelo-host COMMAND FILES [OPTIONS]\n";
    // Each command is followed by its own options in table order, matched by exact command name;
    // the common options are listed once at the end.
    for (const CommandSpec& command : kCommands) {
        text += "\n  strivelo-host ";
        text += command.name;
        if (!command.files.empty()) {
            text += ' ';
            text += command.files;
        }
        text += "\n      ";
        text += command.summary;
        text += '\n';
        for (const OptionSpec& option : kOptions) {
            if (option.commands == command.name) {
                text += OptionLine(option, kCommandOptionIndent);
            }
        }
    }
    text += "\nOptions of every command:\n";
    for (const OptionSpec& option : kOptions) {
        if (option.commands.empty()) {
            text += OptionLine(option, kCommonOptionIndent);
        }
    }
    // --help is no row of kOptions, so FindOption never finds it; its line is written here by
    // hand, and AsksForHelp catches it before parsing.
    text +=
        "  --help                      prints this text\n\n"
        "Alerts, beeps and the texts of the plug-in's dialogs go to standard error; the plug-in's\n"
        "dialogs are answered with their default button. Output files are written whole or not at\n"
        "all, through their links and with their modes; a read-only file is not replaced, and an\n"
        "output that is the same file as an input or as another output is refused before anything\n"
        "runs (only a document may be saved over the one it was opened from). Exit status: 0\n"
        "done; 1 the job was refused, by the plug-in or a file, or for a bad option value or a\n"
        "missing required option (nothing written); 2 the command line is not understood (an\n"
        "unknown command or option, an option without its value or without the option it needs,\n"
        "the wrong count of files); 3 the check found barcodes that fail the profile, or fixed\n"
        "some without --fixed to save them (the file still fails).\n";
    return text;
}

}  // namespace driver
