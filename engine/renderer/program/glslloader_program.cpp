// CGLSLLoader::LoadFile, built into the renderer library: a description's
// shader files compiled through the program manager and its attributes,
// handed to a program object. Needs GL; no wx.
#include "document/materials/glslloader.h"
#include "document/core/namefold.h"
#include "renderer/program/program.h"
#include "renderer/program/programmanager.h"
#include "renderer/program/programshader.h"

void CGLSLLoader::LoadFile(const char* path, CProgram* program) {
    if (!program) return;
    glslDescription_t description;
    ReadDescription(path, description);
    CProgramManager* manager = CProgramManager::GetInstance();
    auto addShaders = [&](const std::vector<std::string>& files, GLenum type) {
        for (const std::string& file : files) {
            program->AddSourceFile(Name_Fold(file.c_str()));
            CProgramShader* shader = manager->LoadShader(file.c_str(), type);
            if (shader && shader->GetHandle()) program->AddShader(shader);
        }
    };
    addShaders(description.vertexShaders, GL_VERTEX_SHADER_ARB);
    addShaders(description.fragmentShaders, GL_FRAGMENT_SHADER_ARB);
    for (const glslAttribute_t& attribute : description.attributes)
        program->AddAttribute(attribute.name.c_str(), attribute.kind);
}
