/*
 * Refuses a command before it runs when one of its outputs would be the same file as one of its
 * inputs or as another output. FilesOf lists each file the command's parsed options name, with its
 * role and whether the command writes it, and always adds the preferences file, which is written
 * as well. SameFileMistake compares every pair with at least one written side through Identity.
 * Hard links, symbolic links and different spellings of one path therefore compare equal, and the
 * first clash found becomes the message.
 */
#include "DriverFiles.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "ReplacedFile.h"

namespace driver {

namespace {

// A file as the command names it, and what it is to the command.
struct NamedFile {
    std::string path;
    std::string role;
    bool output;
};

// What makes two names one file: the device and inode of a file that is
// there, else the path with its links followed, made absolute and normal.
std::string Identity(const std::string& path) {
    // A non-empty result of ReplacedPath is the file looked at; an empty one keeps the path as the
    // command names it.
    std::string file = standin::ReplacedPath(path);
    if (file.empty()) {
        file = path;
    }
    struct stat status {};
    // A file that exists is known by device and inode, so two hard links or two spellings of it
    // give the same text.
    if (::stat(file.c_str(), &status) == 0) {
        return "inode " + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
    }
    // A file that is not there yet falls back to its path. weakly_canonical follows the links of
    // the part that exists, and on error the absolute path is only normalised lexically.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    const std::filesystem::path normal = std::filesystem::weakly_canonical(absolute, error);
    return "path " + (error ? absolute.lexically_normal() : normal).string();
}

std::vector<NamedFile> FilesOf(const DriverOptions& options, const std::string& preferencesPath) {
    std::vector<NamedFile> files;
    const auto add = [&](const std::string& option, const char* role, bool output) {
        if (options.Has(option)) {
            files.push_back({options.Value(option), role, output});
        }
    };
    const std::string& command = options.command;
    if (command == "make") {
        // These indexes rest on ParseOptions having checked each command's exact count of file
        // names: one for make, read, check and profile, two for change-bwr and fix-deviation.
        files.push_back({options.files[0], "the document written", true});
        add("--into", "the document read", false);
    } else if (command == "read" || command == "check") {
        files.push_back({options.files[0], "the document read", false});
        add("--profile", "the profile", false);
        add("--report", "the report", true);
        add("--fixed", "the document written", true);
    } else if (command == "profile") {
        files.push_back({options.files[0], "the profile", true});
    } else if (command == "change-bwr" || command == "fix-deviation") {
        files.push_back({options.files[0], "the document read", false});
        files.push_back({options.files[1], "the document written", true});
    }
    files.push_back({preferencesPath, "the preferences", true});
    return files;
}

}  // namespace

std::string SameFileMistake(const DriverOptions& options, const std::string& preferencesPath) {
    const std::vector<NamedFile> files = FilesOf(options, preferencesPath);
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            const NamedFile& a = files[i];
            const NamedFile& b = files[j];
            // Two inputs may name one file; only a pair in which at least one side is written and
            // whose identities match is a mistake.
            if ((!a.output && !b.output) || Identity(a.path) != Identity(b.path)) {
                continue;
            }
            return a.path + " (" + a.role + ") and " + b.path + " (" + b.role +
                   ") are the same file; nothing is done";
        }
    }
    return {};
}

}  // namespace driver
