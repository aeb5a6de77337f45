// Zip archives: reading an archive's central directory into the member index
// (a 4099-bucket hash table plus a list in first-seen order), where the newest
// entry of each name wins. Every directory field is checked against the
// archive's real size before it is used. No GL. No wx.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "document/system/asciifold.h"
#include "document/vfs/vfs_local.h"

vfsArchive_t g_vfsArchives[VFS_MAX_ARCHIVES];
int g_vfsNumArchives = 0;

namespace {

vfsMember_t** g_buckets = nullptr;  // VFS_HASH_BUCKETS chains; owned
vfsMember_t* g_listHead = nullptr;  // every member, first seen first
vfsMember_t* g_listTail = nullptr;

constexpr uint32_t END_OF_DIRECTORY_SIGNATURE = 0x06054b50;
constexpr uint32_t DIRECTORY_HEADER_SIGNATURE = 0x02014b50;
constexpr long END_OF_DIRECTORY_SIZE = 22;
constexpr long DIRECTORY_HEADER_SIZE = 46;
constexpr long LOCAL_HEADER_SIZE = 30;
// Deflate never turns one byte into more than 1032.
constexpr uint64_t DEFLATE_MAX_RATIO = 1032;

}  // namespace

// ---- member index ----------------------------------------------------------

unsigned vfs_hash(const char* key) {
    uint32_t h = 5381;
    for (const unsigned char* b = reinterpret_cast<const unsigned char*>(key); *b; ++b)
        h = (h * 33 + *b) * 51;
    return h % VFS_HASH_BUCKETS;
}

void vfs_index_create() {
    vfs_index_free();
    g_buckets = static_cast<vfsMember_t**>(vfs_alloc(VFS_HASH_BUCKETS * sizeof(vfsMember_t*)));
}

void vfs_index_free() {
    while (g_listHead) {
        vfsMember_t* member = g_listHead;
        g_listHead = member->listNext;
        std::free(member);
    }
    g_listTail = nullptr;
    std::free(g_buckets);
    g_buckets = nullptr;
}

const vfsMember_t* vfs_index_find(const char* name) {
    if (!g_buckets) return nullptr;
    for (const vfsMember_t* m = g_buckets[vfs_hash(name)]; m; m = m->hashNext)
        if (std::strcmp(m->name, name) == 0) return m;
    return nullptr;
}

const vfsMember_t* vfs_index_first() { return g_listHead; }

