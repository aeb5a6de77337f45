// The Shader menu and the file commands with shaders: numbering of new
// shaders, the 16-stage limits in menu and toolbar, removing stages and
// shaders, Open through the reader of the file's extension (both material
// formats), Save through the real .lshader writer or a test writer, and the
// unsaved-changes question they drive.
#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "document/core/console.h"
#include "document/materials/shaderdump.h"
#include "document/materials/shadermanager.h"
#include "common/editorids.h"
#include "shell/frame.h"
#include "gui/editor_helpers.h"
#include "gui/gui_session.h"
#include "views/tree/shadertree.h"

namespace {
using ShaderCommandsTest = EditorSessionTest;

// Returns null when no shader has that name.
CShader* Shader(const char* name) { return CShaderManager::GetInstance()->FindShader(name); }

// A reader for the test extension "vtest": two shaders, the first with a
// fixed and a GLSL stage.
std::vector<std::string> g_readPaths;
// Records each path it is asked to read; "textures/Walls" is stored folded, so the tree later
// labels it "textures/walls".
bool ReadTestFile(const char* path) {
    g_readPaths.push_back(path);
    CShaderManager* manager = CShaderManager::GetInstance();
    CShader* walls = manager->CreateShader("textures/Walls");
    walls->AddFixedStage();
    walls->AddGLSLStage();
    manager->CreateShader("sky");
    return true;
}

std::vector<std::string> g_writtenPaths;
// Records the path and writes nothing; returning true counts as a successful save, so tests can
// check Save without touching the disk.
bool WriteTestFile(const char* path) {
    g_writtenPaths.push_back(path);
    return true;
}

// Puts a writer in place of the frame's own for the scope's lifetime.
class ScopedMaterialWriter {
public:
    // Keeps the writer in place before the swap so the destructor puts it back, also when an
    // ASSERT ends the test early.
    explicit ScopedMaterialWriter(EditorFrame::materialWriter_t writer)
        : m_previous(EditorFrame::GetMaterialWriter()) {
        EditorFrame::SetMaterialWriter(writer);
    }
    ~ScopedMaterialWriter() { EditorFrame::SetMaterialWriter(m_previous); }

private:
    EditorFrame::materialWriter_t m_previous;
};

// Writes text to a file of the working directory; returns its full path.
wxString WriteWorkFile(const char* name, const char* text) {
    // Written in binary so the text lands byte for byte, which later exact comparisons of the file
    // rely on.
    std::ofstream(name, std::ios::trunc | std::ios::binary) << text;
    return wxFileName::GetCwd() + "/" + name;
}

std::string ReadWorkFile(const wxString& path) {
    std::ifstream file(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Two shaders in the ASCII format, using only what the .lshader writer keeps.
const char ASCII_FIXTURE[] =
    "Walls/Brick\n{\n\t{\n\t\tmap textures/brick.tga\n\t\ttcmod scroll 0.5 0\n\t}\n"
    "\t{\n\t\tmap $white\n\t\tblendfunc add\n\t}\n}\n"
    "sky\n{\n\t{\n\t\tmap $blue\n\t}\n}\n";

TEST_F(ShaderCommandsTest, NewShadersTakeTheFirstFreeNumber) {
    // Numbers count from 0 and each new shader takes the lowest number no shader uses.
    EXPECT_EQ(AddShader(), "shader0");
    EXPECT_EQ(AddShader(), "shader1");
    EXPECT_EQ(AddShader(), "shader2");
    Activate(ShaderItem("shader1"));
    SendCommand(frame, ID_REMOVE_SHADER);
    EXPECT_EQ(Shader("shader1"), nullptr);
    EXPECT_FALSE(ShaderItem("shader1").IsOk());
    // Removing the selected shader clears the selection, disables Remove Shader and puts "[No
    // shader selected]" in status field 1.
    EXPECT_EQ(g_selectedShader, nullptr);
    EXPECT_FALSE(MenuEnabled(frame, ID_REMOVE_SHADER));
    EXPECT_EQ(StatusField(frame, 1), "[No shader selected]");

    // shader0 and shader2 exist: the next one is shader1.
    EXPECT_EQ(AddShader(), "shader1");
    // A new shader becomes the selected one, with no stages of either kind.
    EXPECT_EQ(g_selectedShader, Shader("shader1"));
    EXPECT_EQ(g_selectedShader->m_numFixedStages + g_selectedShader->m_numGLSLStages, 0u);
    EXPECT_TRUE(MenuEnabled(frame, ID_REMOVE_SHADER));
    EXPECT_EQ(StatusField(frame, 1), "shader1");
    EXPECT_EQ(CShaderManager::GetInstance()->GetShaderCount(), 3u);
}

TEST_F(ShaderCommandsTest, SixteenFixedStagesDisableOnlyAddFixedStage) {
    AddShader();
    EXPECT_TRUE(MenuEnabled(frame, ID_ADD_FIXED_STAGE));
    EXPECT_TRUE(ToolEnabled(frame, ID_ADD_FIXED_STAGE));
    // Stages count from 0, so after these 15 and the one below the last stage is "Fixed Stage
    // #15", the sixteenth.
    for (int i = 0; i < 15; ++i) SendCommand(frame, ID_ADD_FIXED_STAGE);
    EXPECT_TRUE(MenuEnabled(frame, ID_ADD_FIXED_STAGE)) << "15 stages leave room";
    SendCommand(frame, ID_ADD_FIXED_STAGE);
    EXPECT_EQ(g_selectedShader->m_numFixedStages, 16u);
    EXPECT_FALSE(MenuEnabled(frame, ID_ADD_FIXED_STAGE));
    EXPECT_FALSE(ToolEnabled(frame, ID_ADD_FIXED_STAGE));
    // The fixed limit leaves the GLSL commands enabled, since each kind has its own limit of 16.
    EXPECT_TRUE(MenuEnabled(frame, ID_ADD_GLSL_STAGE));
    EXPECT_TRUE(ToolEnabled(frame, ID_ADD_GLSL_STAGE));
    // The command itself (an accelerator) changes nothing at the limit.
    SendCommand(frame, ID_ADD_FIXED_STAGE);
    EXPECT_EQ(g_selectedShader->m_numFixedStages, 16u);
    // The command sent at the limit neither adds a stage nor adds a tree item.
    EXPECT_EQ(tree->GetChildrenCount(Child(ShaderItem("shader0"), "Fixed Path Stages")), 16u);
    EXPECT_TRUE(Child(Child(ShaderItem("shader0"), "Fixed Path Stages"), "Fixed Stage #15").IsOk());

    for (int i = 0; i < 16; ++i) SendCommand(frame, ID_ADD_GLSL_STAGE);
    // Sixteen GLSL stages disable Add GLSL Stage in both menu and toolbar.
    EXPECT_FALSE(MenuEnabled(frame, ID_ADD_GLSL_STAGE));
    EXPECT_FALSE(ToolEnabled(frame, ID_ADD_GLSL_STAGE));
}

TEST_F(ShaderCommandsTest, RemoveStageTakesTheSelectedStageAndClearsTheStageSelection) {
    AddShader();
    for (int i = 0; i < 3; ++i) SendCommand(frame, ID_ADD_FIXED_STAGE);
    SendCommand(frame, ID_ADD_GLSL_STAGE);
    CShader* shader = g_selectedShader;
    // Stages 0 and 2 are kept; after stage 1 is removed they must sit at indices 0 and 1, the same
    // objects and not copies.
    CShaderStageFixed* kept[] = {shader->m_fixedStages[0], shader->m_fixedStages[2]};
    Select(Child(Child(ShaderItem("shader0"), "Fixed Path Stages"), "Fixed Stage #1"));
    ASSERT_EQ(g_selectedShaderStage, shader->m_fixedStages[1]);
    // Clearing the flag first shows that the removal alone marks the document changed.
    frame->SetModified(false);

    SendCommand(frame, ID_REMOVE_STAGE);
    EXPECT_EQ(shader->m_numFixedStages, 2u);
    EXPECT_EQ(shader->m_fixedStages[0], kept[0]);
    EXPECT_EQ(shader->m_fixedStages[1], kept[1]);
    EXPECT_EQ(shader->m_numGLSLStages, 1u);
    EXPECT_EQ(g_selectedShader, shader);
    EXPECT_EQ(g_selectedShaderStage, nullptr);
    EXPECT_EQ(g_selectedShaderStageFixed, nullptr);
    EXPECT_FALSE(MenuEnabled(frame, ID_REMOVE_STAGE));
    EXPECT_EQ(tree->GetChildrenCount(Child(ShaderItem("shader0"), "Fixed Path Stages")), 2u);
    EXPECT_TRUE(tree->IsBold(ShaderItem("shader0")));
    EXPECT_TRUE(frame->IsModified());

    Select(Child(Child(ShaderItem("shader0"), "GLSL Path Stages"), "GLSL Stage #0"));
    SendCommand(frame, ID_REMOVE_STAGE);
    EXPECT_EQ(shader->m_numGLSLStages, 0u);
    // Removing the only GLSL stage removes the "GLSL Path Stages" group from the tree as well.
    EXPECT_FALSE(Child(ShaderItem("shader0"), "GLSL Path Stages").IsOk());
}

TEST_F(ShaderCommandsTest, RemoveStageWithoutAStageIsReportedAndChangesNothing) {
    AddShader();
    SendCommand(frame, ID_ADD_FIXED_STAGE);
    frame->SetModified(false);
    SendCommand(frame, ID_REMOVE_STAGE);
    EXPECT_EQ(g_selectedShader->m_numFixedStages, 1u);
    EXPECT_FALSE(frame->IsModified());
    // The console text names the condition that failed, showing the command was refused.
    EXPECT_NE(std::string(CConsole::GetInstance()->GetText())
                  .find("g_selectedShader && g_selectedShaderStage"),
              std::string::npos);
}

TEST_F(ShaderCommandsTest, OpenReadsThroughTheExtensionsReaderAndListsTheShaders) {
    // Registers ReadTestFile for the "vtest" extension, so Open of a .vtest path goes through it.
    CShaderManager::GetInstance()->SetLoader("vtest", &ReadTestFile);
    g_readPaths.clear();
    AddShader();  // gone after Open
    frame->SetModified(false);
    scripted.dialogs.openAnswers.push_back("/data/materials/base.vtest");
    SendCommand(frame, wxID_OPEN);
    // The loader is unregistered straight after Open, before any ASSERT can end the test, so later
    // tests do not inherit it.
    CShaderManager::GetInstance()->SetLoader("vtest", nullptr);

    EXPECT_EQ(g_readPaths, std::vector<std::string>{"/data/materials/base.vtest"});
    EXPECT_EQ(frame->GetTitle(), "Vantrel v0.03 - /data/materials/base.vtest");
    EXPECT_EQ(Shader("shader0"), nullptr) << "Open starts from an empty shader manager";
    EXPECT_TRUE(CShaderManager::GetInstance()->IsInitialized());
    // The second argument false counts only the root's direct children, the two shaders
    // ReadTestFile made.
    ASSERT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), 2u);
    const wxTreeItemId walls = ShaderItem("textures/walls");
    ASSERT_TRUE(walls.IsOk()) << "labelled with the stored (folded) name";
    EXPECT_TRUE(Child(Child(walls, "Fixed Path Stages"), "Fixed Stage #0").IsOk());
    EXPECT_TRUE(Child(Child(walls, "GLSL Path Stages"), "GLSL Stage #0").IsOk());
    EXPECT_TRUE(ShaderItem("sky").IsOk());
    // After Open no shader is bold or selected, Remove Shader is disabled, and the freshly read
    // document is unmodified.
    EXPECT_FALSE(tree->IsBold(walls));
    EXPECT_FALSE(tree->GetSelectedShaderItem().IsOk());
    EXPECT_EQ(g_selectedShader, nullptr);
    EXPECT_FALSE(MenuEnabled(frame, ID_REMOVE_SHADER));
    EXPECT_FALSE(frame->IsModified());

    // A right click renames nothing until a shader is activated.
    wxTreeEvent click(wxEVT_TREE_ITEM_RIGHT_CLICK, tree, walls);
    tree->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(tree->GetEditControl(), nullptr);
}

TEST_F(ShaderCommandsTest, OpeningAnAsciiShaderFileListsItsShadersAndFixedStages) {
    const wxString path = WriteWorkFile("open_test.shader", ASCII_FIXTURE);
    scripted.dialogs.openAnswers.push_back(path);
    SendCommand(frame, wxID_OPEN);
    EXPECT_EQ(frame->GetTitle(), "Vantrel v0.03 - " + path);
    // "Walls/Brick" in the file is listed folded as "walls/brick"; its two braced blocks are its
    // two fixed stages, and the ASCII file gives no GLSL group.
    const wxTreeItemId walls = ShaderItem("walls/brick");
    ASSERT_TRUE(walls.IsOk());
    EXPECT_EQ(tree->GetChildrenCount(Child(walls, "Fixed Path Stages")), 2u);
    EXPECT_FALSE(Child(walls, "GLSL Path Stages").IsOk());
    EXPECT_TRUE(Child(Child(ShaderItem("sky"), "Fixed Path Stages"), "Fixed Stage #0").IsOk());

    Activate(walls);
    Select(Child(Child(walls, "Fixed Path Stages"), "Fixed Stage #0"));
    ASSERT_NE(g_selectedShaderStageFixed, nullptr);
    // The stage's "map" line becomes its texture name.
    EXPECT_EQ(g_selectedShaderStageFixed->m_textureName, "textures/brick.tga");
}

TEST_F(ShaderCommandsTest, OpeningAnLShaderFileListsItsShadersAndStages) {
    const wxString path = WriteWorkFile(
        "open_test.lshader",
        "#shader Water\n"
        "fixed = { { texMap = \"textures/water.tga\" }, };\n"
        "glsl = { { glslProgram = \"programs/water.glsl\" }, { }, };\n"
        "#endshader\n"
        "#shader empty\nfixed = {};\n#endshader\n");
    // Water has one fixed stage and two GLSL stages, the empty "{ }" being the second; "empty" has
    // an empty fixed list, so neither group appears under it.
    scripted.dialogs.openAnswers.push_back(path);
    SendCommand(frame, wxID_OPEN);
    EXPECT_EQ(frame->GetTitle(), "Vantrel v0.03 - " + path);
    ASSERT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), 2u);
    const wxTreeItemId water = ShaderItem("water");
    ASSERT_TRUE(water.IsOk());
    EXPECT_EQ(tree->GetChildrenCount(Child(water, "Fixed Path Stages")), 1u);
    EXPECT_EQ(tree->GetChildrenCount(Child(water, "GLSL Path Stages")), 2u);
    const wxTreeItemId empty = ShaderItem("empty");
    ASSERT_TRUE(empty.IsOk());
    EXPECT_FALSE(Child(empty, "Fixed Path Stages").IsOk());
    EXPECT_FALSE(Child(empty, "GLSL Path Stages").IsOk());

    Activate(water);
    Select(Child(Child(water, "GLSL Path Stages"), "GLSL Stage #0"));
    ASSERT_NE(g_selectedShaderStageGLSL, nullptr);
    EXPECT_EQ(g_selectedShaderStageGLSL->m_programName, "programs/water.glsl");
}

