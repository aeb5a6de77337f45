// The files behind a stage that the user may edit in other programs: a GLSL
// program's sources and a texture's image, as the file system finds them.
// Built-in names ("$white" ...) and files inside archives have none. The
// pages' "Edit Source..." and "Edit Image..." open them. No GL.
#pragma once
#include <string>
#include <vector>

// The fragment sources, then the vertex sources, of the program description
// name that are plain files (real paths); empty for none.
std::vector<std::string> EditFiles_ProgramSources(const std::string& programName);
// The image file of a texture name (real path), or empty.
std::string EditFiles_TextureFile(const std::string& textureName);
// Hands each file to the desktop's default program for it; a file no
// program takes is reported in the console. Changes come back through the
// file watching.
void EditFiles_Open(const std::vector<std::string>& paths);
