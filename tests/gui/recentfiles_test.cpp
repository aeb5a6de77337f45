// File -> Open Recent across two runs of the editor (the settings file of
// this test program's own XDG_CONFIG_HOME), a recent file that vanished,
// Clear Recent, and the folder the file dialogs start in.
#include <gtest/gtest.h>

#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/materials/shadermanager.h"
#include "common/editorids.h"
#include "shell/frame.h"
#include "gui/editor_helpers.h"
#include "gui/gui_session.h"
#include "gui/page_helpers.h"
#include "shell/settings.h"

namespace {

// Each test starts and stops its own sessions, so one test can run the editor twice against the
// same settings file; SetUp gives every test an empty recent list and three material files on
// disk.
class RecentFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // Deleting the settings file before each test means no recent file and no remembered
        // dialog folder carries over from an earlier test.
        std::filesystem::remove(EditorSettings::FilePath().utf8_string());
        folder = std::filesystem::current_path().string() + "/materials";
        std::filesystem::create_directories(folder);
        // Each file holds one shader named after it: "second" gives the shader "second/shader",
        // which the first test looks up after choosing that file from the menu.
        for (const char* name : {"first", "second", "third"})
            std::ofstream(Path(name)) << "#shader " << name << "/shader\nfixed = { { texMap = \"$white\" } }\n#endshader\n";
    }
    void TearDown() override {
        // Stop returns at once when no session runs, so tests that already stopped leave TearDown
        // only the layout file to remove.
        Stop();
        RemoveLayoutFile();
    }
    std::string Path(const std::string& name) const { return folder + "/" + name + ".lshader"; }
    // The ASSERTs here leave only Start itself, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // end the test too.
    void Start() {
        session = std::make_unique<GuiSession>();
        ASSERT_TRUE(session->Started());
        frame = EditorOf(*session);
        ASSERT_NE(frame, nullptr);
    }
    void Stop() {
        if (!session) return;
        // The document is marked unmodified, as Save would leave it, before the session is torn
        // down.
        frame->SetModified(false);
        session.reset();
        frame = nullptr;
    }
    // The recent files as the menu lists them, most recent first.
    std::vector<wxString> MenuFiles() const {
        std::vector<wxString> files;
        // wxFileHistory gives its menu entries the ids wxID_FILE1 to wxID_FILE9; ids with no item
        // are skipped, so the vector holds only the listed files, in menu order.
        for (int id = wxID_FILE1; id <= wxID_FILE9; ++id)
            if (wxMenuItem* item = frame->GetMenuBar()->FindItem(id)) files.push_back(item->GetItemLabelText());
        return files;
    }
    // Builds the label a menu entry shows: Label(2, ".../second.lshader") gives "2
    // .../second.lshader", compared with the item's label text.
    static wxString Label(int number, const std::string& path) {
        return wxString::Format("%d %s", number, wxString::FromUTF8(path));
    }

    // Answers the file dialogs from queued answers and records the folder each opened in; with no
    // answer queued the dialog counts as cancelled.
    ScopedDialogs scripted;
    std::string folder;
    std::unique_ptr<GuiSession> session;
    EditorFrame* frame = nullptr;
};

TEST_F(RecentFilesTest, TheListSurvivesARestartMostRecentFirst) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // With the list empty, Clear Recent is disabled.
    EXPECT_TRUE(MenuFiles().empty());
    EXPECT_FALSE(MenuEnabled(frame, ID_CLEAR_RECENT));
    frame->OpenFile(Path("first"));
    frame->OpenFile(Path("second"));
    frame->OpenFile(Path("first"));  // again: moves to the top, listed once
    Stop();

    ASSERT_NO_FATAL_FAILURE(Start());
    const std::vector<wxString> expected = {Label(1, Path("first")), Label(2, Path("second"))};
    EXPECT_EQ(MenuFiles(), expected);
    EXPECT_TRUE(MenuEnabled(frame, ID_CLEAR_RECENT));
    // Choosing one opens it.
    SendCommand(frame, wxID_FILE2);
    EXPECT_EQ(frame->GetCurrentFile(), wxString::FromUTF8(Path("second")));
    EXPECT_NE(CShaderManager::GetInstance()->FindShader("second/shader"), nullptr);
}

TEST_F(RecentFilesTest, AVanishedFileLeavesTheListAndClearRecentEmptiesIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    frame->OpenFile(Path("first"));
    frame->OpenFile(Path("second"));
    frame->OpenFile(Path("third"));
    // The list is then third, second, first; removing "second" from disk makes entry two the
    // vanished file.
    std::filesystem::remove(Path("second"));
    {
        ConsoleCapture console;  // while the engine runs
        SendCommand(frame, wxID_FILE2);
        EXPECT_TRUE(console.Has("no longer exists")) << console.Text();
    }
    EXPECT_EQ(frame->GetCurrentFile(), wxString::FromUTF8(Path("third"))) << "nothing else opened";
    const std::vector<wxString> kept = {Label(1, Path("third")), Label(2, Path("first"))};
    EXPECT_EQ(MenuFiles(), kept);
    SendCommand(frame, ID_CLEAR_RECENT);
    EXPECT_TRUE(MenuFiles().empty());
    // A fresh start after Clear Recent shows whether the cleared list reached the settings file.
    Stop();
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(MenuFiles().empty()) << "cleared in the settings file too";
}

TEST_F(RecentFilesTest, FileDialogsStartInTheDocumentsFolderElseTheLastOneUsed) {
    ASSERT_NO_FATAL_FAILURE(Start());
    SendCommand(frame, wxID_OPEN);  // cancelled: nothing chosen yet anywhere
    // One dialog so far, opened with no folder because nothing was ever chosen.
    ASSERT_EQ(scripted.dialogs.fileDialogFolders.size(), 1u);
    EXPECT_TRUE(scripted.dialogs.fileDialogFolders[0].empty());

    scripted.dialogs.openAnswers.push_back(wxString::FromUTF8(Path("first")));
    SendCommand(frame, wxID_OPEN);
    SendCommand(frame, wxID_OPEN);
    SendCommand(frame, wxID_SAVEAS);
    // Four dialogs: the cancelled Open, the Open that chose "first", a second Open and Save As;
    // the last two start in the folder of the file now open.
    ASSERT_EQ(scripted.dialogs.fileDialogFolders.size(), 4u);
    EXPECT_EQ(scripted.dialogs.fileDialogFolders[2], wxString::FromUTF8(folder)) << "Open";
    EXPECT_EQ(scripted.dialogs.fileDialogFolders[3], wxString::FromUTF8(folder)) << "Save As";

    // Untitled: the folder of the last file chosen, kept across runs.
    SendCommand(frame, wxID_NEW);
    // After New the document is untitled, so the next run's Open can only take its folder from the
    // settings file.
    Stop();
    ASSERT_NO_FATAL_FAILURE(Start());
    SendCommand(frame, wxID_OPEN);
    ASSERT_FALSE(scripted.dialogs.fileDialogFolders.empty());
    EXPECT_EQ(scripted.dialogs.fileDialogFolders.back(), wxString::FromUTF8(folder));
}

}  // namespace
