// EditorDocument: the file's path, format and save point, the edit path of
// the tree, the menus and the pages, and undo and redo. No GL. No dialogs.
//
// Sections: the file; edits; undo and redo; steps and views.
#include "doc/document.h"

#include <cstdio>

#include "document/core/engine.h"
#include "document/materials/shadermanager.h"
#include "common/enginetext.h"
#include "doc/selection.h"

namespace {
constexpr int SHADER_NUMBER_LIMIT = 9999;  // "shader0" to "shader9998"
}  // namespace

EditorDocument::EditorDocument() = default;

EditorDocument::~EditorDocument() = default;

// ---- the file ----------------------------------------------------------------------

void EditorDocument::Reset(const wxString& path) {
    m_history.Clear();
    m_path = path;
    // A path ending in the shader extension opens as Ascii; any other path, and the empty path of
    // a new document, as LShader.
    m_format = !path.empty() && CShaderManager::GetFileExtension(path.fn_str()) == "shader"
                   ? eDocumentFormat_Ascii
                   : eDocumentFormat_LShader;
    m_confirmFormat = m_format == eDocumentFormat_Ascii;
    // Listeners hear of the new content before the new path, then Changed reports data, history
    // and possibly the modified state.
    contentReplaced.Emit();
    pathChanged.Emit();
    Changed();
}

void EditorDocument::Saved(const wxString& path) {
    // SetPath runs only when the path changes, so saving under the same name keeps the format and
    // its confirm flag.
    if (path != m_path) SetPath(path);
    m_history.MarkSaved();
    Changed();
}

void EditorDocument::SetPath(const wxString& path) {
    m_path = path;
    // Written by Save As: the file holds .lshader text now.
    m_format = eDocumentFormat_LShader;
    m_confirmFormat = false;
    pathChanged.Emit();
}

void EditorDocument::InvalidateSavePoint() {
    m_history.InvalidateSavePoint();
    Changed();
}

// ---- edits -------------------------------------------------------------------------

void EditorDocument::EditSelectedStage(const wxString& label, int mergeId,
                                       const std::function<void()>& write) {
    CShader* shader = g_selectedShader;
    CShaderStage* stage = g_selectedShaderStage;
    // -1 when no shader is selected or the stage is not one of its stages; the return after the
    // assertion keeps write from running then.
    const int index = shader ? shader->IndexOfStage(stage) : -1;
    ENGINE_ASSERT_MSG(index >= 0, "A page edit found no selected stage of the selected shader.");
    if (index < 0) return;
    // The stage is the step's target, passed with mergeId to the history; shaderChanged fires
    // inside the step, before End reports the change.
    Begin(label, mergeId, stage);
    m_history.TouchStage(shader, stage->m_isGLSL, static_cast<unsigned>(index));
    write();
    shaderChanged.Emit(shader);
    End();
}

CShader* EditorDocument::AddShader() {
    CShaderManager* manager = CShaderManager::GetInstance();
    char name[32];
    int number = 0;
    // Takes the lowest free name: with shader0 and shader1 taken, shader2.
    for (; number < SHADER_NUMBER_LIMIT; ++number) {
        std::snprintf(name, sizeof(name), "shader%i", number);
        if (!manager->FindShader(name)) break;
    }
    // Returns before Begin, so a full name range opens no empty step.
    if (number == SHADER_NUMBER_LIMIT) return nullptr;  // every name is taken
    Begin("Add Shader", 0, nullptr);
    CShader* shader = manager->CreateShader(name);
    // If creation fails, Begin and End still pair and the step carries no record.
    if (shader) {
        shader->Reset();
        auto record = CShaderListRecord::Added(shader);
        const unsigned index = record->GetIndex();
        m_history.Add(std::move(record));
        shaderAdded.Emit(shader, index);
        // The new shader is the one being edited; no stage of it is selected.
        Selection_SetShader(shader);
    }
    End();
    SelectionChanged();
    return shader;
}

void EditorDocument::RemoveShader(CShader* shader) {
    if (!shader) return;
    const std::string name = shader->GetName();
    Begin("Remove Shader", 0, nullptr);
    auto record = CShaderListRecord::Remove(shader);
    if (record) {
        m_history.Add(std::move(record));
        // The selection is cleared before views hear of the removal, so none is left pointing at
        // the removed shader.
        if (g_selectedShader == shader) Selection_Clear();
        shaderRemoved.Emit(shader, name);
    }
    End();
    SelectionChanged();
}

bool EditorDocument::AddStage(bool glsl) {
    CShader* shader = g_selectedShader;
    if (!shader) return false;
    Begin(glsl ? "Add GLSL Stage" : "Add Fixed Stage", 0, nullptr);
    const bool added = glsl ? shader->AddGLSLStage() != nullptr : shader->AddFixedStage() != nullptr;
    if (added) {
        // The new stage is the last of its kind: with three GLSL stages after the add, index 2.
        const unsigned count = glsl ? shader->m_numGLSLStages : shader->m_numFixedStages;
        m_history.Add(CStageListRecord::Added(shader, glsl, count - 1));
        stagesChanged.Emit(shader);
    }
    End();
    return added;
}

