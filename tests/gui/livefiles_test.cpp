// Files that follow the disk: a texture or GLSL source written by another
// program reaches the preview's next frame after one reload; the material
// file changed by another program is read again, or the user is asked
// (Reload / Keep Mine); the editor's own save is not taken for a change.
// Real files in the test's working folder (a search path), real inotify
// events, and the preview's pixels.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <wx/dnd.h>
#include <wx/textctrl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "doc/document.h"
#include "document/core/console.h"
#include "document/materials/shadermanager.h"
#include "document/shader/shader.h"
#include "common/editorids.h"
#include "doc/filewatch.h"
#include "shell/frame.h"
#include "document/vfs/vfs.h"
#include "fixtures/zip_writer.h"
#include "gui/page_fixture.h"
#include "gui/page_helpers.h"
#include "gui/texturepage_fixture.h"
#include "views/preview/previewcanvas.h"
#include "doc/selection.h"
#include "views/pages/glslpage.h"
#include "views/tree/shadertree.h"
#include "views/pages/miscpage.h"
#include "gui/editor_helpers.h"

namespace {

// Two shaders share one file: live/wall uses live.tga in the working folder, while live/later
// names an image in a "later" subfolder that the tests create only after the material is open, so
// the watcher has to take up a folder that did not exist when watching began.
const char TEXTURE_MATERIAL[] =
    "#shader live/wall\n"
    "fixed = { { texMap = \"live.tga\" } }\n"
    "#endshader\n"
    "#shader live/later\n"
    "fixed = { { texMap = \"later/appears.tga\" } }\n"
    "#endshader\n";

// The vertex stage only transforms positions, so the fragment source alone decides the colour that
// the tests read back from the preview.
const char PROGRAM_VERT[] =
    "void main() { gl_Position = gl_ProjectionMatrix * gl_ModelViewMatrix * gl_Vertex; }\n";
// The description names both sources by file, so each source is watched on its own and rewriting
// live.frag alone has to bring a reloaded program.
const char PROGRAM_DESC[] = "vertexShaders = { \"live.vert\" }\nfragmentShaders = { \"live.frag\" }\n";
// RED_FRAG and BLUE_FRAG paint every fragment one solid colour, so MiddleTint can tell which
// source the preview is running.
const char RED_FRAG[] = "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n";
const char BLUE_FRAG[] = "void main() { gl_FragColor = vec4(0.0, 0.0, 1.0, 1.0); }\n";
// BROKEN_FRAG does not compile, which drives the reporting path checked by the GLSL test.
const char BROKEN_FRAG[] = "void main() { gl_FragColor = this is not glsl; }\n";
// The fixed stage names $black rather than a red or blue image, so red or blue in the middle of
// the preview can only come from the GLSL program.
const char PROGRAM_MATERIAL[] =
    "#shader live/program\n"
    "fixed = { { texMap = \"$black\" } }\n"
    "glsl = { { glslProgram = \"live.glsl\" } }\n"
    "#endshader\n";

constexpr int ID_EDIT_IMAGE_BUTTON = 11115;  // the texture page's Edit Image...

// Which colour dominates a pixel of the preview.
enum eTint { eTint_Red, eTint_Blue, eTint_Other };
// A channel wins only when it beats each other channel by more than twice that channel plus 20,
// and the fourth byte is never read. For example, (255, 0, 0) is red because 255 > 20. (200, 120,
// 110) is Other because 200 is not above 2 * 120 + 20 = 260.
eTint TintOf(const unsigned char rgb[4]) {
    if (rgb[0] > 2 * rgb[2] + 20 && rgb[0] > 2 * rgb[1] + 20) return eTint_Red;
    if (rgb[2] > 2 * rgb[0] + 20 && rgb[2] > 2 * rgb[1] + 20) return eTint_Blue;
    return eTint_Other;
}

// How another program writes a file.
enum eWrite { eWrite_InPlace, eWrite_Rename, eWrite_TwoChunks };

// Adds the frame's FileWatch to the page fixture; the tests pump the session while polling its
// batch count, quiet state and watched folders, and the preview shows the 2D quad, so its middle
// pixel is the texture itself.
class LiveFilesTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // Stops here when the base set-up already asserted, so the watcher is not fetched from a
        // session that never came up.
        if (HasFatalFailure()) return;
        watch = frame->GetFileWatch();
        ASSERT_NE(watch, nullptr);
        // The 2D quad shows the texture unlit, filling the preview's middle.
        SendCommand(frame, ID_PRIMITIVE_2D_QUAD);
    }

    std::string Cwd() const { return std::filesystem::current_path().string(); }

    // Writes bytes to name as another program would.
    void WriteAs(eWrite how, const std::string& name, const std::string& bytes) {
        // Models three writers: truncate and write at once, write a side file and rename it over
        // the name, or write two halves with a pause so the editor can see a half-written file.
        switch (how) {
            case eWrite_InPlace: WriteFile(name, bytes); break;
            case eWrite_Rename:
                // The whole content goes to the ".part" file first, so the watched name only ever
                // points at a complete file once the rename lands.
                WriteFile(name + ".part", bytes);
                std::filesystem::rename(name + ".part", name);
                break;
            case eWrite_TwoChunks: {
                std::ofstream out(name, std::ios::binary | std::ios::trunc);
                // Splits at size / 2, rounded down; 10 bytes go out as 5 and 5, and 11 bytes go
                // out as 5 and 6.
                const size_t half = bytes.size() / 2;
                out.write(bytes.data(), static_cast<std::streamsize>(half));
                out.flush();
                // The writer pauses 100 ms between its chunks; the editor runs meanwhile.
                const auto resume = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
                // Pumps the editor's event loop instead of sleeping, so the watcher can react to
                // the first half before the second half arrives.
                session->PumpUntil([&] { return std::chrono::steady_clock::now() >= resume; });
                // The stream closes when the block ends, which flushes the second half.
                out.write(bytes.data() + half, static_cast<std::streamsize>(bytes.size() - half));
                break;
            }
        }
    }

    // The dominant colour of the middle of the preview's next frame.
    eTint MiddleTint() {
        // Zeroed, so the bytes are defined even when the read below fails.
        unsigned char rgb[4] = {};
        const wxSize size = Preview()->GetClientSize();
        // A frame that cannot be read counts as Other rather than failing inside the helper.
        if (!NextFramePixel(size.x / 2, size.y / 2, rgb)) return eTint_Other;
        return TintOf(rgb);
    }

    // Waits for the batch after `before` and for the watcher to go quiet.
    bool WaitForBatch(unsigned before) {
        // Needs both conditions, a batch counted past before and no pending events, so the caller
        // checks the state after the reload has finished rather than in the middle of it; the
        // result is false when the pump gives up.
        return session->PumpUntil([&] { return watch->GetBatches() > before && watch->IsQuiet(); });
    }

    FileWatch* watch = nullptr;
};

