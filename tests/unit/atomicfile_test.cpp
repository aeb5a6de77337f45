// CAtomicFile: new files and replaced ones with their permission bits, the
// failures that must keep the old file and leave no temporary file, the
// two-phase write with one sync for many files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "document/core/atomicfile.h"
#include "fixtures/file_size_limit.h"
#include "fixtures/temp_folder.h"

namespace {

class AtomicFile : public ::testing::Test {
protected:
    std::vector<std::string> FolderFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
            names.push_back(std::filesystem::relative(entry.path(), folder.Path()).string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static unsigned ModeOf(const std::string& path) {
        struct stat info;
        return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0u;
    }
    TempFolder folder;
};

// Each case writes "new" over a target that holds "old" (or nothing) and
// checks the content and permission bits the target ends with.
TEST_F(AtomicFile, WritesNewFilesAndReplacesOldOnesWithTheRightPermissions) {
    const mode_t mask = ::umask(022);
    const struct {
        const char* name;
        int oldMode;  // -1: no file before
        atomicFileOptions_t options;
        unsigned expectedMode;
    } cases[] = {
        {"new-default", -1, {}, 0644},
        {"new-private", -1, {0600, false, eAtomicSync_File}, 0600},
        {"new-keeping", -1, {0600, true, eAtomicSync_FileAndFolder}, 0600},
        {"kept-mode", 0640, {0666, true, eAtomicSync_FileAndFolder}, 0640},
        {"given-mode", 0640, {0600, false, eAtomicSync_FileAndFolder}, 0600},
        {"unsynced", 0755, {0666, true, eAtomicSync_None}, 0755},
    };
    for (const auto& c : cases) {
        const std::string path = folder.Path() + "/" + c.name;
        if (c.oldMode >= 0) {
            folder.Write(c.name, "old");
            ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.oldMode)), 0);
        }
        std::string error;
        EXPECT_TRUE(AtomicFile_Write(path, "new", 3, c.options, &error)) << c.name << ": " << error;
        EXPECT_EQ(ReadWholeFile(path), "new") << c.name;
        EXPECT_EQ(ModeOf(path), c.expectedMode) << c.name;
    }
    ::umask(mask);
    EXPECT_EQ(FolderFiles().size(), std::size(cases)) << "a temporary file was left behind";
}

TEST_F(AtomicFile, PiecesWrittenOneByOneMakeTheWholeFile) {
    const std::string path = folder.Make("pieces");
    CAtomicFile file;
    ASSERT_TRUE(file.Open(path));
    std::string expected;
    for (int i = 0; i < 1000; ++i) {
        const std::string piece = std::to_string(i) + "\n";
        ASSERT_TRUE(file.Write(piece));
        expected += piece;
    }
    EXPECT_FALSE(std::filesystem::exists(path)) << "the target appears only at the commit";
    ASSERT_TRUE(file.Commit()) << file.GetErrorText();
    EXPECT_EQ(ReadWholeFile(path), expected);
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"pieces"});
}

// Every failure reports false with the system's reason, keeps the old
// target and leaves no temporary file.
TEST_F(AtomicFile, FailuresKeepTheOldFileAndLeaveNoTemporary) {
    const std::string keep = folder.Write("keep", "old");
    const std::string dir = folder.Make("dir", true);
    folder.Write("dir/inside", "x");  // a folder with files cannot be renamed over
    const std::string notFolder = folder.Write("plain", "p");
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {folder.Path() + "/missing/x", "No such file or directory"},
        {notFolder + "/x", "Not a directory"},
        {dir, "Is a directory"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AtomicFile_Write(c.path, "new", 3, atomicFileOptions_t(), &error)) << c.path;
        EXPECT_EQ(error, c.reason) << c.path;
    }
    EXPECT_EQ(ReadWholeFile(dir + "/inside"), "x");

    // A write that fails half-way (the file size limit) cannot be committed.
    const std::string big(10000, 'b');
    CAtomicFile file;
    bool opened = false, written = false, committed = false;
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.IsSet());
        opened = file.Open(keep);
        written = file.Write(big);
        committed = file.Commit();
    }
    EXPECT_TRUE(opened);
    EXPECT_FALSE(written);
    EXPECT_FALSE(committed);
    EXPECT_EQ(file.GetErrorText(), "File too large");
    EXPECT_EQ(ReadWholeFile(keep), "old");
    EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"dir", "dir/inside", "keep", "plain"}));
}

// A folder without write permission refuses the temporary file; root
// writes anyway, so the case needs an ordinary user.
TEST_F(AtomicFile, UnwritableFolderFailsAndKeepsTheOldFile) {
    const std::string locked = folder.Make("locked", true);
    const std::string keep = folder.Write("locked/keep", "old");
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    // Root writes into any folder: the write runs in a child that gives up
    // root's rights first.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(3);
        std::string error;
        const bool written = AtomicFile_Write(keep, "new", 3, atomicFileOptions_t(), &error);
        ::_exit(written ? 1 : error == "Permission denied" ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(locked.c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written anyway; 2: failed for another reason; 3: root kept";
    EXPECT_EQ(ReadWholeFile(keep), "old");
    EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"locked", "locked/keep"}));
}

// Many files closed unsynced, one sync for their file system, then each
// renamed: nothing shows under the targets' names before Replace, and an
// abandoned one leaves nothing.
TEST_F(AtomicFile, TwoPhaseWritesAppearOnlyWhenReplaced) {
    atomicFileOptions_t options;
    options.sync = eAtomicSync_None;
    CAtomicFile first(options), second(options), dropped(options);
    ASSERT_TRUE(first.Open(folder.Path() + "/a") && first.Write("A") && first.Close());
    ASSERT_TRUE(second.Open(folder.Path() + "/b") && second.Write("B") && second.Close());
    ASSERT_TRUE(dropped.Open(folder.Path() + "/c") && dropped.Write("C") && dropped.Close());
    EXPECT_EQ(FolderFiles().size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/a"));
    std::string error;
    ASSERT_TRUE(AtomicFile_SyncFileSystem(folder.Path(), &error)) << error;
    EXPECT_TRUE(first.Replace());
    EXPECT_TRUE(second.Replace());
    EXPECT_FALSE(second.Replace()) << "a file is renamed once";
    dropped.Abandon();
    EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ReadWholeFile(folder.Path() + "/a") + ReadWholeFile(folder.Path() + "/b"), "AB");
    EXPECT_FALSE(AtomicFile_SyncFileSystem(folder.Path() + "/none", &error));
    EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
