// The texture keeper of vantrel-cli-render, without GL, through the texture
// manager as the renderer uses it: a texture of a file comes back only for
// the same name and flags while the name finds the same file (folder file
// or archive member, same size and time); textures that failed to load and
// the built-in ones are never kept.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "document/texture/texturemanager.h"
#include "document/vfs/vfs.h"
#include "fixtures/imagewriter.h"
#include "fixtures/temp_folder.h"
#include "fixtures/zip_writer.h"
#include "report_capture.h"
#include "texturekeeper.h"

namespace {

std::string SolidTGA(int side, unsigned char grey) {
    const std::vector<unsigned char> pixels(static_cast<size_t>(side * side * 3), grey);
    const std::vector<unsigned char> tga = Fixture_WriteTGA(side, side, 24, pixels);
    return std::string(tga.begin(), tga.end());
}

class TextureKeeperTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager->FreeAll();
        manager->SetKeeper(&keeper);
    }
    void TearDown() override {
        manager->SetKeeper(nullptr);
        manager->FreeAll();
        vfs_shutdown();
    }
    // One file's turn: the search paths, the loads, then the manager freed
    // as the render helper frees it between files.
    CTexture* LoadWith(const std::string& paths, const char* name, bool normalMap = false) {
        vfs_shutdown();
        EXPECT_EQ(vfs_startup(paths.c_str()), 1) << paths;
        return manager->Load(name, true, normalMap);
    }
    void EndFile() { manager->FreeFileTextures(); }

    CTextureManager* manager = CTextureManager::GetInstance();
    CTextureKeeper keeper;
    TempFolder folder;
};

TEST_F(TextureKeeperTest, TheSameFileComesBackUndecoded) {
    folder.Write("one/textures/wall.tga", SolidTGA(4, 10));
    const std::string one = folder.Path() + "/one";
    CTexture* first = LoadWith(one, "textures/wall.tga");
    ASSERT_EQ(first->m_width, 4);
    EndFile();
    EXPECT_EQ(keeper.GetKeptCount(), 1u);
    // A different spelling folds to the same name and finds the same file.
    CTexture* again = LoadWith(one, "Textures/Wall.tga");
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->m_data[0][0], 10);
    EXPECT_EQ(keeper.GetReuseCount(), 1u);
    EXPECT_EQ(keeper.GetKeptCount(), 0u);
    EXPECT_EQ(manager->Find("textures/wall.tga"), first);
    // Built-in textures stay with the manager; they are never offered.
    EXPECT_TRUE(manager->HasDefaults());
}

// Each case decodes "textures/wall.tga" once as the first file sees it and
// then loads it as the second file does; none may get the first texture.
TEST_F(TextureKeeperTest, ADifferentFileOrFlagIsDecodedAgain) {
    const struct {
        const char* what;
        bool normalMap;   // the second load's flag
        bool otherFolder; // the second file searches a folder of its own first
        bool rewrite;     // the file changes between the two
    } cases[] = {
        {"another folder's file of the same name", false, true, false},
        {"the same file loaded as a normal map", true, false, false},
        {"the file rewritten with another size", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        manager->FreeAll();
        keeper.Clear();
        const std::string shared = folder.Path() + "/shared", own = folder.Path() + "/own";
        folder.Write("shared/textures/wall.tga", SolidTGA(4, 10));
        folder.Write("own/textures/wall.tga", SolidTGA(8, 200));
        CTexture* first = LoadWith(shared, "textures/wall.tga");
        EndFile();
        if (c.rewrite) folder.Write("shared/textures/wall.tga", SolidTGA(2, 90));
        CTexture* second = LoadWith(c.otherFolder ? own + ";" + shared : shared, "textures/wall.tga", c.normalMap);
        EXPECT_NE(second, first);
        EXPECT_EQ(keeper.GetReuseCount(), 0u);
        const int side = c.otherFolder ? 8 : c.rewrite ? 2 : 4;
        EXPECT_EQ(second->m_width, side);
        EXPECT_EQ(second->m_normalMap, c.normalMap);
    }
}

TEST_F(TextureKeeperTest, ArchiveMembersAreKeptAndMissingFilesAreNot) {
    ZipWriteFile(folder.Make("data/pak.zip"), ZipBuild({{"textures/stone.tga", SolidTGA(4, 77)}}));
    const std::string data = folder.Path() + "/data";
    CTexture* stone = LoadWith(data, "textures/stone.tga");
    CTexture* missing = nullptr;
    CaptureReports([&] { missing = manager->Load("textures/nowhere.tga", true, false); });
    EXPECT_FALSE(missing->m_fromFile);
    EndFile();
    EXPECT_EQ(keeper.GetKeptCount(), 1u);
    EXPECT_EQ(LoadWith(data, "textures/stone.tga"), stone);
    EXPECT_EQ(stone->m_data[0][0], 77);
    // The missing file is looked for again: a new texture, not kept.
    CTexture* again = nullptr;
    CaptureReports([&] { again = manager->Load("textures/nowhere.tga", true, false); });
    EXPECT_FALSE(again->m_fromFile);
    EXPECT_EQ(keeper.GetReuseCount(), 1u);
    EndFile();
    EXPECT_EQ(keeper.GetKeptCount(), 1u);
}

}  // namespace
