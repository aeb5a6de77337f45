// The "GLSL" page: construction, showing the selection, the program choices
// and "Apply GLSL Program", and the uniform list. The uniform editors are in
// glslpage_editors.cpp. No GL calls of its own (the renderer lists uniforms).
//
// Sections: group building, showing the selection, program choices,
// applying a program, the uniform list.
#include "views/pages/glslpage.h"

#include "doc/document.h"
#include "doc/editfiles.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <set>

#include "common/enginetext.h"
#include "document/core/console.h"
#include "document/core/engine.h"
#include "document/shader/shader.h"
#include "document/shader/shaderstageglsl.h"
#include "document/vfs/vfs.h"
#include "widgets/pagegroup.h"
#include "widgets/pagetooltips.h"
#include "renderer/program/glsltypes.h"
#include "renderer/program/program.h"
#include "renderer/program/programuniforms.h"
#include "doc/selection.h"

namespace {

// Shown for a stage with no program name; when chosen, OnApplyProgram turns it into an empty name.
const char NO_PROGRAM[] = "(No GLSL Program)";
// Program files listed at most; a data folder with more lists the first ones.
constexpr int MAX_LISTED_PROGRAMS = 4096;
// Applied by ID through Page_SetToolTips in the constructor, after the controls with these IDs
// exist.
const pageToolTip_t TOOL_TIPS[] = {
    {ID_GLSL_PROGRAM, "A program description (.glsl) of the data folder; \"Apply GLSL Program\" "
                      "gives it to the stage."},
    {ID_GLSL_APPLY_PROGRAM, "Gives the chosen program to the GLSL stage. Saved in .lshader as "
                            "\"glslProgram\"; its uniforms as \"uniforms\"."},
    {ID_GLSL_EDIT_SOURCE, "Opens the files the program's \"fragmentShaders\" and \"vertexShaders\" "
                          "name in the desktop's program for them; the preview follows each save."},
    {ID_GLSL_UNIFORM_LIST, "The program's active uniforms; the one selected is edited below. Saved "
                           "in .lshader as \"uniforms\"."},
    {ID_GLSL_CONSTANT, "A value the engine fills in each frame instead of the values below. Saved "
                       "in .lshader as the uniform's entry in \"uniforms\"."},
    {ID_GLSL_SAMPLER, "The stage texture the sampler reads. Saved in .lshader as the uniform's "
                      "value in \"uniforms\"."},
    {ID_GLSL_MATRIX, "The matrix the engine gives the uniform. Saved in .lshader as the uniform's "
                     "entry in \"uniforms\"."},
};

constexpr int UNIFORM_LIST_ROWS = 6;  // rows the list shows without scrolling

bool HasLinkedProgram(const CShaderStageGLSL& stage) {
    // Needs both a program object and a successful link. The uniform list and the stage sync read
    // active uniforms only from a linked program.
    return stage.m_program && stage.m_program->IsLinked();
}

// An editor panel: a group of its own, hidden until a uniform's type calls
// for it; the group's panel is the editor panel.
wxPanel* EditorPanel(PageGroup& group) {
    // Each editor starts hidden; ShowEditor decides which one the selected uniform's type calls
    // for.
    group.GetPanel()->Hide();
    return group.GetPanel();
}

// A row "label" + text field taking only the characters filter lets through.
wxTextCtrl* AddFieldRow(PageGroup& group, const wxString& label, int id, const wxString& text,
                        long filter) {
    // The validator filters what can be typed, such as digits only for the integer fields.
    wxTextCtrl* field = new wxTextCtrl(group.GetBox(), id, text, wxDefaultPosition, wxDefaultSize,
                                       0, wxTextValidator(filter));
    // The tooltip's subject comes from the label: "Float 0: " loses everything from its last ':'
    // and its trailing blanks, giving "Float 0 of the uniform...".
    field->SetToolTip(wxString::Format("%s of the uniform. Saved in .lshader among the uniform's "
                                       "values in \"uniforms\".",
                                       wxString(label).BeforeLast(':').Trim()));
    group.AddRow(label, field);
    return field;
}

wxComboBox* AddCombo(PageGroup& group, int id, const wxString& text, long style = 0) {
    // Read-only, so the user can pick only listed entries; ShowSelection appends a stage's program
    // that is missing from the list.
    wxComboBox* combo = new wxComboBox(group.GetBox(), id, text, wxDefaultPosition, wxDefaultSize,
                                       0, nullptr, wxCB_READONLY | style);
    group.AddWide(combo);
    return combo;
}

}  // namespace

