#include "M7LReplacedFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "DeadProcess.h"
#include "FileText.h"
#include "TempFolder.h"

namespace {

// Writes text through a replaced file and commits it as complete or not.
bool Replace(const std::string& path, const std::string& text, bool complete) {
    M7LReplacedFile file;
    std::FILE* stream = file.Open(path.c_str());
    if (stream == nullptr) {
        return false;
    }
    std::fputs(text.c_str(), stream);
    return file.Commit(complete);
}

std::size_t EntryCount(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

}  // namespace

TEST(ReplacedFile, ReplacesWholeOrLeavesTheTargetAsItWas) {
    TempFolder folder;
    const std::string target = folder / "report.txt";
    WriteFile(target, "old");
    ::chmod(target.c_str(), 0640);

    EXPECT_FALSE(Replace(target, "half", false));
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(EntryCount(folder.Path()), 1u);

    {
        M7LReplacedFile abandoned;
        ASSERT_NE(abandoned.Open(target.c_str()), nullptr);
    }
    EXPECT_EQ(EntryCount(folder.Path()), 1u);

    EXPECT_TRUE(Replace(target, "new", true));
    EXPECT_EQ(ReadFile(target), "new");
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(EntryCount(folder.Path()), 1u);

    EXPECT_TRUE(Replace(folder / "new.txt", "made", true));
    EXPECT_EQ(ReadFile(folder / "new.txt"), "made");
}

TEST(ReplacedFile, KeepsALinkAndReplacesTheFileItLeadsTo) {
    TempFolder folder;
    WriteFile(folder / "real.txt", "old");
    std::filesystem::create_symlink("real.txt", folder / "link.txt");

    EXPECT_TRUE(Replace(folder / "link.txt", "new", true));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.txt"));
    EXPECT_EQ(ReadFile(folder / "real.txt"), "new");
}

TEST(ReplacedFile, RefusesWhatItCannotReplace) {
    TempFolder folder;
    M7LReplacedFile file;
    EXPECT_EQ(file.Open(nullptr), nullptr);
    EXPECT_EQ(file.Open(""), nullptr);
    EXPECT_EQ(file.Open((folder / "missing/report.txt").c_str()), nullptr);
    EXPECT_FALSE(file.Commit(true));
}

// Write bits decide, not only what the process may do: root may write a
// file of mode 0444, and a prepress user who made it read-only meant it.
TEST(ReplacedFile, RefusesAReadOnlyTargetWhoeverRuns) {
    TempFolder folder;
    const std::string target = folder / "report.txt";
    WriteFile(target, "old");
    ::chmod(target.c_str(), 0444);
    EXPECT_FALSE(Replace(target, "new", true));
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

// A save killed between writing and renaming leaves its temporary file; the
// next save of the same target removes it, and only what such a save left.
TEST(ReplacedFile, RemovesWhatAKilledSaveOfTheSameTargetLeft) {
    TempFolder folder;
    char dead[16];
    char alive[16];
    std::snprintf(dead, sizeof dead, "%x", static_cast<unsigned>(DeadProcessId()));
    std::snprintf(alive, sizeof alive, "%x", static_cast<unsigned>(::getpid()));
    const std::string left = std::string("report.txt.") + dead + ".3.tmp";
    const std::set<std::string> kept = {
        std::string("report.txt.") + alive + ".7.tmp",          // a save under way
        std::string("other.txt.") + dead + ".3.tmp",            // another target's
        std::string("report.txt.") + dead + ".3.tmp.x",         // not the pattern
        std::string("report.txt.") + dead + ".tmp",             // nor this
        std::string(".report.txt.") + dead + "-ab12cd.saving",  // the stand-in's
    };
    WriteFile(folder / left, "half");
    for (const std::string& name : kept) {
        WriteFile(folder / name, "other");
    }

    EXPECT_TRUE(Replace(folder / "report.txt", "new", true));
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        entries.insert(entry.path().filename().string());
    }
    std::set<std::string> expected = kept;
    expected.insert("report.txt");
    EXPECT_EQ(entries, expected);
}
