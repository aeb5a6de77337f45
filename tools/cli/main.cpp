// vantrel-cli: checks, lists, dumps and converts Vantrel material files
// without a GUI toolkit, an OpenGL context or a display. The standard output
// is kept for the command's results: whatever the engine itself writes
// there (banners, shutdown notes) is discarded, and its messages reach the
// command through a console listener. No GL calls. No wx.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cliargs.h"
#include "clicommands.h"
#include "clirender.h"
#include "cliresults.h"
#include "document/core/blockpool.h"  // VANTREL_POOL_BYPASS
#include "document/enginestart.h"
#include "document/materials/lshaderloader.h"
#include "document/materials/shadermanager.h"
#include "document/texture/texturemanager.h"

namespace {

// Results are written in large blocks, not a write per line; the console
// listener flushes them before any message reaches the standard error (see
// CCliLog).
constexpr size_t RESULT_BUFFER_BYTES = 64 * 1024;
constexpr char PROGRAM[] = "vantrel-cli";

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
    std::FILE* results = Cli_TakeResultsStream(PROGRAM, RESULT_BUFFER_BYTES);
    if (!results) return eCliExit_Errors;
    StartEngine();
    int code = Cli_Run(args, {results, stderr, &CLShaderLoader::SaveFile});
    if (!Cli_CloseResultsStream(results, PROGRAM)) code = eCliExit_Errors;
#ifndef VANTREL_POOL_BYPASS
    // Every result is written and the engine keeps nothing on disk at
    // shutdown, so the process ends here and the system takes its memory
    // back at once: freeing a large pack's shaders one by one would cost a
    // good part of the run. Sanitizer builds shut down in full, so the leak
    // checker still sees every allocation released.
    std::_Exit(code);
#endif
    StopEngine();
    return code;
}
