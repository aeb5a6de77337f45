// The "GLSL" page's four uniform editors (floats with their constant,
// integers, texture sampler, matrix): showing the selected uniform in the
// one its type calls for, and writing the user's edits into the stage.
// Filling an editor never writes; only the user's edits do. No GL calls.
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "document/core/engine.h"
#include "document/shader/shaderstageglsl.h"
#include "views/pages/glslpage.h"
#include "widgets/pagenumbers.h"
#include "renderer/program/glsltypes.h"
#include "doc/selection.h"

namespace {

// Which of the four editor panels a uniform type is shown in; eEditor_None means no panel is shown
// at all.
enum eEditor { eEditor_None, eEditor_Integers, eEditor_Floats, eEditor_Matrix, eEditor_Sampler };

// Maps the selected row's GL type to its editor: int and float scalars and vectors, the three
// square float matrices and the four listed sampler types each get a panel, and every other type
// gets none.
eEditor EditorOf(GLenum type) {
    switch (type) {
        case GL_INT:
        case GL_INT_VEC2_ARB:
        case GL_INT_VEC3_ARB:
        case GL_INT_VEC4_ARB: return eEditor_Integers;
        case GL_FLOAT:
        case GL_FLOAT_VEC2_ARB:
        case GL_FLOAT_VEC3_ARB:
        case GL_FLOAT_VEC4_ARB: return eEditor_Floats;
        case GL_FLOAT_MAT2_ARB:
        case GL_FLOAT_MAT3_ARB:
        case GL_FLOAT_MAT4_ARB: return eEditor_Matrix;
        case GL_SAMPLER_1D_ARB:
        case GL_SAMPLER_2D_ARB:
        case GL_SAMPLER_3D_ARB:
        case GL_SAMPLER_CUBE_ARB: return eEditor_Sampler;
        default: return eEditor_None;  // booleans, shadow and rectangle samplers
    }
}

// The number of value fields a type fills, taken from the GLSL type table; a type the table lacks
// gives 0, and then every value field is disabled.
unsigned ComponentsOf(GLenum type) {
    const glslType_t* row = FindGLSLType(type);
    return row ? static_cast<unsigned>(row->components) : 0;
}

// Reads value i as a float however the uniform stores it, so a float field can show a uniform
// whose values are integers.
float FloatOf(const stageUniform_t& uniform, unsigned i) {
    return uniform.intType ? static_cast<float>(uniform.values[i].i) : uniform.values[i].f;
}

// Reads value i as an integer; a value stored as a float goes through PageNumber_Truncate. The
// integer fields and the sampler index both read values this way.
int IntOf(const stageUniform_t& uniform, unsigned i) {
    return uniform.intType ? uniform.values[i].i : PageNumber_Truncate(uniform.values[i].f);
}

// Stores number as value i, as an integer when the uniform holds integers.
void StoreValue(stageUniform_t& uniform, unsigned i, float asFloat, int asInt) {
    // intType decides which member is written and the other argument is dropped, so callers parse
    // the text both ways.
    if (uniform.intType)
        uniform.values[i].i = asInt;
    else
        uniform.values[i].f = asFloat;
}

}  // namespace

// For a selected row that the stage has no uniform for, m_newUniform stands in. The result is null
// only when no row is selected and no stage uniform is held.
const stageUniform_t* GLSLPage::ShownUniform() const {
    if (m_selectedUniformPtr) return m_selectedUniformPtr;
    return m_selectedRow >= 0 ? &m_newUniform : nullptr;
}

