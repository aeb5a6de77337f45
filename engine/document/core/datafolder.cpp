// The data folder's place for a given executable. No GL. No wx.
#include "document/core/datafolder.h"

#include <sys/stat.h>

const char* const DATA_FOLDER_INSTALL_BINDIR = "bin";
const char* const DATA_FOLDER_INSTALL_PATH = "share/vantrel/data";

namespace {
// True only when stat succeeds and the path is a directory; a plain file named data does not
// count.
bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// PREFIX/share/vantrel/data for a directory PREFIX/bin; empty otherwise.
std::string InstalledFolderFor(const std::string& directory) {
    // Requires the directory to end in "/bin": "/usr/local/bin" gives
    // "/usr/local/share/vantrel/data", while "/usr/sbin" yields empty.
    const std::string bin = std::string("/") + DATA_FOLDER_INSTALL_BINDIR;
    if (directory.size() < bin.size() ||
        directory.compare(directory.size() - bin.size(), bin.size(), bin) != 0)
        return std::string();
    const std::string prefix = directory.substr(0, directory.size() - bin.size());
    return prefix + "/" + DATA_FOLDER_INSTALL_PATH;
}
}  // namespace

std::string Engine_DataFolderFor(const std::string& executablePath) {
    // Without a '/', the whole path is the directory, so "game" looks for "game/data".
    const size_t cut = executablePath.rfind('/');
    const std::string directory =
        cut == std::string::npos ? executablePath : executablePath.substr(0, cut);
    const std::string beside = directory + "/data";
    if (IsFolder(beside)) return beside;
    const std::string installed = InstalledFolderFor(directory);
    if (!installed.empty() && IsFolder(installed)) return installed;
    // Falls back to the folder beside the executable even though it does not exist.
    return beside;
}
