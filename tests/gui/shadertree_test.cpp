// The shader tree: items and images, activation (bold), stage selection
// into the selection globals, and the rules of the in-place rename.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>

#include <string>
#include <vector>

#include <wx/uiaction.h>

#include "document/core/console.h"
#include "doc/document.h"
#include "doc/selection.h"
#include "document/materials/shadermanager.h"
#include "common/editorids.h"
#include "shell/frame.h"
#include "views/pages/glslpage.h"
#include "gui/editor_helpers.h"
#include "gui/gui_session.h"
#include "gui/page_fixture.h"
#include "views/pages/miscpage.h"
#include "views/tree/shadertree.h"
#include "views/pages/stagepage.h"
#include "views/pages/texturepage.h"
#include "views/pages/propertiesframe.h"

namespace {
using ShaderTreeTest = EditorSessionTest;

// Looks a shader up through the manager singleton by the UTF-8 bytes of the name. The temporary
// std::string lives until the end of the full expression, so its c_str() stays valid for the
// FindShader call. Tests use a null result to prove that a name is no longer stored.
CShader* Shader(const wxString& name) {
    return CShaderManager::GetInstance()->FindShader(std::string(name.utf8_str()).c_str());
}

// Sends the frame one command per stage, fixed stages before GLSL ones. Each command lands on the
// shader the frame has active, which is why tests call this right after AddShader or Activate.
void AddStages(EditorFrame* frame, int fixed, int glsl) {
    for (int i = 0; i < fixed; ++i) SendCommand(frame, ID_ADD_FIXED_STAGE);
    for (int i = 0; i < glsl; ++i) SendCommand(frame, ID_ADD_GLSL_STAGE);
}

// The root item still carries the label "Shaders" though the tree hides it. A fresh tree has no
// shader item to report as selected and draws with the frame's own image list.
TEST_F(ShaderTreeTest, IsAHiddenRootTreeThatStartsEmpty) {
    EXPECT_EQ(tree->GetId(), ID_SHADER_TREE);
    EXPECT_EQ(tree->GetName(), "treeCtrl");
    EXPECT_TRUE(tree->HasFlag(wxTR_HIDE_ROOT));
    EXPECT_TRUE(tree->HasFlag(wxTR_EDIT_LABELS));
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Shaders");
    EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem()), 0u);
    EXPECT_FALSE(tree->GetSelectedShaderItem().IsOk());
    EXPECT_EQ(tree->GetImageList(), frame->GetImageList());
}

// Folders appear only once a stage of their kind exists. Adding two GLSL stages first creates just
// the GLSL folder. The later fixed stages still put their folder ahead of it, so folder order does
// not follow creation order.
TEST_F(ShaderTreeTest, StagesAppearUnderTheirFoldersWithTheirImages) {
    const wxString name = AddShader();
    const wxTreeItemId shader = ShaderItem(name);
    EXPECT_EQ(tree->GetChildrenCount(shader), 0u) << "no stages, no folders";
    EXPECT_EQ(tree->GetItemImage(shader), eIcon_Shader);
    EXPECT_EQ(tree->GetItemImage(shader, wxTreeItemIcon_Selected), eIcon_ShaderSelected);

    AddStages(frame, 0, 2);
    ASSERT_EQ(tree->GetChildrenCount(shader, false), 1u) << "only the GLSL folder";
    wxTreeItemIdValue cookie;
    EXPECT_EQ(tree->GetItemText(tree->GetFirstChild(shader, cookie)), "GLSL Path Stages");

    AddStages(frame, 3, 0);
    ASSERT_EQ(tree->GetChildrenCount(shader, false), 2u);
    const wxTreeItemId fixed = tree->GetFirstChild(shader, cookie);
    const wxTreeItemId glsl = tree->GetNextChild(shader, cookie);
    EXPECT_EQ(tree->GetItemText(fixed), "Fixed Path Stages") << "the fixed folder comes first";
    EXPECT_EQ(tree->GetItemText(glsl), "GLSL Path Stages");
    EXPECT_EQ(tree->GetItemImage(fixed), eIcon_FixedFolder);
    EXPECT_EQ(tree->GetItemImage(glsl), eIcon_GLSLFolder);
    // Stage labels count from zero, so three fixed stages are #0, #1 and #2.
    for (const char* label : {"Fixed Stage #0", "Fixed Stage #1", "Fixed Stage #2"}) {
        ASSERT_TRUE(Child(fixed, label).IsOk()) << label;
        EXPECT_EQ(tree->GetItemImage(Child(fixed, label)), eIcon_FixedStage);
    }
    EXPECT_EQ(tree->GetItemImage(Child(glsl, "GLSL Stage #1")), eIcon_GLSLStage);
    EXPECT_EQ(tree->GetChildrenCount(fixed), 3u);
    EXPECT_EQ(tree->GetChildrenCount(glsl), 2u);
}

