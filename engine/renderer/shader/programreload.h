// Reloading the GLSL programs made from files that changed on disk: the
// stages holding them let go, the changed shader objects are forgotten and
// the stages take their programs again, read and compiled afresh. Needs the
// main context current. No wx.
#pragma once
#include <string>
#include <vector>

// files: folded names as the programs know them (descriptions and shader
// sources). Returns the names of the programs built again (none without
// GLSL); a source that no longer compiles is reported as at first load.
std::vector<std::string> ProgramReload_Files(const std::vector<std::string>& files);
