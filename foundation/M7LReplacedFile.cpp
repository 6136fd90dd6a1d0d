#include "M7LReplacedFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kWriteBits = 0222;
constexpr uid_t kUnchangedOwner = static_cast<uid_t>(-1);
// The temporary file's name: the target's name cut to leave room for
// ".<process id>.<number>.tmp" within the file system's limit.
constexpr std::size_t kMaxFileNameBytes = NAME_MAX;
constexpr const char* kTemporaryNameSuffixFormat = ".%x.%x.tmp";
// Two numbers in hexadecimal, two dots and ".tmp".
constexpr std::size_t kTemporaryNameSuffixBytes =
    2 * (std::numeric_limits<unsigned>::digits / 4) + 6;
constexpr int kTemporaryNameAttempts = 100;
constexpr std::string_view kTemporaryNameEnd = ".tmp";
constexpr int kHexBase = 16;
// As the kernel follows links when it opens a path.
constexpr int kMaxLinkHops = 40;

// The file a save replaces: the target, or the file at the end of its chain
// of symbolic links, so that the links stay. Empty when the chain cannot be
// followed.
std::filesystem::path ReplacedFile(const std::filesystem::path& target) {
    std::filesystem::path file = target;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(file.c_str(), &status) != 0) {
            return errno == ENOENT ? file : std::filesystem::path();
        }
        if (!S_ISLNK(status.st_mode)) {
            return file;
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

// The start of the temporary files' names of the file: its name, cut to
// leave room for the suffix; a name cut inside a UTF-8 sequence would not
// be text.
std::string TemporaryPrefix(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    std::size_t bytes = std::min(name.size(), kMaxFileNameBytes - kTemporaryNameSuffixBytes);
    while (bytes > 0 && bytes < name.size() &&
           (static_cast<unsigned char>(name[bytes]) & 0xC0) == 0x80) {
        --bytes;
    }
    return name.substr(0, bytes);
}

// A hexadecimal number that is the whole text.
bool ParseHex(std::string_view text, unsigned& value) {
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, kHexBase);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

// Removes the temporary files of the file whose process is gone: what a
// save killed between writing and renaming left. Only names of the
// writer's own pattern for this file, and only plain files.
void RemoveLeftovers(const std::filesystem::path& file) {
    const std::string prefix = TemporaryPrefix(file) + ".";
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(kTemporaryNameEnd)) {
            continue;
        }
        const std::string_view numbers = std::string_view(name).substr(
            prefix.size(), name.size() - prefix.size() - kTemporaryNameEnd.size());
        const std::size_t dot = numbers.find('.');
        unsigned process = 0;
        unsigned number = 0;
        struct stat status {};
        if (dot == std::string_view::npos || !ParseHex(numbers.substr(0, dot), process) ||
            !ParseHex(numbers.substr(dot + 1), number) || process == 0 ||
            ::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH ||
            ::lstat(entry->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            continue;
        }
        ::unlink(entry->path().c_str());
    }
}

// Creates a new file beside file, exclusively; a name another save took is
// passed over. The open descriptor, or -1.
int CreateTemporaryFile(const std::filesystem::path& file, std::string& temporaryPath) {
    static std::atomic<unsigned> nextNumber{0};
    const std::string prefix = TemporaryPrefix(file);
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        char suffix[kTemporaryNameSuffixBytes + 1];
        std::snprintf(suffix, sizeof suffix, kTemporaryNameSuffixFormat,
                      static_cast<unsigned>(::getpid()), nextNumber++);
        temporaryPath = (file.parent_path() / (prefix + suffix)).string();
        const int descriptor =
            ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    return -1;
}

// The rename is a change of the folder: syncing the folder keeps it over a
// crash. The content itself is already on the disk, so a folder that cannot
// be synced does not fail the save.
void SyncFolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const int descriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

}  // namespace

M7LReplacedFile::~M7LReplacedFile() {
    Abandon();
}

std::FILE* M7LReplacedFile::Open(const char* path) {
    Abandon();
    problem_ = M7LFileProblem::kMissing;
    if (path == nullptr || *path == 0) {
        return nullptr;
    }
    replacedPath_ = ReplacedFile(path).string();
    if (replacedPath_.empty()) {
        problem_ = M7LFileProblem::kOther;
        return nullptr;
    }
    struct stat existing {};
    const bool exists = ::stat(replacedPath_.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        problem_ = M7LFileProblem::kFolder;
        return nullptr;
    }
    // Root may write anything; a file without write bits is still read-only.
    if (exists &&
        ((existing.st_mode & kWriteBits) == 0 || ::access(replacedPath_.c_str(), W_OK) != 0)) {
        problem_ = M7LFileProblem::kReadOnly;
        return nullptr;
    }
    RemoveLeftovers(replacedPath_);
    const int descriptor = CreateTemporaryFile(replacedPath_, temporaryPath_);
    if (descriptor < 0) {
        problem_ = FileProblemOfError(errno, true);
        return nullptr;
    }
    if (exists) {
        if (::fchown(descriptor, kUnchangedOwner, existing.st_gid) != 0) {
            // The process may not give the file that group; it keeps its own.
        }
        if (::fchmod(descriptor, existing.st_mode & kPermissionBits) != 0) {
            problem_ = FileProblemOfError(errno, true);
            ::close(descriptor);
            std::remove(temporaryPath_.c_str());
            return nullptr;
        }
    }
    stream_ = ::fdopen(descriptor, "w");
    if (stream_ == nullptr) {
        problem_ = FileProblemOfError(errno, true);
        ::close(descriptor);
        std::remove(temporaryPath_.c_str());
        return nullptr;
    }
    problem_ = M7LFileProblem::kNone;
    return stream_;
}

bool M7LReplacedFile::Write(std::string_view bytes) {
    if (stream_ == nullptr) {
        return false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) == bytes.size()) {
        return true;
    }
    if (problem_ == M7LFileProblem::kNone) {
        problem_ = FileProblemOfError(errno, true);
    }
    return false;
}

// The first failure names the problem.
bool M7LReplacedFile::Commit(bool complete) {
    if (stream_ == nullptr) {
        return false;
    }
    const auto step = [this](bool done) {
        if (!done && problem_ == M7LFileProblem::kNone) {
            problem_ = FileProblemOfError(errno, true);
        }
        return done;
    };
    if (!complete && problem_ == M7LFileProblem::kNone) {
        problem_ = M7LFileProblem::kOther;
    }
    bool ok = complete;
    ok = step(std::fflush(stream_) == 0) && ok;
    ok = step(std::ferror(stream_) == 0) && ok;
    ok = step(::fsync(::fileno(stream_)) == 0) && ok;
    ok = step(std::fclose(stream_) == 0) && ok;
    stream_ = nullptr;
    ok = ok && step(std::rename(temporaryPath_.c_str(), replacedPath_.c_str()) == 0);
    if (ok) {
        SyncFolderOf(replacedPath_);
    } else {
        std::remove(temporaryPath_.c_str());
    }
    return ok;
}

void M7LReplacedFile::Abandon() {
    if (stream_ == nullptr) {
        return;
    }
    std::fclose(stream_);
    stream_ = nullptr;
    std::remove(temporaryPath_.c_str());
}
