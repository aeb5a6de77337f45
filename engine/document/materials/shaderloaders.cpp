// Start-up of the shader file readers. No GL calls. No wx.
#include "document/materials/shaderloaders.h"

#include "document/materials/asciishaderloader.h"
#include "document/materials/lshaderloader.h"

void ShaderLoaders_Register() {
    CASCIIShaderLoader::Init();
    CASCIIShaderLoader::Register();
    // The constants table needs the script host; LoadFile builds it later
    // when the host starts after this.
    CLShaderLoader::Init();
    CLShaderLoader::Register();
}
