// Several material files in one run of "vantrel-cli render --all": where
// each file's pictures go, and the worker processes that draw them, each
// with its own GL context. The parent prints every file's results and
// messages in the order the files were given. No wx.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "filedrawer.h"
#include "renderargs.h"

// The output folder of each of files under outdir: outdir itself for one
// file; for several, outdir/<the file's path relative to the files' common
// folder, without its .shader or .lshader extension>. Two files that would
// share a folder (walls.shader beside walls.lshader) keep their extensions.
// False, with problem, when a file is given twice.
bool Render_PlanOutputFolders(const std::vector<std::string>& files, const std::string& outdir,
                              std::vector<std::string>& folders, std::string& problem);

// Draws files (with their output folders) in up to args.jobs worker
// processes and prints the "Wrote:" lines to results, the messages to the
// standard error and a last line with the counts. Returns the exit code.
int Render_RunBatch(const renderArgs_t& args, const std::vector<std::string>& folders, std::FILE* results);

// The last line of a "render --all" run: pictures written of the shaders
// asked for, in how many files, shaders failed and errors reported.
void Render_PrintSummary(std::FILE* out, size_t files, const fileTally_t& tally, unsigned errors);
