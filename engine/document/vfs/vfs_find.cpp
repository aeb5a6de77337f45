// Wildcard search: walks each search path's folder tree depth first (skipping
// zip archives), then the archive member names in first-seen order, and
// reports the names that match the pattern. Runs on the main thread without
// the module's mutex. No GL. No wx.
#include <dirent.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "document/vfs/vfs_local.h"

namespace {

// Open folder listings at most: the search path itself and the folders
// fewer than 31 levels below it.
constexpr int FIND_MAX_LISTINGS = 32;
constexpr int FIND_MAX_FOLDER_DEPTH = 30;

}  // namespace

struct vfsFind_t {
    char* pattern;                     // owned copy
    int searchPath;                    // index being walked; g_vfsNumSearchPaths once members follow
    int depth;                         // open listings in dirs
    DIR* dirs[FIND_MAX_LISTINGS];      // dirs[0] lists the search path itself
    size_t prefixEnd[FIND_MAX_LISTINGS];  // length of relative for each listing's folder
    char relative[PATH_MAX];           // folder of the top listing, relative, with a trailing "/"
    const vfsMember_t* member;         // next member to test
    bool membersStarted;
};

int vfs_matchpattern(const char* pattern, const char* name) {
    if (!*pattern) return !*name;
    if (!*name) return std::strcmp(pattern, "*") == 0;
    if (*pattern == '?') return vfs_matchpattern(pattern + 1, name + 1);
    if (*pattern == '*') {
        const char c = pattern[1];
        if (!c) return 1;
        for (const char* at = name; *at; ++at)
            if ((*at == c || c == '?') && vfs_matchpattern(pattern + 2, at + 1)) return 1;
        return 0;
    }
    return *pattern == *name && vfs_matchpattern(pattern + 1, name + 1);
}

namespace {

// The absolute-or-cwd-relative path of relative + name under the search path.
bool FullPath(const vfsFind_t* f, const char* name, char* out, size_t outSize) {
    const int written = std::snprintf(out, outSize, "%s/%s%s", g_vfsSearchPaths[f->searchPath],
                                      f->relative, name);
    return written >= 0 && static_cast<size_t>(written) < outSize;
}

bool PushListing(vfsFind_t* f, const char* name) {
    char path[PATH_MAX];
    const size_t end = std::strlen(f->relative) + std::strlen(name) + 1;
    if (end >= sizeof(f->relative) || !FullPath(f, name, path, sizeof(path))) return false;
    DIR* listing = opendir(path);
    if (!listing) return false;
    std::strcat(f->relative, name);
    if (*name) std::strcat(f->relative, "/");
    f->prefixEnd[f->depth] = std::strlen(f->relative);
    f->dirs[f->depth++] = listing;
    return true;
}

void PopListing(vfsFind_t* f) {
    closedir(f->dirs[--f->depth]);
    f->relative[f->depth ? f->prefixEnd[f->depth - 1] : 0] = 0;
}

// Reports entry when it is a matching file, or enters it when it is a folder.
bool VisitEntry(vfsFind_t* f, const char* entry, char* name) {
    if (!std::strcmp(entry, ".") || !std::strcmp(entry, "..") || vfs_has_zip_extension(entry)) return false;
    char path[PATH_MAX];
    struct stat info;
    if (!FullPath(f, entry, path, sizeof(path)) || lstat(path, &info) != 0) return false;
    // Linked folders are not entered: a link to a parent would make the walk
    // branch at every level and a link to "/" would list the whole disk.
    if (S_ISLNK(info.st_mode) && vfs_is_folder(path)) return false;
    if (S_ISDIR(info.st_mode)) {
        if (f->depth <= FIND_MAX_FOLDER_DEPTH) PushListing(f, entry);
        return false;
    }
    // Names that do not fit the caller's buffer whole are not reported.
    const size_t prefix = std::strlen(f->relative);
    const size_t own = std::strlen(entry);
    if (prefix + own > static_cast<size_t>(VFS_MAX_NAME)) return false;
    char candidate[VFS_MAX_NAME + 1];
    std::memcpy(candidate, f->relative, prefix);
    std::memcpy(candidate + prefix, entry, own + 1);
    if (!vfs_matchpattern(f->pattern, candidate)) return false;
    std::memcpy(name, candidate, prefix + own + 1);
    return true;
}

bool NextFolderFile(vfsFind_t* f, char* name) {
    while (f->searchPath < g_vfsNumSearchPaths) {
        if (f->depth == 0 && !PushListing(f, "")) {
            ++f->searchPath;
            continue;
        }
        const dirent* entry = readdir(f->dirs[f->depth - 1]);
        if (!entry) {
            PopListing(f);
            if (f->depth == 0) ++f->searchPath;
            continue;
        }
        if (VisitEntry(f, entry->d_name, name)) return true;
    }
    return false;
}

bool NextMember(vfsFind_t* f, char* name) {
    if (!f->membersStarted) {
        f->membersStarted = true;
        f->member = vfs_index_first();
    }
    for (; f->member; f->member = f->member->listNext) {
        if (!vfs_matchpattern(f->pattern, f->member->name)) continue;
        std::strcpy(name, f->member->name);
        f->member = f->member->listNext;
        return true;
    }
    return false;
}

}  // namespace

vfsFind_t* vfs_findfirst(const char* pattern, char* name) {
    if (!pattern || !name) return nullptr;
    auto* find = static_cast<vfsFind_t*>(vfs_try_alloc(sizeof(vfsFind_t)));
    if (find) find->pattern = static_cast<char*>(vfs_try_alloc(std::strlen(pattern) + 1));
    if (!find || !find->pattern) {
        std::printf("vfs_findfirst: out of memory\n");
        std::free(find);
        return nullptr;
    }
    std::strcpy(find->pattern, pattern);
    if (vfs_findnext(name, find)) return find;
    vfs_findclose(find);
    return nullptr;
}

int vfs_findnext(char* name, vfsFind_t* find) {
    if (!find || !name) return 0;
    return NextFolderFile(find, name) || NextMember(find, name) ? 1 : 0;
}

void vfs_findclose(vfsFind_t* find) {
    if (!find) return;
    while (find->depth > 0) PopListing(find);
    std::free(find->pattern);
    std::free(find);
}
