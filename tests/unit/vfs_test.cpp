// File system: start-up messages and search paths, reading folder files and
// archive members, open modes, the handle table and bad handles, names that
// would reach outside the search paths.
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "vfs_fixture.h"

namespace {

TEST_F(VfsTest, StartupReportsSearchPathAndUsableArchiveEntries) {
    zipEntry_t unknownMethod{"bzip.txt", "x"};
    // This is a method number the reader does not handle, so the member is expected to be left out
    // of the count and be unreadable.
    unknownMethod.method = 12;
    // b.txt and empty.txt are stored with method 0. Leaving out the empty member and the unknown
    // method, only a.txt and b.txt make up the "2 file(s)".
    Archive("pak.zip", {{"a.txt", "alpha"}, {"b.txt", "beta", 0}, {"empty.txt", "", 0}, unknownMethod});
    EXPECT_EQ(Start(Data()), "**** VFS startup ************\nSearch path: " + Data() +
                                 "\nLoaded archive pak.zip (2 file(s))\n");
    EXPECT_EQ(ReadAll("a.txt"), "alpha");
    EXPECT_EQ(ReadAll("b.txt"), "beta");
    // An empty member reads as not found, not as an empty string.
    EXPECT_FALSE(ReadAll("empty.txt"));
    EXPECT_FALSE(ReadAll("bzip.txt"));
}

TEST_F(VfsTest, ArchiveExtensionIsMatchedIgnoringCase) {
    // A capitalised .ZIP counts as an archive. A name with ".zip" followed by another extension
    // does not.
    Archive("upper.ZIP", {{"u.txt", "u"}});
    Archive("other.zip.bak", {{"bak.txt", "b"}});
    // A folder that carries the archive extension must be skipped, not loaded as an archive.
    m_data.Make("folder.zip", true);
    const std::string out = Start(Data());
    EXPECT_NE(out.find("Loaded archive upper.ZIP (1 file(s))\n"), std::string::npos);
    EXPECT_EQ(out.find("other.zip.bak"), std::string::npos);
    EXPECT_EQ(out.find("folder.zip"), std::string::npos);
    EXPECT_EQ(ReadAll("u.txt"), "u");
}

// One member of the test archive: its name, its method (0 stored, 8 deflated) and its bytes.
struct memberCase_t {
    const char* name;
    uint16_t method;
    std::string data;
};

TEST_F(VfsTest, StoredAndDeflatedMembersReadBackWhole) {
    const memberCase_t cases[] = {
        {"one_byte_stored", 0, "x"},
        {"text_deflated", 8, TextBytes(100)},
        {"noise_stored_over_two_buffers", 0, NoiseBytes(70000, 1)},
        {"noise_deflated_over_buffers", 8, NoiseBytes(100000, 2)},
        {"text_deflated_large", 8, TextBytes(300000)},
    };
    std::vector<zipEntry_t> entries;
    for (const memberCase_t& c : cases) entries.push_back({c.name, c.data, c.method});
    Archive("pak.zip", entries);
    Start(Data());
    for (const memberCase_t& c : cases) {
        // Each member is read back with both chunk values, so pieces fall both within and across
        // the reader's buffers.
        for (int chunk : {1000, 65536}) {
            // Only the 300000-byte case is over 100000, so it alone skips the 1000 chunk.
            if (c.data.size() > 100000 && chunk == 1000) continue;  // keeps the test quick
            const auto text = ReadAll(c.name, chunk);
            ASSERT_TRUE(text) << c.name;
            // EXPECT_TRUE on the comparison keeps gtest from printing both multi-kilobyte strings
            // on a failure.
            EXPECT_TRUE(*text == c.data) << c.name << " chunk " << chunk;
        }
        // For a deflated member the reported size is the unpacked length, not the packed one.
        EXPECT_EQ(vfs_filesize(c.name), long(c.data.size())) << c.name;
    }
}

TEST_F(VfsTest, PiecewiseReadsSumToTheSizeThenEndOfFile) {
    const std::string data = TextBytes(5000);
    // The loop runs once with a stored member and once with a deflated one. The vfs_shutdown at
    // the end lets the next Start begin with an empty handle table.
    for (uint16_t method : {0, 8}) {
        Archive("pak.zip", {{"piece.txt", data, method}});
        Start(Data());
        const int handle = vfs_fopen("piece.txt", "rb");
        ASSERT_NE(handle, 0);
        std::string text;
        // Seven does not divide 5000 (714 × 7 = 4998), so the last read is a short one of 2 bytes.
        char piece[7];
        // vfs_feof must turn true right after the last byte is delivered, since every read in the
        // loop is asserted to return more than 0.
        while (!vfs_feof(handle)) {
            const int n = vfs_fread(handle, piece, sizeof(piece));
            ASSERT_GT(n, 0) << "method " << method;
            text.append(piece, size_t(n));
        }
        EXPECT_EQ(text, data) << "method " << method;
        // Once past the end, fread gives 0 and getc gives -1.
        EXPECT_EQ(vfs_fread(handle, piece, sizeof(piece)), 0);
        EXPECT_EQ(vfs_getc(handle), -1);
        EXPECT_EQ(vfs_fclose(handle), 0);
        vfs_shutdown();
    }
}

TEST_F(VfsTest, GetcGivesSignedBytesSoByte255LooksLikeTheEnd) {
    m_data.Write("bytes.bin", std::string("A\xff" "B", 3));
    Archive("pak.zip", {{"member.bin", std::string("\x80\x7f", 2)}});
    Start(Data());
    const int file = vfs_fopen("bytes.bin", "rb");
    EXPECT_EQ(vfs_getc(file), 'A');
    // This -1 is byte 0xff, not the end of the file: the next call still gives 'B'.
    EXPECT_EQ(vfs_getc(file), -1);
    EXPECT_EQ(vfs_getc(file), 'B');
    vfs_fclose(file);
    const int member = vfs_fopen("member.bin", "rb");
    EXPECT_EQ(vfs_getc(member), -128);
    EXPECT_EQ(vfs_getc(member), 127);
    // Here -1 is the real end, because the member has only two bytes.
    EXPECT_EQ(vfs_getc(member), -1);
    vfs_fclose(member);
}

TEST_F(VfsTest, FolderFileShadowsArchiveMember) {
    m_data.Write("shared.txt", "disk");
    Archive("pak.zip", {{"shared.txt", "archive copy"}});
    Start(Data());
    // The disk copy wins for both reading and sizing: 4 is the length of "disk".
    EXPECT_EQ(ReadAll("shared.txt"), "disk");
    EXPECT_EQ(vfs_filesize("shared.txt"), 4);
}

// Names come folded to lower case; files on disk keep theirs. A name not
// there as written is found ignoring case, at every folder level, the same
// file every time when two differ only by case (the first in byte order,
// unless one is written exactly so); files added later are found too.
TEST_F(VfsTest, FolderFilesAreFoundIgnoringCase) {
    m_data.Write("textures/Mixed/Plate.tga", "plate");
    m_data.Write("glsl/Mixed/prog.glsl", "prog");
    m_data.Write("twins/dUP.txt", "second");
    // Dup.txt comes first in byte order ('D' is 0x44, 'd' is 0x64), so the folded name
    // twins/dup.txt must reach it. dup.txt.bak shares only a prefix and must never match.
    m_data.Write("twins/Dup.txt", "first");
    m_data.Write("twins/dup.txt.bak", "other");
    Start(Data());
    const struct {
        const char* name;
        const char* bytes;  // null: not found
    } cases[] = {
        {"textures/mixed/plate.tga", "plate"}, {"TEXTURES/MIXED/PLATE.TGA", "plate"},
        {"textures/Mixed/Plate.tga", "plate"}, {"glsl/mixed/prog.glsl", "prog"},
        {"twins/dup.txt", "first"},            {"twins/dUP.txt", "second"},
        {"textures/mixed/plate.png", nullptr}, {"textures/mixed/plate", nullptr},
    };
    // Every name that is found must also size the same file, so lookup and sizing agree.
    for (const auto& c : cases) {
        const auto text = ReadAll(c.name);
        if (c.bytes) {
            EXPECT_EQ(text.value_or("(not found)"), c.bytes) << c.name;
            EXPECT_EQ(vfs_filesize(c.name), long(std::strlen(c.bytes))) << c.name;
        } else {
            EXPECT_FALSE(text) << c.name;
        }
    }
    // This file is written after Start, so a listing held from start-up would miss it.
    m_data.Write("textures/Mixed/Later.TGA", "later");  // the folder's listing changes
    EXPECT_EQ(ReadAll("textures/mixed/later.tga").value_or("(not found)"), "later");
}

TEST_F(VfsTest, WriteModesNeverReachArchives) {
    TempFolder second;
    // pak.zip is only in the second search path, so member.txt exists nowhere as a folder file.
    second.Write("pak.zip", ZipBuild({{"member.txt", "packed"}, {"other.txt", "packed"}}));
    second.Write("onsecond.txt", "keep me");
    m_data.Write("existing.txt", "old contents");
    Start(Data() + ";" + second.Path());

    // Each writing mode must create a new empty file in the first search path instead of opening
    // the member. The file is removed after each mode so the next mode starts with none.
    for (const char* mode : {"w", "w+", "a", "a+"}) {
        const int handle = vfs_fopen("member.txt", mode);
        ASSERT_NE(handle, 0) << mode;
        char c;
        EXPECT_EQ(vfs_fread(handle, &c, 1), 0) << mode;  // a new empty file, not the member
        vfs_fclose(handle);
        EXPECT_TRUE(std::filesystem::exists(Data() + "/member.txt")) << mode;
        std::filesystem::remove(Data() + "/member.txt");
    }
    EXPECT_EQ(vfs_fopen("other.txt", "r+"), 0);  // no file on disk, and r+ does not create
    // The refused r+ open left the member readable.
    EXPECT_EQ(ReadAll("other.txt"), "packed");

    // "w" truncates a file in the first path and also creates one there when the name exists only
    // in the second path, whose copy stays untouched.
    for (const char* name : {"existing.txt", "onsecond.txt", "fresh.txt"}) {
        const int handle = vfs_fopen(name, "w");
        ASSERT_NE(handle, 0) << name;
        vfs_fclose(handle);
        EXPECT_EQ(ReadWholeFile(Data() + "/" + name), "") << name;
    }
    EXPECT_EQ(ReadWholeFile(second.Path() + "/onsecond.txt"), "keep me");
}

TEST_F(VfsTest, ModesWithoutAccessLettersFail) {
    m_data.Write("file.txt", "text");
    Archive("pak.zip", {{"member.txt", "member"}});
    Start(Data());
    // None of these modes has an access letter, so both the folder file and the member are
    // refused. "xb" shows that other letters alone are not enough.
    for (const char* mode : {"", "b", "+", "t", "xb"}) {
        EXPECT_EQ(vfs_fopen("file.txt", mode), 0) << mode;
        EXPECT_EQ(vfs_fopen("member.txt", mode), 0) << mode;
    }
    // The refused opens did not change the file.
    EXPECT_EQ(ReadAll("file.txt"), "text");
}

TEST_F(VfsTest, ThirtyThreeOpenFilesRunOutOfHandles) {
    m_data.Write("file.txt", "text");
    Archive("pak.zip", {{"member.txt", "member"}});
    Start(Data());
    for (const char* name : {"file.txt", "member.txt"}) {
        std::vector<int> handles;
        // Fills the table: handles are expected to run from 1 up to VFS_MAX_HANDLES in the order
        // opened.
        for (int i = 1; i <= VFS_MAX_HANDLES; ++i) handles.push_back(vfs_fopen(name, "rb"));
        for (int i = 1; i <= VFS_MAX_HANDLES; ++i) EXPECT_EQ(handles[size_t(i - 1)], i) << name;
        testing::internal::CaptureStdout();
        EXPECT_EQ(vfs_fopen(name, "rb"), 0) << name;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "vfs_open_file: out of file handles\n");

        // After slot 5 is freed in a full table, the next open must reuse exactly 5.
        EXPECT_EQ(vfs_fclose(5), 0);
        EXPECT_EQ(vfs_fopen(name, "rb"), 5) << "the lowest free slot is taken";
        // handles[4] still holds 5, so the reopened handle is closed here too, and the second name
        // starts with an empty table.
        for (int handle : handles) EXPECT_EQ(vfs_fclose(handle), 0);
    }
}