// AddShader activates the new shader, so the second one added starts bold and the first loses it.
TEST_F(ShaderTreeTest, ActivationMakesOneShaderBoldAndClearsTheStage) {
    const wxString first = AddShader();
    AddStages(frame, 2, 0);
    const wxString second = AddShader();
    EXPECT_TRUE(tree->IsBold(ShaderItem(second)));
    EXPECT_FALSE(tree->IsBold(ShaderItem(first))) << "a new shader takes the bold state";

    // Double-clicking a stage of the inactive shader activates the shader only.
    const wxTreeItemId stage = Child(Child(ShaderItem(first), "Fixed Path Stages"), "Fixed Stage #1");
    // Activating a stage item climbs to its owning shader. That shader becomes g_selectedShader
    // and the status bar's second field shows its name, but the stage itself is not picked, so
    // g_selectedShaderStage stays null.
    Activate(stage);
    EXPECT_TRUE(tree->IsBold(ShaderItem(first)));
    EXPECT_FALSE(tree->IsBold(ShaderItem(second)));
    EXPECT_EQ(g_selectedShader, Shader(first));
    EXPECT_EQ(g_selectedShaderStage, nullptr);
    EXPECT_EQ(StatusField(frame, 1), first);
    EXPECT_TRUE(MenuEnabled(frame, ID_REMOVE_SHADER));
    EXPECT_EQ(tree->GetSelectedShaderItem(), ShaderItem(first));
}

TEST_F(ShaderTreeTest, SelectingAStageOfTheActiveShaderSelectsItForThePages) {
    const wxString name = AddShader();
    AddStages(frame, 4, 1);
    CShader* shader = Shader(name);
    const wxTreeItemId fixedFolder = Child(ShaderItem(name), "Fixed Path Stages");
    // Switches to tab 1 before selecting, so the check at the end proves that picking a stage does
    // not move the notebook.
    frame->GetNotebook()->SetSelection(1);

    // Four fixed stages give labels #0 to #3, so "Fixed Stage #3" maps to m_fixedStages[3]. A
    // fixed stage fills the generic and the fixed globals, nulls the GLSL one, and enables every
    // page but the GLSL page.
    Select(Child(fixedFolder, "Fixed Stage #3"));
    EXPECT_EQ(g_selectedShaderStageFixed, shader->m_fixedStages[3]);
    EXPECT_EQ(g_selectedShaderStage, shader->m_fixedStages[3]);
    EXPECT_EQ(g_selectedShaderStageGLSL, nullptr);
    EXPECT_TRUE(MenuEnabled(frame, ID_REMOVE_STAGE));
    EXPECT_TRUE(frame->GetPropertiesFrame()->GetStagePage()->IsEnabled());
    EXPECT_TRUE(frame->GetPropertiesFrame()->GetTexturePage()->IsEnabled());
    EXPECT_TRUE(frame->GetPropertiesFrame()->GetMiscPage()->IsEnabled());
    EXPECT_FALSE(frame->GetPropertiesFrame()->GetGLSLPage()->IsEnabled());
    EXPECT_EQ(frame->GetNotebook()->GetSelection(), 1) << "the tab stays where the user put it";

    // A folder or the shader item keeps the stage selected.
    Select(fixedFolder);
    // Neither the folder nor the shader item is a stage, so the earlier pick survives both
    // selections.
    Select(ShaderItem(name));
    EXPECT_EQ(g_selectedShaderStage, shader->m_fixedStages[3]);

    // Picking a GLSL stage swaps the globals: the fixed one goes null and the GLSL page becomes
    // enabled.
    Select(Child(Child(ShaderItem(name), "GLSL Path Stages"), "GLSL Stage #0"));
    EXPECT_EQ(g_selectedShaderStageGLSL, shader->m_glslStages[0]);
    EXPECT_EQ(g_selectedShaderStage, shader->m_glslStages[0]);
    EXPECT_EQ(g_selectedShaderStageFixed, nullptr);
    EXPECT_TRUE(frame->GetPropertiesFrame()->GetGLSLPage()->IsEnabled());
}

