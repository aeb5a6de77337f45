// The application starts and closes: in process through EditorApp, and as the
// real executable with --screenshot.
#include <gtest/gtest.h>

#include <wx/frame.h>

#include <cstdio>
#include <string>

#include "app/app.h"
#include "document/core/console.h"
#include "shell/frame.h"
#include "gui/gui_session.h"

TEST(EditorApp, StartsWithTheMainWindowAndClosesThroughOnExit) {
    testing::internal::CaptureStdout();
    int exitCode = -1;
    {
        GuiSession session;
        ASSERT_TRUE(session.Started());
        wxFrame* frame = session.Frame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetTitle(), "Vantrel v0.03");
        // The first start's size, within the test display's work area.
        EXPECT_EQ(frame->GetSize(), EDITOR_FIRST_START_SIZE);
        EXPECT_TRUE(frame->IsShown());
        const std::string text = CConsole::GetInstance()->GetText();
        EXPECT_NE(text.find("\n^6==== Initializing Widgets ====\n"), std::string::npos);
        EXPECT_NE(text.find(" ^5- ^15Build: ^13wxWidgets 3.2"), std::string::npos);
        exitCode = session.Close();
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(exitCode, 0);
    EXPECT_NE(out.find("- Freeing SDL...Done\n"), std::string::npos);
}

TEST(EditorApp, DataPathIsTheExecutablesFolderPlusData) {
    EXPECT_EQ(EditorApp_DataPathFor("/opt/vantrel/bin/vantrel"), "/opt/vantrel/bin/data");
    EXPECT_EQ(EditorApp_DataPathFor("vantrel"), "vantrel/data");
}

TEST(EditorExecutable, ScreenshotRunLogsBannersAndWritesThePicture) {
    const std::string png = std::string(VANTREL_BIN_DIR) + "/../test-screenshot-app.png";
    std::remove(png.c_str());
    const commandResult_t run =
        RunCommand(std::string(VANTREL_BIN_DIR) + "/vantrel --screenshot " + png);
    EXPECT_EQ(run.status, 0) << run.err;
    // Standard output, colour codes removed, in order.
    const char* expected[] = {"==== Engine Initialization ====\n", " - Compile Time: ",
                              " - Compile Type: Release Build\n", " - SDL Version: 2.",
                              "==== Initializing Widgets ====\n", " - Build: wxWidgets 3.2",
                              "Screenshot saved: ", "- Freeing SDL...Done\n"};
    size_t at = 0;
    for (const char* line : expected) {
        const size_t found = run.out.find(line, at);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line;
        if (found != std::string::npos) at = found;
    }
    EXPECT_EQ(run.out.find('^'), std::string::npos) << "colour codes reached stdout";
    // Only warnings, errors and assertion reports may reach standard error;
    // the toolkit's own chatter is not ours to police, ours must be absent.
    EXPECT_EQ(run.err.find("Error:"), std::string::npos) << run.err;

    // The PNG header (signature, IHDR) gives the picture's size.
    unsigned char header[24] = {};
    FILE* file = std::fopen(png.c_str(), "rb");
    ASSERT_NE(file, nullptr) << "no screenshot at " << png;
    const size_t read = std::fread(header, 1, sizeof(header), file);
    std::fclose(file);
    ASSERT_EQ(read, sizeof(header));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
    auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(be32(16), EDITOR_FIRST_START_SIZE.x);
    EXPECT_GE(be32(20), EDITOR_FIRST_START_SIZE.y);
}
