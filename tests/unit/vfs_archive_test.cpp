// File system archives: which entry of a name wins, member names, the archive
// limit, and damaged or hostile archives (directory and member data).
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "vfs_fixture.h"

namespace {

// One case: the same member name in two archives, each with its own date.
struct newestCase_t {
    const char* what;
    uint32_t firstDate;   // entry in the archive loaded first
    uint32_t secondDate;  // entry in the archive loaded second
    const char* expected;
};

TEST_F(VfsTest, NewestEntryOfANameWinsWhicheverArchiveLoadsFirst) {
    const uint32_t older = ZipDosDateTime(2004, 5, 1, 12, 0, 0);
    // DOS times hold seconds in steps of two, so two seconds is the smallest difference a date can
    // show.
    const uint32_t newer = ZipDosDateTime(2004, 5, 1, 12, 0, 2);  // two seconds later
    const uint32_t nextDay = ZipDosDateTime(2004, 5, 2, 0, 0, 0);
    const newestCase_t cases[] = {
        {"newer loaded second", older, newer, "second"},
        {"newer loaded first", newer, older, "first"},
        {"a later date beats a later time", nextDay, ZipDosDateTime(2004, 5, 1, 23, 59, 58), "first"},
        {"equal dates: first loaded wins", newer, newer, "first"},
    };
    for (const newestCase_t& c : cases) {
        // Two folders, so the search path loads the two archives one after the other in a fixed
        // order.
        TempFolder first, second;
        // One copy is deflated (method 8) and the other stored (0), so the winner does not depend
        // on the compression method.
        zipEntry_t a{"shared.txt", "first", 8, c.firstDate};
        zipEntry_t b{"shared.txt", "second", 0, c.secondDate};
        first.Write("a.zip", ZipBuild({a}));
        second.Write("b.zip", ZipBuild({b}));
        // The semicolon separates search paths; the first path is loaded first.
        Start(first.Path() + ";" + second.Path());
        EXPECT_EQ(ReadAll("shared.txt"), c.expected) << c.what;
        // The reported size is the winning entry's size, not the size of the copy that was
        // shadowed.
        EXPECT_EQ(vfs_filesize("shared.txt"), long(std::strlen(c.expected))) << c.what;
        // The name appears once, even though two archives hold it.
        EXPECT_EQ(FindAll("*"), std::vector<std::string>{"shared.txt"}) << c.what;
        // Each case shuts down so that the next Start begins with no archives loaded.
        vfs_shutdown();
    }
}

TEST_F(VfsTest, NewestEntryWinsInsideOneArchiveToo) {
    Archive("pak.zip", {{"dup.txt", "old", 8, ZipDosDateTime(2001, 1, 1, 0, 0, 0)},
                        {"dup.txt", "new", 8, ZipDosDateTime(2002, 1, 1, 0, 0, 0)},
                        {"dup.txt", "older", 8, ZipDosDateTime(2000, 1, 1, 0, 0, 0)}});
    // The load line counts all three entries even though only one name can be read.
    EXPECT_NE(Start(Data()).find("Loaded archive pak.zip (3 file(s))\n"), std::string::npos);
    EXPECT_EQ(ReadAll("dup.txt"), "new");
}

TEST_F(VfsTest, EntryWithZeroDateIsStillReadable) {
    Archive("pak.zip", {{"zero.txt", "dated zero", 8, 0}});
    Start(Data());
    EXPECT_EQ(ReadAll("zero.txt"), "dated zero");
}

// Member names are stored in lower case, so only the lower-case name opens.
TEST_F(VfsTest, MemberNamesWithCapitalsAreFoundOnlyInLowerCase) {
    Archive("pak.zip", {{"Textures/Wall.TGA", "wall"}});
    Start(Data());
    EXPECT_EQ(ReadAll("textures/wall.tga"), "wall");
    EXPECT_FALSE(ReadAll("Textures/Wall.TGA"));
    // A name that is not found reports size 0.
    EXPECT_EQ(vfs_filesize("Textures/Wall.TGA"), 0);
    EXPECT_EQ(FindAll("*"), std::vector<std::string>{"textures/wall.tga"});
}

// A 300-character name is kept as its first 256 characters; the member after it is still read, so
// the cut does not misplace the rest of the directory.
TEST_F(VfsTest, LongMemberNamesAreCutTo256Characters) {
    const std::string name(300, 'n');
    Archive("pak.zip", {{name, "long"}, {"after.txt", "after"}});
    Start(Data());
    EXPECT_EQ(ReadAll(name.substr(0, 256)), "long");
    EXPECT_FALSE(ReadAll(name.substr(0, 255)));
    EXPECT_EQ(ReadAll("after.txt"), "after");
}

TEST_F(VfsTest, ManyMembersAreAllFoundInFirstSeenOrder) {
    std::vector<zipEntry_t> entries;
    std::vector<std::string> names;
    // Names count down from 2999, so directory order differs from sorted order.
    for (int i = 2999; i >= 0; --i) {
        names.push_back("dir/file" + std::to_string(i) + ".bin");
        entries.push_back({names.back(), std::to_string(i), 0});
    }
    Archive("pak.zip", entries);
    Start(Data());
    for (size_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(ReadAll(names[i]), std::to_string(2999 - i)) << names[i];
    // Find reports members in directory order, not sorted.
    EXPECT_EQ(FindAll("dir/*"), names);
}

TEST_F(VfsTest, ArchivesBeyondSixtyFourAreIgnored) {
    for (int i = 0; i < 65; ++i)
        Archive("pak" + std::to_string(i) + ".zip", {{"m" + std::to_string(i), "x"}});
    const std::string out = Start(Data());
    size_t loaded = 0;
    // Each search starts one past the last match, so each load line is counted once.
    for (size_t at = out.find("Loaded archive"); at != std::string::npos; at = out.find("Loaded archive", at + 1))
        ++loaded;
    EXPECT_EQ(loaded, 64u);
    // Only members of the 64 loaded archives are found.
    EXPECT_EQ(FindAll("m*").size(), 64u);
}

// ---- damaged directories ---------------------------------------------------

using mutation_t = std::function<void(std::string&)>;

struct directoryCase_t {
    const char* what;
    mutation_t mutate;
    const char* loadLine;  // printed at start-up, or null when the archive is not recognised
    std::vector<const char*> readable;
};

// one.txt is stored (method 0); the other two use the zipEntry_t default method.
std::vector<zipEntry_t> ThreeMembers() {
    return {{"one.txt", "first member", 0}, {"two.txt", TextBytes(3000)}, {"three.txt", "third"}};
}

// Offset of the n-th central directory header of an archive made by ZipBuild.
size_t DirectoryHeader(const std::string& archive, int n) {
    size_t at = ZipDirectoryOffset(archive);
    for (int i = 0; i < n; ++i)
        at += 46 + ZipGetU32(archive, at + 28) % 65536;  // names only, no extra fields or comments
    return at;
}

TEST_F(VfsTest, DamagedDirectoriesAreIgnoredOrCutCleanly) {
    const std::string bytes = ZipBuild(ThreeMembers());
    // Cases: an archive comment, a bad end signature or a file shorter than the 22-byte end record
    // makes the archive unrecognised; a fault inside the directory keeps the headers before it,
    // and a member with a bad offset or size is left out alone. End-record offsets 12 and 16 hold
    // the directory size and offset; header offsets 20, 28, 32 and 42 hold the compressed size,
    // name length, comment length and local header offset.
    const directoryCase_t cases[] = {
        {"intact", [](std::string&) {}, "(3 file(s))", {"one.txt", "two.txt", "three.txt"}},
        {"trailing comment",
         [](std::string& a) { a = ZipBuild(ThreeMembers(), "made by a test"); }, nullptr, {}},
        {"wrong end signature", [](std::string& a) { a[ZipEndRecord(a)] = 'Q'; }, nullptr, {}},
        {"shorter than an end record", [](std::string& a) { a.resize(21); }, nullptr, {}},
        {"empty file", [](std::string& a) { a.clear(); }, nullptr, {}},
        {"truncated to half", [](std::string& a) { a.resize(a.size() / 2); }, nullptr, {}},
        {"directory offset past the end",
         [](std::string& a) { ZipPutU32(a, ZipEndRecord(a) + 16, 0xfffffff0u); }, "(0 file(s))", {}},
        {"directory size covers one header",
         [](std::string& a) { ZipPutU32(a, ZipEndRecord(a) + 12, 46 + 7); }, "(1 file(s))", {"one.txt"}},
        {"directory size past the end",
         [](std::string& a) { ZipPutU32(a, ZipEndRecord(a) + 12, 0xffffffffu); }, "(3 file(s))",
         {"one.txt", "two.txt", "three.txt"}},
        {"second header signature wrong",
         [](std::string& a) { a[DirectoryHeader(a, 1)] = 'X'; }, "(1 file(s))", {"one.txt"}},
        {"second name length past the end",
         [](std::string& a) { ZipPutU16(a, DirectoryHeader(a, 1) + 28, 0xffff); }, "(1 file(s))",
         {"one.txt"}},
        {"comment length past the end",
         [](std::string& a) { ZipPutU16(a, DirectoryHeader(a, 0) + 32, 0xffff); }, "(0 file(s))", {}},
        {"local header offset past the end",
         [](std::string& a) { ZipPutU32(a, DirectoryHeader(a, 0) + 42, 0x7fffffffu); }, "(2 file(s))",
         {"two.txt", "three.txt"}},
        {"compressed size past the directory",
         [](std::string& a) { ZipPutU32(a, DirectoryHeader(a, 2) + 20, 0xfffffff0u); }, "(2 file(s))",
         {"one.txt", "two.txt"}},
    };
    for (const directoryCase_t& c : cases) {
        std::string archive = bytes;
        // Each case changes its own copy of the intact archive.
        c.mutate(archive);
        m_data.Write("pak.zip", archive);
        const std::string out = Start(Data());
        // With no load line the test looks for any "Loaded archive" text and expects none.
        const std::string loaded = c.loadLine ? std::string("Loaded archive pak.zip ") + c.loadLine
                                              : "Loaded archive";
        EXPECT_EQ(out.find(loaded) != std::string::npos, c.loadLine != nullptr) << c.what << ": " << out;
        for (const zipEntry_t& e : ThreeMembers()) {
            bool expected = false;
            // A member should open only when its name is in the case's readable list.
            for (const char* name : c.readable) expected = expected || e.name == name;
            const auto text = ReadAll(e.name);
            EXPECT_EQ(text.has_value(), expected) << c.what << ": " << e.name;
            if (text) {
                // A member that opens must give back exactly its original data.
                EXPECT_EQ(*text, e.data) << c.what << ": " << e.name;
            }
        }
        vfs_shutdown();
    }
}

// ---- damaged member data ---------------------------------------------------

struct memberDamageCase_t {
    const char* what;
    zipEntry_t entry;
    mutation_t mutate;
    int expectedRead;      // result of one large read
    size_t expectedBytes;  // bytes delivered by that read that must equal the data
};

TEST_F(VfsTest, DamagedMemberDataEndsCleanlyWithinTheRecordedSize) {
    const std::string text = TextBytes(2000);
    // withSize changes only the size written in the archive, not the data, so recorded and real
    // sizes differ.
    auto withSize = [](zipEntry_t e, int64_t size) { e.recordedSize = size; return e; };
    // Trace: recorded 500 with 2000 bytes of data delivers 500; recorded 9000 delivers the real
    // 2000. Offset 0 is the local header signature, offset 28 its extra field length, and 30 + 1
    // is the first data byte after the 30-byte header and the one-character name.
    const memberDamageCase_t cases[] = {
        {"deflate yields more than recorded", withSize({"m", text}, 500), {}, 500, 500},
        {"deflate yields less than recorded", withSize({"m", text}, 9000), {}, 2000, 2000},
        {"local header signature wrong", {"m", text}, [](std::string& a) { a[0] = 'X'; }, -1, 0},
        {"local extra field past the data",
         {"m", text}, [](std::string& a) { ZipPutU16(a, 28, 0xffff); }, -1, 0},
        {"local extra field shifts the data into the directory",
         {"m", text, 0}, [](std::string& a) { ZipPutU16(a, 28, 10); }, -1, 0},
        {"invalid deflate block", {"m", text}, [](std::string& a) { a[30 + 1] = '\xff'; }, -1, 0},
    };
    for (const memberDamageCase_t& c : cases) {
        std::string archive = ZipBuild({c.entry});
        if (c.mutate) c.mutate(archive);
        m_data.Write("pak.zip", archive);
        Start(Data());
        const int handle = vfs_fopen("m", "rb");
        // Each damaged member still opens; the damage only shows when it is read.
        ASSERT_NE(handle, 0) << c.what;
        std::vector<char> buffer(20000);
        // One read larger than any member, so its result is the whole outcome.
        const int n = vfs_fread(handle, buffer.data(), int(buffer.size()));
        EXPECT_EQ(n, c.expectedRead) << c.what;
        EXPECT_EQ(std::string(buffer.data(), c.expectedBytes), text.substr(0, c.expectedBytes)) << c.what;
        // After that read the handle is at the end, whether the read succeeded or failed.
        EXPECT_NE(vfs_feof(handle), 0) << c.what;
        EXPECT_LE(vfs_fread(handle, buffer.data(), int(buffer.size())), 0) << c.what;
        EXPECT_EQ(vfs_getc(handle), -1) << c.what;
        // Closing succeeds even after a failed read.
        EXPECT_EQ(vfs_fclose(handle), 0) << c.what;
        vfs_shutdown();
    }
}

struct recordedSizeCase_t {
    const char* what;
    zipEntry_t entry;
    bool offered;
};

// Recorded sizes are checked before anyone sizes a buffer from them.
TEST_F(VfsTest, MembersWhoseRecordedSizeTheirDataCannotProduceAreNotOffered) {
    const std::string text = TextBytes(2000);
    const std::string noise = NoiseBytes(1100000, 5);  // deflates to about its own size
    // 1032 is the largest expansion deflate can give, so the recorded size of exactly packed *
    // 1032 is offered and one byte more is not.
    const size_t packed = ZipDeflateRaw(text).size();
    auto withSize = [](zipEntry_t e, int64_t size) { e.recordedSize = size; return e; };
    // Stored members must record exactly their data length; deflated ones must stay within the
    // ratio and below VFS_MAX_FILE_SIZE.
    const recordedSizeCase_t cases[] = {
        {"stored, shorter than recorded", withSize({"m", text, 0}, 9000), false},
        {"stored, longer than recorded", withSize({"m", text, 0}, 10), false},
        {"100 bytes named like an image claim 4 GiB", withSize({"m.tga", NoiseBytes(100, 1), 0}, 0xffffffffu), false},
        {"deflated, 1032 times its data", withSize({"m", text}, int64_t(packed) * 1032), true},
        {"deflated, beyond 1032 times its data", withSize({"m", text}, int64_t(packed) * 1032 + 1), false},
        {"deflated, within the ratio but above the largest file",
         withSize({"m", noise}, int64_t(VFS_MAX_FILE_SIZE) + 1), false},
        {"stored, exact", {"m", text, 0}, true},
    };
    for (const recordedSizeCase_t& c : cases) {
        SCOPED_TRACE(c.what);
        Archive("pak.zip", {c.entry});
        const std::string out = Start(Data());
        const char* name = c.entry.name.c_str();
        // A member that is not offered reports size 0 and does not open.
        EXPECT_EQ(vfs_filesize(name) != 0, c.offered);
        const int handle = vfs_fopen(name, "rb");
        EXPECT_EQ(handle != 0, c.offered);
        if (handle) vfs_fclose(handle);
        // Each skipped member is named in the start-up output.
        EXPECT_EQ(out.find("Skipped " + c.entry.name + ": its recorded size") != std::string::npos, !c.offered) << out;
        vfs_shutdown();
    }
}

TEST_F(VfsTest, ArchiveRemovedAfterStartupFailsReadsCleanly) {
    // A stored member of 100000 bytes, so the reader goes back to the file for later reads.
    const std::string path = Archive("pak.zip", {{"m", NoiseBytes(100000, 3), 0}});
    Start(Data());
    const int handle = vfs_fopen("m", "rb");
    ASSERT_NE(handle, 0);
    char buffer[100];
    ASSERT_EQ(vfs_fread(handle, buffer, 100), 100);
    ASSERT_EQ(truncate(path.c_str(), 200), 0);  // the open archive shrinks under the reader
    std::vector<char> rest(200000);
    // With the archive cut to 200 bytes the next read fails with -1 instead of returning stale or
    // partial data.
    EXPECT_EQ(vfs_fread(handle, rest.data(), int(rest.size())), -1);
    EXPECT_NE(vfs_feof(handle), 0);
    EXPECT_EQ(vfs_fclose(handle), 0);
}

}  // namespace
