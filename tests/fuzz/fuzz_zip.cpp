// Fuzzing harness of the file system's zip archives: each input becomes the
// only archive of a search path; every member found is sized, opened and
// read to its end. Traps when a member yields more bytes than its size.
// Harness code only.
#include <cstddef>
#include <cstdint>

#include "document/vfs/vfs.h"
#include "fuzz_support.h"

namespace {
// Members read per input at most, so one input stays quick.
constexpr int FUZZ_MAX_MEMBERS = 64;

void ReadMember(const char* name) {
    const long size = vfs_filesize(name);
    const int handle = vfs_fopen(name, "rb");
    if (!handle) return;
    char buffer[4096];
    long total = 0;
    for (int read; (read = vfs_fread(handle, buffer, sizeof(buffer))) > 0;) {
        total += read;
        if (total > size) __builtin_trap();
    }
    vfs_feof(handle);
    vfs_fclose(handle);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_WriteScratch(data, size, "pack.zip");
    vfs_startup(Fuzz_ScratchFolder().c_str());
    char name[VFS_MAX_NAME + 1];
    vfsFind_t* find = vfs_findfirst("*", name);
    for (int members = 0; find && members < FUZZ_MAX_MEMBERS; ++members) {
        ReadMember(name);
        if (!vfs_findnext(name, find)) break;
    }
    vfs_findclose(find);
    vfs_shutdown();
    return 0;
}
