// Where a program finds its data folder: beside its executable (a build
// folder, an unpacked copy), else the installed one under the prefix's
// share folder. No GL. No wx.
#pragma once
#include <string>

// Install-relative places; the install rules use the same ones.
extern const char* const DATA_FOLDER_INSTALL_BINDIR;  // "bin"
extern const char* const DATA_FOLDER_INSTALL_PATH;    // "share/vantrel/data"

// The executable's directory (the path cut at its last '/') followed by
// "/data" when that folder exists. Otherwise, for an executable in PREFIX/bin,
// PREFIX/share/vantrel/data when that folder exists. Otherwise the folder
// beside the executable, so that whoever starts the file system reports it
// as missing. A path without a '/' is used whole.
std::string Engine_DataFolderFor(const std::string& executablePath);