TEST_F(ShaderTreeTest, StagesOfAnInactiveShaderCannotBeSelected) {
    const wxString first = AddShader();
    AddStages(frame, 1, 0);
    AddShader();  // now the active one, with a stage of the same number
    AddStages(frame, 1, 0);
    // Both shaders have a "Fixed Stage #0", so the tree must tell the items apart by their owner,
    // not by their label. The inactive shader's stage is ignored and stage removal stays disabled.
    Select(Child(Child(ShaderItem(first), "Fixed Path Stages"), "Fixed Stage #0"));
    EXPECT_EQ(g_selectedShaderStage, nullptr);
    EXPECT_FALSE(MenuEnabled(frame, ID_REMOVE_STAGE));
}

TEST_F(ShaderTreeTest, OnlyTheActiveShaderCanBeRenamed) {
    const wxString first = AddShader();
    AddStages(frame, 1, 0);
    const wxString second = AddShader();
    const wxTreeItemId candidates[] = {ShaderItem(first), Child(ShaderItem(first), "Fixed Path Stages"),
                                       ShaderItem(second)};
    for (const wxTreeItemId& item : candidates) {
        // The begin-edit event goes straight to the handler, with no real click. Only the active
        // second shader's item is allowed; its own folder or the inactive shader's items are
        // vetoed.
        wxTreeEvent begin(wxEVT_TREE_BEGIN_LABEL_EDIT, tree, item);
        tree->GetEventHandler()->ProcessEvent(begin);
        EXPECT_EQ(begin.IsAllowed(), item == ShaderItem(second)) << tree->GetItemText(item);
    }
}

TEST_F(ShaderTreeTest, RenameFollowsTheNamingRules) {
    AddShader();                            // shader0, taken below
    const wxString name = AddShader();      // shader1, the active one
    // The cases run in order on one shader, each starting from the label the previous case left.
    const struct {
        const char* typed;
        const char* label;    // the label afterwards
        const char* message;  // the error shown, or null
    } cases[] = {
        {"Brick_Wall ", "brick_wall", nullptr},  // trailing blank trimmed, capitals folded
        {"brick_wall", "brick_wall", nullptr},   // the same name: nothing
        {"", "brick_wall", nullptr},             // empty: nothing
        {"  ", "brick_wall", nullptr},           // blanks only: empty after trimming
        {" leading", "brick_wall", "Unable to rename shader: Shader names cannot contain spaces."},
        {"two words", "brick_wall", "Unable to rename shader: Shader names cannot contain spaces."},
        {"shader0", "brick_wall",
         "Unable to rename shader: A shader already exists with the name shader0."},
        {"BRICK_WALL", "brick_wall",
         "Unable to rename shader: A shader already exists with the name BRICK_WALL."},
        // Names the .lshader writer would leave out are refused with the reason.
        {"tab\tinside", "brick_wall",
         "Unable to rename shader: Shader names cannot contain tabs or other control characters."},
        {"wave~", "brick_wall", "Unable to rename shader: Shader names cannot contain \"~\"."},
        {"walls//brick", "brick_wall", "Unable to rename shader: Shader names cannot contain \"//\"."},
        {"caf\xC3\xA9", "brick_wall",  // UTF-8
         "Unable to rename shader: Shader names cannot contain characters outside plain ASCII."},
        {"$reserved", "brick_wall",
         "Unable to rename shader: Shader names cannot begin with \"$\" (such shaders are never saved)."},
        {"walls/brick.v2", "walls/brick.v2", nullptr},
    };
    for (const auto& c : cases) {
        // The recorder is cleared per case, so the size check counts only the dialog raised by
        // this case.
        scripted.dialogs.messages.clear();
        // False is expected even for accepted names, because the tree writes the final label
        // itself rather than letting the edit control do it.
        EXPECT_FALSE(EndRename(wxString::FromUTF8(c.typed))) << "the tree sets labels itself: " << c.typed;
        EXPECT_EQ(tree->GetItemText(tree->GetSelectedShaderItem()), c.label) << c.typed;
        if (c.message) {
            ASSERT_EQ(scripted.dialogs.messages.size(), 1u) << c.typed;
            EXPECT_EQ(scripted.dialogs.messages[0].text, c.message);
            EXPECT_EQ(scripted.dialogs.messages[0].caption, "Error");
            EXPECT_TRUE(scripted.dialogs.messages[0].style & wxICON_ERROR);
        } else {
            EXPECT_TRUE(scripted.dialogs.messages.empty()) << c.typed;
        }
        // Whether a name was accepted or refused, the stored shader name must match the label the
        // tree shows.
        EXPECT_NE(Shader(c.label), nullptr) << "label and stored name agree: " << c.label;
        EXPECT_EQ(StatusField(frame, 1), c.label);
    }
    // "shader1" stopped existing at the first accepted case.
    EXPECT_EQ(Shader(name), nullptr) << "the old name is gone";
    // The second argument cancels the edit, so the last accepted label, "walls/brick.v2", stays.
    EXPECT_FALSE(EndRename("cancelled", true));
    EXPECT_EQ(tree->GetItemText(tree->GetSelectedShaderItem()), "walls/brick.v2");
}