// Save keeps the name of a file opened as ASCII but writes the .lshader
// format into it; read back as .lshader it gives the same shaders.
TEST_F(ShaderCommandsTest, SaveOnAnAsciiShaderFileWritesLShaderContentThatReadsBackTheSame) {
    const wxString path = WriteWorkFile("save_test.shader", ASCII_FIXTURE);
    scripted.dialogs.openAnswers.push_back(path);
    SendCommand(frame, wxID_OPEN);
    ASSERT_EQ(CShaderManager::GetInstance()->GetShaderCount(), 2u);
    // The JSON dump of the shaders as read is kept to compare after the rewritten file is read
    // back.
    const std::string opened = Shader_DumpAllJSON(*CShaderManager::GetInstance());
    // Marking the document changed gives Save something to write.
    frame->SetModified();

    scripted.dialogs.formatAnswers.push_back(eFormatAnswer_SaveAnyway);
    SendCommand(frame, wxID_SAVE);
    ASSERT_EQ(scripted.dialogs.formatQuestions.size(), 1u);
    // The format question warns that the next Open of the .shader file will then fail.
    EXPECT_NE(scripted.dialogs.formatQuestions[0].Find("next Open of save_test.shader will then fail"),
              wxNOT_FOUND)
        << scripted.dialogs.formatQuestions[0];
    EXPECT_FALSE(frame->IsModified());
    EXPECT_EQ(frame->GetTitle(), "Vantrel v0.03 - " + path);
    // Save used the current path, so the only file dialog so far is the Open.
    EXPECT_EQ(scripted.dialogs.fileDialogMessages.size(), 1u) << "only the Open dialog";
    const std::string text = ReadWorkFile(path);
    // rfind with position 0 matches only at the start: the written .lshader text begins with "##
    // ".
    EXPECT_EQ(text.rfind("## ", 0), 0u) << text.substr(0, 80);
    EXPECT_NE(text.find("\n#shader walls/brick\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n#shader sky\n"), std::string::npos) << text;
    EXPECT_NE(text.find("#endshader\n"), std::string::npos);

    // Asked once: the next Save writes without a question.
    frame->SetModified();
    SendCommand(frame, wxID_SAVE);
    EXPECT_EQ(scripted.dialogs.formatQuestions.size(), 1u);
    EXPECT_FALSE(frame->IsModified());

    // Renaming to .lshader makes Open pick the .lshader reader by extension; reading back gives
    // the same dump as the ASCII original.
    ASSERT_TRUE(wxRenameFile(path, "save_test.lshader", true));
    scripted.dialogs.openAnswers.push_back(wxFileName::GetCwd() + "/save_test.lshader");
    SendCommand(frame, wxID_OPEN);
    EXPECT_EQ(Shader_DumpAllJSON(*CShaderManager::GetInstance()), opened);
}