// Counts overlapping matches, because each search restarts one past the last match; "aa" occurs
// twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// ---- textures ---------------------------------------------------------------------------

TEST_F(LiveFilesTest, ATextureWrittenAnyWayReloadsOnceAndTheNextFrameShowsIt) {
    // Runs each writing style in turn against the same texture.
    const struct {
        eWrite how;
        const char* what;
    } cases[] = {{eWrite_InPlace, "rewritten in place"},
                 {eWrite_Rename, "replaced by a rename"},
                 {eWrite_TwoChunks, "written in two chunks 100 ms apart"}};
    WriteFile("live.tga", SolidTGA(8, 8, 255, 0, 0));
    WriteFile("live.lshader", TEXTURE_MATERIAL);
    OpenMaterial("live.lshader");
    ASSERT_TRUE(tree->ShowShader("live/wall"));
    // Red is checked before anything is rewritten, so a later blue can only come from a reload.
    ASSERT_EQ(MiddleTint(), eTint_Red);
    // Waits until the working folder is watched; a write before that could go unseen.
    ASSERT_TRUE(session->PumpUntil([&] { return watch->GetFolders().count(Cwd()) == 1; }))
        << "the texture's folder is watched";
    bool blue = false;
    for (const auto& c : cases) {
        ConsoleCapture console;
        const unsigned before = watch->GetBatches();
        // Alternates the colour so every case differs from the one before: blue, then red, then
        // blue.
        blue = !blue;
        WriteAs(c.how, "live.tga", blue ? SolidTGA(8, 8, 0, 0, 255) : SolidTGA(8, 8, 255, 0, 0));
        ASSERT_TRUE(WaitForBatch(before)) << c.what;
        // Exactly one reload per write, including the two-chunk write, whose two halves must not
        // bring two batches.
        EXPECT_EQ(watch->GetBatches(), before + 1) << c.what << ": one reload";
        EXPECT_EQ(MiddleTint(), blue ? eTint_Blue : eTint_Red) << c.what;
        // The console names the texture's full path once per write; a fresh capture in each
        // iteration keeps earlier cases' lines out of the count.
        EXPECT_EQ(Count(console.Text(), Cwd() + "/live.tga"), 1u) << c.what << "\n" << console.Text();
    }
    // Reloading textures must leave the document unmodified.
    EXPECT_FALSE(frame->IsModified()) << "a reload is no edit";
}

