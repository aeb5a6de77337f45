// The commands of vantrel-cli over the shader manager. Every problem is
// reported through the console, where the command's listener counts it.
// No GL. No wx.
#include "clicommands.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "clidiagnostics.h"
#include "cliload.h"
#include "clilog.h"
#include "document/core/console.h"
#include "document/materials/shaderdump.h"
#include "document/materials/shadermanager.h"

namespace {

// check: every file in turn, with a result line each.
void RunCheck(const cliArgs_t& args, const cliContext_t& context, const CCliLog& log) {
    for (const std::string& path : args.files) {
        const unsigned errors = log.GetErrorCount();
        const unsigned warnings = log.GetWarningCount();
        Cli_LoadShaderFile(path, log);
        std::fprintf(context.out, "%s: %u error(s), %u warning(s)\n", path.c_str(),
                     log.GetErrorCount() - errors, log.GetWarningCount() - warnings);
    }
}

// check --format gcc|json: the standard output holds only the problems,
// each with the file and line its message names.
void RunCheckForTools(const cliArgs_t& args, const cliContext_t& context, CCliLog& log) {
    std::vector<cliDiagnostic_t> diagnostics;
    std::vector<std::string> reports;
    log.SetMessageStream(nullptr);
    log.CollectReports(&reports);
    for (const std::string& path : args.files) {
        reports.clear();
        Cli_LoadShaderFile(path, log);
        for (const std::string& report : reports) diagnostics.push_back(Cli_ParseDiagnostic(report.c_str(), path));
        if (args.format == eCliFormat_Gcc) {
            Cli_WriteGccDiagnostics(diagnostics, context.out);
            diagnostics.clear();
        }
    }
    log.CollectReports(nullptr);
    if (args.format == eCliFormat_Json) Cli_WriteJsonDiagnostics(diagnostics, context.out);
}

// "\tFIXED\tGLSL\n" of a list line, without the cost of a format string
// per shader (a pack holds thousands).
void WriteCounts(unsigned fixed, unsigned glsl, std::FILE* out) {
    constexpr int DIGITS = std::numeric_limits<unsigned>::digits10 + 1;  // the most an unsigned takes
    char text[2 * (DIGITS + 1) + 1] = {'\t'};
    char* const tab = std::to_chars(text + 1, text + 1 + DIGITS, fixed).ptr;
    *tab = '\t';
    char* const end = std::to_chars(tab + 1, tab + 1 + DIGITS, glsl).ptr;
    *end = '\n';
    std::fwrite(text, 1, static_cast<size_t>(end + 1 - text), out);
}

// list: name, fixed stage count and GLSL stage count, tab separated.
void RunList(const cliArgs_t& args, const cliContext_t& context, const CCliLog& log) {
    if (!Cli_LoadShaderFile(args.files[0], log)) return;
    const CShaderManager* manager = CShaderManager::GetInstance();
    for (unsigned i = 0; i < manager->GetShaderCount(); ++i) {
        const CShader* shader = manager->GetShader(i);
        std::fputs(shader->GetName(), context.out);
        WriteCounts(shader->m_numFixedStages, shader->m_numGLSLStages, context.out);
    }
}

// dump: the JSON of every shader, also when loading reported errors (the
// exit code tells), but nothing when the file could not be read at all.
void RunDump(const cliArgs_t& args, const cliContext_t& context, const CCliLog& log) {
    if (!Cli_LoadShaderFile(args.files[0], log)) return;
    std::fputs(Shader_DumpAllJSON(*CShaderManager::GetInstance()).c_str(), context.out);
}

// convert: OUT is written only from an input that loaded without errors,
// unless forced, so a bad input never silently loses shaders in the output.
void RunConvert(const cliArgs_t& args, const cliContext_t& context, const CCliLog& log) {
    CConsole* console = CConsole::GetInstance();
    const std::string& in = args.files[0];
    const std::string& out = args.files[1];
    if (!Cli_LoadShaderFile(in, log)) return;
    if (log.GetErrorCount() > 0 && !args.force) {
        console->PrintError("%s has errors; %s was not written (--force writes it anyway).\n",
                            in.c_str(), out.c_str());
        return;
    }
    if (!context.save) {
        console->PrintError("No .lshader writer is available; %s was not written.\n", out.c_str());
        return;
    }
    const unsigned errors = log.GetErrorCount();
    if (!context.save(out.c_str()) && log.GetErrorCount() == errors)
        console->PrintError("Unable to write %s.\n", out.c_str());
}

}  // namespace

int Cli_Run(const cliArgs_t& args, const cliContext_t& context) {
    if (!CConsole::GetInstance()->IsInitialized()) {
        // Without the console no report could be counted.
        std::fputs("vantrel-cli: the engine is not started.\n", context.err);
        return eCliExit_Errors;
    }
    const bool resultsOnly = args.command == eCliCommand_List || args.command == eCliCommand_Dump;
    // owned by the console
    CCliLog* log = new CCliLog(resultsOnly ? context.err : context.out, context.out);
    CConsole::GetInstance()->ConnectOutput(log);
    switch (args.command) {
        case eCliCommand_Check:
            if (args.format == eCliFormat_Text)
                RunCheck(args, context, *log);
            else
                RunCheckForTools(args, context, *log);
            break;
        case eCliCommand_Convert: RunConvert(args, context, *log); break;
        case eCliCommand_List: RunList(args, context, *log); break;
        case eCliCommand_Dump: RunDump(args, context, *log); break;
        default: CConsole::GetInstance()->PrintError("No command to run.\n"); break;
    }
    std::fflush(context.out);
    const bool failed = log->GetErrorCount() > 0;
    log->Disconnect();  // the console drops and frees it
    return failed ? eCliExit_Errors : eCliExit_Ok;
}
