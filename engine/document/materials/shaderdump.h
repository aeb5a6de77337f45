// Stable JSON text of shaders: every field of a shader and its stages, named
// like the fields without "m_", in list order, GL enumerators as numbers and
// floats in their shortest exact form. Runtime-only references (loaded
// textures and programs, the draw fields, the special uniform pointers) are
// left out. Used by vantrel-cli dump and by tests that compare what two
// loads built. No GL calls. No wx.
#pragma once
#include <string>

class CShader;
class CShaderManager;

// One shader as a JSON object (text ending with a line break).
std::string Shader_DumpJSON(const CShader& shader);
// {"shaders": [...]}: every registered shader in creation order (the
// built-in shaders, which are not registered, are left out).
std::string Shader_DumpAllJSON(const CShaderManager& manager);
