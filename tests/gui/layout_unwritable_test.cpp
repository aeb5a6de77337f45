// The layout file where it cannot be written: the editor says so once, in
// the console at start-up when it can tell then, else on exit, and never
// again. Works as root too (a removed folder or a folder in the file's place
// refuse every user).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "document/core/console.h"
#include "gui/editor_helpers.h"
#include "gui/gui_session.h"
#include "shell/layoutfile.h"

namespace {
const char NOT_SAVED[] = "Unable to write window layout file: vantrelLayout.cfg in ";

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

enum eWhen { eWhen_Never, eWhen_AtStart, eWhen_AtExit };

// The case's working folder, entered before the editor starts.
const char CASE_FOLDER[] = "layout-case";

struct unwritableCase_t {
    const char* label;
    void (*beforeStart)(const std::string& folder);  // folder: absolute path
    void (*whileRunning)(const std::string& folder);
    eWhen warned;
};

void Nothing(const std::string&) {}
void RemoveFolder(const std::string& folder) { EXPECT_EQ(rmdir(folder.c_str()), 0); }
void FolderInTheFilesPlace(const std::string& folder) {
    EXPECT_EQ(mkdir((folder + "/" + LAYOUT_FILE_NAME).c_str(), 0755), 0);
}

const unwritableCase_t UNWRITABLE_CASES[] = {
    {"writable folder", Nothing, Nothing, eWhen_Never},
    {"working folder removed before start", RemoveFolder, Nothing, eWhen_AtStart},
    {"working folder removed while running", Nothing, RemoveFolder, eWhen_AtExit},
    {"a folder in the layout file's place", FolderInTheFilesPlace, Nothing, eWhen_AtStart},
};

TEST(LayoutNotWritable, SaysSoOnceInsteadOfFailingSilentlyOnExit) {
    const std::string origin = std::filesystem::current_path().string();
    const std::string folder = origin + "/" + CASE_FOLDER;
    for (const unwritableCase_t& c : UNWRITABLE_CASES) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(std::filesystem::create_directory(folder));
        ASSERT_EQ(chdir(folder.c_str()), 0);
        c.beforeStart(folder);
        testing::internal::CaptureStderr();
        bool saidAtStart = false;
        {
            GuiSession session;
            EXPECT_TRUE(session.Started());
            saidAtStart = std::string(CConsole::GetInstance()->GetText()).find(NOT_SAVED) !=
                          std::string::npos;
            c.whileRunning(folder);
            EXPECT_EQ(session.Close(), 0);
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(saidAtStart, c.warned == eWhen_AtStart);
        EXPECT_EQ(Count(err, NOT_SAVED), c.warned == eWhen_Never ? 0u : 1u) << err;
        if (c.warned == eWhen_Never) {
            EXPECT_NE(ReadLayoutFile().find("<wxDockit>"), std::string::npos);
        }
        ASSERT_EQ(chdir(origin.c_str()), 0);
    }
    std::filesystem::remove_all(folder);
}
}  // namespace
