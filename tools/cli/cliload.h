// Loading one material file for vantrel-cli through CShaderManager::LoadFile,
// with clear reports for names of an unknown type, missing files and files
// that are not regular files. No GL. No wx.
#pragma once
#include <string>

class CCliLog;

// The extensions of the two material formats (lower case, no full stop).
inline constexpr char CLI_SHADER_EXTENSION[] = "shader";
inline constexpr char CLI_LSHADER_EXTENSION[] = "lshader";

// The extension of the file name part of path (after its last "/"), by the
// shader manager's rule: the text after the first full stop, lower-cased.
std::string Cli_FileNameExtension(const std::string& path);

// Loads path into the shader manager. A name that does not end in .shader
// or .lshader, a missing file and a folder are reported as errors through
// the console and nothing is read. When the folder part of path holds a
// full stop (which LoadFile would take for the start of the extension), the
// file is read from inside its folder, under its bare file name. Returns
// false, with an error reported (log counts them), when nothing was read.
bool Cli_LoadShaderFile(const std::string& path, const CCliLog& log);
