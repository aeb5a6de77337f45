// File system robustness: thousands of randomly damaged archives (seeded, so
// every run is the same) go through start-up, find, open and read of every
// member, and shutdown. Nothing may crash, hang or read past a buffer, and no
// member may deliver more bytes than its recorded size.
#include <random>

#include "vfs_fixture.h"

namespace {

std::string BaseArchive() {
    zipEntry_t upper{"Maps/Level.BSP", TextBytes(700)};
    zipEntry_t newer{"dup.txt", "newer copy", 0, ZipDosDateTime(2010, 1, 1, 0, 0, 0)};
    return ZipBuild({{"stored.txt", "plain stored text", 0},
                     {"text.txt", TextBytes(1500)},
                     {"noise.bin", NoiseBytes(400, 7)},
                     {"dup.txt", "older copy"},
                     newer,
                     upper});
}

// One random change: a byte, a 16- or 32-bit field set to a telling value,
// a cut, or a run of random bytes. Most changes fall inside the central
// directory and end record, where the directory scan reads.
void MutateOnce(std::string& bytes, std::mt19937& rng) {
    if (bytes.empty()) return;
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % (n ? n : 1)); };
    const size_t directory = bytes.size() > 22 ? ZipDirectoryOffset(bytes) % bytes.size() : 0;
    const size_t at = rng() % 2 ? directory + pick(bytes.size() - directory) : pick(bytes.size());
    const uint32_t telling[] = {0, 1, 0x7fff, 0xffff, 0x7fffffff, 0xffffffff,
                                uint32_t(bytes.size()), uint32_t(bytes.size() - 1), uint32_t(rng())};
    switch (rng() % 6) {
    case 0: bytes[at] = static_cast<char>(rng()); break;
    case 1: bytes[at] = static_cast<char>(bytes[at] ^ (1 << (rng() % 8))); break;
    case 2: if (at + 2 <= bytes.size()) ZipPutU16(bytes, at, telling[pick(9)]); break;
    case 3: if (at + 4 <= bytes.size()) ZipPutU32(bytes, at, telling[pick(9)]); break;
    case 4: if (rng() % 4 == 0) bytes.resize(at); break;
    default:
        for (size_t i = at, end = std::min(bytes.size(), at + 1 + pick(16)); i < end; ++i)
            bytes[i] = static_cast<char>(rng());
    }
}

// Opens and reads one name in random pieces; fails the test when a read
// overruns the recorded size or the reader could loop forever.
// Returns the number of bytes read.
long ReadEveryByte(const std::string& name, std::mt19937& rng) {
    const long recorded = vfs_filesize(name.c_str());
    const int handle = vfs_fopen(name.c_str(), "rb");
    if (!handle) return 0;
    long total = 0;
    for (;;) {
        const int chunk = 1 + static_cast<int>(rng() % 3000);
        std::vector<char> buffer(static_cast<size_t>(chunk));  // exact size: overruns are caught
        const int n = vfs_fread(handle, buffer.data(), chunk);
        EXPECT_LE(n, chunk) << name;
        if (n <= 0) {
            EXPECT_NE(vfs_feof(handle), 0) << name << ": no bytes yet not at the end";
            break;
        }
        total += n;
        if (total > recorded || n > chunk) {
            ADD_FAILURE() << name << ": " << total << " bytes read of " << recorded << " recorded";
            break;
        }
    }
    vfs_getc(handle);
    EXPECT_EQ(vfs_fclose(handle), 0);
    return total;
}

TEST(VfsRobustness, MutatedArchivesNeverCrashHangOrOverrunRecordedSizes) {
    const std::string base = BaseArchive();
    TempFolder data;
    const std::string archivePath = data.Path() + "/fuzz.zip";
    std::mt19937 rng(20240611);
    int roundsWithBytes = 0;  // rounds in which some member delivered data
    testing::internal::CaptureStdout();
    for (int round = 0; round < 3000; ++round) {
        std::string archive = base;
        for (int changes = 1 + static_cast<int>(rng() % 4); changes > 0; --changes) MutateOnce(archive, rng);
        ASSERT_TRUE(ZipWriteFile(archivePath, archive));
        ASSERT_EQ(vfs_startup(data.Path().c_str()), 1);
        char name[VFS_MAX_NAME + 1];
        vfsFind_t* find = vfs_findfirst("*", name);
        long bytes = 0;
        for (bool more = find != nullptr; more && !testing::Test::HasFailure();
             more = vfs_findnext(name, find))
            bytes += ReadEveryByte(name, rng);
        roundsWithBytes += bytes > 0;
        vfs_findclose(find);
        vfs_shutdown();
        if (testing::Test::HasFailure()) {
            ADD_FAILURE() << "round " << round << " failed (the seed makes every run the same)";
            break;
        }
    }
    testing::internal::GetCapturedStdout();
    // Most damage leaves some members readable; the rounds must reach the readers.
    EXPECT_GT(roundsWithBytes, 1500);
}

// Guards the test above against a base archive that the file system would
// not read at all: every member of the intact archive reads back whole.
TEST(VfsRobustness, BaseArchiveReadsBackWhole) {
    TempFolder data;
    ASSERT_TRUE(ZipWriteFile(data.Path() + "/fuzz.zip", BaseArchive()));
    testing::internal::CaptureStdout();
    vfs_startup(data.Path().c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Loaded archive fuzz.zip (6 file(s))"), std::string::npos) << out;
    for (const char* name : {"stored.txt", "text.txt", "noise.bin", "dup.txt", "maps/level.bsp"}) {
        const int handle = vfs_fopen(name, "rb");
        ASSERT_NE(handle, 0) << name;
        std::vector<char> buffer(4000);
        EXPECT_EQ(vfs_fread(handle, buffer.data(), 4000), vfs_filesize(name)) << name;
        vfs_fclose(handle);
    }
    vfs_shutdown();
}

}  // namespace