// Before the first Save over a file read as ASCII: Cancel writes nothing,
// Save As... writes under the chosen name instead.
TEST_F(ShaderCommandsTest, SaveOverAnAsciiFileCanBeCancelledOrTurnedIntoSaveAs) {
    const wxString path = WriteWorkFile("question_test.shader", ASCII_FIXTURE);
    scripted.dialogs.openAnswers.push_back(path);
    SendCommand(frame, wxID_OPEN);
    AddShader();
    // The test writer makes any Save only record its path, so the ASCII file is never overwritten;
    // the global list is cleared because it outlives each test.
    const ScopedMaterialWriter writer(&WriteTestFile);
    g_writtenPaths.clear();

    scripted.dialogs.formatAnswers.push_back(eFormatAnswer_Cancel);
    SendCommand(frame, wxID_SAVE);
    EXPECT_TRUE(g_writtenPaths.empty());
    EXPECT_TRUE(frame->IsModified());

    // The unsaved-changes question's Save goes through the same question.
    scripted.dialogs.saveQuestionAnswers.push_back(eSaveAnswer_Save);
    scripted.dialogs.formatAnswers.push_back(eFormatAnswer_Cancel);
    SendCommand(frame, wxID_NEW);
    EXPECT_NE(Shader("shader0"), nullptr) << "New did not happen";
    EXPECT_TRUE(g_writtenPaths.empty());

    // Save As at the format question opens the save dialog; the chosen .lshader name becomes the
    // current file and the title.
    scripted.dialogs.formatAnswers.push_back(eFormatAnswer_SaveAs);
    scripted.dialogs.saveAnswers.push_back("/work/question_test.lshader");
    SendCommand(frame, wxID_SAVE);
    EXPECT_EQ(g_writtenPaths, std::vector<std::string>{"/work/question_test.lshader"});
    EXPECT_EQ(frame->GetTitle(), "Vantrel v0.03 - /work/question_test.lshader");
    EXPECT_FALSE(frame->IsModified());
    // Three format questions in all: the first Save, the Save inside New, and the one answered
    // Save As.
    EXPECT_EQ(scripted.dialogs.formatQuestions.size(), 3u);

    frame->SetModified();
    SendCommand(frame, wxID_SAVE);
    // The current file now ends in .lshader, so Save asks no format question.
    EXPECT_EQ(scripted.dialogs.formatQuestions.size(), 3u) << "an .lshader name asks nothing";
    EXPECT_EQ(ReadWorkFile(path), ASCII_FIXTURE) << "the ASCII file was never touched";
}

