// Shared set-up of the fuzzing harnesses: engine start-up once per process,
// the reset between inputs and the scratch folder. Harness code only.
#include "fuzz_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "document/core/console.h"
#include "document/enginestart.h"
#include "document/materials/shadermanager.h"
#include "document/texture/texturemanager.h"

namespace {
// Empty until Fuzz_ScratchFolder first runs; from then on it holds the folder's path for the rest
// of the process, and RemoveScratchFolder reads it at exit.
std::string g_folder;

// Runs from atexit and deletes the folder together with every file the harnesses wrote into it; a
// failed removal only prints a message.
void RemoveScratchFolder() {
    if (g_folder.empty()) return;
    const std::string command = "rm -rf '" + g_folder + "'";
    if (std::system(command.c_str()) != 0) std::fputs("could not remove the scratch folder\n", stderr);
}
}  // namespace

void Fuzz_StartEngine() {
    // The static flag makes every later call return at once, so a harness can call this at the
    // start of each input.
    static bool started = false;
    if (started) return;
    started = true;
    Engine_Initialize();
    CTextureManager::GetInstance()->CreateDefaults();
    CShaderManager::GetInstance()->Init();
}

// Tears down in the reverse of start-up order (shaders, then textures), then rebuilds in the same
// order as Fuzz_StartEngine: default textures first, then shader Init.
void Fuzz_ResetShaders() {
    CShaderManager::GetInstance()->Shutdown();
    CTextureManager::GetInstance()->FreeAll();
    CTextureManager::GetInstance()->CreateDefaults();
    CShaderManager::GetInstance()->Init();
}

const std::string& Fuzz_ScratchFolder() {
    if (g_folder.empty()) {
        // mkdtemp overwrites the trailing X characters in place, so the pattern must be a writable
        // array; the process aborts on failure because no harness can run without the folder.
        char pattern[] = "/tmp/vantrel-fuzz-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("mkdtemp");
            std::abort();
        }
        g_folder = pattern;
        // Registered only on the call that creates the folder, so the cleanup runs once per
        // process.
        std::atexit(&RemoveScratchFolder);
    }
    return g_folder;
}

std::string Fuzz_WriteScratch(const uint8_t* data, size_t size, const char* name) {
    const std::string path = Fuzz_ScratchFolder() + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // Failing to open, to write all size bytes or to close aborts the run; a zero-size input still
    // produces an empty file.
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
    return path;
}