namespace {

// The record of name, created empty (and listed) when the name is new.
vfsMember_t* FindOrAddMember(const char* name, bool* created) {
    vfsMember_t* found = const_cast<vfsMember_t*>(vfs_index_find(name));
    *created = !found;
    if (found) return found;
    vfsMember_t* member = static_cast<vfsMember_t*>(vfs_alloc(sizeof(vfsMember_t)));
    std::strcpy(member->name, name);
    const unsigned bucket = vfs_hash(name);
    member->hashNext = g_buckets[bucket];
    g_buckets[bucket] = member;
    if (g_listTail) g_listTail->listNext = member;
    else g_listHead = member;
    g_listTail = member;
    return member;
}

// ---- reading one archive ---------------------------------------------------

// The part of an archive that holds its central directory.
struct directoryRange_t {
    long begin;          // offset of the first header
    long end;            // headers must end at or before this offset
    uint32_t dataLimit;  // member data must end at or before this offset
};

bool ReadAt(FILE* file, long offset, void* buffer, size_t length) {
    return std::fseek(file, offset, SEEK_SET) == 0 && std::fread(buffer, 1, length, file) == length;
}

// Finds the end-of-directory record in the last 22 bytes; false when there is
// none (a trailing comment hides it too). A directory claiming to lie past the
// record is cut to nothing.
bool FindDirectory(FILE* file, directoryRange_t* range) {
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    const long size = std::ftell(file);
    unsigned char record[END_OF_DIRECTORY_SIZE];
    if (size < END_OF_DIRECTORY_SIZE || !ReadAt(file, size - END_OF_DIRECTORY_SIZE, record, sizeof(record)))
        return false;
    if (vfs_u32(record) != END_OF_DIRECTORY_SIGNATURE) return false;
    const long recordOffset = size - END_OF_DIRECTORY_SIZE;
    const long begin = static_cast<long>(vfs_u32(record + 16));
    const long end = begin + static_cast<long>(vfs_u32(record + 12));
    range->begin = begin < recordOffset ? begin : recordOffset;
    range->end = end < recordOffset ? end : recordOffset;
    range->dataLimit = static_cast<uint32_t>(range->begin);
    return true;
}

// One entry's fields, as read from its directory header.
struct directoryEntry_t {
    vfsMember_t fields;  // name and index links unused
    long nextHeader;     // offset just past the entry's name, extra field and comment
};

bool ReadDirectoryHeader(FILE* file, long offset, const directoryRange_t& range,
                         directoryEntry_t* entry) {
    unsigned char header[DIRECTORY_HEADER_SIZE];
    if (offset + DIRECTORY_HEADER_SIZE > range.end || !ReadAt(file, offset, header, sizeof(header)))
        return false;
    if (vfs_u32(header) != DIRECTORY_HEADER_SIGNATURE) return false;
    const uint16_t nameLength = vfs_u16(header + 28);
    entry->nextHeader = offset + DIRECTORY_HEADER_SIZE + nameLength + vfs_u16(header + 30) +
                        vfs_u16(header + 32);
    if (entry->nextHeader > range.end) return false;

    vfsMember_t& f = entry->fields;
    f.method = vfs_u16(header + 10);
    f.dosDateTime = vfs_u32(header + 12);
    f.crc = vfs_u32(header + 16);
    f.compressedSize = vfs_u32(header + 20);
    f.size = vfs_u32(header + 24);
    f.localOffset = vfs_u32(header + 42);
    const size_t kept = nameLength < VFS_MAX_NAME ? nameLength : VFS_MAX_NAME;
    if (std::fread(f.name, 1, kept, file) != kept) return false;
    f.name[kept] = 0;
    for (char* c = f.name; *c; ++c) *c = Ascii_Lower(*c);
    return true;
}

// Whether the recorded size is one the member's data could produce: stored
// data is exactly as long as the member, deflated data at most 1032 times
// as long; and no reader takes more than VFS_MAX_FILE_SIZE. Readers size
// their buffers from this value, so a lie must never reach them.
bool SizeFitsData(const vfsMember_t& f) {
    if (f.size > VFS_MAX_FILE_SIZE) return false;
    if (f.method == 0) return f.size == f.compressedSize;
    return uint64_t{f.size} <= uint64_t{f.compressedSize} * DEFLATE_MAX_RATIO;
}

// Stored and deflated entries with data that lies inside the archive's data
// area and a size their data could produce.
bool UsableEntry(const vfsMember_t& f, uint32_t dataLimit) {
    if ((f.method != 0 && f.method != 8) || f.compressedSize == 0) return false;
    const uint64_t dataEnd = uint64_t{f.localOffset} + LOCAL_HEADER_SIZE + f.compressedSize;
    if (dataEnd > dataLimit) return false;
    if (SizeFitsData(f)) return true;
    std::printf("Skipped %s: its recorded size (%u bytes) does not fit its data\n", f.name, f.size);
    return false;
}

// Adds one usable entry to the index; the newest entry of a name wins and,
// on equal dates, the first one loaded.
void IndexEntry(const vfsMember_t& fields, int archive) {
    bool created = false;
    vfsMember_t* member = FindOrAddMember(fields.name, &created);
    if (!created && fields.dosDateTime <= member->dosDateTime) return;
    member->localOffset = fields.localOffset;
    member->size = fields.size;
    member->compressedSize = fields.compressedSize;
    member->method = fields.method;
    member->crc = fields.crc;
    member->dosDateTime = fields.dosDateTime;
    member->archive = archive;
}

// Reads the directory until its end or the first bad header; returns the
// number of usable entries.
unsigned ReadDirectory(FILE* file, const directoryRange_t& range, int archive) {
    unsigned count = 0;
    directoryEntry_t entry;
    for (long offset = range.begin; ReadDirectoryHeader(file, offset, range, &entry);
         offset = entry.nextHeader) {
        if (!UsableEntry(entry.fields, range.dataLimit)) continue;
        IndexEntry(entry.fields, archive);
        ++count;
    }
    return count;
}

}  // namespace

void vfs_load_archive(const char* folder, const char* bareName) {
    if (g_vfsNumArchives >= VFS_MAX_ARCHIVES) return;
    char path[PATH_MAX];
    FILE* file = nullptr;
    if (vfs_join(path, sizeof(path), folder, bareName)) file = std::fopen(path, "rb");
    if (!file) {
        std::printf("Error opening archive: %s\n", bareName);
        return;
    }
    directoryRange_t range;
    if (!FindDirectory(file, &range)) {
        std::fclose(file);
        return;
    }
    const int index = g_vfsNumArchives;
    vfsArchive_t& archive = g_vfsArchives[index];
    archive.file = file;
    archive.dataLimit = range.dataLimit;
    std::snprintf(archive.name, sizeof(archive.name), "%s", bareName);
    std::snprintf(archive.folder, sizeof(archive.folder), "%s", folder);
    archive.numMembers = ReadDirectory(file, range, index);
    ++g_vfsNumArchives;
    std::printf("Loaded archive %s (%u file(s))\n", bareName, archive.numMembers);
}

void vfs_close_archives() {
    for (int i = 0; i < g_vfsNumArchives; ++i) {
        std::fclose(g_vfsArchives[i].file);
        g_vfsArchives[i].file = nullptr;
    }
    g_vfsNumArchives = 0;
}
