// Checks and loads one material file for vantrel-cli. No GL. No wx.
#include "cliload.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "clilog.h"
#include "document/core/console.h"
#include "document/materials/shadermanager.h"

namespace {

// Reads a file from inside its folder: the path's first full stop is in
// the folder part, so the manager would not see the file's own extension.
bool LoadFromItsFolder(const std::string& path) {
    CConsole* console = CConsole::GetInstance();
    const size_t slash = path.rfind('/');
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = path.substr(slash + 1);
    const int here = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (here < 0 || chdir(folder.c_str()) != 0) {
        console->PrintError("Unable to enter the folder of %s: %s.\n", path.c_str(),
                            std::strerror(errno));
        if (here >= 0) close(here);
        return false;
    }
    const bool loaded = CShaderManager::GetInstance()->LoadFile(name.c_str());
    if (fchdir(here) != 0)
        console->PrintError("Unable to return to the working folder: %s.\n", std::strerror(errno));
    close(here);
    return loaded;
}

// Reports and returns false unless path names a regular file of a known type.
bool CheckFile(const std::string& path) {
    CConsole* console = CConsole::GetInstance();
    const std::string type = Cli_FileNameExtension(path);
    if (type != CLI_SHADER_EXTENSION && type != CLI_LSHADER_EXTENSION) {
        console->PrintError("Not a material file: %s (the name must end in .shader or .lshader).\n",
                            path.c_str());
        return false;
    }
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        console->PrintError("Unable to open %s: %s.\n", path.c_str(), std::strerror(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        console->PrintError("Not a file: %s.\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::string Cli_FileNameExtension(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return CShaderManager::GetFileExtension(name.c_str());
}

bool Cli_LoadShaderFile(const std::string& path, const CCliLog& log) {
    if (!CheckFile(path)) return false;
    const unsigned errorsBefore = log.GetErrorCount();
    const bool loaded = CShaderManager::GetFileExtension(path.c_str()) == Cli_FileNameExtension(path)
                            ? CShaderManager::GetInstance()->LoadFile(path.c_str())
                            : LoadFromItsFolder(path);
    // A reader that gives up reports why; make sure a failure never goes
    // unreported (no reader registered for the type, for one).
    if (!loaded && log.GetErrorCount() == errorsBefore)
        CConsole::GetInstance()->PrintError("Unable to read %s.\n", path.c_str());
    return loaded;
}
