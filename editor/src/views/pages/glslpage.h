// The "GLSL" page of the property notebook: the program of the selected
// GLSL stage, the program's active uniforms and an editor for the selected
// uniform's values. Reads the program's uniforms through the renderer; makes
// no GL call of its own.
#pragma once
#include <GL/glew.h>

#include <functional>
#include <string>
#include <vector>

#include "document/shader/shaderstage.h"
#include "views/pages/glsluniforms.h"
#include "views/pages/propertypage.h"
#include "widgets/enginenames.h"

class EditorDocument;
class wxButton;
class wxComboBox;
class wxCommandEvent;
class wxListCtrl;
class wxListEvent;
class wxPanel;
class wxTextCtrl;

// Control identifiers of the page.
enum {
    ID_GLSL_PROGRAM = 17001,
    ID_GLSL_APPLY_PROGRAM = 17002,
    ID_GLSL_UNIFORM_LIST = 17023,
    ID_GLSL_FLOAT_0 = 17030,  // to 17033
    ID_GLSL_CONSTANT = 17034,
    ID_GLSL_SAMPLER = 17038,
    ID_GLSL_MATRIX = 17039,
    ID_GLSL_INT_0 = 17040,  // to 17043
    ID_GLSL_EDIT_SOURCE = 17050,
};

class GLSLPage : public PropertyPage {
public:
    // Follows the document's resourcesReloaded: lists the programs again.
    GLSLPage(wxWindow* parent, EditorDocument* document);

    // Enabled while a GLSL stage is selected: shows its program, its
    // sampler choices and the program's active uniforms, with no uniform
    // selected. Changes nothing in the stage.
    void ShowSelection() override;
    // Lists "(No GLSL Program)" and every "*.glsl" file of the data folder
    // again (the reload-resources command).
    void ReloadProgramList();

    // The selected uniform; null when no row is selected or while the
    // stage has no uniform for the selected row yet (its first edit adds it).
    stageUniform_t* GetSelectedUniform() const { return m_selectedUniformPtr; }
    // The selected row of the uniform list, -1 for none.
    long GetSelectedRow() const { return m_selectedRow; }
    // The rows of the uniform list, in order.
    const std::vector<uniformRow_t>& GetRows() const { return m_rows; }

private:
    // Sections: construction (glslpage.cpp), the uniform editors
    // (glslpage_editors.cpp).
    void BuildProgramGroup();
    void BuildUniformGroup();
    void BuildFloatEditor();
    void BuildIntegerEditor();
    void BuildSamplerEditor();
    void BuildMatrixEditor();
    void FillSamplerChoices();

    // Lists the stage's program's active uniforms (none without a linked
    // program) and selects no row.
    void RebuildUniformList();
    void OnApplyProgram(wxCommandEvent& event);
    void OnUniformSelected(wxListEvent& event);
    void OnUniformDeselected(wxListEvent& event);
    // Selects row (-1: none) and shows its editor.
    void SelectRow(long row);

    // Hides the four editors, then shows and fills the one for the
    // selected uniform's type.
    void ShowEditor();
    void FillFloatEditor(const stageUniform_t& uniform);
    void FillIntegerEditor(const stageUniform_t& uniform);
    void EnableFloatFields(int constant, unsigned components);
    // What the editor shows: the stage's uniform, or for a row the stage
    // has no uniform for, the values a new one would start with.
    const stageUniform_t* ShownUniform() const;

    void OnFloatText(wxCommandEvent& event);
    void OnIntegerText(wxCommandEvent& event);
    void OnConstant(wxCommandEvent& event);
    void OnSampler(wxCommandEvent& event);
    void OnMatrix(wxCommandEvent& event);
    // Runs write on the selected uniform through the page's edit path,
    // adding the uniform to the stage first when the row has none yet.
    // One edit of the selected uniform, named label; edits of one text
    // field (mergeField: its id, else 0) of one uniform in a row merge.
    void EditUniform(const wxString& label, int mergeField,
                     const std::function<void(stageUniform_t&)>& write);

    wxComboBox* m_programChoice = nullptr;
    wxButton* m_applyProgram = nullptr;
    wxButton* m_editSource = nullptr;  // enabled while the stage's program has source files
    wxListCtrl* m_uniformList = nullptr;
    wxPanel* m_floatEditor = nullptr;
    wxPanel* m_integerEditor = nullptr;
    wxPanel* m_samplerEditor = nullptr;
    wxPanel* m_matrixEditor = nullptr;
    wxComboBox* m_constantChoice = nullptr;
    wxTextCtrl* m_floatFields[4] = {};
    wxTextCtrl* m_integerFields[4] = {};
    wxComboBox* m_samplerChoice = nullptr;
    wxComboBox* m_matrixChoice = nullptr;

    std::vector<uniformRow_t> m_rows;              // what the list shows, row by row
    stageUniform_t* m_selectedUniformPtr = nullptr;  // into the selected stage's uniforms
    GLenum m_selectedUniformType = 0;              // from the selected row's "Type" column
    long m_selectedRow = -1;                       // -1: none
    stageUniform_t m_newUniform;                   // shown for a row the stage lacks
    EngineNames m_names;                           // program names as the choice box shows them
};
