// A plug-in library of the tests' own that refuses to start: its start-up
// answers the code in REFUSING_PLUGIN_ANSWER (a decimal number), every
// other message 0.
#include <cstdlib>
#include <cstring>

#include "host/HostErrors.h"
#include "host/HostHandles.h"
#include "host/HostMessages.h"

extern "C" __attribute__((visibility("default"))) int PluginMain(const char* caller,
                                                                 const char* selector, void*) {
    const char* answer = std::getenv("REFUSING_PLUGIN_ANSWER");
    if (answer == nullptr || std::strcmp(caller, host::kCallerInterface) != 0 ||
        std::strcmp(selector, host::kSelectorStartup) != 0) {
        return host::kNoError;
    }
    return static_cast<host::Error>(std::strtoll(answer, nullptr, 10));
}

extern "C" __attribute__((visibility("default"))) host::Module PluginResourceModule() {
    return nullptr;
}
