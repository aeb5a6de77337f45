// vantrel-cli-render: draws shaders of material files as the editor's
// preview does, off-screen through EGL, and writes PNG pictures. Started by
// "vantrel-cli render" with the arguments after "render". The standard
// output holds only the "Wrote:" lines; the engine's own notes are dropped
// and its errors and warnings reach the standard error. Several files
// with --all are drawn by worker processes (renderbatch.h). No wx.
#include <string>
#include <vector>

#include "cliargs.h"
#include "clilog.h"
#include "cliresults.h"
#include "document/core/console.h"
#include "document/core/engine.h"
#include "document/enginestart.h"
#include "filedrawer.h"
#include "renderargs.h"
#include "renderbatch.h"
#include "renderer/system/systemsdl.h"

namespace {

constexpr char RENDER_PROGRAM[] = "vantrel-cli render";

// One file in this process: one shader, or every shader into folder.
int RenderFile(const renderArgs_t& args, const std::string& folder, std::FILE* results) {
    Engine_UseSdlSystem();
    Engine_Initialize();
    CCliLog* log = new CCliLog(nullptr);  // owned by the console: counts errors, drops notes
    CConsole::GetInstance()->ConnectOutput(log);
    fileTally_t tally;
    {
        CFileDrawer drawer(args, *log);
        drawer.Open(false);
        tally = drawer.Draw(args.file, folder, results);
    }
    const unsigned errors = log->GetErrorCount();
    log->Disconnect();
    if (!Engine_IsShuttingDown()) Engine_BeginShutdown();
    Engine_Shutdown();
    if (!folder.empty()) {
        std::fflush(results);
        Render_PrintSummary(stderr, 1, tally, errors);
    }
    return errors > 0 ? eCliExit_Errors : eCliExit_Ok;
}

}  // namespace

int main(int argc, char** argv) {
    renderArgs_t args;
    const int parsed = Render_ParseArgs(argc, argv, args, stderr);
    if (parsed != eCliExit_Ok) return parsed;
    if (args.help) {
        Render_PrintUsage(stdout);
        return eCliExit_Ok;
    }
    std::vector<std::string> folders;
    if (!args.allFolder.empty()) {
        std::string problem;
        if (!Render_PlanOutputFolders(args.files, args.allFolder, folders, problem)) {
            std::fprintf(stderr, "vantrel-cli render: %s\nRun 'vantrel-cli render --help' for usage.\n",
                         problem.c_str());
            return eCliExit_Usage;
        }
    }
    std::FILE* results = Cli_TakeResultsStream(RENDER_PROGRAM, 0);
    if (!results) return eCliExit_Errors;
    int code = folders.size() > 1 ? Render_RunBatch(args, folders, results)
                                  : RenderFile(args, folders.empty() ? std::string() : folders[0], results);
    if (!Cli_CloseResultsStream(results, RENDER_PROGRAM)) code = eCliExit_Errors;
    return code;
}
