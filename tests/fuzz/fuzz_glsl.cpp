// Fuzzing harness of the .glsl program description reader: each input is
// read as one description through the script host's sandbox. Reading needs
// no GL; the description is only read, never handed to a program. Harness
// code only.
#include <cstddef>
#include <cstdint>

#include "document/materials/glslloader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_StartEngine();
    static const bool ready = CGLSLLoader::Init();
    if (!ready) return 0;
    glslDescription_t description;
    CGLSLLoader::ReadText("input.glsl", reinterpret_cast<const char*>(data), size, description);
    return 0;
}