// A reader that hands over names the .lshader writer leaves out.
bool ReadUnwritableNames(const char* /*path*/) {
    CShaderManager* manager = CShaderManager::GetInstance();
    for (const char* name : {"kept", "$reserved", "wave~", "walls//brick"})
        manager->CreateShader(name)->AddFixedStage();
    return true;
}

TEST_F(ShaderCommandsTest, ASaveThatLeavesShadersOutFailsNamingThem) {
    CShaderManager::GetInstance()->SetLoader("vtest", &ReadUnwritableNames);
    scripted.dialogs.openAnswers.push_back("/data/unwritable.vtest");
    SendCommand(frame, wxID_OPEN);
    CShaderManager::GetInstance()->SetLoader("vtest", nullptr);
    frame->SetModified();

    const wxString path = wxFileName::GetCwd() + "/left_out.lshader";
    scripted.dialogs.saveAnswers.push_back(path);
    // No test writer is installed here, so Save As runs the real .lshader writer and the file can
    // be read afterwards.
    SendCommand(frame, wxID_SAVEAS);
    EXPECT_TRUE(frame->IsModified()) << "the work is not all saved";
    ASSERT_EQ(scripted.dialogs.messages.size(), 1u);
    const ScriptedDialogs::message_t& box = scripted.dialogs.messages[0];
    EXPECT_EQ(box.caption, "Error");
    EXPECT_TRUE(box.style & wxICON_ERROR);
    // Each left-out name appears on its own line, indented four spaces and followed by the reason.
    for (const char* name : {"$reserved", "wave~", "walls//brick"})
        EXPECT_NE(box.text.Find(wxString("    ") + name + ": Shader names cannot "), wxNOT_FOUND)
            << name << " in " << box.text;
    EXPECT_EQ(box.text.Find("kept"), wxNOT_FOUND) << box.text;
    const std::string text = ReadWorkFile(path);
    // The shader that can be written still reaches the file although the save as a whole failed.
    EXPECT_NE(text.find("\n#shader kept\n"), std::string::npos) << "the rest is written";

    // The unsaved-changes question does not let the work go either.
    scripted.dialogs.saveQuestionAnswers.push_back(eSaveAnswer_Save);
    // New's Save fails again on the same names, giving a second error message, and the document
    // with "wave~" is kept.
    SendCommand(frame, wxID_NEW);
    EXPECT_NE(Shader("wave~"), nullptr);
    EXPECT_EQ(scripted.dialogs.messages.size(), 2u);
}

