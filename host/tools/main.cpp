// strivelo-host: the plug-in's main jobs, headless, in a stand-in host.
#include <iostream>
#include <string>
#include <vector>

#include "DriverCommands.h"
#include "DriverFiles.h"
#include "DriverHost.h"
#include "DriverOptions.h"

namespace {

// Runs one parsed command and returns its exit status. "types" is answered before any preferences
// or plug-in are touched. Every other command first has its preferences path checked by
// SameFileMistake, then starts the host. Once the host has started, control always reaches Finish,
// so the preferences are written back even when the command fails. The same holds when the command
// matches none of the branches, in which case the status stays kExitRefused.
int Run(const driver::DriverOptions& options, const std::string& programPath) {
    using namespace driver;
    if (options.command == "types") {
        return RunTypes(std::cout);
    }
    const std::string preferences = options.Value("--prefs", DefaultPreferencesPath());
    if (const std::string mistake = SameFileMistake(options, preferences); !mistake.empty()) {
        std::cerr << "strivelo-host: " << mistake << '\n';
        return kExitRefused;
    }
    DriverHost host(std::cerr);
    const std::string started =
        host.Start(options.Value("--plugin", DefaultPluginPath(programPath)), preferences);
    if (!started.empty()) {
        host.Say() << started << '\n';
        return kExitRefused;
    }
    int status = kExitRefused;
    if (options.command == "make") {
        status = RunMake(options, host, std::cout);
    } else if (options.command == "read") {
        status = RunRead(options, host, std::cout);
    } else if (options.command == "check") {
        status = RunCheck(options, host, std::cout);
    } else if (options.command == "profile") {
        status = RunProfile(options, host, std::cout);
    } else if (options.command == "change-bwr") {
        status = RunChangeBwr(options, host, std::cout);
    } else if (options.command == "fix-deviation") {
        status = RunFixDeviation(options, host, std::cout);
    }
    // A failed save is only reported; it leaves the command's status as it was.
    if (const std::string error = host.Finish(); !error.empty()) {
        host.Say() << "the preferences were not saved: " << error << '\n';
    }
    return status;
}

}  // namespace

// A parse failure exits with kExitUsage, and --help prints the usage with kExitDone before
// anything runs. Otherwise argv[0] is passed on so that the default plug-in path can be derived
// from it.
int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const driver::ParsedOptions parsed = driver::ParseOptions(arguments);
    if (!parsed.options) {
        std::cerr << "strivelo-host: " << parsed.error << " (see strivelo-host --help)\n";
        return driver::kExitUsage;
    }
    if (parsed.options->help) {
        std::cout << driver::UsageText();
        return driver::kExitDone;
    }
    return Run(*parsed.options, argv[0]);
}
