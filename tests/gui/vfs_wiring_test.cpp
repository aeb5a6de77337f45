// The editor starts the file system on the data folder beside the executable
// and shuts it down on exit.
#include <gtest/gtest.h>

#include <string>

#include "document/vfs/vfs.h"
#include "gui/gui_session.h"

TEST(EditorApp, StartsTheFileSystemOnTheDataFolderAndStopsItOnExit) {
    testing::internal::CaptureStdout();
    long sizeWhileRunning = -1;
    int handleAfterExit = -1;
    {
        GuiSession session;
        ASSERT_TRUE(session.Started());
        sizeWhileRunning = vfs_filesize("README.md");  // data/README.md
        session.Close();
        handleAfterExit = vfs_fopen("README.md", "rb");
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_GT(sizeWhileRunning, 0);
    EXPECT_EQ(handleAfterExit, 0);
    EXPECT_NE(out.find("**** VFS startup ************\nSearch path: "), std::string::npos) << out;
    EXPECT_NE(out.find("/data\n"), std::string::npos) << out;
}
