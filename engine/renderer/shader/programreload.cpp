// ProgramReload_Files: the stages of the shader manager's shaders that hold
// a program made from a changed file are unloaded and loaded again. No wx.
#include "renderer/shader/programreload.h"

#include <algorithm>

#include "document/materials/shadermanager.h"
#include "document/shader/shader.h"
#include "document/shader/shaderstageglsl.h"
#include "renderer/program/program.h"
#include "renderer/program/programmanager.h"

namespace {
struct heldStage_t {
    CShader* shader;
    unsigned index;
};

bool UsesAny(const CProgram& program, const std::vector<std::string>& files) {
    return std::any_of(files.begin(), files.end(),
                       [&](const std::string& file) { return program.UsesFile(file); });
}
}  // namespace

std::vector<std::string> ProgramReload_Files(const std::vector<std::string>& files) {
    CProgramManager* programs = CProgramManager::GetInstance();
    std::vector<std::string> names;
    for (size_t i = 0; CProgram* program = programs->GetProgram(i); ++i)
        if (UsesAny(*program, files)) names.push_back(program->GetName());
    // Every stage holding one of them lets go: the last release deletes the
    // program and detaches its shader objects.
    std::vector<heldStage_t> held;
    CShaderManager* shaders = CShaderManager::GetInstance();
    for (unsigned s = 0; s < shaders->GetShaderCount(); ++s) {
        CShader* shader = shaders->GetShader(s);
        for (unsigned i = 0; i < shader->m_numGLSLStages; ++i) {
            CShaderStageGLSL* stage = shader->m_glslStages[i];
            if (!stage->m_program || !UsesAny(*stage->m_program, files)) continue;
            stage->UnloadResources();
            held.push_back({shader, i});
        }
    }
    for (const std::string& file : files) programs->ForgetShader(file);
    for (const heldStage_t& h : held) h.shader->m_glslStages[h.index]->LoadResources(h.shader->GetName(), h.index);
    return names;
}
