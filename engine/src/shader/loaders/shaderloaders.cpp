// Start-up of the shader file readers. No GL calls. No wx.
#include "shader/loaders/shaderloaders.h"

#include "shader/loaders/asciishaderloader.h"

void ShaderLoaders_Register() {
    CASCIIShaderLoader::Init();
    CASCIIShaderLoader::Register();
}