TEST_F(ShaderTreeTest, RenameLengthLimitIs511Characters) {
    AddShader();
    // 512 characters exceed the tree's limit and raise the single error dialog.
    EXPECT_FALSE(EndRename(wxString('a', 512)));
    ASSERT_EQ(scripted.dialogs.messages.size(), 1u);
    EXPECT_EQ(scripted.dialogs.messages[0].text,
              "Unable to rename shader: Shader names cannot be longer than 511 characters.");

    // 511 passes the tree; the shader reports the name as too long and keeps it.
    const wxString longest('b', 511);
    EndRename(longest);
    // The recorder was not cleared, so a count still at 1 means the 511-character rename raised no
    // new dialog.
    EXPECT_EQ(scripted.dialogs.messages.size(), 1u);
    EXPECT_EQ(tree->GetItemText(tree->GetSelectedShaderItem()), longest);
    EXPECT_NE(Shader(longest), nullptr);
}

TEST_F(ShaderTreeTest, ARenamedShaderIsStillFoundByStageCommandsAndRemoval) {
    AddShader();
    // Capitals are folded, so the stored name is "renamed_shader". The rename also marks the
    // document as modified.
    EndRename("Renamed_Shader");
    ASSERT_EQ(tree->GetItemText(tree->GetSelectedShaderItem()), "renamed_shader");
    EXPECT_TRUE(frame->IsModified());
    SendCommand(frame, ID_ADD_FIXED_STAGE);
    // Adding a stage and removing the shader must find the shader under its new name; no item or
    // stored entry for it may be left behind.
    EXPECT_TRUE(Child(ShaderItem("renamed_shader"), "Fixed Path Stages").IsOk());
    SendCommand(frame, ID_REMOVE_SHADER);
    EXPECT_FALSE(ShaderItem("renamed_shader").IsOk());
    EXPECT_EQ(Shader("renamed_shader"), nullptr);
}

