// Undo and redo in the real editor: every kind of edit (shader and stage
// commands, rename, the controls of the four pages) taken back with Ctrl-Z
// and done again with Ctrl-Y or Ctrl-Shift-Z, pressed for real, the JSON
// dump of the document compared each time; the Edit menu's texts, merged
// slider steps, the save point, the redo branch, the preview's next frame,
// and Ctrl-Z inside text fields.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/choicebk.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>

#include "doc/document.h"
#include "document/core/ticks.h"
#include "document/materials/shaderdump.h"
#include "document/materials/shadermanager.h"
#include "common/editorids.h"
#include "views/pages/glslpage.h"
#include "gui/page_fixture.h"
#include "gui/page_helpers.h"
#include "views/pages/miscpage.h"
#include "views/preview/previewcanvas.h"
#include "doc/selection.h"
#include "views/tree/shadertree.h"
#include "views/pages/stagepage.h"

namespace {
// The texture page's controls (texturepage.cpp).
constexpr int TEXTURE_ADD = 11101, TEXTURE_REMOVE = 11102, TEXTURE_LIST = 11107;
constexpr int MODIFIER_ADD = 11112;
// Names of the two stage groups under a shader item in the tree, used with ShowStage and Child to
// reach a stage's item.
const char* const FIXED = "Fixed Path Stages";
const char* const GLSL = "GLSL Path Stages";

// Material writer installed for each test: it returns true without writing anything, so a Save in
// these tests reports success.
bool WriteNothing(const char*) { return true; }

class UndoTest : public PageTest {
protected:
    // Order matters: the clock is fixed before the samples are opened, so uniforms resolved while
    // loading and while undoing get the same time and the dumps can be compared.
    void SetUp() override {
        PageTest::SetUp();
        if (HasFatalFailure()) return;
        // "$frameTime" uniforms take the clock when they are resolved.
        Engine_SetFixedTicks(1000);
        m_writer = EditorFrame::GetMaterialWriter();
        EditorFrame::SetMaterialWriter(&WriteNothing);
        ASSERT_NO_FATAL_FAILURE(OpenSamples());
        // Simulated keys go to the focused window, so the editor frame is brought to the front
        // before any test presses keys.
        frame->Raise();
    }
    // Undoes SetUp in reverse order: the writer saved in m_writer is put back and the clock
    // released before the base fixture tears down.
    void TearDown() override {
        EditorFrame::SetMaterialWriter(m_writer);
        Engine_ClearFixedTicks();
        PageTest::TearDown();
    }

    // Reopens the sample file so the document starts with an empty history and no modified flag;
    // the edit table calls this once per row.
    void OpenSamples() {
        frame->SetModified(false);  // no question before Open
        OpenMaterialPath(DataFile("materials/glsl_samples.lshader"));
        ASSERT_TRUE(ShaderItem("glsl/textured").IsOk());
        ASSERT_FALSE(frame->GetDocument()->CanUndo());
    }
    // JSON of every shader the manager holds; tests compare whole dumps as strings, so any changed
    // field counts as a difference.
    static std::string Dump() { return Shader_DumpAllJSON(*CShaderManager::GetInstance()); }
    // The dump once the preview has drawn the frame the last change asked
    // for: an edit that unloads the selected shader's resources leaves them
    // loaded again.
    std::string Settled() {
        // EXPECT rather than ASSERT: a preview that lags is reported, but the dump is still
        // returned and the test goes on.
        EXPECT_TRUE(PreviewCaughtUp(*session));
        return Dump();
    }

    // SetFocus may not take effect at once, so it is repeated inside the pump loop until FindFocus
    // reports the window; a fatal failure follows if it never does.
    void FocusOn(wxWindow* window) {
        ASSERT_TRUE(session->PumpUntil([window] {
            if (wxWindow::FindFocus() != window) window->SetFocus();
            return wxWindow::FindFocus() == window;
        })) << "the window never got the focus";
    }
    // Sends a real key event to the focused window, so the key goes through the frame's
    // accelerators and menus rather than a direct command call.
    void Press(int key, int modifiers) {
        wxUIActionSimulator keys;
        ASSERT_TRUE(keys.Char(key, modifiers));
    }
    // Presses the key in the tree and waits until the dump is expected.
    void PressUntil(int key, int modifiers, const std::string& expected, const char* what) {
        // The tree gets the focus first because text fields keep Ctrl-Z to themselves (see the
        // last test); from the tree the key reaches the document.
        ASSERT_NO_FATAL_FAILURE(FocusOn(tree));
        Press(key, modifiers);
        // The simulated key is handled later by the event loop, so the dump is polled until it
        // matches instead of being read once.
        EXPECT_TRUE(session->PumpUntil([&] { return Dump() == expected; })) << what;
    }
    // Whole label with its accelerator, for example "&Undo Blend Dst\tCtrl-Z" after the Blend Dst
    // edit.
    wxString MenuText(int id) const { return frame->GetMenuBar()->FindItem(id)->GetItemLabel(); }

