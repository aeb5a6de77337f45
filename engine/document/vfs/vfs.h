// The virtual file system: read resource files by relative name from up to
// four search-path folders and from the zip archives inside them, through
// integer handles 1 to 32. Plain C interface. No GL. No wx.
#pragma once
#include <cstddef>

// Starts on a ";"-separated list of folders; 1 on success, 0 on failure.
int vfs_startup(const char* searchPath);
// Closes every handle and archive and forgets the search paths.
void vfs_shutdown();

// Handle 1 to 32, or 0 on failure. Modes use the stdio letters; modes with
// write access never reach archives. Names are relative to the search paths:
// absolute names and names with a ".." segment are refused.
int vfs_fopen(const char* name, const char* mode);
// Bytes read, or -1 on error (bad handle, corrupt member).
int vfs_fread(int handle, void* buffer, int length);
// The next byte as a signed 8-bit value, or -1 when no byte could be read.
int vfs_getc(int handle);
// Nonzero at end of file, 0 otherwise, -1 for a bad handle.
int vfs_feof(int handle);
// 0, or -1 for a bad handle.
int vfs_fclose(int handle);
// Size in bytes (uncompressed for archive members), 0 when not found or
// refused as for vfs_fopen.
long vfs_filesize(const char* name);

// Wildcard search over the folders, then the archive members. The name
// buffer must hold VFS_MAX_NAME + 1 characters.
struct vfsFind_t;
vfsFind_t* vfs_findfirst(const char* pattern, char* name);
int vfs_findnext(char* name, vfsFind_t* find);
void vfs_findclose(vfsFind_t* find);

constexpr int VFS_MAX_NAME = 256;
constexpr int VFS_MAX_PATH = 4096;  // bytes of a resolved path, the final zero included

// Where vfs_fopen would read a name from, for programs that follow the
// files on disk (the editor's file watching).
enum eVfsPlace {
    eVfsPlace_None,     // no search path or archive holds the name
    eVfsPlace_Folder,   // path: the file, every link resolved
    eVfsPlace_Archive   // path: the archive (links resolved); member: its member
};
struct vfsLocation_t {
    eVfsPlace place = eVfsPlace_None;
    char path[VFS_MAX_PATH] = {};
    char member[VFS_MAX_NAME + 1] = {};
};
// Fills where (reset first) for name; 1 when found, 0 otherwise (refused
// names included). The same search as vfs_fopen for reading.
int vfs_locate(const char* name, vfsLocation_t* where);
// The search paths as started (index below vfs_num_search_paths), or null.
int vfs_num_search_paths();
const char* vfs_search_path(int index);
// Reads the directories of the search paths' archives again (an archive
// changed on disk): archives that appeared are added, removed ones dropped.
// 0, nothing changed, while an archive member is open.
int vfs_reindex_archives();
// The largest file any reader accepts, in bytes: the largest image
// (16384 x 16384 pixels of 4 bytes) with room for its header and footer.
// Archive members recorded as larger are not offered at all.
constexpr unsigned long VFS_MAX_FILE_SIZE = (1ul << 30) + (1ul << 16);
constexpr int VFS_MAX_HANDLES = 32;
constexpr int VFS_MAX_SEARCH_PATHS = 4;