TEST_F(LiveFilesTest, ATextureThatAppearsAfterBeingMissingIsShown) {
    WriteFile("live.lshader", TEXTURE_MATERIAL);
    OpenMaterial("live.lshader");
    ASSERT_TRUE(tree->ShowShader("live/later"));
    // The image does not exist yet, so the middle cannot be red.
    ASSERT_NE(MiddleTint(), eTint_Red) << "the checker stands in for the missing image";
    ASSERT_TRUE(session->PumpUntil([&] { return watch->GetFolders().count(Cwd()) == 1; }));
    const unsigned before = watch->GetBatches();
    // Its folder is made first, then the image is written into it.
    std::filesystem::create_directory("later");
    ASSERT_TRUE(session->PumpUntil([&] { return watch->GetFolders().count(Cwd() + "/later") == 1; }))
        << "the new folder is watched";
    WriteFile("later/appears.tga", SolidTGA(8, 8, 255, 0, 0));
    ASSERT_TRUE(WaitForBatch(before));
    EXPECT_EQ(MiddleTint(), eTint_Red);
}

TEST_F(LiveFilesTest, NewAndOpenReplaceTheWatchedFolders) {
    std::filesystem::create_directory("other");
    WriteFile("live.tga", SolidTGA(8, 8, 255, 0, 0));
    WriteFile("live.lshader", TEXTURE_MATERIAL);
    WriteFile("other/plain.lshader", "#shader plain/one\nfixed = { { texMap = \"$white\" } }\n#endshader\n");
    OpenMaterial("live.lshader");
    ASSERT_TRUE(tree->ShowShader("live/wall"));
    // count() yields 0 or 1 and serves as a bool here.
    ASSERT_TRUE(session->PumpUntil([&] { return watch->IsQuiet() && watch->GetFolders().count(Cwd()); }));
    // Another file: only its own folder (it uses no file of the data folder).
    OpenMaterial("other/plain.lshader");
    ASSERT_TRUE(session->PumpUntil([&] { return watch->IsQuiet(); }));
    // An exact set: opening the second file drops the working folder and watches only "other".
    EXPECT_EQ(watch->GetFolders(), std::set<std::string>{Cwd() + "/other"});
    // Nothing open: nothing watched.
    SendCommand(frame, wxID_NEW);
    ASSERT_TRUE(session->PumpUntil([&] { return watch->IsQuiet(); }));
    // After New, no folder and no file remain watched.
    EXPECT_TRUE(watch->GetFolders().empty());
    EXPECT_EQ(watch->GetFileCount(), 0u);
}

TEST_F(LiveFilesTest, ATextureInAnArchiveFollowsTheArchive) {
    // The archive is built in memory with a single red image inside.
    WriteFile("pack.zip", ZipBuild({{"packed/wall.tga", SolidTGA(8, 8, 255, 0, 0)}}));
    // The archive is found when the file system starts.
    vfs_shutdown();
    ASSERT_EQ(vfs_startup((DataFile("") + ";" + wxString::FromUTF8(Cwd())).fn_str()), 1);
    WriteFile("live.lshader", "#shader live/packed\nfixed = { { texMap = \"packed/wall.tga\" } }\n#endshader\n");
    OpenMaterial("live.lshader");
    ASSERT_TRUE(tree->ShowShader("live/packed"));
    ASSERT_EQ(MiddleTint(), eTint_Red);
    // The archive's own folder is watched, since the image has no folder on disk.
    ASSERT_TRUE(session->PumpUntil([&] { return watch->IsQuiet() && watch->GetFolders().count(Cwd()); }));
    const unsigned before = watch->GetBatches();
    // A new archive holding a blue image replaces the old one by rename.
    WriteAs(eWrite_Rename, "pack.zip", ZipBuild({{"packed/wall.tga", SolidTGA(8, 8, 0, 0, 255)}}));
    ASSERT_TRUE(WaitForBatch(before));
    EXPECT_EQ(MiddleTint(), eTint_Blue) << "indexed again, then read from the new archive";
}

