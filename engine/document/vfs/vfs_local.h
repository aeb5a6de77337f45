// Tables and helpers shared by the file system's source files: search paths,
// loaded archives, the member index and the streams that read members.
// Internal to document/vfs (and its tests). No GL. No wx.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "document/vfs/vfs.h"

constexpr int VFS_MAX_ARCHIVES = 64;
constexpr int VFS_MAX_ARCHIVE_NAME = 255;
constexpr unsigned VFS_HASH_BUCKETS = 4099;
constexpr uint32_t VFS_INPUT_BUFFER_SIZE = 32768;  // bytes per open member

// Handle kinds.
constexpr int VFS_KIND_FILE = 0;
constexpr int VFS_KIND_MEMBER = 1;

// One member of the index: the newest archive entry of its name.
struct vfsMember_t {
    char name[VFS_MAX_NAME + 1];  // lower case, terminated
    uint32_t localOffset;         // of the local header in the archive
    uint32_t size;                // uncompressed bytes
    uint32_t compressedSize;      // bytes of member data in the archive
    uint16_t method;              // 0 stored, 8 deflate
    uint32_t crc;                 // kept, never checked
    uint32_t dosDateTime;         // DOS time in the low half, date in the high half
    int archive;                  // index into g_vfsArchives
    vfsMember_t* hashNext;        // next in the same bucket
    vfsMember_t* listNext;        // next in first-seen order
};

struct vfsArchive_t {
    char name[VFS_MAX_ARCHIVE_NAME + 1];  // bare file name
    char folder[VFS_MAX_NAME + 1];        // the search path it was found in
    FILE* file;                           // owned; open for member reads
    unsigned numMembers;                  // usable directory entries
    uint32_t dataLimit;  // member data must end at or before this offset (the central directory)
};

extern char g_vfsSearchPaths[VFS_MAX_SEARCH_PATHS][VFS_MAX_NAME + 1];
extern int g_vfsNumSearchPaths;
extern vfsArchive_t g_vfsArchives[VFS_MAX_ARCHIVES];
extern int g_vfsNumArchives;

// Zeroed memory; prints "Out of memory" and ends the process when none is
// left. Used only while the file system starts.
void* vfs_alloc(size_t bytes);
// Zeroed memory, or null when none is left: opening and finding files fail
// instead of ending the program.
void* vfs_try_alloc(size_t bytes);
[[noreturn]] void vfs_out_of_memory();

// Member index (vfs_archive.cpp).
void vfs_index_create();
void vfs_index_free();
const vfsMember_t* vfs_index_find(const char* name);
const vfsMember_t* vfs_index_first();  // first-seen order
unsigned vfs_hash(const char* key);    // bucket number

// Reads the directory of "folder/bareName" into the index.
void vfs_load_archive(const char* folder, const char* bareName);
void vfs_close_archives();

// Member streams (vfs_member.cpp).
struct vfsMemberStream_t;
// Null when the archive cannot be positioned on the member.
vfsMemberStream_t* vfs_member_open(const vfsMember_t* member);
int vfs_member_read(vfsMemberStream_t* stream, void* buffer, int length);
int vfs_member_eof(const vfsMemberStream_t* stream);
void vfs_member_close(vfsMemberStream_t* stream);

// Registers an open stream in the lowest free slot; 0 when none is free.
int vfs_open_file(void* stream, int kind);

// Wildcard match of the find functions (case-sensitive): 1 or 0.
int vfs_matchpattern(const char* pattern, const char* name);

// True when name is relative and has no ".." segment, so that joined to a
// search path it stays inside that folder.
bool vfs_name_stays_inside(const char* name);
// Joins folder, "/" and name into out (outSize bytes); false, and nothing
// opened later, when the result does not fit whole.
bool vfs_join(char* out, size_t outSize, const char* folder, const char* name);
// True when the text after the name's last dot is "zip", in any case.
bool vfs_has_zip_extension(const char* name);
// True when path names a folder.
bool vfs_is_folder(const char* path);

// Case-insensitive fallback (vfs_case.cpp). path (size bytes) is a search
// path, '/', and a name; its first kept bytes stay as they are and every
// folder level after them is replaced by the entry of its folder that
// equals it ignoring ASCII case (the one written exactly when it exists,
// else the first in byte order). False, path unchanged, when a level has no
// such entry or the result does not fit.
bool vfs_resolve_case(char* path, size_t size, size_t kept);
// Drops the cached folder listings (at shutdown).
void vfs_forget_case_listings();

inline uint16_t vfs_u16(const unsigned char* bytes) {
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}
inline uint32_t vfs_u32(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}