class ShaderTreeMenuTest : public EditorSessionTest {
protected:
    // Right-clicks an item through the X server and waits for the menu.
    void RightClick(const wxTreeItemId& item) {
        wxRect rect;
        // The item may not be laid out yet, so the helper pumps events until GetBoundingRect
        // yields the label's rectangle. The click aims at that rectangle's centre in screen
        // coordinates.
        tree->EnsureVisible(item);
        ASSERT_TRUE(session->PumpUntil([&] { return tree->GetBoundingRect(item, rect, true); }));
        const wxPoint at =
            tree->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
        // Recording the menu count first lets the helper detect the menu this click opens, rather
        // than an older one.
        const size_t shown = scripted.dialogs.menus.size();
        wxUIActionSimulator mouse;
        ASSERT_TRUE(mouse.MouseMove(at));
        // The helper waits for the pointer to arrive before pressing the button, so the click
        // lands on the item and not where the mouse was.
        ASSERT_TRUE(session->PumpUntil([&] { return wxGetMousePosition() == at; }));
        ASSERT_TRUE(mouse.MouseClick(wxMOUSE_BTN_RIGHT));
        ASSERT_TRUE(session->PumpUntil([&] { return scripted.dialogs.menus.size() > shown; }))
            << "no context menu";
    }
};

TEST_F(ShaderTreeMenuTest, RightClickOpensTheContextMenuWithRenameFirst) {
    const wxString first = AddShader();
    SendCommand(frame, ID_ADD_FIXED_STAGE);
    AddShader();  // the active one
    // Expanding and pumping first lays out the first shader's stage row, so the real click can
    // reach it.
    tree->ExpandAll();
    session->PumpPending();

    // On a stage of another shader: that shader becomes active, the stage
    // selected, and the menu offers what the Shader menu offers now.
    const wxTreeItemId stage = Child(Child(ShaderItem(first), "Fixed Path Stages"), "Fixed Stage #0");
    // A right click on another shader's stage activates that shader and picks the stage in one
    // step, unlike a double-click.
    ASSERT_NO_FATAL_FAILURE(RightClick(stage));
    EXPECT_EQ(tree->GetSelectedShaderItem(), ShaderItem(first));
    EXPECT_EQ(g_selectedShaderStage, Shader(first)->m_fixedStages[0]);
    const std::vector<wxString> expected = {"Rename", "", "Add New Shader", "Remove Selected Shader", "",
                                            "Add Fixed Stage", "Add GLSL Stage",
                                            "Remove Selected Stage", "", "Reload Resources"};
    ASSERT_FALSE(scripted.dialogs.menus.empty());
    EXPECT_EQ(scripted.dialogs.menus.back(), expected);
    EXPECT_EQ(tree->GetEditControl(), nullptr) << "the right click alone renames nothing";

    // Its commands are the Shader menu's (the toolkit's report of the click
    // from here on).
    const auto menuOn = [this](const wxTreeItemId& item, int answer) {
        scripted.dialogs.menuAnswers.push_back(answer);
        wxTreeEvent click(wxEVT_TREE_ITEM_RIGHT_CLICK, tree, item);
        tree->GetEventHandler()->ProcessEvent(click);
    };
    menuOn(ShaderItem(first), ID_ADD_FIXED_STAGE);
    // The right click earlier made the first shader active, so the added stage raises its fixed
    // count from 1 to 2.
    EXPECT_EQ(Shader(first)->m_numFixedStages, 2u);

    // "Rename" edits the active shader's label.
    menuOn(ShaderItem(first), ID_RENAME_SHADER);
    // The edit control opens later, so the test pumps until it appears. The edit is then closed
    // with cancel set, so nothing is renamed.
    EXPECT_TRUE(session->PumpUntil([this] { return tree->GetEditControl() != nullptr; }));
    tree->EndEditLabel(tree->GetSelectedShaderItem(), true);
}