// ---- GLSL --------------------------------------------------------------------------------

TEST_F(LiveFilesTest, ABrokenSourceIsReportedAndFixingItBringsTheProgramBack) {
    WriteFile("live.vert", PROGRAM_VERT);
    WriteFile("live.frag", RED_FRAG);
    WriteFile("live.glsl", PROGRAM_DESC);
    WriteFile("live.lshader", PROGRAM_MATERIAL);
    OpenMaterial("live.lshader");
    ASSERT_TRUE(tree->ShowShader("live/program"));
    ASSERT_EQ(MiddleTint(), eTint_Red);
    ASSERT_TRUE(session->PumpUntil([&] { return watch->GetFolders().count(Cwd()) == 1; }));

    ConsoleCapture console;
    unsigned before = watch->GetBatches();
    // The broken source is written in place over the working one.
    WriteFile("live.frag", BROKEN_FRAG);
    ASSERT_TRUE(WaitForBatch(before));
    // The report names both the source file and the program that failed to link.
    EXPECT_TRUE(console.Has("live.frag")) << console.Text();
    EXPECT_TRUE(console.Has("A problem occured while linking program: live.glsl")) << console.Text();
    // Any colour but red passes, so whatever the preview draws without the program is accepted.
    EXPECT_NE(MiddleTint(), eTint_Red) << "the broken program is not drawn";

    before = watch->GetBatches();
    // Replacing the source by rename with a blue one must bring the program back with the new
    // source.
    WriteAs(eWrite_Rename, "live.frag", BLUE_FRAG);
    ASSERT_TRUE(WaitForBatch(before));
    EXPECT_EQ(MiddleTint(), eTint_Blue);
}

// ---- the material file -------------------------------------------------------------------

class MaterialFileTest : public LiveFilesTest {
protected:
    // Each material-file test starts from live.lshader opened unmodified, live/wall shown and the
    // working folder watched.
    void SetUp() override {
        LiveFilesTest::SetUp();
        if (HasFatalFailure()) return;
        WriteFile("live.tga", SolidTGA(8, 8, 255, 0, 0));
        WriteFile("live.lshader", TEXTURE_MATERIAL);
        OpenMaterial("live.lshader");
        ASSERT_TRUE(tree->ShowShader("live/wall"));
        ASSERT_TRUE(session->PumpUntil([&] { return watch->GetFolders().count(Cwd()) == 1; }));
    }
    // Another program adds a shader named added to the file.
    void ChangeOnDisk(const std::string& added = "live/added") {
        // Rewrites the file as the original text plus one shader named by added, replaced by
        // rename.
        WriteAs(eWrite_Rename, "live.lshader",
                std::string(TEXTURE_MATERIAL) + "#shader " + added +
                    "\nfixed = { { texMap = \"$white\" } }\n#endshader\n");
    }
    // True while a shader of that name is loaded in the shader manager.
    static bool Has(const char* shader) {
        return CShaderManager::GetInstance()->FindShader(shader) != nullptr;
    }
};

TEST_F(MaterialFileTest, WithoutUnsavedChangesItIsReadAgainKeepingTheSelection) {
    ChangeOnDisk();
    // Without unsaved edits the file is read again silently: no question asked, still unmodified,
    // no undo history, and live/wall still selected.
    ASSERT_TRUE(session->PumpUntil([] { return Has("live/added"); }));
    EXPECT_TRUE(scripted.dialogs.reloadQuestions.empty());
    EXPECT_FALSE(frame->IsModified());
    EXPECT_FALSE(frame->GetDocument()->CanUndo());
    ASSERT_NE(g_selectedShader, nullptr);
    EXPECT_STREQ(g_selectedShader->GetName(), "live/wall");
}

