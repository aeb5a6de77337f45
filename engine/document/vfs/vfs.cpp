// The file system's start-up and shutdown, search paths, the handle table and
// the open/read/close functions over folder files and archive members. Opens,
// reads, end tests and closes run under one mutex of the engine's system
// services (SDL's in the programs that draw). No GL. No wx.
//
// Sections: shared helpers, start-up and shutdown, handles, opening,
// reading and closing, sizes.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "document/system/asciifold.h"
#include "document/system/system.h"
#include "document/vfs/vfs_local.h"

char g_vfsSearchPaths[VFS_MAX_SEARCH_PATHS][VFS_MAX_NAME + 1];
int g_vfsNumSearchPaths = 0;

namespace {

// The search paths with every link resolved, in g_vfsSearchPaths order.
char g_realSearchPaths[VFS_MAX_SEARCH_PATHS][PATH_MAX];

struct vfsHandle_t {
    void* stream;  // FILE* or vfsMemberStream_t*; null when the slot is free
    int kind;      // VFS_KIND_FILE or VFS_KIND_MEMBER
};

vfsHandle_t g_handles[VFS_MAX_HANDLES];
void* g_mutex = nullptr;                        // made by g_mutexSystem; null before start-up
const engineSystem_t* g_mutexSystem = nullptr;  // the services g_mutex came from

constexpr int ACCESS_READ = 1;
constexpr int ACCESS_WRITE = 2;

// Holds the module's mutex for one scope (no lock before start-up).
class CVfsLock {
public:
    CVfsLock() {
        if (g_mutex) g_mutexSystem->lockMutex(g_mutex);
    }
    ~CVfsLock() {
        if (g_mutex) g_mutexSystem->unlockMutex(g_mutex);
    }
    CVfsLock(const CVfsLock&) = delete;
    CVfsLock& operator=(const CVfsLock&) = delete;
};

}  // namespace

// ---- shared helpers --------------------------------------------------------

void vfs_out_of_memory() {
    std::fputs("Out of memory\n", stderr);
    std::exit(EXIT_FAILURE);
}

void* vfs_try_alloc(size_t bytes) { return std::calloc(1, bytes ? bytes : 1); }

void* vfs_alloc(size_t bytes) {
    void* memory = std::calloc(1, bytes ? bytes : 1);
    if (!memory) vfs_out_of_memory();
    return memory;
}

bool vfs_name_stays_inside(const char* name) {
    if (name[0] == '/') return false;
    const char* segment = name;
    for (;;) {
        const char* end = std::strchr(segment, '/');
        const size_t length = end ? static_cast<size_t>(end - segment) : std::strlen(segment);
        if (length == 2 && segment[0] == '.' && segment[1] == '.') return false;
        if (!end) return true;
        segment = end + 1;
    }
}

bool vfs_join(char* out, size_t outSize, const char* folder, const char* name) {
    const int written = std::snprintf(out, outSize, "%s/%s", folder, name);
    return written >= 0 && static_cast<size_t>(written) < outSize;
}

bool vfs_has_zip_extension(const char* name) {
    const char* dot = std::strrchr(name, '.');
    return dot && strcasecmp(dot + 1, "zip") == 0;
}

