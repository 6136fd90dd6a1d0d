/*
 * Checks ReplaceFile against a table of folder setups: each row builds a fresh temporary folder,
 * saves "new" over a target name, then compares the returned message, the text and permission bits
 * of the file that holds the data, the folder's entries, and whether the target is still a
 * symbolic link. Rows cover new files, kept modes, links to present and absent files, read-only
 * files, a folder, a link loop and leftovers of interrupted saves.
 */
#include "ReplacedFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "DeadProcess.h"
#include "FileText.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Lowercase hex of a process id, e.g. 255 gives "ff"; the leftover names in the last row are built
// with it.
std::string Hex(pid_t process) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(process));
    return text;
}

// Lists top-level names only, so a row expects "real" but not "real/a.svg".
std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

mode_t ModeOf(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    // Masking with 07777 drops the file-type bits, leaving permission, setuid, setgid and sticky
    // bits to compare with a row's plain mode.
    return status.st_mode & 07777;
}

// A save over a folder made as the row says: the message it gives ("" for
// a save), what the saved name then holds and the folder's entries after.
struct Row {
    const char* what;
    std::function<void(const TempFolder&)> make;
    const char* target;
    const char* error;
    const char* file;  // the file that holds the text read back
    const char* text;
    std::set<std::string> entries;
    // Rows that give no mode expect 0644.
    mode_t mode = 0644;
};

TEST(ReplacedFile, ReplacesTheFileALinkLeadsToKeepsItsModeAndRefusesWhatItMayNot) {
    const std::string dead = Hex(DeadProcessId());
    const std::string alive = Hex(::getpid());
    const Row rows[] = {
        {"a new file", [](const TempFolder&) {}, "a.svg", "", "a.svg", "new", {"a.svg"}},
        {"a file of mode 0600 keeps it",
         [](const TempFolder& f) {
             WriteFile(f / "a.svg", "old");
             ::chmod((f / "a.svg").c_str(), 0600);
         },
         "a.svg",
         "",
         "a.svg",
         "new",
         {"a.svg"},
         0600},
        {"a link stays, the file it leads to is replaced",
         [](const TempFolder& f) {
             fs::create_directory(f.Path() / "real");
             WriteFile(f / "real/a.svg", "old");
             // The link target is relative, so it resolves from the link's own folder to
             // real/a.svg.
             fs::create_symlink("real/a.svg", f.Path() / "link.svg");
         },
         "link.svg",
         "",
         "real/a.svg",
         "new",
         {"link.svg", "real"}},
        {"a link to a file not there yet makes it",
         [](const TempFolder& f) { fs::create_symlink("made.svg", f.Path() / "link.svg"); },
         "link.svg",
         "",
         "made.svg",
         "new",
         {"link.svg", "made.svg"}},
        {"a read-only file, whoever runs",
         [](const TempFolder& f) {
             WriteFile(f / "a.svg", "old");
             ::chmod((f / "a.svg").c_str(), 0444);
         },
         "a.svg",
         "it is read-only",
         "a.svg",
         "old",
         {"a.svg"},
         0444},
        {"a read-only file behind a link",
         [](const TempFolder& f) {
             WriteFile(f / "a.svg", "old");
             ::chmod((f / "a.svg").c_str(), 0444);
             fs::create_symlink("a.svg", f.Path() / "link.svg");
         },
         "link.svg",
         "it is read-only",
         "a.svg",
         "old",
         {"a.svg", "link.svg"},
         0444},
        {"a folder",
         [](const TempFolder& f) { fs::create_directory(f.Path() / "a.svg"); },
         "a.svg",
         "it is a folder",
         "",
         "",
         {"a.svg"},
         0},
        {"a loop of links",
         [](const TempFolder& f) { fs::create_symlink("a.svg", f.Path() / "a.svg"); },
         "a.svg",
         "its links cannot be followed",
         "",
         "",
         {"a.svg"},
         0},
        {"what a killed save left goes, nothing else does",
         [&](const TempFolder& f) {
             // Only the first name matches the target, a dead id and the .saving ending; each
             // other name changes one part (this process's id, another file, a .saved ending, a
             // different pattern), and all of them must remain.
             for (const std::string& name :
                  {".a.svg." + dead + "-Qx9aZ1.saving", ".a.svg." + alive + "-Qx9aZ2.saving",
                   ".b.svg." + dead + "-Qx9aZ3.saving", ".a.svg." + dead + "-Qx9aZ4.saved",
                   "a.svg." + dead + ".1.tmp"}) {
                 WriteFile(f / name, "left");
             }
             // A folder with an otherwise matching name must also remain.
             fs::create_directory(f.Path() / (".a.svg." + dead + "-Qx9aZ5.saving"));
         },
         "a.svg",
         "",
         "a.svg",
         "new",
         {"a.svg", ".a.svg." + alive + "-Qx9aZ2.saving", ".b.svg." + dead + "-Qx9aZ3.saving",
          ".a.svg." + dead + "-Qx9aZ4.saved", "a.svg." + dead + ".1.tmp",
          ".a.svg." + dead + "-Qx9aZ5.saving"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempFolder folder;
        row.make(folder);
        // Taken before the save so the final check shows a link stays a link and a plain file does
        // not become one.
        const bool link = fs::is_symlink(folder / row.target);
        const std::string error = standin::ReplaceFile(folder / row.target, "new");
        // An empty expected message means success; otherwise the message need only contain the
        // row's phrase.
        if (*row.error == 0) {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_NE(error.find(row.error), std::string::npos) << error;
        }
        // Rows with no file, such as the folder and the link loop, skip the text and mode checks.
        if (*row.file != 0) {
            EXPECT_EQ(ReadFile(folder / row.file), row.text);
            EXPECT_EQ(ModeOf(folder / row.file), row.mode);
        }
        // Exact entries show that no temporary file is left behind, whether the save succeeds or
        // is refused.
        EXPECT_EQ(Entries(folder.Path()), row.entries);
        EXPECT_EQ(fs::is_symlink(folder / row.target), link);
    }
}

}  // namespace