TEST_F(VfsTest, BadHandlesAreReportedAndRefused) {
    m_data.Write("file.txt", "text");
    Start(Data());
    const int closed = vfs_fopen("file.txt", "rb");
    vfs_fclose(closed);
    char buffer[4];
    // 0, -1 and one past the maximum lie outside the table. closed is in range but freed. Each
    // must be refused in the same way.
    for (int handle : {0, -1, VFS_MAX_HANDLES + 1, closed}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(vfs_fread(handle, buffer, 4), -1);
        EXPECT_EQ(vfs_feof(handle), -1);
        EXPECT_EQ(vfs_fclose(handle), -1);
        EXPECT_EQ(vfs_getc(handle), -1);
        // The fourth message names vfs_fread although vfs_getc was called, so getc's bad handle is
        // reported by the read it makes.
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "vfs_fread: bad file handle\nvfs_feof: bad file handle\n"
                  "vfs_fclose: bad file handle\nvfs_fread: bad file handle\n")
            << handle;
    }
    const int open = vfs_fopen("file.txt", "rb");
    // A negative count or a null buffer is refused with -1 even on a good handle, which still
    // reads 4 bytes afterwards.
    EXPECT_EQ(vfs_fread(open, buffer, -1), -1);
    EXPECT_EQ(vfs_fread(open, nullptr, 4), -1);
    EXPECT_EQ(vfs_fread(open, buffer, 4), 4);
    vfs_fclose(open);
}