TEST_F(ShaderTreeTest, TheFilterListsMatchingShadersAndKeepsTheActiveOne) {
    // AddShader names these shader0 to shader11.
    for (int i = 0; i < 12; ++i) AddShader();
    Activate(ShaderItem("shader11"));
    // Folded to lower case, "DER1" matches only shader1, shader10 and shader11, listed in tree
    // order. shader0 and shader2 to shader9 are hidden.
    tree->SetFilter("DER1");  // letter case does not matter
    std::vector<wxString> listed;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie))
        listed.push_back(tree->GetItemText(item));
    EXPECT_EQ(listed, (std::vector<wxString>{"shader1", "shader10", "shader11"}));
    EXPECT_EQ(tree->GetSelectedShaderItem(), ShaderItem("shader11"));
    EXPECT_TRUE(tree->IsBold(ShaderItem("shader11")));
    EXPECT_EQ(g_selectedShader, Shader("shader11"));
    // Clearing the filter brings all 12 items back, and the active shader is still bold after the
    // rebuild.
    tree->SetFilter("");
    EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), 12u);
    EXPECT_TRUE(tree->IsBold(ShaderItem("shader11")));
}
TEST_F(ShaderTreeTest, AddingOrRemovingAStageKeepsTheFoldersOpenAndTheStageHighlighted) {
    const wxString name = AddShader();
    AddStages(frame, 2, 1);
    const wxTreeItemId shaderItem = ShaderItem(name);
    tree->Expand(shaderItem);
    tree->Expand(Child(shaderItem, "Fixed Path Stages"));
    tree->Expand(Child(shaderItem, "GLSL Path Stages"));
    // The second of the two fixed stages.
    Select(Child(Child(shaderItem, "Fixed Path Stages"), "Fixed Stage #1"));
    CShaderStage* selected = g_selectedShaderStage;
    ASSERT_NE(selected, nullptr);

    for (const int command : {ID_ADD_FIXED_STAGE, ID_ADD_GLSL_STAGE}) {
        // Both commands add a stage, yet every folder stays open and the same item and stage stay
        // picked.
        SendCommand(frame, command);
        EXPECT_TRUE(tree->IsExpanded(shaderItem)) << command;
        EXPECT_TRUE(tree->IsExpanded(Child(shaderItem, "Fixed Path Stages"))) << command;
        EXPECT_TRUE(tree->IsExpanded(Child(shaderItem, "GLSL Path Stages"))) << command;
        const wxTreeItemId highlighted = tree->GetSelection();
        ASSERT_TRUE(highlighted.IsOk()) << command;
        EXPECT_EQ(tree->GetItemText(highlighted), "Fixed Stage #1") << command;
        EXPECT_EQ(g_selectedShaderStage, selected) << command;
    }
    // A closed folder stays closed.
    tree->Collapse(Child(shaderItem, "GLSL Path Stages"));
    // The loop left three fixed stages, #0 to #2. Removing the picked one leaves two, and the
    // labels are renumbered to #0 and #1, so "#2" disappears and "#1" now names the old third
    // stage.
    SendCommand(frame, ID_REMOVE_STAGE);
    EXPECT_EQ(g_selectedShaderStage, nullptr);
    EXPECT_TRUE(tree->IsExpanded(Child(shaderItem, "Fixed Path Stages")));
    EXPECT_FALSE(tree->IsExpanded(Child(shaderItem, "GLSL Path Stages")));
    EXPECT_TRUE(Child(Child(shaderItem, "Fixed Path Stages"), "Fixed Stage #1").IsOk());
    EXPECT_FALSE(Child(Child(shaderItem, "Fixed Path Stages"), "Fixed Stage #2").IsOk());
}

TEST_F(ShaderTreeTest, AfterRemovingTheShaderNoOtherShaderIsHighlighted) {
    const wxString first = AddShader();
    const wxString second = AddShader();
    const wxString third = AddShader();
    // The second shader is both active and highlighted, so removal must clear both.
    Activate(ShaderItem(second));
    Select(ShaderItem(second));
    ASSERT_EQ(tree->GetSelection(), ShaderItem(second));
    SendCommand(frame, ID_REMOVE_SHADER);
    // The tree picks a neighbour of a deleted selection when it next idles.
    session->PumpPending();
    EXPECT_EQ(g_selectedShader, nullptr);
    EXPECT_FALSE(ShaderItem(second).IsOk());
    // The hidden root holding the selection highlights nothing.
    const wxTreeItemId highlighted = tree->GetSelection();
    // A selection left on the hidden root counts as highlighting nothing, like no selection at
    // all.
    EXPECT_TRUE(!highlighted.IsOk() || highlighted == tree->GetRootItem())
        << "highlighted: " << tree->GetItemText(highlighted);
    EXPECT_FALSE(tree->IsBold(ShaderItem(first)));
    EXPECT_FALSE(tree->IsBold(ShaderItem(third)));
}
// "café" in UTF-8 and in Latin-1 (not UTF-8, so shown byte for byte) show
// the same label. The readers keep names to ASCII; the document takes any
// bytes. Each item still stands for its own shader: activating, selecting
// a stage, renaming, undoing and removing the second reach that shader and
// its item, never the first.
using ShaderTreeFileTest = PageTest;

