#include "ReplacedFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace standin {

namespace {

constexpr mode_t kNewFileMode = 0644;
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kWriteBits = 0222;
constexpr uid_t kUnchangedOwner = static_cast<uid_t>(-1);
// As the kernel follows links when it opens a path.
constexpr int kMaxLinkHops = 40;
// ".NAME.PID-XXXXXX.saving": the process id in hexadecimal, six random
// characters from mkstemps.
constexpr std::string_view kSuffix = ".saving";
constexpr std::string_view kRandomPart = "XXXXXX";
constexpr int kHexBase = 16;
// The dot before the name, the dot and dash around the process id, its
// hexadecimal digits, the random part and the suffix.
constexpr std::size_t kTemporaryNameExtraBytes =
    3 + sizeof(pid_t) * 2 + kRandomPart.size() + kSuffix.size();

std::string SystemError(const std::string& what, const std::string& path) {
    return "cannot " + what + " " + path + ": " + std::strerror(errno);
}

// The start of the temporary files' names of the file: "." and its name,
// cut to leave room for the rest within the file system's limit, never
// inside a UTF-8 sequence.
std::string TemporaryPrefix(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    std::size_t bytes = std::min(name.size(), std::size_t{NAME_MAX} - kTemporaryNameExtraBytes);
    while (bytes > 0 && bytes < name.size() &&
           (static_cast<unsigned char>(name[bytes]) & 0xC0) == 0x80) {
        --bytes;
    }
    std::string prefix(1, '.');
    prefix.append(name, 0, bytes);
    prefix += '.';
    return prefix;
}

// Removes the temporary files of the prefix in the folder whose process is
// gone: what a save killed between writing and renaming left.
void RemoveLeftovers(const std::filesystem::path& folder, const std::string& prefix) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.size() <= prefix.size() + kSuffix.size() + kRandomPart.size() + 1 ||
            !name.starts_with(prefix) || !name.ends_with(kSuffix)) {
            continue;
        }
        const std::size_t dash = name.size() - kSuffix.size() - kRandomPart.size() - 1;
        if (name[dash] != '-') {
            continue;
        }
        pid_t process = 0;
        const char* first = name.data() + prefix.size();
        const auto [last, parsed] = std::from_chars(first, name.data() + dash, process, kHexBase);
        struct stat status {};
        if (parsed != std::errc{} || last != name.data() + dash || process <= 0 ||
            ::kill(process, 0) == 0 || errno != ESRCH ||
            ::lstat(entry->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            continue;
        }
        ::unlink(entry->path().c_str());
    }
}

bool WriteAll(int descriptor, const std::string& text) {
    for (std::size_t offset = 0; offset < text.size();) {
        const ssize_t count = ::write(descriptor, text.data() + offset, text.size() - offset);
        if (count <= 0) {
            return false;
        }
        offset += static_cast<std::size_t>(count);
    }
    return ::fsync(descriptor) == 0;
}

}  // namespace

std::string ReplacedPath(const std::string& path) {
    std::filesystem::path file = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(file.c_str(), &status) != 0) {
            return errno == ENOENT ? file.string() : std::string();
        }
        if (!S_ISLNK(status.st_mode)) {
            return file.string();
        }
        std::error_code error;
        const std::filesystem::path link = std::filesystem::read_symlink(file, error);
        if (error) {
            return {};
        }
        file = link.is_absolute() ? link : file.parent_path() / link;
    }
    return {};
}

std::string ReplaceFile(const std::string& path, const std::string& text) {
    const std::string replaced = ReplacedPath(path);
    if (replaced.empty()) {
        return "cannot replace " + path + ": its links cannot be followed";
    }
    struct stat existing {};
    const bool exists = ::stat(replaced.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        return "cannot replace " + path + ": it is a folder";
    }
    if (exists && ((existing.st_mode & kWriteBits) == 0 || ::access(replaced.c_str(), W_OK) != 0)) {
        return "cannot replace " + path + ": it is read-only";
    }
    const std::filesystem::path file(replaced);
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const std::string prefix = TemporaryPrefix(file);
    RemoveLeftovers(folder, prefix);
    char process[sizeof(pid_t) * 2 + 1];
    std::snprintf(process, sizeof process, "%x", static_cast<unsigned>(::getpid()));
    std::string temporary =
        (folder / (prefix + process + "-" + std::string(kRandomPart) + std::string(kSuffix)))
            .string();
    const int descriptor = ::mkstemps(temporary.data(), static_cast<int>(kSuffix.size()));
    if (descriptor < 0) {
        return SystemError("create a file beside", path);
    }
    if (exists && ::fchown(descriptor, kUnchangedOwner, existing.st_gid) != 0) {
        // The process may not give the file that group; it keeps its own.
    }
    const bool written =
        ::fchmod(descriptor, exists ? existing.st_mode & kPermissionBits : kNewFileMode) == 0 &&
        WriteAll(descriptor, text);
    std::string error = written ? std::string() : SystemError("write", path);
    if (::close(descriptor) != 0 && error.empty()) {
        error = SystemError("write", path);
    }
    if (error.empty() && std::rename(temporary.c_str(), replaced.c_str()) != 0) {
        error = SystemError("replace", path);
    }
    if (!error.empty()) {
        ::unlink(temporary.c_str());
    }
    return error;
}

}  // namespace standin
