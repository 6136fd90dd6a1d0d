/*
 * Runs a command through the shell with popen, reading standard output from the pipe. Standard
 * error goes to a file in a temporary folder and is read back after pclose. ShellQuoted makes
 * arguments single words for such command lines.
 */
#include "ToolRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "TempFolder.h"

namespace {

constexpr std::size_t kOutputChunkBytes = 4096;

}  // namespace

ToolRun RunTool(const std::string& command) {
    const TempFolder folder;
    const std::string errors = folder / "errors";
    ToolRun run{-1, {}, {}};
    FILE* pipe = ::popen((command + " 2>'" + errors + "'").c_str(), "r");
    if (pipe == nullptr) {
        run.errors = "cannot run " + command;
        return run;
    }
    char chunk[kOutputChunkBytes];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) {
        run.output.append(chunk, n);
    }
    // pclose waits for the command to end, so the errors file is complete before it is read.
    const int status = ::pclose(pipe);
    std::ifstream in(errors, std::ios::binary);
    run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A command ended by a signal reports -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        // Each quote closes the quoted word, adds an escaped quote and reopens it, so it's becomes
        // 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}
