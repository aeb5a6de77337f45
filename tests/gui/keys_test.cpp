// Keys pressed for real: key events go through the X server (XTest, as the
// toolkit's action simulator sends them) to the focused window, so menu
// accelerators, text fields and the tree's label editor meet them as they
// meet a user's. Each key does one thing.
#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

#include "document/shader/shader.h"
#include "common/editorids.h"
#include "shell/frame.h"
#include "gui/editor_helpers.h"
#include "gui/gui_session.h"
#include "shell/layoutmanager.h"
#include "views/preview/previewcanvas.h"
#include "views/tree/shadersframe.h"
#include "views/tree/shadertree.h"

namespace {
std::vector<std::string> g_written;
bool RecordWrite(const char* path) {
    g_written.push_back(path);
    return true;
}

class KeysTest : public EditorSessionTest {
protected:
    void SetUp() override {
        EditorSessionTest::SetUp();
        m_writer = EditorFrame::GetMaterialWriter();
        EditorFrame::SetMaterialWriter(&RecordWrite);
        g_written.clear();
        frame->Raise();
    }
    void TearDown() override {
        EditorFrame::SetMaterialWriter(m_writer);
        EditorSessionTest::TearDown();
    }

    // Gives window the keyboard focus and waits until it has it.
    void FocusOn(wxWindow* window) {
        ASSERT_TRUE(session->PumpUntil([window] {
            if (wxWindow::FindFocus() != window) window->SetFocus();
            return wxWindow::FindFocus() == window;
        })) << "the window never got the focus";
    }
    // Presses a key (with modifiers) and handles what it caused.
    void Press(int key, int modifiers = wxMOD_NONE) {
        wxUIActionSimulator keys;
        ASSERT_TRUE(keys.Char(key, modifiers));
    }
    // Waits until what the keys pressed so far cause holds. A check that a
    // key did not do something presses a marker key after it and waits for
    // the marker's effect instead.
    bool WaitFor(const std::function<bool()>& done) { return session->PumpUntil(done); }

    // The active shader "shader0" with two fixed stages, the second selected.
    CShader* ShaderWithSelectedStage() {
        AddShader();
        SendCommand(frame, ID_ADD_FIXED_STAGE);
        SendCommand(frame, ID_ADD_FIXED_STAGE);
        Select(Child(Child(ShaderItem("shader0"), "Fixed Path Stages"), "Fixed Stage #1"));
        EXPECT_TRUE(MenuEnabled(frame, ID_REMOVE_STAGE));
        return g_selectedShader;
    }

    // Types Del and then "x" at the start of the focused text: the text
    // loses its first character and gains the marker, and once the marker
    // is there the Del has been handled too.
    void DeleteFirstCharacterOf(wxTextCtrl* text, const wxString& expected) {
        text->SetInsertionPoint(0);
        Press(WXK_DELETE);
        Press('x');
        EXPECT_TRUE(WaitFor([&] { return text->GetValue() == expected; })) << text->GetValue();
    }

private:
    EditorFrame::materialWriter_t m_writer = nullptr;
};

TEST_F(KeysTest, DelInATextFieldEditsTheTextAndLeavesTheStages) {
    CShader* shader = ShaderWithSelectedStage();
    wxTextCtrl* field = new wxTextCtrl(frame->GetShadersFrame(), wxID_ANY, "abc");
    field->SetSize(frame->GetShadersFrame()->GetClientSize().GetWidth(), 30);
    FocusOn(field);
    DeleteFirstCharacterOf(field, "xbc");
    EXPECT_EQ(shader->m_numFixedStages, 2u) << "Del went to the text, not to Remove Selected Stage";
    field->Destroy();
}

TEST_F(KeysTest, DelInTheTreeLabelEditorEditsTheNameAndLeavesTheStages) {
    CShader* shader = ShaderWithSelectedStage();
    FocusOn(tree);
    tree->EditLabel(ShaderItem("shader0"));
    wxTextCtrl* editor = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (editor = tree->GetEditControl()) != nullptr; }));
    FocusOn(editor);
    DeleteFirstCharacterOf(editor, "xhader0");
    EXPECT_EQ(shader->m_numFixedStages, 2u) << "Del went to the label, not to Remove Selected Stage";
    Press(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return tree->GetEditControl() == nullptr; }));
    EXPECT_TRUE(ShaderItem("shader0").IsOk()) << "Escape keeps the name";
}

TEST_F(KeysTest, DelWithTheTreeFocusedRemovesTheSelectedStage) {
    CShader* shader = ShaderWithSelectedStage();
    CShaderStageFixed* kept = shader->m_fixedStages[0];
    FocusOn(tree);
    Press(WXK_DELETE);
    EXPECT_TRUE(WaitFor([&] { return shader->m_numFixedStages == 1u; }));
    EXPECT_EQ(shader->m_fixedStages[0], kept);
}

TEST_F(KeysTest, CtrlSAndAltSSave) {
    frame->SetCurrentFile("/work/keys.lshader");
    FocusOn(tree);
    for (int modifiers : {wxMOD_CONTROL, wxMOD_ALT}) {
        frame->SetModified();
        const size_t before = g_written.size();
        Press('s', modifiers);
        EXPECT_TRUE(WaitFor([&] { return g_written.size() == before + 1; })) << modifiers;
        EXPECT_FALSE(frame->IsModified());
    }
    EXPECT_EQ(g_written, (std::vector<std::string>{"/work/keys.lshader", "/work/keys.lshader"}));
    EXPECT_TRUE(scripted.dialogs.messages.empty());
}

// Alt-L switches lighting and nothing else; F1 afterwards is the marker
// that every key before it was handled.
TEST_F(KeysTest, AltLSwitchesLightingOnly) {
    LayoutManager* layout = frame->GetLayoutManager();
    ASSERT_TRUE(layout->IsWindowShown(frame->GetShadersFrame()));
    FocusOn(tree);
    Press('l', wxMOD_ALT);
    Press(WXK_F1);
    ASSERT_TRUE(WaitFor([&] { return !scripted.dialogs.messages.empty(); })) << "the About box";
    EXPECT_FALSE(Preview()->IsLightingEnabled());
    EXPECT_FALSE(MenuChecked(frame, ID_ENABLE_LIGHTING));
    EXPECT_TRUE(layout->IsWindowShown(frame->GetShadersFrame()));
}
TEST_F(KeysTest, F2RenamesTheActiveShader) {
    ShaderWithSelectedStage();
    FocusOn(tree);
    Press(WXK_F2);
    wxTextCtrl* editor = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (editor = tree->GetEditControl()) != nullptr; }));
    FocusOn(editor);
    Press(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return tree->GetEditControl() == nullptr; }));
    EXPECT_TRUE(ShaderItem("shader0").IsOk());
}

TEST_F(KeysTest, TypingInTheFilterNarrowsTheListAndEscapeClearsIt) {
    for (int i = 0; i < 12; ++i) AddShader();
    wxTextCtrl* filter = frame->GetShadersFrame()->GetFilterBox();
    const auto listed = [this] { return tree->GetChildrenCount(tree->GetRootItem(), false); };
    FocusOn(filter);
    Press('1');
    Press('1');
    EXPECT_TRUE(WaitFor([&] { return filter->GetValue() == "11"; }));
    EXPECT_EQ(listed(), 1u);
    EXPECT_TRUE(ShaderItem("shader11").IsOk());
    Press(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return filter->IsEmpty(); }));
    EXPECT_EQ(listed(), 12u);
}
}  // namespace
