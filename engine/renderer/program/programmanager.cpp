// CProgramManager: loading, sharing and freeing programs and shader
// objects. Needs GL; no wx.
#include "renderer/program/programmanager.h"

#include <algorithm>

#include "document/core/namefold.h"
#include "renderer/gl/renderstate.h"
#include "renderer/program/program.h"
#include "renderer/program/programshader.h"

CProgramManager::~CProgramManager() { FreeAll(); }

// Example: "ab" gives 0*5+97 = 97, then 97*5+98 = 583. Long names wrap around in size_t.
size_t CProgramManager::nameHash_t::operator()(const std::string& name) const {
    size_t h = 0;
    for (unsigned char c : name) h = h * 5 + c;
    return h;
}

bool CProgramManager::GLSLAvailable() {
    return CRenderState::GetInstance()->GetCapabilities().glsl;
}

CProgram* CProgramManager::FindProgram(const char* name) const {
    // Unlike LoadProgram, no reference is taken and GLSL is not checked.
    const auto found = m_programs.find(Name_Fold(name));
    return found == m_programs.end() ? nullptr : found->second;
}

CProgram* CProgramManager::LoadProgram(const char* name) {
    if (!GLSLAvailable()) return nullptr;
    const std::string key = Name_Fold(name);
    const auto found = m_programs.find(key);
    if (found != m_programs.end()) {
        // An existing program gains a reference and is not read again; the listener is not called.
        found->second->AddRef();
        return found->second;
    }
    // The program is built from the folded key, so its name equals its map key, which
    // ReleaseProgram relies on to erase it.
    CProgram* program = new CProgram(key.c_str());
    program->AddRef();
    m_programs.emplace(key, program);
    m_programList.push_back(program);
    // The listener runs only when a program is newly made.
    if (m_loadListener) m_loadListener();
    return program;
}

void CProgramManager::ReleaseProgram(CProgram* program) {
    // A program FreeAll already deleted is not touched again.
    if (!program || std::find(m_programList.begin(), m_programList.end(), program) ==
                        m_programList.end())
        return;
    program->Release();
    // Other holders still have references, so the program stays registered.
    if (program->GetRefCount() > 0) return;
    m_programs.erase(program->GetName());
    m_programList.erase(std::remove(m_programList.begin(), m_programList.end(), program),
                        m_programList.end());
    delete program;
}

CProgramShader* CProgramManager::LoadShader(const char* fileName, GLenum type) {
    if (!GLSLAvailable()) return nullptr;
    const std::string key = Name_Fold(fileName);
    const auto found = m_shaders.find(key);
    if (found != m_shaders.end()) return found->second;
    // The shader is registered even when reading or compiling failed, so later loads return that
    // same object until ForgetShader removes it.
    CProgramShader* shader = new CProgramShader(key.c_str(), type);
    m_shaders.emplace(key, shader);
    m_shaderList.push_back(shader);
    return shader;
}

bool CProgramManager::ForgetShader(const std::string& foldedName) {
    const auto found = m_shaders.find(foldedName);
    // A name that is not registered counts as already forgotten.
    if (found == m_shaders.end()) return true;
    CProgramShader* shader = found->second;
    // Any attachment in any program keeps the shader, because a program's slots point to it.
    for (const CProgram* program : m_programList)
        for (int i = 0; i < program->GetNumShaders(); ++i)
            if (program->GetShader(i) == shader) return false;
    m_shaders.erase(found);
    m_shaderList.erase(std::remove(m_shaderList.begin(), m_shaderList.end(), shader), m_shaderList.end());
    delete shader;
    return true;
}

void CProgramManager::FreeAll() {
    // Programs first: deleting a program detaches its shader objects.
    for (CProgram* program : m_programList) delete program;
    for (CProgramShader* shader : m_shaderList) delete shader;
    // Clearing the list means ReleaseProgram ignores pointers to the programs deleted here.
    m_programs.clear();
    m_programList.clear();
    m_shaders.clear();
    m_shaderList.clear();
}
