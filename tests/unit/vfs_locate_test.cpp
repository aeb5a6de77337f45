// Where the file system finds a name (the real file, or the archive and
// its member), for programs that follow the files on disk, and archives
// indexed again after they changed.
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "vfs_fixture.h"

namespace {

// Resolves path to an absolute path with every link followed, or gives an empty string when
// realpath fails. The expected paths are built this way so they compare with what vfs_locate
// reports.
std::string Real(const std::string& path) {
    char real[PATH_MAX];
    return realpath(path.c_str(), real) ? std::string(real) : std::string();
}

TEST_F(VfsTest, LocateNamesTheFileOrArchiveAReadWouldUse) {
    m_data.Write("textures/wall.tga", "wall");
    m_data.Write("both.txt", "folder");
    // both.txt exists on disk and as a member of pak.zip, so its case can expect the folder copy
    // to be the one named.
    const std::string pak = Archive("pak.zip", {{"packed/stone.tga", "stone"}, {"both.txt", "member"}});
    // link.tga points at a file inside the data folder, and the case list expects the located path
    // to be that target as resolved by Real.
    std::filesystem::create_symlink(m_data.Path() + "/textures/wall.tga", m_data.Path() + "/link.tga");
    Start(Data());
    const struct {
        const char* name;
        eVfsPlace place;
        std::string path;
        const char* member;
    } cases[] = {
        {"textures/wall.tga", eVfsPlace_Folder, Real(m_data.Path() + "/textures/wall.tga"), ""},
        {"Textures/WALL.tga", eVfsPlace_Folder, Real(m_data.Path() + "/textures/wall.tga"), ""},
        {"link.tga", eVfsPlace_Folder, Real(m_data.Path() + "/textures/wall.tga"), ""},
        {"both.txt", eVfsPlace_Folder, Real(m_data.Path() + "/both.txt"), ""},
        {"Packed/Stone.tga", eVfsPlace_Archive, Real(pak), "packed/stone.tga"},
        {"missing.tga", eVfsPlace_None, "", ""},
        {"textures", eVfsPlace_None, "", ""},
        {"../outside.tga", eVfsPlace_None, "", ""},
        {"/etc/passwd", eVfsPlace_None, "", ""},
    };
    for (const auto& c : cases) {
        vfsLocation_t where;
        // vfs_locate is expected to return 1 when the name is found in a folder or archive and 0
        // otherwise. On a miss, where must still hold eVfsPlace_None, an empty path and an empty
        // member.
        EXPECT_EQ(vfs_locate(c.name, &where), c.place != eVfsPlace_None ? 1 : 0) << c.name;
        EXPECT_EQ(where.place, c.place) << c.name;
        EXPECT_EQ(std::string(where.path), c.path) << c.name;
        EXPECT_STREQ(where.member, c.member) << c.name;
    }
    // A null name with a null output is expected to give 0.
    EXPECT_EQ(vfs_locate(nullptr, nullptr), 0);
}

TEST_F(VfsTest, ArchivesIndexedAgainShowTheirNewMembersButNotWhileOneIsRead) {
    Archive("pak.zip", {{"old.txt", "old"}});
    Start(Data());
    // Both archives are written after Start, so the index built at start-up still holds only
    // old.txt.
    Archive("pak.zip", {{"new.txt", "new"}});
    Archive("more.zip", {{"more.txt", "more"}});
    vfsLocation_t where;
    EXPECT_EQ(vfs_locate("new.txt", &where), 0) << "not before it is indexed again";

    const int open = vfs_fopen("old.txt", "rb");
    ASSERT_NE(open, 0);
    // While a member is open, reindexing is expected to return 0 and keep the old index, so the
    // open member still reads whole.
    EXPECT_EQ(vfs_reindex_archives(), 0) << "a member is being read";
    EXPECT_EQ(ReadAll("old.txt"), "old");
    vfs_fclose(open);

    // The reindex messages are captured only to keep them out of the test output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(vfs_reindex_archives(), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadAll("new.txt"), "new");
    EXPECT_EQ(ReadAll("more.txt"), "more");
    // The rewritten pak.zip no longer has old.txt, so after reindexing that name must not be
    // readable.
    EXPECT_FALSE(ReadAll("old.txt").has_value());
    // Reindexing is expected to leave the one search path as it was, with nothing after it.
    EXPECT_EQ(vfs_num_search_paths(), 1);
    EXPECT_EQ(std::string(vfs_search_path(0)), Data());
    EXPECT_EQ(vfs_search_path(1), nullptr);
}

}  // namespace