GLSLPage::GLSLPage(wxWindow* parent, EditorDocument* document)
    : PropertyPage(parent, "GLSL", document) {
    // Every builder runs before the tooltips, FinishControls, ReloadProgramList and ShowSelection,
    // because those use the controls the builders make.
    BuildProgramGroup();
    BuildUniformGroup();
    BuildFloatEditor();
    BuildIntegerEditor();
    BuildSamplerEditor();
    BuildMatrixEditor();
    Page_SetToolTips(this, TOOL_TIPS);
    FinishControls();
    ReloadProgramList();
    ShowSelection();
    // The program list is read again when resources reload; without a document nothing is
    // connected.
    if (document) Follow(document->resourcesReloaded.Connect([this] { ReloadProgramList(); }));
}

void GLSLPage::BuildProgramGroup() {
    PageGroup group(GetPanel(), "GLSL Programs");
    // wxCB_SORT keeps entries sorted as they are appended, including names added later by
    // ShowSelection.
    m_programChoice = AddCombo(group, ID_GLSL_PROGRAM, NO_PROGRAM, wxCB_SORT);
    m_applyProgram = new wxButton(group.GetBox(), ID_GLSL_APPLY_PROGRAM, "Apply GLSL Program");
    group.AddWide(m_applyProgram);
    m_applyProgram->Bind(wxEVT_BUTTON, &GLSLPage::OnApplyProgram, this);
    m_editSource = new wxButton(group.GetBox(), ID_GLSL_EDIT_SOURCE, "Edit Source...");
    group.AddWide(m_editSource);
    m_editSource->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        // The selected stage is read at click time, not at build time; with no GLSL stage selected
        // the click does nothing.
        if (const CShaderStageGLSL* stage = g_selectedShaderStageGLSL)
            EditFiles_Open(EditFiles_ProgramSources(stage->m_programName));
    });
}

void GLSLPage::BuildUniformGroup() {
    PageGroup group(GetPanel(), "Uniforms");
    group.AddText("Active Uniforms:");
    m_uniformList = group.AddList(ID_GLSL_UNIFORM_LIST, UNIFORM_LIST_ROWS);
    m_uniformList->Bind(wxEVT_LIST_ITEM_SELECTED, &GLSLPage::OnUniformSelected, this);
    m_uniformList->Bind(wxEVT_LIST_ITEM_DESELECTED, &GLSLPage::OnUniformDeselected, this);
}

void GLSLPage::BuildFloatEditor() {
    PageGroup group(GetPanel(), "Uniform - Floats (Real Numbers)");
    m_floatEditor = EditorPanel(group);
    m_constantChoice = AddCombo(group, ID_GLSL_CONSTANT, "[None]");
    group.AddText("Specified Values:");
    for (int i = 0; i < 4; ++i) {
        m_floatFields[i] = AddFieldRow(group, wxString::Format("Float %i: ", i), ID_GLSL_FLOAT_0 + i,
                                       "0.0", wxFILTER_NUMERIC);
        m_floatFields[i]->Bind(wxEVT_TEXT, &GLSLPage::OnFloatText, this);
    }
    m_constantChoice->Bind(wxEVT_COMBOBOX, &GLSLPage::OnConstant, this);
}

void GLSLPage::BuildIntegerEditor() {
    PageGroup group(GetPanel(), "Uniform - Integers");
    m_integerEditor = EditorPanel(group);
    for (int i = 0; i < 4; ++i) {
        m_integerFields[i] = AddFieldRow(group, wxString::Format("Integer %i: ", i), ID_GLSL_INT_0 + i,
                                         "0", wxFILTER_DIGITS);
        m_integerFields[i]->Bind(wxEVT_TEXT, &GLSLPage::OnIntegerText, this);
    }
}

void GLSLPage::BuildSamplerEditor() {
    PageGroup group(GetPanel(), "Uniform - Texture Sampler");
    m_samplerEditor = EditorPanel(group);
    m_samplerChoice = AddCombo(group, ID_GLSL_SAMPLER, "[None]");
    m_samplerChoice->Bind(wxEVT_COMBOBOX, &GLSLPage::OnSampler, this);
}

