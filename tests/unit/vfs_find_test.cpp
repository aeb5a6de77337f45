// File system search: wildcard patterns, the depth-first folder walk with its
// depth limit, archives skipped by the walk, and members after folders.
#include <algorithm>

#include "document/vfs/vfs_local.h"
#include "vfs_fixture.h"

namespace {

struct patternCase_t {
    const char* pattern;
    const char* name;
    int expected;
};

TEST(VfsPattern, MatchTable) {
    // Per the table: "?" takes one character, "*" takes any run including "/", matching is
    // case-sensitive, and the whole name must match. "*.tga" on "a.b.tga" fails at the first dot
    // and then succeeds at the later one.
    const patternCase_t cases[] = {
        {"", "", 1},
        {"", "a", 0},
        {"*", "", 1},
        {"?", "", 0},
        {"a", "", 0},
        {"*a", "", 0},
        {"abc", "abc", 1},
        {"abc", "abd", 0},
        {"abc", "ab", 0},
        {"ab", "abc", 0},
        {"ABC", "abc", 0},  // case-sensitive
        {"a?c", "abc", 1},
        {"a?c", "ac", 0},
        {"*", "anything/at/all", 1},
        {"a*", "a", 1},
        {"a*", "abc/d", 1},
        {"*.tga", "wall.tga", 1},
        {"*.tga", "wall.tga.bak", 0},
        {"*.tga", "a.b.tga", 1},  // the later dot is tried too
        {"*.tga", "wall.jpg", 0},
        {"textures/*.tga", "textures/sub/wall.tga", 1},
        {"*a", "banana", 1},
        {"*n", "banana", 0},  // nothing follows the last n but the pattern ends
        {"*?", "x", 1},       // a question mark after an asterisk takes any position
        {"*?c", "abc", 1},
        {"*?", "", 0},
        {"*.*", "noext", 0},
        {"*.*", "a.b", 1},
        {"**", "ab", 0},  // the second asterisk is a plain character to look for
        {"**", "a*b", 0},
        {"**b", "a*b", 1},
        {"a*b*c", "axxbyyc", 1},
        {"a*b*c", "axxbyy", 0},
    };
    // The matcher answers 1 for a match and 0 otherwise.
    for (const patternCase_t& c : cases)
        EXPECT_EQ(vfs_matchpattern(c.pattern, c.name), c.expected)
            << "pattern \"" << c.pattern << "\" name \"" << c.name << "\"";
}

TEST_F(VfsTest, FindWalksFoldersDepthFirstThenMembersAndSkipsArchives) {
    // Each file holds its own name as its text.
    for (const char* name : {"a.txt", "z.txt", "sub/b.txt", "sub/deep/c.txt", "sub/deep/d.png",
                             "other/e.txt"})
        m_data.Write(name, name);
    // sub/b.txt exists both as a file in a folder and as a member.
    Archive("pak.zip", {{"m2.txt", "m"}, {"m1.txt", "m"}, {"sub/b.txt", "member copy"}});
    Archive("sub/nested.zip", {{"hidden.txt", "h"}});
    Start(Data());

    const std::vector<std::string> all = FindAll("*");
    // Nine names: six files on disk and three members; neither zip file nor hidden.txt from the
    // nested archive is listed.
    ASSERT_EQ(all.size(), 9u);
    // The last three names are the members, in archive order.
    const std::vector<std::string> members(all.end() - 3, all.end());
    EXPECT_EQ(members, (std::vector<std::string>{"m2.txt", "m1.txt", "sub/b.txt"}));
    std::vector<std::string> files(all.begin(), all.end() - 3);
    // Depth first: the files of sub (and sub/deep) come one after another.
    const auto first = std::find_if(files.begin(), files.end(),
                                    [](const std::string& n) { return n.rfind("sub/", 0) == 0; });
    ASSERT_NE(first, files.end());
    // The three files under sub come one after another.
    for (auto it = first; it != first + 3; ++it) EXPECT_EQ(it->rfind("sub/", 0), 0u) << *it;
    // The remaining order depends on the folder listing, so the files are sorted before they are
    // compared.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"a.txt", "other/e.txt", "sub/b.txt", "sub/deep/c.txt",
                                               "sub/deep/d.png", "z.txt"}));

    // "*" crosses "/", so files in both sub and sub/deep match, plus the member.
    std::vector<std::string> inSub = FindAll("sub/*.txt");
    ASSERT_EQ(inSub.size(), 3u);
    EXPECT_EQ(inSub[2], "sub/b.txt");  // the member comes last
    std::sort(inSub.begin(), inSub.end() - 1);
    EXPECT_EQ(inSub[0], "sub/b.txt");
    EXPECT_EQ(inSub[1], "sub/deep/c.txt");
    EXPECT_EQ(FindAll("*.png"), std::vector<std::string>{"sub/deep/d.png"});
    // Archive files are not reported as files.
    EXPECT_TRUE(FindAll("*.zip").empty());
}