void EditorDocument::RemoveSelectedStage() {
    CShader* shader = g_selectedShader;
    CShaderStage* stage = g_selectedShaderStage;
    const int index = shader ? shader->IndexOfStage(stage) : -1;
    if (index < 0) return;
    Begin("Remove Stage", 0, nullptr);
    m_history.Add(CStageListRecord::Remove(shader, stage->m_isGLSL, static_cast<unsigned>(index)));
    // Cleared before stagesChanged so views rebuilding the stage list find no selected stage.
    Selection_ClearStage();
    stagesChanged.Emit(shader);
    End();
    SelectionChanged();
}

bool EditorDocument::RenameShader(CShader* shader, const std::string& newName) {
    if (!shader) return false;
    const std::string oldName = shader->GetName();
    // The manager renames first; when it refuses, no step is opened and nothing is recorded.
    if (!CShaderManager::GetInstance()->RenameShader(oldName.c_str(), newName.c_str())) return false;
    Begin("Rename Shader", 0, nullptr);
    m_history.Add(std::make_unique<CRenameRecord>(shader, oldName));
    shaderRenamed.Emit(shader, oldName);
    End();
    return true;
}

void EditorDocument::BeginGroup(const wxString& label) {
    // Only the outermost BeginGroup opens a history step; nested calls just deepen the count, and
    // Begin and End do nothing meanwhile, so every edit joins that one step.
    if (m_groupDepth++ == 0) m_history.Begin(label.utf8_str().data(), 0, nullptr, CaptureView());
}

void EditorDocument::EndGroup() {
    ENGINE_ASSERT_MSG(m_groupDepth > 0, "An edit group was ended that was not begun.");
    // An unmatched EndGroup at depth 0 changes nothing; otherwise the step closes and Changed runs
    // only when the depth falls back to 0.
    if (m_groupDepth == 0 || --m_groupDepth > 0) return;
    m_history.End(CaptureView());
    Changed();
}

// ---- undo and redo -------------------------------------------------------------------

wxString EditorDocument::GetUndoLabel() const {
    const editStep_t* step = m_history.NextUndo();
    return step ? wxString::FromUTF8(step->label) : wxString();
}

wxString EditorDocument::GetRedoLabel() const {
    const editStep_t* step = m_history.NextRedo();
    return step ? wxString::FromUTF8(step->label) : wxString();
}

void EditorDocument::Undo() {
    const editStep_t* step = m_history.Undo();
    if (!step) return;
    // Effects are emitted before the selection is restored, so views have rebuilt lists before it
    // points into them; Undo restores the view from the step's start, Redo the one from its end.
    EmitEffects(*step);
    SelectView(step->before);
    Changed();
}

void EditorDocument::Redo() {
    const editStep_t* step = m_history.Redo();
    if (!step) return;
    EmitEffects(*step);
    SelectView(step->after);
    Changed();
}

// ---- steps and views ------------------------------------------------------------------

void EditorDocument::Begin(const wxString& label, int mergeId, const void* target) {
    if (m_groupDepth > 0) return;  // part of the group's step
    m_history.Begin(label.utf8_str().data(), mergeId, target, CaptureView());
}

void EditorDocument::End() {
    if (m_groupDepth > 0) return;
    m_history.End(CaptureView());
    Changed();
}

editView_t EditorDocument::CaptureView() {
    editView_t view;
    view.shader = g_selectedShader;
    // Stage fields are filled only when a shader and a stage are both selected, otherwise they
    // keep editView_t's defaults; captureView then lets views add their own state through the
    // pointer.
    if (g_selectedShader && g_selectedShaderStage) {
        view.stageKind = g_selectedShaderStage->m_isGLSL ? 1 : 0;
        view.stageIndex = g_selectedShader->IndexOfStage(g_selectedShaderStage);
    }
    captureView.Emit(&view);
    return view;
}

void EditorDocument::SelectView(const editView_t& view) {
    // A shader no longer registered is replaced by null, which clears the selection.
    CShader* shader =
        CShaderManager::GetInstance()->IndexOfShader(view.shader) >= 0 ? view.shader : nullptr;
    Selection_SetShader(shader);
    if (shader && view.stageKind >= 0 && view.stageIndex >= 0)
        Selection_SetStage(shader->GetStage(view.stageKind == 1, static_cast<unsigned>(view.stageIndex)));
    restoreView.Emit(view);
    SelectionChanged();
}

void EditorDocument::EmitEffects(const editStep_t& step) {
    for (const std::unique_ptr<CEditRecord>& record : step.records) {
        CShader* shader = record->GetShader();
        switch (record->Effect()) {
            case eEditEffect_StageData: shaderChanged.Emit(shader); break;
            case eEditEffect_StageList:
                stagesChanged.Emit(shader);
                shaderChanged.Emit(shader);
                break;
            case eEditEffect_ShaderList: {
                const auto& list = static_cast<const CShaderListRecord&>(*record);
                // After undo or redo, whether the shader is registered now tells which way the
                // list moved: registered means it came back, otherwise it left.
                if (list.IsRegistered())
                    shaderAdded.Emit(shader, list.GetIndex());
                else
                    shaderRemoved.Emit(shader, shader->GetName());
                break;
            }
            case eEditEffect_Rename:
                shaderRenamed.Emit(shader, static_cast<const CRenameRecord&>(*record).GetOtherName());
                break;
        }
    }
}

// dataChanged and historyChanged fire on every call; modifiedChanged only when IsModified flips,
// so a second edit after a save does not repeat it.
void EditorDocument::Changed() {
    dataChanged.Emit();
    historyChanged.Emit();
    const bool modified = IsModified();
    if (modified == m_wasModified) return;
    m_wasModified = modified;
    modifiedChanged.Emit(modified);
}