// Hundreds of shaders left out make a message of bounded length.
bool ReadManyUnwritableNames(const char* /*path*/) {
    CShaderManager* manager = CShaderManager::GetInstance();
    // Makes 300 shaders named "~0" to "~299", none of which the writer can keep.
    for (int i = 0; i < 300; ++i) manager->CreateShader(("~" + std::to_string(i)).c_str());
    return true;
}

TEST_F(ShaderCommandsTest, TheLeftOutListIsBounded) {
    CShaderManager::GetInstance()->SetLoader("vtest", &ReadManyUnwritableNames);
    scripted.dialogs.openAnswers.push_back("/data/many.vtest");
    SendCommand(frame, wxID_OPEN);
    CShaderManager::GetInstance()->SetLoader("vtest", nullptr);
    const ScopedMaterialWriter writer(&WriteTestFile);
    // The error comes although the test writer writes nothing, so the names are checked apart from
    // the writer itself.
    SendCommand(frame, wxID_SAVE);
    ASSERT_EQ(scripted.dialogs.messages.size(), 1u);
    const wxString& text = scripted.dialogs.messages[0].text;
    // The message names 20 shaders, "~0" to "~19", and counts the other 300-20=280; the colon in
    // the pattern keeps "~20" from matching "~200" to "~209".
    EXPECT_NE(text.Find("    ~19: "), wxNOT_FOUND);
    EXPECT_EQ(text.Find("    ~20: "), wxNOT_FOUND);
    EXPECT_NE(text.Find("    and 280 more.\n"), wxNOT_FOUND) << text;
}