TEST_F(MaterialFileTest, WithUnsavedChangesTheUserChooses) {
    // Each answer adds a differently named shader on disk, so a shader left over from the first
    // case cannot satisfy the second case's checks.
    const struct {
        eReloadAnswer answer;
        const char* addedOnDisk;
    } cases[] = {{eReloadAnswer_Reload, "live/reload"}, {eReloadAnswer_KeepMine, "live/keep"}};
    for (const auto& c : cases) {
        const bool reload = c.answer == eReloadAnswer_Reload;
        SCOPED_TRACE(reload ? "Reload" : "Keep Mine");
        // Reopening at the start of each case brings the document back to what is on disk,
        // including the shader the previous case added there.
        OpenMaterial("live.lshader");  // as on disk; unmodified
        const wxString added = AddShader();
        ASSERT_TRUE(frame->IsModified());
        // Records how many questions came before this change, so the wait below sees only the new
        // question.
        const size_t asked = scripted.dialogs.reloadQuestions.size();
        // The answer is queued before the change, so the scripted dialog already has it when the
        // question comes.
        scripted.dialogs.reloadAnswers.push_back(c.answer);
        ChangeOnDisk(c.addedOnDisk);
        ASSERT_TRUE(session->PumpUntil([&] { return scripted.dialogs.reloadQuestions.size() > asked; }));
        // The question names the current file.
        EXPECT_NE(scripted.dialogs.reloadQuestions.back().Find(frame->GetCurrentFile()), wxNOT_FOUND);
        // Reload takes the disk's shader and drops the local one, leaving the document saved; Keep
        // Mine does the reverse and stays modified.
        EXPECT_EQ(Has(c.addedOnDisk), reload);
        EXPECT_EQ(Has(added.utf8_str()), !reload);
        EXPECT_EQ(frame->IsModified(), !reload);
        if (reload) {
            EXPECT_FALSE(frame->GetDocument()->CanUndo()) << "the history is cleared";
        } else {
            // The save point is gone: undoing the edit does not make it look saved.
            SendCommand(frame, wxID_UNDO);
            EXPECT_FALSE(Has(added.utf8_str()));
            EXPECT_TRUE(frame->IsModified());
        }
        // Lets the watcher go quiet, so events from this case do not reach the next one.
        ASSERT_TRUE(session->PumpUntil([&] { return watch->IsQuiet(); }));
        // Clears the modified flag so the next case's OpenMaterial meets no unsaved-changes
        // question.
        frame->SetModified(false);
    }
}

TEST_F(MaterialFileTest, TheEditorsOwnSaveAsksNothing) {
    AddShader();
    // The save itself writes live.lshader and so raises watcher events.
    SendCommand(frame, wxID_SAVE);
    ASSERT_FALSE(frame->IsModified());
    ConsoleCapture console;
    const unsigned before = watch->GetBatches();
    // A texture written after the save: its batch comes after the save's events.
    WriteFile("live.tga", SolidTGA(8, 8, 0, 0, 255));
    ASSERT_TRUE(WaitForBatch(before));
    // Runs whatever is still queued, so a question or message that follows the batch would be seen
    // by the checks below.
    session->PumpPending();
    EXPECT_TRUE(scripted.dialogs.reloadQuestions.empty());
    EXPECT_FALSE(console.Has("read again")) << console.Text();
    EXPECT_FALSE(frame->IsModified());
    EXPECT_TRUE(frame->GetDocument()->CanUndo()) << "the history stays";
}

TEST_F(MaterialFileTest, DeletedItIsReportedAndTheDocumentCountsAsUnsaved) {
    ConsoleCapture console;
    std::filesystem::remove("live.lshader");
    // Deletion marks the document unsaved; the test waits on that flag.
    ASSERT_TRUE(session->PumpUntil([&] { return frame->IsModified(); }));
    EXPECT_TRUE(console.Has("was deleted or moved away")) << console.Text();
    // The loaded shaders stay after the file is gone.
    EXPECT_TRUE(Has("live/wall")) << "the shaders stay";
    EXPECT_TRUE(scripted.dialogs.reloadQuestions.empty());
}

// ---- drops ---------------------------------------------------------------------------------