TEST_F(VfsTest, FiveSearchPathsUseTheFirstFourValidOnes) {
    std::string searchPath;
    for (const char* folder : {"a", "missing", "b", "c", "d", "e"}) {
        const std::string path = Data() + "/" + folder;
        // Every folder except "missing" gets a file in_<folder> holding the folder's own name.
        if (std::string(folder) != "missing") m_data.Write(std::string(folder) + "/in_" + folder, folder);
        searchPath += (searchPath.empty() ? "" : ";") + path;
    }
    // The invalid "missing" still uses one of the five entries, so the sixth folder, e, is never
    // reached and only a to d are printed.
    const std::string out = Start(searchPath);
    std::string expected = "**** VFS startup ************\n";
    for (const char* folder : {"a", "missing", "b", "c", "d"}) {
        const bool valid = std::string(folder) != "missing";
        expected += std::string(valid ? "Search path: " : "Invalid search path: ") + Data() + "/" +
                    folder + "\n";
    }
    EXPECT_EQ(out, expected);
    for (const char* folder : {"a", "b", "c", "d"}) EXPECT_EQ(ReadAll(std::string("in_") + folder), folder);
    // in_e stays unreadable because its folder came sixth.
    EXPECT_FALSE(ReadAll("in_e"));
}

TEST_F(VfsTest, SearchPathsAreTriedInOrderAndEmptyPartsSkipped) {
    TempFolder second;
    m_data.Write("both.txt", "first");
    second.Write("both.txt", "second");
    second.Write("only.txt", "only");
    // The leading, doubled and trailing ';' make empty parts that are skipped with no "Invalid"
    // line. The first folder wins for both.txt.
    const std::string out = Start(";" + Data() + ";;" + second.Path() + ";");
    EXPECT_EQ(out.find("Invalid"), std::string::npos);
    EXPECT_EQ(ReadAll("both.txt"), "first");
    EXPECT_EQ(ReadAll("only.txt"), "only");
}