TEST_F(ShaderCommandsTest, SaveWritesTheCurrentPathWhateverItsExtension) {
    const ScopedMaterialWriter writer(&WriteTestFile);
    g_writtenPaths.clear();
    // Save uses the current path as set, here a .shader name, with no file dialog.
    frame->SetCurrentFile("/work/walls.shader");
    AddShader();
    ASSERT_TRUE(frame->IsModified());
    SendCommand(frame, wxID_SAVE);
    EXPECT_EQ(g_writtenPaths, std::vector<std::string>{"/work/walls.shader"});
    EXPECT_TRUE(scripted.dialogs.fileDialogMessages.empty());
    EXPECT_FALSE(frame->IsModified());

    scripted.dialogs.saveAnswers.push_back("/work/copy.lshader");
    // Save As writes to the chosen path and makes it the current file shown in the title.
    SendCommand(frame, wxID_SAVEAS);
    EXPECT_EQ(g_writtenPaths.back(), "/work/copy.lshader");
    EXPECT_EQ(frame->GetTitle(), "Vantrel v0.03 - /work/copy.lshader");
}

TEST_F(ShaderCommandsTest, ChangedShadersAreQuestionedUntilSaved) {
    const ScopedMaterialWriter writer(&WriteTestFile);
    AddShader();
    // Cancel at the unsaved-changes question stops New and keeps the shader.
    scripted.dialogs.saveQuestionAnswers.push_back(eSaveAnswer_Cancel);
    SendCommand(frame, wxID_NEW);
    EXPECT_EQ(scripted.dialogs.saveQuestions.size(), 1u);
    EXPECT_NE(Shader("shader0"), nullptr) << "Cancel keeps the work";

    // Save, naming the file: the work is written, then New goes on.
    scripted.dialogs.saveQuestionAnswers.push_back(eSaveAnswer_Save);
    // Save on an untitled document asks for a name first; the work is written there and New then
    // clears the shaders and drops the file name from the title.
    scripted.dialogs.saveAnswers.push_back("/work/kept.lshader");
    SendCommand(frame, wxID_NEW);
    EXPECT_EQ(g_writtenPaths.back(), "/work/kept.lshader");
    EXPECT_EQ(Shader("shader0"), nullptr);
    EXPECT_EQ(frame->GetTitle(), "Vantrel v0.03");

    // The second New asks nothing, since nothing changed after the save.
    SendCommand(frame, wxID_NEW);
    EXPECT_EQ(scripted.dialogs.saveQuestions.size(), 2u) << "nothing changed since";
}