void GLSLPage::BuildMatrixEditor() {
    PageGroup group(GetPanel(), "Uniform - Matrix");
    m_matrixEditor = EditorPanel(group);
    m_matrixChoice = AddCombo(group, ID_GLSL_MATRIX, "");
    for (const constantChoice_t& choice : GLSLUniforms_MatrixChoices())
        m_matrixChoice->Append(choice.text);
    m_matrixChoice->SetSelection(0);  // "Object Matrix"
    m_matrixChoice->Bind(wxEVT_COMBOBOX, &GLSLPage::OnMatrix, this);
}

// ---- showing the selection ----

void GLSLPage::ShowSelection() {
    // Held for the whole method, including the early return.
    ShowingSelection showing(this);
    CShaderStageGLSL* stage = g_selectedShaderStageGLSL;
    // Without a GLSL stage the page is disabled and returns early, so its controls keep what they
    // last showed.
    Enable(stage != nullptr);
    if (!stage) return;
    const wxString program =
        stage->m_programName.empty() ? wxString(NO_PROGRAM) : m_names.Show(stage->m_programName);
    // A read-only combo box shows only its own entries: a name not listed
    // (a file since removed) is added so the stage's program stays visible.
    if (m_programChoice->FindString(program) == wxNOT_FOUND) m_programChoice->Append(program);
    m_programChoice->SetStringSelection(program);
    // Edit Source is enabled only when the program names at least one source file.
    m_editSource->Enable(!EditFiles_ProgramSources(stage->m_programName).empty());
    FillSamplerChoices();
    RebuildUniformList();
    ShowEditor();
}

void GLSLPage::FillSamplerChoices() {
    const CShaderStageGLSL* stage = g_selectedShaderStageGLSL;
    m_samplerChoice->Clear();
    // Limited by both the stage's texture count and STAGE_MAX_TEXTURES; entries read "0) name",
    // putting the stage index first.
    for (unsigned i = 0; i < stage->m_numTextures && i < STAGE_MAX_TEXTURES; ++i)
        m_samplerChoice->Append(wxString::Format(
            "%i) %s", static_cast<int>(i), EngineText_ToWx(stage->m_textures[i].name)));
    // The first texture is chosen; a stage without textures leaves the choice empty.
    if (m_samplerChoice->GetCount() > 0) m_samplerChoice->SetSelection(0);
}

// ---- program choices ----

void GLSLPage::ReloadProgramList() {
    // The shown value is kept across Clear and chosen again at the end; if it is no longer listed,
    // the first entry is chosen instead.
    const wxString shown = m_programChoice->GetValue();
    m_programChoice->Clear();
    m_programChoice->Append(NO_PROGRAM);
    // Names are compared in lower case, so two files differing only in case are listed once, and
    // the first one found is kept.
    std::set<wxString> listed;  // lower case
    // Zeroed, with room for the terminating null after VFS_MAX_NAME characters.
    char name[VFS_MAX_NAME + 1] = {};
    vfsFind_t* find = vfs_findfirst("*.glsl", name);
    // A null handle from findfirst means no files; findnext returns 0 when there are no more.
    for (bool found = find != nullptr; found; found = vfs_findnext(name, find) != 0) {
        const wxString program = m_names.Show(name);
        if (!listed.insert(program.Lower()).second) continue;
        // The check comes after the insert, so the 4097th distinct name gives the warning and is
        // not appended: 4096 are listed.
        if (static_cast<int>(listed.size()) > MAX_LISTED_PROGRAMS) {
            CConsole::GetInstance()->PrintWarning(
                "The data folder holds more than %i GLSL programs; only the first are listed.\n",
                MAX_LISTED_PROGRAMS);
            break;
        }
        m_programChoice->Append(program);
    }
    vfs_findclose(find);
    // SetStringSelection returns false when the remembered value is not in the new list.
    if (!m_programChoice->SetStringSelection(shown)) m_programChoice->SetSelection(0);
}

// ---- applying a program ----

