// Streams over archive members: stored data is copied and deflated data is
// inflated on the fly, both through one 32 KB input buffer per open member.
// A member never yields more than its recorded size; a member whose data ends
// early ends early. Callers hold the module's mutex. No GL. No wx.
#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "document/vfs/vfs_local.h"

struct vfsMemberStream_t {
    vfsMember_t member;           // copy of the index record
    FILE* archive;                // shared with the other members of the archive
    uint32_t dataLimit;           // the archive's end of member data
    unsigned char* input;         // VFS_INPUT_BUFFER_SIZE bytes; owned
    const unsigned char* next;    // first unused byte in input
    uint32_t available;           // unused bytes in input
    uint32_t remaining;           // uncompressed bytes still to deliver
    uint32_t compressedLeft;      // member data bytes not yet fetched into input
    long dataOffset;              // of the member data; 0 until the first read
    bool inflating;               // stream below is initialised
    bool failed;                  // corrupt member: every later read fails
    z_stream inflater;
};

namespace {

constexpr uint32_t LOCAL_HEADER_SIGNATURE = 0x04034b50;
constexpr long LOCAL_HEADER_SIZE = 30;

// Marks the stream as finished early: no more bytes, end of file reached.
int Fail(vfsMemberStream_t* s) {
    s->failed = true;
    s->remaining = 0;
    return -1;
}

// Reads the local header and checks that the data lies inside the archive.
bool LocateData(vfsMemberStream_t* s) {
    unsigned char header[LOCAL_HEADER_SIZE];
    if (std::fseek(s->archive, static_cast<long>(s->member.localOffset), SEEK_SET) != 0 ||
        std::fread(header, 1, sizeof(header), s->archive) != sizeof(header))
        return false;
    if (vfs_u32(header) != LOCAL_HEADER_SIGNATURE) return false;
    const long offset = static_cast<long>(s->member.localOffset) + LOCAL_HEADER_SIZE +
                        vfs_u16(header + 26) + vfs_u16(header + 28);
    if (offset + static_cast<long>(s->member.compressedSize) > static_cast<long>(s->dataLimit))
        return false;
    s->dataOffset = offset;
    return true;
}

// Fetches the next piece of member data into the input buffer.
bool Refill(vfsMemberStream_t* s) {
    const long offset =
        s->dataOffset + static_cast<long>(s->member.compressedSize - s->compressedLeft);
    const uint32_t length =
        s->compressedLeft < VFS_INPUT_BUFFER_SIZE ? s->compressedLeft : VFS_INPUT_BUFFER_SIZE;
    if (std::fseek(s->archive, offset, SEEK_SET) != 0 ||
        std::fread(s->input, 1, length, s->archive) != length)
        return false;
    s->next = s->input;
    s->available = length;
    s->compressedLeft -= length;
    return true;
}

bool InputExhausted(const vfsMemberStream_t* s) { return s->available == 0 && s->compressedLeft == 0; }

// Copies stored bytes; the number copied, 0 when the data has run out.
uint32_t CopyStored(vfsMemberStream_t* s, unsigned char* out, uint32_t wanted) {
    const uint32_t n = s->available < wanted ? s->available : wanted;
    std::memcpy(out, s->next, n);
    s->next += n;
    s->available -= n;
    return n;
}

// Inflates into out; the number produced, -1 on corrupt data. Sets *ended
// when the deflate stream is complete or its data has run out.
int InflateSome(vfsMemberStream_t* s, unsigned char* out, uint32_t wanted, bool* ended) {
    z_stream& z = s->inflater;
    z.next_in = const_cast<unsigned char*>(s->next);
    z.avail_in = s->available;
    z.next_out = out;
    z.avail_out = wanted;
    const int result = inflate(&z, Z_SYNC_FLUSH);
    const uint32_t produced = wanted - z.avail_out;
    const bool consumed = z.avail_in != s->available;
    s->next = z.next_in;
    s->available = z.avail_in;
    if (result == Z_STREAM_END) *ended = true;
    else if (result != Z_OK && result != Z_BUF_ERROR) return -1;
    else if (produced == 0 && !consumed) {
        // No progress: either the data ran out, or inflate is stuck on input it
        // will not take, which only corrupt data causes.
        if (!InputExhausted(s)) return -1;
        *ended = true;
    }
    return static_cast<int>(produced);
}

}  // namespace

vfsMemberStream_t* vfs_member_open(const vfsMember_t* member) {
    const vfsArchive_t& archive = g_vfsArchives[member->archive];
    auto* s = static_cast<vfsMemberStream_t*>(vfs_try_alloc(sizeof(vfsMemberStream_t)));
    if (!s) {
        std::printf("vfs_fopen: out of memory opening %s\n", member->name);
        return nullptr;
    }
    s->member = *member;
    s->archive = archive.file;
    s->dataLimit = archive.dataLimit;
    s->input = static_cast<unsigned char*>(vfs_try_alloc(VFS_INPUT_BUFFER_SIZE));
    s->next = s->input;
    s->remaining = member->size;
    s->compressedLeft = member->compressedSize;
    if (s->input && member->method == 8) s->inflating = inflateInit2(&s->inflater, -MAX_WBITS) == Z_OK;
    if (!s->input || (member->method == 8 && !s->inflating)) {
        std::printf("vfs_fopen: out of memory opening %s\n", member->name);
        vfs_member_close(s);
        return nullptr;
    }
    if (std::fseek(s->archive, static_cast<long>(member->localOffset), SEEK_SET) != 0) {
        vfs_member_close(s);
        return nullptr;
    }
    return s;
}

int vfs_member_read(vfsMemberStream_t* s, void* buffer, int length) {
    if (s->failed) return -1;
    if (!s->dataOffset && !LocateData(s)) return Fail(s);
    const uint32_t wanted = static_cast<uint32_t>(length) < s->remaining
                                ? static_cast<uint32_t>(length) : s->remaining;
    unsigned char* out = static_cast<unsigned char*>(buffer);
    uint32_t total = 0;
    bool ended = false;
    while (total < wanted && !ended) {
        if (s->available == 0 && s->compressedLeft > 0 && !Refill(s)) return Fail(s);
        if (s->member.method == 8) {
            const int produced = InflateSome(s, out + total, wanted - total, &ended);
            if (produced < 0) return Fail(s);
            total += static_cast<uint32_t>(produced);
        } else {
            total += CopyStored(s, out + total, wanted - total);
            ended = total < wanted && InputExhausted(s);
        }
    }
    s->remaining = ended ? 0 : s->remaining - total;
    return static_cast<int>(total);
}

int vfs_member_eof(const vfsMemberStream_t* s) { return s->remaining == 0 ? 1 : 0; }

void vfs_member_close(vfsMemberStream_t* s) {
    if (s->inflating) inflateEnd(&s->inflater);
    std::free(s->input);
    std::free(s);
}