TEST_F(ShaderCommandsTest, WithoutAWriterSaveReportsAndTheWorkStaysUnsaved) {
    // With no writer at all, Save leaves the document modified and reports in the console that the
    // path was not written.
    const ScopedMaterialWriter writer(nullptr);
    frame->SetCurrentFile("/work/walls.lshader");
    AddShader();
    SendCommand(frame, wxID_SAVE);
    EXPECT_TRUE(frame->IsModified());
    EXPECT_NE(
        std::string(CConsole::GetInstance()->GetText()).find("^13/work/walls.lshader^1 was not written"),
        std::string::npos);
}

TEST_F(ShaderCommandsTest, ReloadResourcesKeepsTheSelection) {
    AddShader();
    SendCommand(frame, ID_ADD_FIXED_STAGE);
    Select(Child(Child(ShaderItem("shader0"), "Fixed Path Stages"), "Fixed Stage #0"));
    CShader* shader = g_selectedShader;
    // Reload Resources writes a header line to the console and leaves the selected shader and
    // stage selected.
    SendCommand(frame, ID_RELOAD_RESOURCES);
    EXPECT_NE(std::string(CConsole::GetInstance()->GetText()).find("\n^6==== Reload Resources ====\n"),
              std::string::npos);
    EXPECT_EQ(g_selectedShader, shader);
    EXPECT_EQ(g_selectedShaderStage, shader->m_fixedStages[0]);
    EXPECT_TRUE(MenuEnabled(frame, ID_REMOVE_SHADER));
    // The selected shader's resources are loaded again at once, so its fixed-stage dirty flag is
    // clear afterwards.
    EXPECT_FALSE(shader->m_fixedDirty) << "the selected shader loads its resources again";
}
}  // namespace