TEST_F(VfsTest, SearchPathTooLongToStoreIsInvalid) {
    // "/d" is added until Data() + "/" + deep exceeds VFS_MAX_NAME. The folder then exists on disk
    // but is too long to store, so it is reported invalid.
    std::string deep = "d";
    while (Data().size() + 1 + deep.size() <= size_t(VFS_MAX_NAME)) deep += "/d";
    const std::string path = m_data.Make(deep, true);
    const std::string out = Start(path);
    EXPECT_EQ(out, "**** VFS startup ************\nInvalid search path: " + path + "\n");
}

TEST_F(VfsTest, NamesReachingOutsideTheSearchPathsAreRefused) {
    m_data.Write("secret.txt", "secret");
    m_data.Write("data/inside.txt", "inside");
    m_data.Write("data/a..b.txt", "dots in a name");
    Start(Data() + "/data");
    const std::string absolute = Data() + "/secret.txt";
    // The names are "../", a "sub/../../" that nets one level up, ".." alone, and an absolute
    // path. Reading, writing and sizing must each refuse these names and print why.
    for (const std::string& name : {std::string("../secret.txt"), std::string("sub/../../secret.txt"),
                                    std::string(".."), absolute}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(vfs_fopen(name.c_str(), "rb"), 0) << name;
        EXPECT_EQ(vfs_fopen(name.c_str(), "w"), 0) << name;
        EXPECT_EQ(vfs_filesize(name.c_str()), 0) << name;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("vfs_fopen: refusing a name outside the search paths: " + name + "\n"),
                  std::string::npos);
        EXPECT_NE(out.find("vfs_filesize: refusing a name outside the search paths: " + name + "\n"),
                  std::string::npos);
    }
    EXPECT_EQ(ReadWholeFile(absolute), "secret");
    // Two dots inside a file name are not a parent step, and a leading "./" stays inside.
    EXPECT_EQ(ReadAll("a..b.txt"), "dots in a name");
    EXPECT_EQ(ReadAll("./inside.txt"), "inside");
}

