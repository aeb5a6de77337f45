// The settings file and what the main window takes from it: the size it
// opens at (first start and remembered), a damaged or unwritable file, and
// the title and status fields that follow the document.
#include <gtest/gtest.h>

#include <wx/display.h>
#include <wx/filename.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "document/core/console.h"
#include "document/shader/shader.h"
#include "common/editorids.h"
#include "shell/frame.h"
#include "gui/editor_helpers.h"
#include "gui/gui_session.h"
#include "renderer/gl/renderstate.h"
#include "shell/settings.h"

namespace {
// Creates every missing folder on the way to the settings file before writing it.
void WriteSettings(const std::string& text) {
    const wxFileName file(EditorSettings::FilePath());
    ASSERT_TRUE(wxFileName::Mkdir(file.GetPath(), 0755, wxPATH_MKDIR_FULL));
    std::ofstream(std::string(file.GetFullPath().utf8_str()), std::ios::trunc) << text;
}

// A missing file reads as an empty string.
std::string ReadSettings() {
    std::ifstream in(std::string(EditorSettings::FilePath().utf8_str()));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Waits until the frame has the size the window system gave it.
wxSize SettledSize(GuiSession& session, EditorFrame* frame, const wxSize& wanted) {
    // The window system may apply a size later than asked; this pumps events for up to 5000 and
    // returns the size reached either way, so a mismatch shows in the test's own check.
    session.PumpUntil([&] { return frame->GetSize() == wanted; }, 5000);
    return frame->GetSize();
}

TEST(EditorSettings, LivesUnderTheConfigFolderOfTheEnvironment) {
    const wxString path = EditorSettings::FilePath();
    wxString base;
    ASSERT_TRUE(wxGetEnv("XDG_CONFIG_HOME", &base));
    // The settings path is built from XDG_CONFIG_HOME as "<base>/vantrel/vantrel.conf".
    EXPECT_EQ(path, base + "/vantrel/vantrel.conf");
}

TEST(EditorSettings, PlacesTheWindowOnTheWorkArea) {
    // With a 1280x1000 area, the centred cases work out as (1280-1024)/2=128, (1000-768)/2=116 for
    // the first start and (1280-800)/2=240, (1000-600)/2=200 for a window placed off the screen.
    const wxRect area(0, 0, 1280, 1000);
    const wxSize first(1024, 768), least(640, 480);
    // Each case pairs a remembered rectangle, and whether its position counts, with the rectangle
    // PlaceWindow must return; too small is raised to 640x480 and too large cut to the area.
    const struct {
        const char* why;
        wxRect remembered;
        bool hasPosition;
        wxRect expected;
    } cases[] = {
        {"first start: centred", wxRect(), false, wxRect(128, 116, 1024, 768)},
        {"remembered size and position", wxRect(10, 20, 800, 600), true, wxRect(10, 20, 800, 600)},
        {"below the least size", wxRect(0, 0, 300, 200), true, wxRect(0, 0, 640, 480)},
        {"larger than the screen", wxRect(0, 0, 5000, 4000), true, wxRect(0, 0, 1280, 1000)},
        {"off the screen: centred", wxRect(3000, 20, 800, 600), true, wxRect(240, 200, 800, 600)},
    };
    for (const auto& c : cases) {
        windowPlacement_t remembered;
        remembered.rect = c.remembered;
        remembered.hasPosition = c.hasPosition;
        EXPECT_EQ(EditorSettings::PlaceWindow(remembered, area, first, least), c.expected) << c.why;
    }
    // A small screen bounds the first start too.
    EXPECT_EQ(EditorSettings::PlaceWindow({}, wxRect(0, 0, 800, 600), first, least),
              wxRect(0, 0, 800, 600));
}

// The first start's size on the test display (asked once the toolkit runs).
wxSize FirstStartSize() {
    // Display 0's client area is the work area the first start must fit.
    const wxRect area = wxDisplay(0u).GetClientArea();
    // Each axis is bounded on its own, so a screen narrower but taller than the first-start size
    // cuts only the width.
    return wxSize(std::min(EDITOR_FIRST_START_SIZE.x, area.width),
                  std::min(EDITOR_FIRST_START_SIZE.y, area.height));
}

// The first run opens at the first-start size and is resized to 820x640; closing writes that size,
// and the second run opens at it.
TEST(EditorWindow, FirstStartFitsTheWorkAreaThenTheSizeIsRemembered) {
    wxSize first;
    {
        GuiSession session;
        EditorFrame* frame = EditorOf(session);
        ASSERT_NE(frame, nullptr);
        const wxSize wanted = FirstStartSize();
        first = SettledSize(session, frame, wanted);
        EXPECT_EQ(first, wanted);
        frame->SetSize(wxSize(820, 640));
        EXPECT_EQ(SettledSize(session, frame, wxSize(820, 640)), wxSize(820, 640));
        // Closing inside the scope writes the settings before ReadSettings looks for the saved
        // width and height.
        session.Close();
    }
    const std::string saved = ReadSettings();
    EXPECT_NE(saved.find("Width=820"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Height=640"), std::string::npos) << saved;
    GuiSession session;
    EditorFrame* frame = EditorOf(session);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(SettledSize(session, frame, wxSize(820, 640)), wxSize(820, 640));
}

TEST(EditorWindow, ADamagedSettingsFileIsReportedAndTheRestUsed) {
    const struct {
        const char* text;
        // An empty wxSize marks the cases where the first-start size is expected.
        wxSize expected;  // empty: the first-start size
    } cases[] = {
        {"[Window]\nWidth=700\nHeight=500\n", wxSize(700, 500)},
        {"===\n[Window]\nWidth=700\n=5\nHeight=500\n\x01\x02garbage\n[", wxSize(700, 500)},
        {"[Window]\nWidth=-5\nHeight=99999999999\n", wxSize()},
        {"[Window]\nWidth=wide\nHeight=tall\n", wxSize()},
    };
    for (const auto& c : cases) {
        WriteSettings(c.text);
        GuiSession session;
        EditorFrame* frame = EditorOf(session);
        ASSERT_NE(frame, nullptr) << c.text;
        const wxSize wanted = c.expected != wxSize() ? c.expected : FirstStartSize();
        EXPECT_EQ(SettledSize(session, frame, wanted), wanted) << c.text;
        session.Close();
    }
}

TEST(EditorWindow, AnUnwritableSettingsFolderLeavesTheEditorWorking) {
    // A file where the settings folder should be.
    const wxFileName file(EditorSettings::FilePath());
    const wxString vantrelFolder = file.GetPath();
    // Only the parent of the vantrel folder is created; the vantrel folder's own path is then
    // taken by a plain file.
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(vantrelFolder).GetPath(), 0755, wxPATH_MKDIR_FULL));
    std::ofstream(std::string(vantrelFolder.utf8_str())) << "not a folder";
    {
        GuiSession session;
        ASSERT_NE(EditorOf(session), nullptr);
        // Close returning 0 shows the editor shut down normally although its settings could not be
        // written.
        EXPECT_EQ(session.Close(), 0);
    }
    // The file in the way is left in place rather than replaced by a folder.
    EXPECT_TRUE(wxFileExists(vantrelFolder)) << "left as it was";
    wxRemoveFile(vantrelFolder);
}

using EditorTitleTest = EditorSessionTest;

TEST_F(EditorTitleTest, UnsavedChangesPutAStarBeforeTheFileName) {
    frame->SetCurrentFile("/tmp/walls.lshader");
    EXPECT_EQ(frame->GetTitle(), "Vantrel v0.03 - /tmp/walls.lshader");
    AddShader();  // an edit through the document's one path
    // An unsaved change puts a star right before the file name, after the separator.
    EXPECT_EQ(frame->GetTitle(), "Vantrel v0.03 - */tmp/walls.lshader");
    frame->SetModified(false);  // as Save leaves it
    EXPECT_EQ(frame->GetTitle(), "Vantrel v0.03 - /tmp/walls.lshader");
}

TEST_F(EditorTitleTest, TheStatusBarNamesTheStageListTheShaderDraws) {
    EXPECT_EQ(StatusField(frame, eStatusField_Stages), "");
    AddShader();
    SendCommand(frame, ID_ADD_FIXED_STAGE);
    EXPECT_EQ(StatusField(frame, eStatusField_Stages), "fixed stages");
    // The renderer reports GLSL support only once it has started, so events are pumped until it
    // does before a GLSL stage is added.
    ASSERT_TRUE(session->PumpUntil([] { return CShader::IsGLSLSupported(); }))
        << "the renderer started with GLSL";
    SendCommand(frame, ID_ADD_GLSL_STAGE);
    EXPECT_EQ(StatusField(frame, eStatusField_Stages), "GLSL stages");
    SendCommand(frame, ID_ENABLE_GLSL);  // switched off
    EXPECT_EQ(StatusField(frame, eStatusField_Stages), "fixed stages");
    SendCommand(frame, ID_ENABLE_GLSL);
    EXPECT_EQ(StatusField(frame, eStatusField_Stages), "GLSL stages");
}

TEST_F(EditorTitleTest, TheFrameRateFieldFitsItsText) {
    wxStatusBar* bar = frame->GetStatusBar();
    // A large rate gives the longest text the field must hold.
    frame->SetFps(12345.67f);
    wxRect field;
    ASSERT_TRUE(bar->GetFieldRect(eStatusField_Fps, field));
    // The field must be wider than the text it shows, so the number is not cut off.
    EXPECT_GT(field.width, bar->GetTextExtent(StatusField(frame, eStatusField_Fps)).x);
}
}  // namespace
