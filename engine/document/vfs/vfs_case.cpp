// The case-insensitive fallback for folder files: a name that does not exist
// as written is matched, one folder level at a time, against the listing of
// its folder ignoring ASCII case. Listings are cached per folder and read
// again when the folder changes. No GL. No wx.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "document/system/asciifold.h"
#include "document/vfs/vfs_local.h"

namespace {

constexpr size_t CASE_CACHE_FOLDERS = 256;  // folders remembered; past this the cache starts over

struct folderListing_t {
    timespec changed;                // the folder's modification time when listed
    std::vector<std::string> names;  // sorted by bytes, so the first match is the same every time
};

std::map<std::string, folderListing_t> g_listings;  // by folder path as opened

const std::vector<std::string>* Listing(const std::string& folder) {
    struct stat info;
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return nullptr;
    auto found = g_listings.find(folder);
    if (found != g_listings.end() && found->second.changed.tv_sec == info.st_mtim.tv_sec &&
        found->second.changed.tv_nsec == info.st_mtim.tv_nsec)
        return &found->second.names;
    DIR* listing = opendir(folder.c_str());
    if (!listing) return nullptr;
    if (found == g_listings.end() && g_listings.size() >= CASE_CACHE_FOLDERS) g_listings.clear();
    folderListing_t& entry = g_listings[folder];
    entry.changed = info.st_mtim;
    entry.names.clear();
    while (const dirent* item = readdir(listing))
        if (std::strcmp(item->d_name, ".") != 0 && std::strcmp(item->d_name, "..") != 0)
            entry.names.emplace_back(item->d_name);
    closedir(listing);
    std::sort(entry.names.begin(), entry.names.end());
    return &entry.names;
}

// The name in folder equal to part (length bytes) ignoring case: the one
// written exactly so when it exists, else the first in byte order; null
// when none is.
const std::string* MatchIn(const std::string& folder, const char* part, size_t length) {
    const std::vector<std::string>* names = Listing(folder);
    if (!names) return nullptr;
    const std::string* first = nullptr;
    for (const std::string& name : *names) {
        if (!Ascii_EqualIgnoringCase(name, std::string_view(part, length))) continue;
        if (name.compare(0, std::string::npos, part, length) == 0) return &name;
        if (!first) first = &name;
    }
    return first;
}

}  // namespace

bool vfs_resolve_case(char* path, size_t size, size_t kept) {
    if (kept == 0 || kept > std::strlen(path)) return false;
    std::string resolved(path, kept - 1);  // the search path, without the '/' after it
    const char* part = path + kept;
    for (;;) {
        const char* end = std::strchr(part, '/');
        const size_t length = end ? static_cast<size_t>(end - part) : std::strlen(part);
        if (length > 0) {
            const std::string* match = MatchIn(resolved, part, length);
            if (!match) return false;
            resolved += "/" + *match;
        }
        if (!end) break;
        part = end + 1;
    }
    if (resolved.size() >= size) return false;
    std::memcpy(path, resolved.c_str(), resolved.size() + 1);
    return true;
}

void vfs_forget_case_listings() { g_listings.clear(); }