TEST_F(VfsTest, FindReportsAShadowedNameOnceFromTheFolderAndOnceFromTheArchive) {
    m_data.Write("shared.txt", "disk");
    Archive("pak.zip", {{"shared.txt", "member"}});
    Start(Data());
    // The name is reported twice: once from the folder, then once from the archive.
    EXPECT_EQ(FindAll("shared.*"), (std::vector<std::string>{"shared.txt", "shared.txt"}));
}

TEST_F(VfsTest, FindEntersFoldersFewerThan31LevelsDown) {
    std::string folder;
    // Level n puts file fn under n folders named d, for levels 0 to 33.
    for (int level = 0; level <= 33; ++level) {
        m_data.Write(folder + "f" + std::to_string(level), "x");
        folder += "d/";
    }
    Start(Data());
    const std::vector<std::string> names = FindAll("*");
    EXPECT_EQ(names.size(), 31u);  // levels 0 to 30
    std::string deepest;
    // The deepest file found lies under 30 folders.
    for (int level = 0; level < 30; ++level) deepest += "d/";
    EXPECT_NE(std::find(names.begin(), names.end(), deepest + "f30"), names.end());
}

TEST_F(VfsTest, FindWalksEverySearchPathInOrder) {
    TempFolder second;
    m_data.Write("one.txt", "1");
    second.Write("two.txt", "2");
    Archive("pak.zip", {{"three.txt", "3"}});
    Start(Data() + ";" + second.Path());
    // Folders of every path come first, in search-path order; archive members come after them,
    // even a member of the first path.
    EXPECT_EQ(FindAll("*.txt"), (std::vector<std::string>{"one.txt", "two.txt", "three.txt"}));
}

TEST_F(VfsTest, FindWithoutMatchesReturnsNull) {
    m_data.Write("one.txt", "1");
    Archive("pak.zip", {{"two.txt", "2"}});
    Start(Data());
    // The buffer starts filled so that a write to it would show.
    char name[VFS_MAX_NAME + 1] = "untouched";
    EXPECT_EQ(vfs_findfirst("*.none", name), nullptr);
    // findnext and findclose accept a null search.
    EXPECT_EQ(vfs_findnext(name, nullptr), 0);
    vfs_findclose(nullptr);
}

TEST_F(VfsTest, FindClosedHalfwayReleasesItsListings) {
    for (int i = 0; i < 5; ++i) m_data.Write("a/b/c/file" + std::to_string(i), "x");
    Start(Data());
    char name[VFS_MAX_NAME + 1];
    vfsFind_t* find = vfs_findfirst("*", name);
    ASSERT_NE(find, nullptr);
    // The first name comes from a/b/c, so the walk has gone down three levels before its first
    // result.
    EXPECT_EQ(std::string(name).rfind("a/b/c/file", 0), 0u);
    vfs_findclose(find);  // three listings still open; the sanitizer build reports leaks
}

}  // namespace
