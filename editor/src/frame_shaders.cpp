// The main frame's shader and stage commands.
#include <wx/menu.h>
#include <wx/aui/auibar.h>

#include "editorids.h"
#include "frame.h"

// Both add commands depend only on whether a shader is selected, and removing also needs a stage.
// A null menu item or toolbar is skipped. The toolbar is refreshed so its new enabled states are
// redrawn.
void EditorFrame::UpdateStageCommands() {
    const bool shader = g_selectedShader != nullptr;
    const bool addFixed = shader;
    const bool addGLSL = shader;
    if (m_addFixedStageItem) m_addFixedStageItem->Enable(addFixed);
    if (m_addGLSLStageItem) m_addGLSLStageItem->Enable(addGLSL);
    if (m_removeStageItem) m_removeStageItem->Enable(shader && g_selectedShaderStage != nullptr);
    if (m_tools) {
        m_tools->EnableTool(ID_ADD_FIXED_STAGE, addFixed);
        m_tools->EnableTool(ID_ADD_GLSL_STAGE, addGLSL);
        m_tools->Refresh();
    }
}

// Writes EDITOR_NO_SHADER into status field 1 whatever is selected.
void EditorFrame::UpdateStatusShader() {
    SetStatusText(EDITOR_NO_SHADER, 1);
}

// Clears the shader and stage selection.
void EditorFrame::ResetResources() { Selection_Clear(); }

void EditorFrame::LoadMaterialFile(const wxString&) {}

bool EditorFrame::WriteFile(const wxString&) { return false; }
