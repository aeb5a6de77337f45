// Listing the texture choices through the virtual file system. No wx, no GL.
#include "views/pages/texturechoices.h"

#include <set>

#include "document/core/console.h"
#include "document/core/namefold.h"
#include "document/vfs/vfs.h"

namespace {
const char* const BUILT_IN_NAMES[] = {"$default",       "$white",      "$black",
                                      "$blue",          "$normalization", "$framebuffer"};
const char* const FILE_PATTERNS[] = {"*.jpg", "*.tga", "*.png"};

// Adds the files of one pattern, at most *room of them; false when a file
// was left out for want of room (the search stops there).
bool AddPattern(const char* pattern, std::vector<std::string>& names, size_t* room) {
    std::set<std::string> seen;  // folded names of this pattern
    bool complete = true;
    char name[VFS_MAX_NAME + 1] = {};
    vfsFind_t* find = vfs_findfirst(pattern, name);
    for (bool more = find != nullptr; more; more = vfs_findnext(name, find) != 0) {
        if (!seen.insert(Name_Fold(name)).second) continue;
        if (*room == 0) {
            complete = false;
            break;
        }
        names.emplace_back(name);
        --*room;
    }
    vfs_findclose(find);
    return complete;
}
}  // namespace

std::vector<std::string> TextureChoices_List(size_t maxFiles) {
    std::vector<std::string> names(std::begin(BUILT_IN_NAMES), std::end(BUILT_IN_NAMES));
    size_t room = maxFiles;
    bool complete = true;
    for (const char* pattern : FILE_PATTERNS) complete = AddPattern(pattern, names, &room) && complete;
    if (!complete)
        CConsole::GetInstance()->PrintWarning(
            "Texture list: only the first %zu image files are listed.\n", maxFiles);
    return names;
}
