// Fuzzing harness of the material readers: each input is written as one
// file and read through the shader manager, which picks the reader by the
// file name's ending (FUZZ_SHADER_FILE_NAME: "input.shader" or
// "input.lshader"). Harness code only.
#include <cstddef>
#include <cstdint>

#include "document/materials/shadermanager.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_StartEngine();
    const std::string path = Fuzz_WriteScratch(data, size, FUZZ_SHADER_FILE_NAME);
    CShaderManager::GetInstance()->LoadFile(path.c_str());
    Fuzz_ResetShaders();
    return 0;
}
