// The editor's command line: a material file to open at start-up, --help,
// and arguments it cannot use.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/frame.h>

#include <string>

#include "app.h"
#include "core/console.h"
#include "frame.h"
#include "gui/editor_helpers.h"
#include "gui/gui_session.h"

namespace {
TEST(EditorExecutable, HelpPrintsTheUsageAndNeedsNoDisplay) {
    const commandResult_t run = RunCommand("env -u DISPLAY " VANTREL_BIN_DIR "/vantrel --help");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, EDITOR_USAGE);
}

TEST(EditorArguments, AFileNamedOnTheCommandLineIsOpenedWithItsFullPath) {
    RemoveLayoutFile();
    GuiSession session({"named.lshader"});
    EditorFrame* frame = EditorOf(session);
    ASSERT_NE(frame, nullptr);
    const wxString full = wxFileName::GetCwd() + "/named.lshader";
    EXPECT_EQ(frame->GetCurrentFile(), full);
    EXPECT_EQ(frame->GetTitle(), "Vantrel v0.03 - " + full);
}

TEST(EditorArguments, UnusableArgumentsAreReportedAndIgnored) {
    RemoveLayoutFile();
    GuiSession session({"--frobnicate", "first.lshader", "second.lshader", "--screenshot"});
    EditorFrame* frame = EditorOf(session);
    ASSERT_NE(frame, nullptr);
    const std::string log = CConsole::GetInstance()->GetText();
    EXPECT_NE(log.find("^14Warning: Ignoring the argument --frobnicate"), std::string::npos);
    EXPECT_NE(log.find("^14Warning: Ignoring the argument second.lshader"), std::string::npos);
    EXPECT_NE(log.find("^14Warning: --screenshot needs the name of the PNG file to write.\n"),
              std::string::npos);
    EXPECT_TRUE(frame->GetCurrentFile().EndsWith("/first.lshader"));
    EXPECT_TRUE(session.App()->GetScreenshotPath().empty());
}
}  // namespace