void GLSLPage::ShowEditor() {
    // Held until the panel has been laid out again; EditUniform writes nothing while
    // IsShowingSelection() holds, so filling the controls leaves the stage unchanged.
    ShowingSelection showing(this);
    // All four panels are hidden first. Moving from a float row to a sampler row then leaves only
    // the sampler panel visible, and a row with no editor shows no panel.
    m_floatEditor->Hide();
    m_integerEditor->Hide();
    m_samplerEditor->Hide();
    m_matrixEditor->Hide();
    const stageUniform_t* uniform = ShownUniform();
    if (uniform) {
        switch (EditorOf(m_selectedUniformType)) {
            case eEditor_Integers: FillIntegerEditor(*uniform); break;
            case eEditor_Floats: FillFloatEditor(*uniform); break;
            case eEditor_Matrix: {
                // A matrix constant that the choices lack, such as 0, shows an empty box instead
                // of a stale choice.
                const char* text = GLSLUniforms_TextOfId(GLSLUniforms_MatrixChoices(), uniform->constant);
                m_matrixChoice->SetValue(text ? text : "");
                m_matrixEditor->Show();
                break;
            }
            case eEditor_Sampler: {
                // The texture index is the uniform's first value, and a uniform with no values
                // shows index 0. With three textures listed, a value of 2 selects the third entry,
                // while a value of 5 empties the box.
                const int index = uniform->NumValues() > 0 ? IntOf(*uniform, 0) : 0;
                // An index past the textures (one was removed) shows as none.
                if (index >= 0 && index < static_cast<int>(m_samplerChoice->GetCount())) {
                    m_samplerChoice->SetSelection(index);
                } else {
                    m_samplerChoice->SetSelection(wxNOT_FOUND);
                    m_samplerChoice->ChangeValue(wxString());
                }
                m_samplerEditor->Show();
                break;
            }
            case eEditor_None: break;
        }
    }
    // Panels were shown or hidden above, so the page is laid out again on every call.
    Relayout();
}

void GLSLPage::FillIntegerEditor(const stageUniform_t& uniform) {
    // Fields below the type's component count are enabled and the rest are disabled. For a
    // two-component type that holds one value, field 1 is enabled but shows 0, and fields 2 and 3
    // are disabled.
    const unsigned components = ComponentsOf(m_selectedUniformType);
    for (unsigned i = 0; i < 4; ++i) {
        const bool used = i < components && i < uniform.NumValues();
        m_integerFields[i]->Enable(i < components);
        m_integerFields[i]->ChangeValue(used ? PageNumber_FormatInt(IntOf(uniform, i)) : "0");
    }
    m_integerEditor->Show();
}

void GLSLPage::FillFloatEditor(const stageUniform_t& uniform) {
    // The constant list is rebuilt on every fill because the choices depend on the type; a
    // constant that is not offered for this type leaves nothing selected.
    const std::vector<constantChoice_t> choices = GLSLUniforms_FloatChoices(m_selectedUniformType);
    m_constantChoice->Clear();
    for (const constantChoice_t& choice : choices) m_constantChoice->Append(choice.text);
    const char* text = GLSLUniforms_TextOfId(choices, uniform.constant);
    if (text)
        m_constantChoice->SetStringSelection(text);
    else
        m_constantChoice->SetSelection(wxNOT_FOUND);
    const unsigned components = ComponentsOf(m_selectedUniformType);
    for (unsigned i = 0; i < 4; ++i) {
        const bool used = i < components && i < uniform.NumValues();
        m_floatFields[i]->ChangeValue(used ? PageNumber_FormatFloat(FloatOf(uniform, i)) : "0.0");
    }
    EnableFloatFields(uniform.constant, components);
    m_floatEditor->Show();
}

void GLSLPage::EnableFloatFields(int constant, unsigned components) {
    // A field takes input only while the constant is 0 (values given) and the field lies within
    // the type's components. A vec2 bound to Screen Size (id 1) disables all four fields.
    for (unsigned i = 0; i < 4; ++i) m_floatFields[i]->Enable(constant == 0 && i < components);
}

// ---- edits ----

void GLSLPage::EditUniform(const wxString& label, int mergeField,
                           const std::function<void(stageUniform_t&)>& write) {
    CShaderStageGLSL* stage = g_selectedShaderStageGLSL;
    // Nothing is written while the page fills itself, while no GLSL stage is selected or while no
    // row is selected.
    if (IsShowingSelection() || !stage || m_selectedRow < 0) return;
    constexpr int ROWS_PER_FIELD = 1000;  // more than a program has uniforms
    // Folds the field and the row into one merge id, so typing in one field of one uniform merges
    // into one edit, while another field or row starts a new one. For example, field 17031 on row
    // 5 gives 17031005; non-text edits pass 0.
    const int mergeId = mergeField ? mergeField * ROWS_PER_FIELD + m_selectedRow : 0;
    ApplyEdit(label, mergeId, [&] {
        // First edit of a row the stage lacks: the write goes to m_newUniform, the uniform is
        // added with no values and then given m_newUniform's values, and ResolveUniforms runs.
        // Later edits find m_selectedUniformPtr set and write the stage's uniform directly.
        if (!m_selectedUniformPtr) {
            write(m_newUniform);
            m_selectedUniformPtr = stage->AddUniform(m_newUniform.name.c_str(), 0, nullptr,
                                                     m_newUniform.constant);
            // If AddUniform gives null, nothing reaches the stage and the row keeps showing
            // m_newUniform.
            if (!m_selectedUniformPtr) return;
            m_selectedUniformPtr->values = m_newUniform.values;
            stage->ResolveUniforms();
            return;
        }
        write(*m_selectedUniformPtr);
    });
}

