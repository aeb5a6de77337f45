// The GL side of GLSL stages' resources, built into the renderer library:
// the device that takes a stage's program from the program manager, warns
// about texture records beyond the units, resolves the uniforms and releases
// the program. No wx.
#include "document/core/console.h"
#include "document/shader/shaderstageglsl.h"
#include "renderer/gl/renderstate.h"
#include "renderer/program/programmanager.h"

class CGLSLStageDevice final : public IGLSLStageDevice {
public:
    void LoadProgram(CShaderStageGLSL& stage) override {
        CProgramManager* programs = CProgramManager::GetInstance();
        // A stage loaded twice keeps one program reference.
        if (stage.m_program) programs->ReleaseProgram(stage.m_program);
        stage.m_program = stage.m_programName.empty() ? nullptr
                                                      : programs->LoadProgram(stage.m_programName.c_str());
        const unsigned bindable = stage.BindableRecords();
        if (stage.m_program && bindable < stage.m_numTextures)
            CConsole::GetInstance()->PrintWarning(
                "Texture records %u and later of a GLSL stage of %s are not bound: the driver offers "
                "%u texture units.\n",
                bindable, stage.m_programName.c_str(), bindable);
        stage.ResolveUniforms();
        CRenderState* rs = CRenderState::GetInstance();
        if (rs->IsGLSLUsable() && rs->GetState().currentProgram != 0) rs->UseProgram(0);
    }
    void ReleaseProgram(CShaderStageGLSL& stage) override {
        CProgramManager::GetInstance()->ReleaseProgram(stage.m_program);
        stage.m_program = nullptr;
    }
};

void CShaderStageGLSL::InstallGLDevice() {
    static CGLSLStageDevice device;
    SetDevice(&device);
}