bool vfs_is_folder(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

namespace {

// Names reaching outside the search paths are refused with a message.
bool NameAllowed(const char* name, const char* caller) {
    if (vfs_name_stays_inside(name)) return true;
    std::printf("%s: refusing a name outside the search paths: %s\n", caller, name);
    return false;
}

// A folder the process could change into: it exists and may be searched.
bool UsableSearchPath(const char* path) {
    return vfs_is_folder(path) && access(path, X_OK) == 0;
}

// Loads every archive directly inside folder, in the order it is listed.
void ScanForArchives(const char* folder) {
    DIR* listing = opendir(folder);
    if (!listing) return;
    char path[PATH_MAX];
    while (const dirent* entry = readdir(listing)) {
        if (!vfs_has_zip_extension(entry->d_name)) continue;
        if (!vfs_join(path, sizeof(path), folder, entry->d_name) || vfs_is_folder(path))
            continue;
        vfs_load_archive(folder, entry->d_name);
    }
    closedir(listing);
}

void AddSearchPath(const char* path) {
    if (std::strlen(path) > static_cast<size_t>(VFS_MAX_NAME) || !UsableSearchPath(path)) {
        std::printf("Invalid search path: %s\n", path);
        return;
    }
    char real[PATH_MAX];
    if (!realpath(path, real)) {
        std::printf("Invalid search path: %s\n", path);
        return;
    }
    std::printf("Search path: %s\n", path);
    std::strcpy(g_realSearchPaths[g_vfsNumSearchPaths], real);
    std::strcpy(g_vfsSearchPaths[g_vfsNumSearchPaths++], path);
    ScanForArchives(path);
}

}  // namespace

// ---- start-up and shutdown -------------------------------------------------

int vfs_startup(const char* searchPath) {
    std::printf("**** VFS startup ************\n");
    g_vfsNumSearchPaths = 0;
    g_vfsNumArchives = 0;
    vfs_index_create();

    char* copy = static_cast<char*>(vfs_alloc(std::strlen(searchPath ? searchPath : "") + 1));
    std::strcpy(copy, searchPath ? searchPath : "");
    char* save = nullptr;
    for (const char* part = strtok_r(copy, ";", &save);
         part && g_vfsNumSearchPaths < VFS_MAX_SEARCH_PATHS; part = strtok_r(nullptr, ";", &save))
        AddSearchPath(part);
    std::free(copy);

    std::memset(g_handles, 0, sizeof(g_handles));
    g_mutexSystem = &Engine_GetSystem();
    g_mutex = g_mutexSystem->createMutex();
    if (!g_mutex) {
        std::printf("vfs_startup:  Could not create mutex object!\n");
        return 0;
    }
    return 1;
}

namespace {

void CloseStream(vfsHandle_t* slot) {
    if (slot->kind == VFS_KIND_MEMBER)
        vfs_member_close(static_cast<vfsMemberStream_t*>(slot->stream));
    else
        std::fclose(static_cast<FILE*>(slot->stream));
    slot->stream = nullptr;
}

}  // namespace

void vfs_shutdown() {
    for (vfsHandle_t& slot : g_handles)
        if (slot.stream) CloseStream(&slot);
    vfs_close_archives();
    vfs_index_free();
    vfs_forget_case_listings();
    g_vfsNumSearchPaths = 0;
    if (g_mutex) g_mutexSystem->destroyMutex(g_mutex);
    g_mutex = nullptr;
}

// ---- handles ---------------------------------------------------------------

int vfs_open_file(void* stream, int kind) {
    for (int i = 0; i < VFS_MAX_HANDLES; ++i) {
        if (g_handles[i].stream) continue;
        g_handles[i].stream = stream;
        g_handles[i].kind = kind;
        return i + 1;
    }
    std::printf("vfs_open_file: out of file handles\n");
    return 0;
}

namespace {

// The slot of an open handle, or null (with "<caller>: bad file handle").
vfsHandle_t* OpenSlot(int handle, const char* caller) {
    if (handle >= 1 && handle <= VFS_MAX_HANDLES && g_handles[handle - 1].stream)
        return &g_handles[handle - 1];
    std::printf("%s: bad file handle\n", caller);
    return nullptr;
}

// ---- opening ---------------------------------------------------------------

// Read and write access asked for by a stdio mode; 0 for none.
int ModeAccess(const char* mode) {
    int access = 0;
    char letter = 0;  // the last of r, w and a seen
    for (const char* c = mode; *c; ++c) {
        if (*c == 'r' || *c == 'w' || *c == 'a') {
            letter = *c;
            access |= letter == 'r' ? ACCESS_READ : ACCESS_WRITE;
        } else if (*c == '+' && letter) {
            access |= letter == 'r' ? ACCESS_WRITE : ACCESS_READ;
        }
    }
    return access;
}

// Whether real lies inside root (both resolved); with folderToo, root itself
// counts as inside.
bool RealPathWithin(const char* real, const char* root, bool folderToo) {
    const size_t length = std::strlen(root);
    if (length == 1 && root[0] == '/') return true;
    if (std::strncmp(real, root, length) != 0) return false;
    return real[length] == '/' || (folderToo && real[length] == 0);
}

enum ePlace { ePlace_Missing, ePlace_Inside, ePlace_Outside };

// Where the file at path, reached from search path searchPath, really lies
// once links are followed. A name that does not exist yet (a file about to
// be written) is judged by its folder; a dangling link counts as outside,
// since writing through it would create its target wherever it points.
ePlace PlaceOf(const char* path, int searchPath) {
    const char* root = g_realSearchPaths[searchPath];
    char real[PATH_MAX];
    struct stat info;
    if (lstat(path, &info) == 0)
        return realpath(path, real) && RealPathWithin(real, root, false) ? ePlace_Inside : ePlace_Outside;
    const std::string folder(path, static_cast<size_t>(std::strrchr(path, '/') - path));
    if (!realpath(folder.c_str(), real)) return ePlace_Missing;
    return RealPathWithin(real, root, true) ? ePlace_Inside : ePlace_Outside;
}

// Opens "searchpath/name" as a plain file; folders do not count as files,
// and names whose links lead out of the search path are refused.
FILE* OpenInFolder(int searchPath, const char* name, const char* mode) {
    char path[VFS_MAX_NAME + 1];
    if (!vfs_join(path, sizeof(path), g_vfsSearchPaths[searchPath], name)) return nullptr;
    // A file to read that is not there as written may differ in case only
    // (names are folded to lower case before they get here).
    struct stat exact;
    if (mode[0] == 'r' && lstat(path, &exact) != 0)
        vfs_resolve_case(path, sizeof(path), std::strlen(g_vfsSearchPaths[searchPath]) + 1);
    const ePlace place = PlaceOf(path, searchPath);
    if (place == ePlace_Outside)
        std::printf("refusing %s: its links lead outside the search path\n", name);
    if (place != ePlace_Inside) return nullptr;
    FILE* file = std::fopen(path, mode);
    struct stat info;
    if (file && fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

// Handle of the first search-path file, 0 when no slot is free, -1 when
// no search path holds the name.
int OpenFolderFile(const char* name, const char* mode) {
    for (int i = 0; i < g_vfsNumSearchPaths; ++i) {
        FILE* file = OpenInFolder(i, name, mode);
        if (!file) continue;
        const int handle = vfs_open_file(file, VFS_KIND_FILE);
        if (!handle) std::fclose(file);
        return handle;
    }
    return -1;
}

int OpenMember(const char* name) {
    const vfsMember_t* member = vfs_index_find(name);
    if (!member) return 0;
    vfsMemberStream_t* stream = vfs_member_open(member);
    if (!stream) return 0;
    const int handle = vfs_open_file(stream, VFS_KIND_MEMBER);
    if (!handle) vfs_member_close(stream);
    return handle;
}

}  // namespace

int vfs_fopen(const char* name, const char* mode) {
    if (!name || !mode || !NameAllowed(name, "vfs_fopen")) return 0;
    const int access = ModeAccess(mode);
    if (!access) return 0;
    CVfsLock lock;
    const int handle = OpenFolderFile(name, mode);
    if (handle >= 0) return handle;
    if (access & ACCESS_WRITE) return 0;
    return OpenMember(name);
}

// ---- reading and closing ---------------------------------------------------

int vfs_fread(int handle, void* buffer, int length) {
    CVfsLock lock;
    vfsHandle_t* slot = OpenSlot(handle, "vfs_fread");
    if (!slot) return -1;
    if (length < 0 || (!buffer && length > 0)) return -1;
    if (slot->kind == VFS_KIND_MEMBER)
        return vfs_member_read(static_cast<vfsMemberStream_t*>(slot->stream), buffer, length);
    return static_cast<int>(
        std::fread(buffer, 1, static_cast<size_t>(length), static_cast<FILE*>(slot->stream)));
}

int vfs_getc(int handle) {
    signed char byte = 0;
    if (vfs_fread(handle, &byte, 1) != 1) return -1;
    return byte;
}

int vfs_feof(int handle) {
    CVfsLock lock;
    vfsHandle_t* slot = OpenSlot(handle, "vfs_feof");
    if (!slot) return -1;
    if (slot->kind == VFS_KIND_MEMBER)
        return vfs_member_eof(static_cast<vfsMemberStream_t*>(slot->stream));
    return std::feof(static_cast<FILE*>(slot->stream)) ? 1 : 0;
}

int vfs_fclose(int handle) {
    CVfsLock lock;
    vfsHandle_t* slot = OpenSlot(handle, "vfs_fclose");
    if (!slot) return -1;
    CloseStream(slot);
    return 0;
}

// ---- where names are found -------------------------------------------------

int vfs_num_search_paths() { return g_vfsNumSearchPaths; }

const char* vfs_search_path(int index) {
    return index >= 0 && index < g_vfsNumSearchPaths ? g_vfsSearchPaths[index] : nullptr;
}

namespace {

// The folder file of name in search path i, resolved as OpenInFolder
// resolves it; false when there is none.
bool LocateInFolder(int i, const char* name, vfsLocation_t* where) {
    char path[VFS_MAX_NAME + 1];
    if (!vfs_join(path, sizeof(path), g_vfsSearchPaths[i], name)) return false;
    struct stat info;
    if (lstat(path, &info) != 0)
        vfs_resolve_case(path, sizeof(path), std::strlen(g_vfsSearchPaths[i]) + 1);
    if (PlaceOf(path, i) != ePlace_Inside || stat(path, &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    char real[PATH_MAX];
    if (!realpath(path, real) || std::strlen(real) >= sizeof(where->path)) return false;
    std::strcpy(where->path, real);
    where->place = eVfsPlace_Folder;
    return true;
}

bool LocateMember(const char* name, vfsLocation_t* where) {
    const std::string folded = Ascii_Lowered(name);
    const vfsMember_t* member = vfs_index_find(folded.c_str());
    if (!member) return false;
    const vfsArchive_t& archive = g_vfsArchives[member->archive];
    char joined[PATH_MAX];
    char real[PATH_MAX];
    if (!vfs_join(joined, sizeof(joined), archive.folder, archive.name) || !realpath(joined, real) ||
        std::strlen(real) >= sizeof(where->path))
        return false;
    std::strcpy(where->path, real);
    std::snprintf(where->member, sizeof(where->member), "%s", member->name);
    where->place = eVfsPlace_Archive;
    return true;
}

}  // namespace

int vfs_locate(const char* name, vfsLocation_t* where) {
    if (!where) return 0;
    *where = vfsLocation_t();
    if (!name || !vfs_name_stays_inside(name)) return 0;
    CVfsLock lock;
    for (int i = 0; i < g_vfsNumSearchPaths; ++i)
        if (LocateInFolder(i, name, where)) return 1;
    return LocateMember(name, where) ? 1 : 0;
}

int vfs_reindex_archives() {
    CVfsLock lock;
    for (const vfsHandle_t& slot : g_handles)
        if (slot.stream && slot.kind == VFS_KIND_MEMBER) return 0;
    vfs_close_archives();
    vfs_index_create();
    for (int i = 0; i < g_vfsNumSearchPaths; ++i) ScanForArchives(g_vfsSearchPaths[i]);
    return 1;
}

// ---- sizes -----------------------------------------------------------------

long vfs_filesize(const char* name) {
    if (!name || !NameAllowed(name, "vfs_filesize")) return 0;
    CVfsLock lock;  // the folder listings of the case fallback are shared
    for (int i = 0; i < g_vfsNumSearchPaths; ++i) {
        FILE* file = OpenInFolder(i, name, "rb");
        if (!file) continue;
        long size = 0;
        if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
        std::fclose(file);
        return size < 0 ? 0 : size;
    }
    const vfsMember_t* member = vfs_index_find(name);
    return member ? static_cast<long>(member->size) : 0;
}