    // The writer that was installed before SetUp, restored in TearDown.
    EditorFrame::materialWriter_t m_writer = nullptr;

public:
    // For the table of edits below.
    using PageTest::Choose;
    using PageTest::Click;
    using PageTest::Control;
    using PageTest::MoveSlider;
    using PageTest::SelectRow;
    using PageTest::ShowStage;
    using PageTest::Type;
    using EditorSessionTest::EndRename;
    using EditorSessionTest::frame;
    // Activates the named shader's item in the tree; table rows use it before the shader and
    // add-stage commands.
    void ActivateShader(const char* name) { Activate(ShaderItem(name)); }
};

// One row of the edit table: select runs before the "before" dump, so showing a shader or page is
// not part of the edit; edit must then change the dump.
struct editCase_t {
    const char* label;                          // what the Edit menu names
    std::function<void(UndoTest&)> select;      // what the user shows first
    std::function<void(UndoTest&)> edit;        // the edit itself
};

// First fixed stage of glsl/textured, the target of the stage-page and misc-page rows.
void TexturedFixed(UndoTest& t) { t.ShowStage("glsl/textured", FIXED, "Fixed Stage #0"); }
void TexturedGLSL(UndoTest& t) { t.ShowStage("glsl/textured", GLSL, "GLSL Stage #0"); }
// Row 0 of the texture list is selected so Remove Texture and Add Modifier have a texture to act
// on.
void FirstTexture(UndoTest& t) {
    TexturedGLSL(t);
    t.SelectRow(t.Control<wxListCtrl>(TEXTURE_LIST), 0);
}

// Each label must match the Edit menu's text exactly, since the loop builds "&Undo " + label +
// "\tCtrl-Z" from it.
const editCase_t EDIT_CASES[] = {
    {"Add Shader", [](UndoTest&) {}, [](UndoTest& t) { SendCommand(t.frame, ID_ADD_SHADER); }},
    {"Remove Shader", [](UndoTest& t) { t.ActivateShader("glsl/normalmap"); },
     [](UndoTest& t) { SendCommand(t.frame, ID_REMOVE_SHADER); }},
    {"Rename Shader", [](UndoTest& t) { t.ActivateShader("glsl/rimlight"); },
     [](UndoTest& t) { t.EndRename("Renamed"); }},
    {"Add Fixed Stage", [](UndoTest& t) { t.ActivateShader("glsl/rimlight"); },
     [](UndoTest& t) { SendCommand(t.frame, ID_ADD_FIXED_STAGE); }},
    {"Add GLSL Stage", [](UndoTest& t) { t.ActivateShader("glsl/rimlight"); },
     [](UndoTest& t) { SendCommand(t.frame, ID_ADD_GLSL_STAGE); }},
    {"Remove Stage", TexturedFixed, [](UndoTest& t) { SendCommand(t.frame, ID_REMOVE_STAGE); }},
    {"Blend Dst", TexturedFixed, [](UndoTest& t) { t.Choose(ID_STAGE_BLEND_DST, "ONE"); }},
    {"Enable Culling", TexturedFixed,
     [](UndoTest& t) { ClickCheckBox(t.Control<wxCheckBox>(ID_STAGE_CULL), false); }},
    {"Alpha Reference Value", TexturedFixed, [](UndoTest& t) { t.MoveSlider(ID_STAGE_ALPHA_REF, 40); }},
    {"Color Generation", TexturedFixed,
     [](UndoTest& t) { ChooseBookPage(t.Control<wxChoicebook>(ID_STAGE_RGBGEN), 1); }},
    {"Image Width", TexturedFixed, [](UndoTest& t) { t.Type(ID_MISC_IMAGE_WIDTH, "64"); }},
    {"Auto Generate Size", TexturedFixed, [](UndoTest& t) { t.Click(ID_MISC_AUTO_SIZE); }},
    {"Add Texture", TexturedGLSL, [](UndoTest& t) { t.Click(TEXTURE_ADD); }},
    {"Remove Texture", FirstTexture, [](UndoTest& t) { t.Click(TEXTURE_REMOVE); }},
    {"Add Modifier", FirstTexture, [](UndoTest& t) { t.Click(MODIFIER_ADD); }},
    {"GLSL Program", TexturedGLSL,
     [](UndoTest& t) {
         // The choice and the Apply click must be one undo step named GLSL Program, since a single
         // Ctrl-Z has to bring back the dump taken before both.
         t.Choose(ID_GLSL_PROGRAM, "glsl/rimlight.glsl");
         t.Click(ID_GLSL_APPLY_PROGRAM);
     }},
    {"Uniform Value", TexturedGLSL,
     [](UndoTest& t) {
         // The row is found by the uniform's name, not its index, so the order of the list does
         // not matter.
         wxListCtrl* list = t.Control<wxListCtrl>(ID_GLSL_UNIFORM_LIST);
         t.SelectRow(list, list->FindItem(-1, "tint"));
         t.Type(ID_GLSL_FLOAT_0, "0.25");
     }},
};

// For each row: undo, redo, undo again and redo by the other key, checking the dump, the
// selection, the page, the modified flag and both menu texts.
TEST_F(UndoTest, EveryKindOfEditIsUndoneAndRedoneByTheKeys) {
    for (const editCase_t& edit : EDIT_CASES) {
        SCOPED_TRACE(edit.label);
        // A fresh open per row keeps the rows independent: each starts at the save point with no
        // history.
        ASSERT_NO_FATAL_FAILURE(OpenSamples());
        ASSERT_NO_FATAL_FAILURE(edit.select(*this));
        const std::string before = Settled();
        // The selected shader and the notebook page are recorded so that Ctrl-Z can be checked to
        // bring both back.
        const CShader* shader = g_selectedShader;
        const int page = frame->GetNotebook()->GetSelection();
        ASSERT_NO_FATAL_FAILURE(edit.edit(*this));
        const std::string after = Settled();
        // An edit that changed nothing would let every later comparison pass trivially, so the row
        // stops here.
        ASSERT_NE(after, before) << "the edit changed nothing";
        EXPECT_TRUE(frame->IsModified());
        EXPECT_EQ(MenuText(wxID_UNDO), wxString("&Undo ") + edit.label + "\tCtrl-Z");

        PressUntil('z', wxMOD_CONTROL, before, "Ctrl-Z");
        EXPECT_EQ(g_selectedShader, shader);
        EXPECT_EQ(frame->GetNotebook()->GetSelection(), page);
        // The reopened file is the save point, so undoing the row's only edit clears the modified
        // flag.
        EXPECT_FALSE(frame->IsModified()) << "back at the save point";
        EXPECT_EQ(MenuText(wxID_REDO), wxString("&Redo ") + edit.label + "\tCtrl-Y");
        // Ctrl-Y and Ctrl-Shift-Z must both redo; the extra Ctrl-Z between them gives the second
        // key something to redo.
        PressUntil('y', wxMOD_CONTROL, after, "Ctrl-Y");
        PressUntil('z', wxMOD_CONTROL, before, "Ctrl-Z again");
        PressUntil('z', wxMOD_CONTROL | wxMOD_SHIFT, after, "Ctrl-Shift-Z");
    }
}

// Removing the stage clears the selected stage, so the checks after Ctrl-Z show that undo restores
// the pointer, the tree selection, the expanded group and the bold shader item.
TEST_F(UndoTest, UndoRestoresTheTreeSelectionAndExpansion) {
    ASSERT_NO_FATAL_FAILURE(TexturedFixed(*this));
    const wxTreeItemId shaderItem = ShaderItem("glsl/textured");
    tree->Expand(shaderItem);
    tree->Expand(Child(shaderItem, FIXED));
    CShaderStage* stage = g_selectedShaderStage;
    const std::string before = Dump();
    SendCommand(frame, ID_REMOVE_STAGE);
    EXPECT_EQ(g_selectedShaderStage, nullptr);
    PressUntil('z', wxMOD_CONTROL, before, "Ctrl-Z");
    EXPECT_EQ(g_selectedShaderStage, stage) << "the same stage object is back";
    const wxTreeItemId stageItem = Child(Child(ShaderItem("glsl/textured"), FIXED), "Fixed Stage #0");
    ASSERT_TRUE(stageItem.IsOk());
    EXPECT_EQ(tree->GetSelection(), stageItem);
    EXPECT_TRUE(tree->IsExpanded(Child(ShaderItem("glsl/textured"), FIXED)));
    EXPECT_TRUE(tree->IsBold(ShaderItem("glsl/textured")));
}

// A fresh document shows the bare labels and both items greyed; after one edit only Undo becomes
// enabled.
TEST_F(UndoTest, TheEditMenuIsGreyedWithNothingToTakeBack) {
    EXPECT_EQ(MenuText(wxID_UNDO), "&Undo\tCtrl-Z");
    EXPECT_EQ(MenuText(wxID_REDO), "&Redo\tCtrl-Y");
    EXPECT_FALSE(MenuEnabled(frame, wxID_UNDO));
    EXPECT_FALSE(MenuEnabled(frame, wxID_REDO));
    const wxMenuBar* bar = frame->GetMenuBar();
    // Menu index 1 is the second menu, so Edit sits right after File.
    EXPECT_EQ(bar->GetMenuLabel(1), "&Edit") << "between File and View";
    EXPECT_EQ(bar->GetMenuLabel(2), "&View");
    SendCommand(frame, ID_ADD_SHADER);
    EXPECT_TRUE(MenuEnabled(frame, wxID_UNDO));
    EXPECT_FALSE(MenuEnabled(frame, wxID_REDO));
}

// Five moves of the same slider merge into one step: after one Ctrl-Z the history is empty.
TEST_F(UndoTest, ASliderDragIsOneStep) {
    ASSERT_NO_FATAL_FAILURE(TexturedFixed(*this));
    const std::string before = Dump();
    for (int position : {10, 20, 30, 40, 50}) MoveSlider(ID_STAGE_ALPHA_REF, position);
    const std::string dragged = Dump();
    PressUntil('z', wxMOD_CONTROL, before, "one Ctrl-Z takes the whole drag back");
    EXPECT_FALSE(frame->GetDocument()->CanUndo());
    // A different control after the slider is a step of its own.
    MoveSlider(ID_STAGE_ALPHA_REF, 60);
    const std::string slid = Dump();
    Choose(ID_STAGE_BLEND_DST, "ONE");
    PressUntil('z', wxMOD_CONTROL, slid, "the combo box alone");
    // 50 and 60 give different dumps, so the check above really tells the drag and the later slide
    // apart.
    EXPECT_NE(dragged, slid);
}

TEST_F(UndoTest, UndoingToTheSavePointClearsTheModifiedFlag) {
    ASSERT_NO_FATAL_FAILURE(TexturedFixed(*this));
    Choose(ID_STAGE_BLEND_DST, "ONE");
    const std::string saved = Dump();
    // The save goes through WriteNothing, succeeds and makes the current state the save point.
    SendCommand(frame, wxID_SAVE);
    EXPECT_FALSE(frame->IsModified());
    MoveSlider(ID_STAGE_ALPHA_REF, 40);
    EXPECT_TRUE(frame->IsModified());
    PressUntil('z', wxMOD_CONTROL, saved, "back to what was saved");
    EXPECT_FALSE(frame->IsModified());
    // Exit asks nothing now.
    Choose(ID_STAGE_BLEND_DST, "ZERO");  // before the save point is modified too
    EXPECT_TRUE(frame->IsModified());
    // Undoing ZERO returns to the save point, which clears the flag; one more undo goes back past
    // the save, to before ONE, so the flag is set again.
    SendCommand(frame, wxID_UNDO);
    EXPECT_FALSE(frame->IsModified());
    SendCommand(frame, wxID_UNDO);
    EXPECT_TRUE(frame->IsModified()) << "the state before the save";
    // New clears the history.
    scripted.dialogs.saveQuestionAnswers.push_back(eSaveAnswer_Discard);
    SendCommand(frame, wxID_NEW);
    EXPECT_FALSE(frame->GetDocument()->CanUndo());
    EXPECT_FALSE(frame->GetDocument()->CanRedo());
    EXPECT_FALSE(frame->IsModified());
}

TEST_F(UndoTest, ANewEditAfterUndoDropsTheRedoBranch) {
    ASSERT_NO_FATAL_FAILURE(TexturedFixed(*this));
    Choose(ID_STAGE_BLEND_DST, "ONE");
    SendCommand(frame, wxID_UNDO);
    EXPECT_TRUE(frame->GetDocument()->CanRedo());
    const std::string before = Dump();
    // A new edit made after an undo drops the redo step of ONE.
    ClickCheckBox(Control<wxCheckBox>(ID_STAGE_CULL), false);
    EXPECT_FALSE(frame->GetDocument()->CanRedo());
    EXPECT_FALSE(MenuEnabled(frame, wxID_REDO));
    EXPECT_EQ(MenuText(wxID_REDO), "&Redo\tCtrl-Y");
    const std::string culled = Dump();
    ASSERT_NO_FATAL_FAILURE(FocusOn(tree));
    // With nothing to redo, this Ctrl-Y must change nothing, so the next Ctrl-Z takes back the
    // culling change and reaches "before".
    Press('y', wxMOD_CONTROL);
    PressUntil('z', wxMOD_CONTROL, before, "Ctrl-Z");
    EXPECT_NE(culled, before);
}

// Removing a shader and taking it back brings the same object back at its
// place, with its stages; the preview draws the page edit's undo at once.
TEST_F(UndoTest, AnUndonePageEditShowsInThePreviewsNextFrame) {
    ASSERT_NO_FATAL_FAILURE(ShowStage("glsl/rimlight", FIXED, "Fixed Stage #0"));
    // GLSL is switched off so that the fixed stage's colour is what the centre pixel shows; the
    // last line switches it back.
    SendCommand(frame, ID_ENABLE_GLSL);  // the fixed stage is drawn
    ASSERT_FALSE(MenuChecked(frame, ID_ENABLE_GLSL));
    const int x = Preview()->GetClientSize().x / 2, y = Preview()->GetClientSize().y / 2;
    unsigned char shown[4] = {}, edited[4] = {}, undone[4] = {};
    ASSERT_TRUE(NextFramePixel(x, y, shown));
    MoveSlider(ID_STAGE_RGBGEN_RED, 255);
    ASSERT_TRUE(NextFramePixel(x, y, edited));
    EXPECT_NE(edited[0], shown[0]) << "the red slider shows";
    ASSERT_NO_FATAL_FAILURE(FocusOn(tree));
    Press('z', wxMOD_CONTROL);
    // Waiting for the empty history shows that the key was handled before the next frame is read.
    ASSERT_TRUE(session->PumpUntil([this] { return !frame->GetDocument()->CanUndo(); }));
    ASSERT_TRUE(NextFramePixel(x, y, undone));
    EXPECT_EQ(undone[0], shown[0]);
    EXPECT_EQ(undone[1], shown[1]);
    EXPECT_EQ(undone[2], shown[2]);
    SendCommand(frame, ID_ENABLE_GLSL);
}

// GTK text fields have no undo of their own: Ctrl-Z and Ctrl-Y there must
// not reach the document. A typed marker after the keys says they were
// handled.
TEST_F(UndoTest, CtrlZInATextFieldOrTheLabelEditorLeavesTheDocument) {
    ASSERT_NO_FATAL_FAILURE(TexturedFixed(*this));
    Choose(ID_STAGE_BLEND_DST, "ONE");
    const std::string edited = Dump();
    wxTextCtrl* field = Control<wxTextCtrl>(ID_MISC_IMAGE_HEIGHT);
    ASSERT_NE(field, nullptr);
    // Page 3 holds the image height field; it must be on screen before it can take the focus.
    frame->GetNotebook()->SetSelection(3);
    ASSERT_TRUE(session->PumpUntil([field] { return field->IsShownOnScreen(); }));
    ASSERT_NO_FATAL_FAILURE(FocusOn(field));
    // The insertion point is moved to the end so the typed 7 is appended and EndsWith can find it.
    field->SetInsertionPointEnd();
    Press('z', wxMOD_CONTROL);
    Press('y', wxMOD_CONTROL);
    Press('7', wxMOD_NONE);
    EXPECT_TRUE(session->PumpUntil([field] { return field->GetValue().EndsWith("7"); }));
    EXPECT_TRUE(frame->GetDocument()->CanUndo());
    EXPECT_EQ(frame->GetDocument()->GetUndoLabel(), "Image Height") << "the typed digit is an edit";
    // Only the digit is undone; the dump equal to "edited" shows that the field's Ctrl-Z and
    // Ctrl-Y did not take ONE back.
    SendCommand(frame, wxID_UNDO);  // the digit
    EXPECT_EQ(Dump(), edited) << "Ctrl-Z and Ctrl-Y in the field changed the document";

    ASSERT_NO_FATAL_FAILURE(FocusOn(tree));
    tree->EditLabel(ShaderItem("glsl/textured"));
    wxTextCtrl* editor = nullptr;
    // The label editor is created later by the event loop, so it is polled until GetEditControl
    // returns it.
    ASSERT_TRUE(session->PumpUntil([&] { return (editor = tree->GetEditControl()) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(FocusOn(editor));
    Press('z', wxMOD_CONTROL);
    Press('x', wxMOD_NONE);
    EXPECT_TRUE(session->PumpUntil([editor] { return editor->GetValue().EndsWith("x"); }));
    EXPECT_EQ(Dump(), edited) << "Ctrl-Z in the label editor changed the document";
    // Escape cancels the rename, so the label edit leaves the document unchanged.
    Press(WXK_ESCAPE, wxMOD_NONE);
    EXPECT_TRUE(session->PumpUntil([this] { return tree->GetEditControl() == nullptr; }));
}
}  // namespace