TEST_F(ShaderTreeFileTest, ShadersWhoseNamesShowAlikeKeepTheirOwnItems) {
    const std::string utf8 = "caf\xC3\xA9", latin1 = "caf\xE9";
    // "one" has one fixed stage and "two" has two, so "Fixed Stage #1" exists only under the
    // second shader.
    WriteFile("alike.lshader", "#shader one\nfixed = { { texMap = \"$white\" } }\n#endshader\n#shader two\n"
                               "fixed = { { texMap = \"$white\" }, { texMap = \"$white\" } }\n#endshader\n");
    OpenMaterial("alike.lshader");
    CShader* second = FindShader("two");
    ASSERT_NE(second, nullptr);
    // Renames through the document directly; the tree's rename rules would refuse both non-ASCII
    // names.
    ASSERT_TRUE(frame->GetDocument()->RenameShader(FindShader("one"), utf8));
    ASSERT_TRUE(frame->GetDocument()->RenameShader(second, latin1));
    ASSERT_EQ(FindShader(latin1.c_str()), second);
    ASSERT_NE(FindShader(utf8.c_str()), nullptr);
    wxTreeItemIdValue cookie;
    const wxTreeItemId firstItem = tree->GetFirstChild(tree->GetRootItem(), cookie);
    const wxTreeItemId secondItem = tree->GetNextChild(tree->GetRootItem(), cookie);
    ASSERT_TRUE(secondItem.IsOk());
    const wxString cafe = wxString::FromUTF8("caf\xC3\xA9");
    EXPECT_EQ(tree->GetItemText(firstItem), cafe);
    EXPECT_EQ(tree->GetItemText(secondItem), cafe);
    // Lookup goes by the stored bytes, not the shown label, so each spelling finds its own item.
    EXPECT_EQ(tree->FindShaderItem(utf8.c_str()), firstItem);
    EXPECT_EQ(tree->FindShaderItem(latin1.c_str()), secondItem);

    Activate(secondItem);
    EXPECT_EQ(g_selectedShader, second);
    EXPECT_TRUE(tree->IsBold(secondItem));
    EXPECT_FALSE(tree->IsBold(firstItem));
    Select(Child(Child(secondItem, "Fixed Path Stages"), "Fixed Stage #1"));
    EXPECT_EQ(g_selectedShaderStage, second->GetStage(false, 1));

    // Only the second shader and its item change, and the old byte spelling no longer resolves.
    EndRename("latin_cafe");
    EXPECT_EQ(second->m_name, "latin_cafe");
    EXPECT_EQ(tree->GetItemText(secondItem), "latin_cafe");
    EXPECT_EQ(tree->GetItemText(firstItem), cafe);
    EXPECT_EQ(FindShader(latin1.c_str()), nullptr);

    // Undo restores the Latin-1 name on the same item, still active. The highlight also returns to
    // the stage that was picked before the rename.
    SendCommand(frame, wxID_UNDO);
    ASSERT_EQ(g_selectedShader, FindShader(latin1.c_str()));
    EXPECT_EQ(tree->GetItemText(secondItem), cafe);
    EXPECT_EQ(tree->FindShaderItem(latin1.c_str()), secondItem);
    EXPECT_EQ(tree->GetSelectedShaderItem(), secondItem);
    EXPECT_EQ(tree->GetSelection(), Child(Child(secondItem, "Fixed Path Stages"), "Fixed Stage #1"));

    // Only the first item remains, still found by its UTF-8 bytes.
    SendCommand(frame, ID_REMOVE_SHADER);
    EXPECT_EQ(FindShader(latin1.c_str()), nullptr);
    ASSERT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), 1u);
    EXPECT_EQ(tree->GetFirstChild(tree->GetRootItem(), cookie), firstItem);
    EXPECT_EQ(tree->FindShaderItem(utf8.c_str()), firstItem);
}
}  // namespace
