// The main frame's shader and stage commands, the engine side of New, Open
// and Save, and the parts of the refresh protocol that read the selected
// shader. No GL.
#include <wx/aui/auibar.h>
#include <wx/menu.h>

#include <cstdio>
#include <string>

#include "common/dialogs.h"
#include "doc/document.h"
#include "doc/recoveryfile.h"
#include "doc/recoverykeeper.h"
#include "document/core/console.h"
#include "document/core/engine.h"
#include "document/materials/lshaderloader.h"
#include "document/materials/shadermanager.h"
#include "common/editorids.h"
#include "doc/filewatch.h"
#include "doc/engineresources.h"
#include "common/enginetext.h"
#include "shell/frame.h"
#include "views/preview/previewcanvas.h"
#include "views/tree/shadertree.h"

namespace {
constexpr unsigned UNWRITABLE_LINES_SHOWN = 20;  // names in one message box
}  // namespace

EditorFrame::materialWriter_t EditorFrame::s_writeMaterialFile = &CLShaderLoader::SaveFile;

void EditorFrame::UpdateStageCommands() {
    const CShader* shader = g_selectedShader;
    const bool addFixed = shader && shader->m_numFixedStages < SHADER_MAX_FIXED_STAGES;
    const bool addGLSL = shader && shader->m_numGLSLStages < SHADER_MAX_GLSL_STAGES;
    if (m_addFixedStageItem) m_addFixedStageItem->Enable(addFixed);
    if (m_addGLSLStageItem) m_addGLSLStageItem->Enable(addGLSL);
    if (m_removeStageItem) m_removeStageItem->Enable(shader && g_selectedShaderStage != nullptr);
    if (m_tools) {
        m_tools->EnableTool(ID_ADD_FIXED_STAGE, addFixed);
        m_tools->EnableTool(ID_ADD_GLSL_STAGE, addGLSL);
        m_tools->Refresh();
    }
}

void EditorFrame::UpdateStatusShader() {
    const CShader* shader = g_selectedShader;
    SetStatusText(shader ? EngineText_ToWx(shader->GetName()) : wxString(EDITOR_NO_SHADER),
                  eStatusField_Shader);
    // The preview's choice (CShader::SelectActiveStages).
    const bool glsl = shader && shader->m_numGLSLStages > 0 && CShader::IsGLSLUsable();
    SetStatusText(!shader ? "" : glsl ? "GLSL stages" : "fixed stages", eStatusField_Stages);
}

// ---- New, Open and Save ------------------------------------------------------

void EditorFrame::ResetResources() {
    // The steps hold shaders of the document being replaced.
    m_document->Reset(wxString());
    Selection_Clear();
    ReplacePreviewResources(false);
}

void EditorFrame::ReplacePreviewResources(bool reload) {
    // The texture page's preview lets go of its texture before the textures
    // are freed.
    m_document->resourcesReleasing.Emit();
    if (m_previewCanvas) {
        if (reload) m_previewCanvas->ReloadResources();
        else m_previewCanvas->ResetResources();
    } else {
        EngineResources_Replace(reload, false, 0, 0);
    }
    m_document->resourcesReplaced.Emit();
}

void EditorFrame::LoadMaterialFile(const wxString& path) {
    CShaderManager::GetInstance()->LoadFile(path.fn_str());
}

wxString EditorFrame::UnwritableShaderLines() {
    const CShaderManager* manager = CShaderManager::GetInstance();
    wxString lines;
    unsigned count = 0;
    for (unsigned i = 0; i < manager->GetShaderCount(); ++i) {
        const char* name = manager->GetShader(i)->GetName();
        const char* reason = CLShaderLoader::UnwritableNameReason(name);
        if (!reason) continue;
        if (++count <= UNWRITABLE_LINES_SHOWN)
            lines += "    " + EngineText_ToWx(name) + ": " + reason + "\n";
    }
    if (count > UNWRITABLE_LINES_SHOWN)
        lines += wxString::Format("    and %u more.\n", count - UNWRITABLE_LINES_SHOWN);
    return lines;
}

bool EditorFrame::WriteFile(const wxString& path) {
    if (!s_writeMaterialFile) {
        CConsole::GetInstance()->PrintError(
            "No .lshader writer is available: ^13%s^1 was not written.\n", path.utf8_str().data());
        return false;
    }
    const wxString leftOut = UnwritableShaderLines();
    // Always the .lshader format, whatever the file's extension.
    if (!s_writeMaterialFile(path.fn_str())) return false;
    if (!leftOut.empty()) {
        // The file lacks these shaders: the work stays unsaved.
        Dialogs().Message(this,
                          "These shaders were not saved to " + path +
                              ", because their names cannot be stored in an .lshader file:\n" +
                              leftOut + "Rename them and save again.",
                          "Error", wxICON_ERROR);
        return false;
    }
    m_document->Saved(path);
    m_recovery->SetDiskTime(Recovery_FileTime(std::string(path.utf8_str().data())));
    m_fileWatch->MaterialOnDisk();  // the editor's own write: no question about it
    return true;
}

// ---- shaders ---------------------------------------------------------------------

void EditorFrame::OnAddShader(wxCommandEvent&) { m_document->AddShader(); }

void EditorFrame::OnRemoveShader(wxCommandEvent&) {
    if (g_selectedShader) m_document->RemoveShader(g_selectedShader);
}

// ---- stages ------------------------------------------------------------------------

void EditorFrame::OnAddStage(wxCommandEvent& event) {
    if (!g_selectedShader) return;
    m_document->AddStage(event.GetId() == ID_ADD_GLSL_STAGE);
    RefreshAll();
}

void EditorFrame::OnRemoveStage(wxCommandEvent&) {
    ENGINE_ASSERT(g_selectedShader && g_selectedShaderStage);
    CShader* shader = g_selectedShader;
    if (!shader) return;
    if (!g_selectedShaderStage) {
        shader->RemoveGLSLStage(g_selectedShaderStageGLSL);  // null is reported and ignored
        RefreshAll();
        return;
    }
    m_document->RemoveSelectedStage();
}

void EditorFrame::OnReloadResources(wxCommandEvent&) {
    CConsole::GetInstance()->Print("\n^6==== Reload Resources ====\n");
    ReplacePreviewResources(true);
    m_document->resourcesReloaded.Emit();  // the texture and program lists
    if (g_selectedShader) g_selectedShader->LoadResources();
    m_removeShaderItem->Enable(g_selectedShader != nullptr);
    RefreshAll();
    m_fileWatch->ScheduleUpdate();  // files found now may lie elsewhere
}