TEST_F(LiveFilesTest, ADroppedMaterialFileOpensAndOtherFilesAreRefused) {
    WriteFile("live.tga", SolidTGA(8, 8, 255, 0, 0));
    WriteFile("live.lshader", TEXTURE_MATERIAL);
    OpenMaterial("live.lshader");
    ASSERT_TRUE(tree->ShowShader("live/wall"));
    WriteFile("dropped.lshader", "#shader dropped/one\n#endshader\n");
    WriteFile("notes.txt", "not a material\n");
    // A text field of the stage page: the drop goes to the editor, not into the field.
    wxTextCtrl* field = wxDynamicCast(wxWindow::FindWindowById(ID_MISC_IMAGE_WIDTH, frame), wxTextCtrl);
    ASSERT_NE(field, nullptr);
    const wxString fieldText = field->GetValue();
    // Both the field and the frame must refuse a non-material file and say why in the status bar.
    for (wxWindow* window : {static_cast<wxWindow*>(field), static_cast<wxWindow*>(frame)}) {
        auto* target = dynamic_cast<wxFileDropTarget*>(window->GetDropTarget());
        ASSERT_NE(target, nullptr) << "every window takes dropped files";
        wxArrayString other;
        other.Add(Cwd() + "/notes.txt");
        EXPECT_FALSE(target->OnDropFiles(1, 1, other));
        EXPECT_NE(StatusField(frame, eStatusField_Message).Find("Only material files"), wxNOT_FOUND);
    }
    // Dropping a material file on the text field opens it instead of inserting text into the
    // field.
    auto* target = dynamic_cast<wxFileDropTarget*>(field->GetDropTarget());
    wxArrayString files;
    files.Add(Cwd() + "/dropped.lshader");
    EXPECT_TRUE(target->OnDropFiles(1, 1, files));
    const wxString dropped = wxString::FromUTF8(Cwd() + "/dropped.lshader");
    // Opening may finish later, so the test pumps until the dropped file becomes the current one.
    ASSERT_TRUE(session->PumpUntil([&] { return frame->GetCurrentFile() == dropped; }));
    EXPECT_NE(CShaderManager::GetInstance()->FindShader("dropped/one"), nullptr);
    EXPECT_EQ(field->GetValue(), fieldText) << "nothing landed in the field";
    EXPECT_FALSE(frame->IsModified());
}

// ---- other programs --------------------------------------------------------------------------

TEST_F(LiveFilesTest, EditButtonsHandTheStagesFilesToTheDefaultProgram) {
    WriteFile("live.vert", PROGRAM_VERT);
    WriteFile("live.frag", RED_FRAG);
    WriteFile("live.glsl", PROGRAM_DESC);
    WriteFile("live.tga", SolidTGA(8, 8, 255, 0, 0));
    WriteFile("live.lshader",
              "#shader live/edit\n"
              "fixed = { { texMap = \"live.tga\" }, { texMap = \"$white\" } }\n"
              "glsl = { { glslProgram = \"live.glsl\" }, { } }\n"
              "#endshader\n");
    OpenMaterial("live.lshader");
    const struct {
        const char* folder;
        const char* stage;
        int button;
        std::vector<std::string> files;  // empty: the button is greyed
    } cases[] = {
        {"Fixed Path Stages", "Fixed Stage #0", ID_EDIT_IMAGE_BUTTON, {"live.tga"}},
        {"Fixed Path Stages", "Fixed Stage #1", ID_EDIT_IMAGE_BUTTON, {}},  // $white
        {"GLSL Path Stages", "GLSL Stage #0", ID_GLSL_EDIT_SOURCE, {"live.frag", "live.vert"}},
        {"GLSL Path Stages", "GLSL Stage #1", ID_GLSL_EDIT_SOURCE, {}},  // no program
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        ASSERT_NO_FATAL_FAILURE(ShowStage("live/edit", c.folder, c.stage));
        wxWindow* button = wxWindow::FindWindowById(c.button, frame);
        ASSERT_NE(button, nullptr);
        // The button is enabled exactly when the stage has files to hand over.
        EXPECT_EQ(button->IsThisEnabled(), !c.files.empty());
        if (c.files.empty()) continue;
        // Cleared so that only this click's launches are compared.
        scripted.dialogs.launched.clear();
        Click(c.button);
        std::vector<wxString> expected;
        // The comparison depends on order; the GLSL case expects live.frag before live.vert, the
        // reverse of PROGRAM_DESC's order.
        for (const std::string& file : c.files) expected.push_back(wxString::FromUTF8(Cwd() + "/" + file));
        EXPECT_EQ(scripted.dialogs.launched, expected);
    }
    EXPECT_FALSE(frame->IsModified());
}

}  // namespace
