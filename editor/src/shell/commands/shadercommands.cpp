// ShaderCommands: the Shader menu's table and tools and what each command
// does to the document and the engine's resources. No GL of its own.
#include "shell/commands/shadercommands.h"

#include "doc/document.h"
#include "doc/filewatch.h"
#include "doc/selection.h"
#include "document/core/console.h"
#include "document/core/engine.h"
#include "document/shader/shader.h"
#include "shell/commands/commandwindow.h"
#include "shell/commands/previewresources.h"

namespace {
// Enable test for Add Fixed Stage: a shader must be selected and hold fewer than
// SHADER_MAX_FIXED_STAGES fixed stages.
bool CanAddFixedStage() {
    return g_selectedShader && g_selectedShader->m_numFixedStages < SHADER_MAX_FIXED_STAGES;
}
// Same as above, for GLSL stages and SHADER_MAX_GLSL_STAGES.
bool CanAddGLSLStage() {
    return g_selectedShader && g_selectedShader->m_numGLSLStages < SHADER_MAX_GLSL_STAGES;
}
}  // namespace

ShaderCommands::ShaderCommands(EditorDocument* document, ICommandWindow* window, PreviewResources* resources,
                               FileWatch* fileWatch)
    : CommandSet("Sh&ader"),
      m_document(document),
      m_window(window),
      m_resources(resources),
      m_fileWatch(fileWatch) {
    Add({ID_ADD_SHADER, "&Add New Shader\tCtrl-N", "Add a new shader", wxITEM_NORMAL, false, nullptr,
         [this](wxCommandEvent&) { m_document->AddShader(); }, nullptr, nullptr});
    Add({ID_REMOVE_SHADER, "&Remove Selected Shader\tCtrl-R", "Remove the currently selected shader",
         wxITEM_NORMAL, false, nullptr,
         [this](wxCommandEvent&) {
             // The handler checks the selection itself rather than relying on the enable test
             // below.
             if (g_selectedShader) m_document->RemoveShader(g_selectedShader);
         },
         [] { return g_selectedShader != nullptr; }, nullptr});
    AddSeparator();
    Add({ID_ADD_FIXED_STAGE, "Add &Fixed Stage\tCtrl-Alt-F", "Add fixed path stage", wxITEM_NORMAL, false,
         nullptr, [this](wxCommandEvent&) { AddStage(false); }, CanAddFixedStage, nullptr});
    Add({ID_ADD_GLSL_STAGE, "Add &GLSL Stage\tCtrl-Alt-G", "Add GLSL path stage", wxITEM_NORMAL, false,
         nullptr, [this](wxCommandEvent&) { AddStage(true); }, CanAddGLSLStage, nullptr});
    // Enabled only while a shader and a fixed stage (g_selectedShaderStage) are selected.
    Add({ID_REMOVE_STAGE, "Remove Selected &Stage\tDel", "Remove the currently selected stage",
         wxITEM_NORMAL, false, nullptr, [this](wxCommandEvent&) { RemoveStage(); },
         [] { return g_selectedShader && g_selectedShaderStage != nullptr; }, nullptr});
    AddSeparator();
    Add({ID_RELOAD_RESOURCES, "Reload Resources\tF5", "Reload all resources (textures and GLSL shaders).",
         wxITEM_NORMAL, false, nullptr, [this](wxCommandEvent&) { ReloadResources(); }, nullptr, nullptr});

    // Ctrl-S saves; Add New Shader answers Ctrl-N.
    AddTool({ID_ADD_SHADER, "Add Shader", "Add a new shader (Ctrl-N)", eIcon_Shader});
    AddTool({ID_ADD_FIXED_STAGE, "Add Fixed Stage", "Add a fixed stage to the selected shader (Ctrl-Alt-F)",
             eIcon_FixedStage});
    AddTool({ID_ADD_GLSL_STAGE, "Add GLSL Stage", "Add a GLSL stage to the selected shader (Ctrl-Alt-G)",
             eIcon_GLSLStage});
    AddTool({ID_RELOAD_RESOURCES, "Reload Resources", "Reload shader resources (F5)", eIcon_Reload});
}

void ShaderCommands::AddStage(bool glsl) {
    // Without a selected shader there is nothing to add a stage to.
    if (!g_selectedShader) return;
    m_document->AddStage(glsl);
    // The tree and property pages are refreshed so the new stage shows.
    m_window->RefreshAll();
}

void ShaderCommands::RemoveStage() {
    // The assertion states what the enable test promises; the checks after it still guard each
    // case when it does not fire.
    ENGINE_ASSERT(g_selectedShader && g_selectedShaderStage);
    CShader* shader = g_selectedShader;
    if (!shader) return;
    // With no fixed stage selected, the shader's GLSL stage selection is removed directly, and the
    // window refreshed here.
    if (!g_selectedShaderStage) {
        shader->RemoveGLSLStage(g_selectedShaderStageGLSL);  // null is reported and ignored
        m_window->RefreshAll();
        return;
    }
    // A selected fixed stage is removed through the document.
    m_document->RemoveSelectedStage();
}

void ShaderCommands::ReloadResources() {
    CConsole::GetInstance()->Print("\n^6==== Reload Resources ====\n");
    // Textures and GLSL programs are reloaded through the canvas, or without GL when there is
    // none; the document then emits resourcesReplaced.
    m_resources->Replace(true);
    m_document->resourcesReloaded.Emit();  // the texture and program lists
    // The selected shader loads its own resources again after the engine-wide reload.
    if (g_selectedShader) g_selectedShader->LoadResources();
    m_window->RefreshAll();
    // The watch is updated after the reload, so the files it follows are the ones just found.
    m_fileWatch->ScheduleUpdate();  // files found now may lie elsewhere
}