void GLSLPage::OnApplyProgram(wxCommandEvent&) {
    CShaderStageGLSL* stage = g_selectedShaderStageGLSL;
    // The assert fires in debug builds; the return covers builds without it.
    ENGINE_ASSERT(g_selectedShaderStageGLSL);
    if (!stage) return;
    const wxString chosen = m_programChoice->GetValue();
    // The sentinel becomes an empty name, and the edit then passes nullptr to SetProgramName.
    const std::string name = chosen == NO_PROGRAM ? std::string() : m_names.NameOf(chosen);
    ApplyEdit("GLSL Program", 0, [&] {
        // Resources are unloaded before the name changes and loaded after, so the shader loads
        // with the new program.
        if (g_selectedShader) g_selectedShader->UnloadResources();
        stage->SetProgramName(name.empty() ? nullptr : name.c_str());
        if (g_selectedShader) g_selectedShader->LoadResources();
        const bool linked = HasLinkedProgram(*stage);
        // An empty name is no error; only a named program that failed to link is reported.
        if (!name.empty() && !linked)
            CConsole::GetInstance()->PrintError(
                "The GLSL program %s could not be used (see above); the stage keeps its name and "
                "draws without a program.\n",
                name.c_str());
        // The list is rebuilt first, so m_rows holds the new program's uniforms before the stage
        // syncs to them.
        RebuildUniformList();
        // Without a linked program nothing says which uniforms are active:
        // the stage keeps its own.
        if (linked && GLSLUniforms_SyncStage(*stage, m_rows)) stage->ResolveUniforms();
    });
}

// ---- the uniform list ----

void GLSLPage::RebuildUniformList() {
    CShaderStageGLSL* stage = g_selectedShaderStageGLSL;
    // ClearAll removes the columns as well as the rows, so they are inserted again.
    m_uniformList->ClearAll();
    m_uniformList->InsertColumn(0, "Uniform");
    m_uniformList->InsertColumn(1, "Type");
    m_uniformList->InsertColumn(2, "Size");
    // The old rows are gone, so the selected row and the uniform pointer are cleared.
    m_selectedUniformPtr = nullptr;
    m_selectedRow = -1;
    m_rows.clear();
    // Without a linked program the list keeps only its headers.
    if (!stage || !HasLinkedProgram(*stage)) return;
    const std::vector<activeUniform_t> active = Program_GetActiveUniforms(stage->m_program);
    m_rows = GLSLUniforms_Rows(active);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const long row = m_uniformList->InsertItem(static_cast<long>(i), EngineText_ToWx(m_rows[i].name));
        m_uniformList->SetItem(row, 1, m_rows[i].typeName);
        m_uniformList->SetItem(row, 2, wxString::Format("%i", m_rows[i].size));
        // Each row's item data is its index into m_rows.
        m_uniformList->SetItemData(row, static_cast<long>(i));
    }
    // An empty list sizes the first two columns by their headers, a filled one by its contents;
    // the Size column always uses its header.
    const int fit = active.empty() ? wxLIST_AUTOSIZE_USEHEADER : wxLIST_AUTOSIZE;
    m_uniformList->SetColumnWidth(0, fit);
    m_uniformList->SetColumnWidth(1, fit);
    m_uniformList->SetColumnWidth(2, wxLIST_AUTOSIZE_USEHEADER);
    // Runs after every rebuild that reached a linked program.
    stage->ResolveUniforms();
}

void GLSLPage::OnUniformSelected(wxListEvent& event) { SelectRow(event.GetIndex()); }

void GLSLPage::OnUniformDeselected(wxListEvent&) { SelectRow(-1); }

void GLSLPage::SelectRow(long row) {
    m_selectedUniformPtr = nullptr;
    m_selectedRow = -1;
    CShaderStageGLSL* stage = g_selectedShaderStageGLSL;
    // A row of -1 from deselection, or one outside m_rows, leaves nothing selected.
    if (stage && row >= 0 && row < static_cast<long>(m_rows.size())) {
        m_selectedRow = row;
        const uniformRow_t& shown = m_rows[static_cast<size_t>(row)];
        // A type FindGLSLType does not know becomes 0, which the assert catches in debug builds.
        m_selectedUniformType = FindGLSLType(shown.type) ? shown.type : 0;
        ENGINE_ASSERT(m_selectedUniformType);
        // Null when the stage has no uniform of that name yet.
        m_selectedUniformPtr = stage->FindUniform(GLSLUniforms_StageName(shown.name).c_str());
        // A row the stage has no uniform for yet shows what a new one holds.
        const newUniform_t made = GLSLUniforms_NewUniform(shown.type, shown.size);
        m_newUniform = stageUniform_t();
        m_newUniform.name = GLSLUniforms_StageName(shown.name);
        // Values start as numValues zeros.
        m_newUniform.values.assign(made.numValues, uniformValue_t{0.0f});
        m_newUniform.constant = made.constant;
    }
    // Runs in every case, so deselection updates the editors too.
    ShowEditor();
}
