// "vantrel-cli render": the drawing lives in the separate program
// vantrel-cli-render beside vantrel-cli (it links OpenGL, which vantrel-cli
// itself does not), started in place of this process. No GL. No wx.
#pragma once
#include <string>

// The name of the drawing program, looked for in the folder of vantrel-cli.
inline constexpr char CLI_RENDER_PROGRAM[] = "vantrel-cli-render";

// The folder of the running program (through /proc/self/exe, never PATH or
// the working folder); empty when it cannot be read.
std::string Cli_ProgramFolder();

// Replaces this process by vantrel-cli-render with the arguments after
// "render" (argv[1]) unchanged. Returns only when that fails (also when the
// program's own folder is unknown), with a message on the standard error
// and eCliExit_Errors.
int Cli_RunRenderProgram(int argc, char** argv);
