// The editor's selection globals and the functions that change them. No GL.
#include "doc/selection.h"

#include "document/shader/shader.h"

// The shader being edited, or null. Each stage pointer below stays null whenever this one is null.
CShader* g_selectedShader = nullptr;
CShaderStage* g_selectedShaderStage = nullptr;
// While a stage is selected, exactly one of these two points to the same object as
// g_selectedShaderStage; otherwise both are null.
CShaderStageFixed* g_selectedShaderStageFixed = nullptr;
CShaderStageGLSL* g_selectedShaderStageGLSL = nullptr;

void Selection_ClearStage() {
    g_selectedShaderStage = nullptr;
    g_selectedShaderStageFixed = nullptr;
    g_selectedShaderStageGLSL = nullptr;
}

void Selection_Clear() {
    g_selectedShader = nullptr;
    Selection_ClearStage();
}

// Clearing first drops the previous shader's stage, even when shader is null. LoadResources runs
// on every call with a non-null shader, including one that was already selected.
void Selection_SetShader(CShader* shader) {
    Selection_Clear();
    g_selectedShader = shader;
    if (shader) shader->LoadResources();
}

// The pointers are cleared before the checks, so a null stage or no selected shader leaves all
// three stage pointers null. m_isGLSL decides which typed pointer receives the cast.
void Selection_SetStage(CShaderStage* stage) {
    Selection_ClearStage();
    if (!stage || !g_selectedShader) return;
    g_selectedShaderStage = stage;
    if (stage->m_isGLSL)
        g_selectedShaderStageGLSL = static_cast<CShaderStageGLSL*>(stage);
    else
        g_selectedShaderStageFixed = static_cast<CShaderStageFixed*>(stage);
}
