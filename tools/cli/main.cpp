// vantrel-cli: checks, lists, dumps and converts Vantrel material files
// without a GUI toolkit, an OpenGL context or a display. The standard output
// is kept for the command's results: whatever the engine itself writes
// there (banners, shutdown notes) is discarded, and its messages reach the
// command through a console listener. No GL calls. No wx.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cliargs.h"
#include "clicommands.h"
#include "clirender.h"
#include "document/core/blockpool.h"  // VANTREL_POOL_BYPASS
#include "document/enginestart.h"
#include "document/materials/lshaderloader.h"
#include "document/materials/shadermanager.h"
#include "document/texture/texturemanager.h"

namespace {

constexpr size_t RESULT_BUFFER_BYTES = 64 * 1024;

// Returns a stream on the real standard output and points descriptor 1 at
// /dev/null; null (with a message) when that cannot be arranged.
std::FILE* TakeStandardOutput() {
    std::fflush(stdout);
    const int results = dup(STDOUT_FILENO);
    const int discard = open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::FILE* stream = nullptr;
    if (results >= 0 && discard >= 0 && dup2(discard, STDOUT_FILENO) >= 0)
        stream = fdopen(results, "w");
    if (discard >= 0) close(discard);
    if (!stream) {
        if (results >= 0) close(results);
        std::fputs("vantrel-cli: unable to set up the standard output.\n", stderr);
        return nullptr;
    }
    // Results are written in large blocks, not a write per line; the
    // console listener flushes them before any message reaches the
    // standard error (see CCliLog).
    setvbuf(stream, nullptr, _IOFBF, RESULT_BUFFER_BYTES);
    return stream;
}

void StartEngine() {
    Engine_Initialize();
    CShaderManager::GetInstance()->Init();
}

void StopEngine() {
    Engine_BeginShutdown();
    CShaderManager::GetInstance()->Shutdown();
    CTextureManager::GetInstance()->FreeAll();
    Engine_Shutdown();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "render") == 0) return Cli_RunRenderProgram(argc, argv);
    cliArgs_t args;
    const int parsed = Cli_ParseArgs(argc, argv, args, stderr);
    if (parsed != eCliExit_Ok) return parsed;
    if (args.command == eCliCommand_Help) {
        Cli_PrintUsage(stdout);
        return eCliExit_Ok;
    }
    std::FILE* results = TakeStandardOutput();
    if (!results) return eCliExit_Errors;
    StartEngine();
    const int code = Cli_Run(args, {results, stderr, &CLShaderLoader::SaveFile});
    std::fflush(results);
#ifndef VANTREL_POOL_BYPASS
    // Every result is written and the engine keeps nothing on disk at
    // shutdown, so the process ends here and the system takes its memory
    // back at once: freeing a large pack's shaders one by one would cost a
    // good part of the run. Sanitizer builds shut down in full, so the leak
    // checker still sees every allocation released.
    std::fclose(results);
    std::_Exit(code);
#endif
    StopEngine();
    std::fclose(results);
    return code;
}
