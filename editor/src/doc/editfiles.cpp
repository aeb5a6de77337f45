// Finding the files behind a stage and handing them to other programs. No GL.
#include "doc/editfiles.h"

#include <wx/string.h>

#include "common/dialogs.h"
#include "document/core/console.h"
#include "document/materials/glslloader.h"
#include "document/vfs/vfs.h"

namespace {
// The real path of a plain file of the file system, or empty.
std::string PlainFile(const std::string& name) {
    // Names starting with '$' are built-in and have no file on disk, and an empty name resolves to
    // nothing.
    if (name.empty() || name[0] == '$') return std::string();
    vfsLocation_t where;
    // Only a location in a plain folder counts: a file found inside an archive gives empty, so
    // nothing is handed to another program.
    if (!vfs_locate(name.c_str(), &where) || where.place != eVfsPlace_Folder) return std::string();
    return where.path;
}
}  // namespace

std::vector<std::string> EditFiles_ProgramSources(const std::string& programName) {
    std::vector<std::string> paths;
    // A description that is not itself a plain file yields no sources, even when its sources would
    // be plain files.
    if (PlainFile(programName).empty()) return paths;
    glslDescription_t description;
    CGLSLLoader::ReadDescription(programName.c_str(), description);
    // Fragment sources come before vertex sources, and any source not found as a plain file is
    // skipped without notice.
    for (const auto* list : {&description.fragmentShaders, &description.vertexShaders})
        for (const std::string& source : *list) {
            const std::string path = PlainFile(source);
            if (!path.empty()) paths.push_back(path);
        }
    return paths;
}

std::string EditFiles_TextureFile(const std::string& textureName) { return PlainFile(textureName); }

void EditFiles_Open(const std::vector<std::string>& paths) {
    // Each path is tried on its own: one that fails leaves a warning, and the rest are still
    // opened.
    for (const std::string& path : paths)
        if (!Dialogs().OpenInDefaultProgram(wxString::FromUTF8(path)))
            CConsole::GetInstance()->PrintWarning(
                "No program could be started to edit %s: open it in your editor of choice; its "
                "changes are followed all the same.\n",
                path.c_str());
}