TEST_F(VfsTest, NamesTooLongForTheSearchPathAreNotCutToAnotherFile) {
    Start(Data());
    // These are the characters left after Data() and the '/' between are counted against
    // VFS_MAX_NAME. A name of exactly this length still fits.
    const size_t room = size_t(VFS_MAX_NAME) - Data().size() - 1;  // characters left for a name
    const std::string cut(room, 'n');
    m_data.Write(cut, "the file the cut name would reach");
    EXPECT_EQ(ReadAll(cut), "the file the cut name would reach");
    // Three more characters overflow. If the joined path were cut to fit, it would land on the
    // file named cut, so every call must fail and that file must keep its contents.
    const std::string longer = cut + "xyz";
    EXPECT_EQ(vfs_fopen(longer.c_str(), "rb"), 0);
    EXPECT_EQ(vfs_fopen(longer.c_str(), "w"), 0);
    EXPECT_EQ(vfs_filesize(longer.c_str()), 0);
    EXPECT_EQ(ReadWholeFile(Data() + "/" + cut), "the file the cut name would reach");
}

TEST_F(VfsTest, FoldersAreNotFiles) {
    m_data.Make("textures", true);
    Start(Data());
    // A folder, and an empty name, must neither open nor report a size.
    EXPECT_EQ(vfs_fopen("textures", "rb"), 0);
    EXPECT_EQ(vfs_fopen("", "rb"), 0);
    EXPECT_EQ(vfs_filesize("textures"), 0);
}

TEST_F(VfsTest, SizesOfFolderFilesMembersAndMissingNames) {
    m_data.Write("five.txt", "12345");
    m_data.Write("empty.txt", "");
    Archive("pak.zip", {{"big.bin", TextBytes(100000)}});
    Start(Data());
    EXPECT_EQ(vfs_filesize("five.txt"), 5);
    EXPECT_EQ(vfs_filesize("empty.txt"), 0);
    EXPECT_EQ(vfs_filesize("big.bin"), 100000);
    // A missing name reports size 0, the same as an empty file.
    EXPECT_EQ(vfs_filesize("missing.txt"), 0);
}

TEST_F(VfsTest, ShutdownClosesOpenHandlesAndForgetsEverything) {
    m_data.Write("file.txt", "text");
    Archive("pak.zip", {{"member.txt", "member"}});
    Start(Data());
    ASSERT_EQ(vfs_fopen("file.txt", "rb"), 1);
    ASSERT_EQ(vfs_fopen("member.txt", "rb"), 2);
    // After shutdown, names that exist neither open nor size until a new Start, handle 1 is a bad
    // handle, and FindAll lists nothing.
    vfs_shutdown();
    testing::internal::CaptureStdout();
    EXPECT_EQ(vfs_fopen("file.txt", "rb"), 0);
    EXPECT_EQ(vfs_fopen("member.txt", "rb"), 0);
    EXPECT_EQ(vfs_filesize("member.txt"), 0);
    EXPECT_EQ(vfs_feof(1), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "vfs_feof: bad file handle\n");
    EXPECT_TRUE(FindAll("*").empty());
}

}  // namespace