void GLSLPage::OnFloatText(wxCommandEvent& event) {
    // The field index comes from the control id, so ID_GLSL_FLOAT_0 + 2 is field 2. The text is
    // copied out before the edit runs.
    const unsigned i = static_cast<unsigned>(event.GetId() - ID_GLSL_FLOAT_0);
    const std::string text(event.GetString().ToUTF8());
    EditUniform("Uniform Value", event.GetId(), [&](stageUniform_t& uniform) {
        // A field past the uniform's stored values is ignored. The text is parsed both as a float
        // and as an int so that StoreValue can keep whichever one the uniform holds.
        if (uniform.NumValues() <= i) return;
        const float value = PageNumber_ReadFloat(text);
        StoreValue(uniform, i, value, PageNumber_ReadInt(text));
    });
}

void GLSLPage::OnIntegerText(wxCommandEvent& event) {
    // Follows the same path as OnFloatText with ID_GLSL_INT_0 as the base; a float-held uniform
    // receives the parsed integer converted to float.
    const unsigned i = static_cast<unsigned>(event.GetId() - ID_GLSL_INT_0);
    const std::string text(event.GetString().ToUTF8());
    EditUniform("Uniform Value", event.GetId(), [&](stageUniform_t& uniform) {
        if (uniform.NumValues() <= i) return;
        const int value = PageNumber_ReadInt(text);
        StoreValue(uniform, i, static_cast<float>(value), value);
    });
}

void GLSLPage::OnConstant(wxCommandEvent& event) {
    ENGINE_ASSERT(g_selectedShaderStageGLSL && ShownUniform());
    const std::vector<constantChoice_t> choices = GLSLUniforms_FloatChoices(m_selectedUniformType);
    // Text that matches no choice gives id 0, so the value fields become editable again.
    const int id = GLSLUniforms_IdOfText(choices, std::string(event.GetString().ToUTF8()));
    const unsigned components = ComponentsOf(m_selectedUniformType);
    EditUniform("Uniform Constant", 0, [&](stageUniform_t& uniform) {
        ENGINE_ASSERT(uniform.NumValues() == components);
        if (uniform.constant == id) return;
        uniform.constant = id;
        // A uniform that is not yet in the stage is resolved by EditUniform's add path instead.
        if (m_selectedUniformPtr) g_selectedShaderStageGLSL->ResolveUniforms();
    });
    // The fields are enabled from the chosen id outside the edit, so they follow the box even when
    // EditUniform writes nothing.
    EnableFloatFields(id, components);
}

void GLSLPage::OnSampler(wxCommandEvent& event) {
    // GetSelection gives -1 when no entry is chosen; such an event stores nothing.
    const int selection = event.GetSelection();
    CShaderStageGLSL* stage = g_selectedShaderStageGLSL;
    EditUniform("Uniform Sampler", 0, [&](stageUniform_t& uniform) {
        ENGINE_ASSERT(selection < (int)stage->m_numTextures);
        ENGINE_ASSERT(uniform.NumValues() == 1);
        ENGINE_ASSERT(uniform.intType == 1);
        // A uniform without a value has nowhere to keep the index.
        if (uniform.NumValues() < 1 || selection < 0) return;
        StoreValue(uniform, 0, static_cast<float>(selection), selection);
    });
}

void GLSLPage::OnMatrix(wxCommandEvent& event) {
    // Only "Object Matrix" maps to a constant; any other text gives 0.
    const int id = GLSLUniforms_IdOfText(GLSLUniforms_MatrixChoices(), std::string(event.GetString().ToUTF8()));
    EditUniform("Uniform Matrix", 0, [&](stageUniform_t& uniform) {
        ENGINE_ASSERT(uniform.NumValues() == 0);
        uniform.constant = id;
        if (m_selectedUniformPtr) g_selectedShaderStageGLSL->ResolveUniforms();
    });
}
