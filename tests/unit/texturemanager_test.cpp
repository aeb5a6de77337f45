// Texture registry without GL: shared textures by folded name, the built-in
// textures, their creation on first need, FreeAll, and the reference-count
// base's release check.
#include <gtest/gtest.h>

#include <string>

#include "document/texture/texturemanager.h"
#include "report_capture.h"

namespace {

// Each test starts and ends with no textures and no built-ins; the first-need test depends on
// HasDefaults being false at its start.
class TextureManagerTest : public ::testing::Test {
protected:
    void SetUp() override { manager->FreeAll(); }
    void TearDown() override { manager->FreeAll(); }
    CTextureManager* manager = CTextureManager::GetInstance();
};

TEST_F(TextureManagerTest, TwoSpellingsOfANameShareOneTexture) {
    CTexture* upper = manager->Load("Textures/Wall.TGA", true, false);
    const size_t count = manager->GetCount();
    // The second spelling with opposite flags returns the first texture, and the count stays the
    // same, so no new entry is made.
    CTexture* lower = manager->Load("textures/wall.tga", false, true);
    EXPECT_EQ(upper, lower);
    EXPECT_EQ(manager->GetCount(), count);
    // The stored name is the lower-cased form of the first spelling.
    EXPECT_EQ(upper->m_name, "textures/wall.tga");
    // The flags of an existing texture are not changed by a later Load.
    EXPECT_TRUE(upper->m_allowCompression);
    EXPECT_FALSE(upper->m_normalMap);
    // Only ASCII letters are folded.
    EXPECT_NE(manager->Load("TEXTURES/WALL\xC3\x84.tga", true, false),
              manager->Load("textures/wall\xC3\xA4.tga", true, false));
}

TEST_F(TextureManagerTest, ANewTextureTakesTheFlagsItIsLoadedWith) {
    CTexture* bump = manager->Load("bump.tga", false, true);
    EXPECT_FALSE(bump->m_allowCompression);
    EXPECT_TRUE(bump->m_normalMap);
    // Load leaves the reference count at 0.
    EXPECT_EQ(bump->GetRefCount(), 0);  // the manager takes no reference
    // The file cannot be read here: the texture holds the checker's pixels,
    // and without GL no GL object.
    EXPECT_EQ(bump->m_width, 64);
    EXPECT_EQ(bump->m_data[0].size(), 64u * 64u * 3u);
    EXPECT_EQ(bump->m_glName, 0u);
}

// The table is in registration order, so GetTexture(index) must match each slot. The frame-buffer
// entries have 0 bits, which gives 0 / 8 = 0 bytes per pixel. Only "$framebuffer" is marked as an
// alias name.
TEST_F(TextureManagerTest, BuiltInTexturesAreCreatedInOrderAndFoundByName) {
    struct builtInCase_t {
        const char* name;
        eDefaultTexture slot;
        int width, height, bits;
        bool hasMipmaps, aliasName;
    };
    const builtInCase_t cases[] = {
        {"$default", eDefaultTexture_Default, 64, 64, 24, true, false},
        {"$white", eDefaultTexture_White, 8, 8, 24, true, false},
        {"$blue", eDefaultTexture_Blue, 256, 256, 24, true, false},
        {"$black", eDefaultTexture_Black, 8, 8, 24, true, false},
        {"$framefrontbuffer", eDefaultTexture_FrameFrontBuffer, 0, 0, 0, false, false},
        {"$framebackbuffer", eDefaultTexture_FrameBackBuffer, 0, 0, 0, false, false},
        {"$framebuffer", eDefaultTexture_FrameBuffer, 0, 0, 0, false, true},
        {"$normalization", eDefaultTexture_Normalization, 64, 64, 24, true, false},
    };
    manager->CreateDefaults();
    ASSERT_EQ(manager->GetCount(), 8u);
    size_t index = 0;
    for (const builtInCase_t& c : cases) {
        CTexture* texture = manager->GetDefaultTexture(c.slot);
        ASSERT_NE(texture, nullptr) << c.name;
        EXPECT_EQ(manager->GetTexture(index++), texture) << c.name;
        EXPECT_EQ(texture->m_name, c.name);
        // Loading a built-in name with other flags returns the built-in and leaves m_normalMap
        // false, as the next checks show.
        EXPECT_EQ(manager->Load(std::string(c.name).c_str(), false, true), texture) << c.name;
        EXPECT_EQ(manager->Find(c.name), texture);
        EXPECT_EQ(texture->m_width, c.width) << c.name;
        EXPECT_EQ(texture->m_height, c.height) << c.name;
        EXPECT_EQ(texture->m_bits, c.bits) << c.name;
        EXPECT_EQ(texture->m_bytesPerPixel, c.bits / 8) << c.name;
        EXPECT_EQ(texture->m_hasMipmaps, c.hasMipmaps) << c.name;
        EXPECT_EQ(texture->m_aliasName, c.aliasName) << c.name;
        EXPECT_FALSE(texture->m_normalMap) << c.name;
    }
    EXPECT_EQ(manager->Load("$BLUE", true, false), manager->GetDefaultTexture(eDefaultTexture_Blue));
    // The three frame-buffer globals point at the very objects held in their slots.
    EXPECT_EQ(g_frameBufferTexture, manager->GetDefaultTexture(eDefaultTexture_FrameBuffer));
    EXPECT_EQ(g_frameFrontBufferTexture,
              manager->GetDefaultTexture(eDefaultTexture_FrameFrontBuffer));
    EXPECT_EQ(g_frameBackBufferTexture,
              manager->GetDefaultTexture(eDefaultTexture_FrameBackBuffer));
    // eDefaultTexture_Count is one past the last slot, and index 8 is one past the last entry;
    // both give null.
    EXPECT_EQ(manager->GetDefaultTexture(eDefaultTexture_Count), nullptr);
    EXPECT_EQ(manager->GetTexture(8), nullptr);
}

TEST_F(TextureManagerTest, BuiltInTexturesAreCreatedOnFirstNeed) {
    ASSERT_FALSE(manager->HasDefaults());
    EXPECT_EQ(g_frameBufferTexture, nullptr);
    // The first "$" name creates all eight built-ins and the frame-buffer globals. A count of 8
    // shows that "$blue" got no entry of its own.
    CTexture* blue = manager->Load("$blue", true, false);
    EXPECT_TRUE(manager->HasDefaults());
    EXPECT_EQ(blue, manager->GetDefaultTexture(eDefaultTexture_Blue));
    EXPECT_EQ(blue->m_width, 256);  // the built-in, not a file named "$blue"
    EXPECT_EQ(manager->GetCount(), 8u);
    EXPECT_NE(g_frameBufferTexture, nullptr);
}

TEST_F(TextureManagerTest, FindNeverRegistersAndFallsBackToTheChecker) {
    manager->CreateDefaults();
    CTexture* wall = manager->Load("wall.tga", true, false);
    EXPECT_EQ(manager->Find("WALL.TGA"), wall);
    EXPECT_EQ(manager->Find("missing.tga"), manager->GetDefaultTexture(eDefaultTexture_Default));
    // Eight built-ins plus wall.tga make 9: Find of a missing name returned the checker without
    // adding anything.
    EXPECT_EQ(manager->GetCount(), 9u);
}

TEST_F(TextureManagerTest, TheNameDefaultIsTheChecker) {
    // "Default" folds to "default", not "$default", so it becomes a separate entry that only has
    // the checker's size.
    CTexture* checker = manager->Load("Default", true, false);
    EXPECT_NE(checker, manager->GetDefaultTexture(eDefaultTexture_Default));  // its own entry
    EXPECT_EQ(checker->m_name, "default");
    EXPECT_EQ(checker->m_width, 64);
    EXPECT_EQ(checker->m_height, 64);
    EXPECT_EQ(checker->m_bits, 24);
}

TEST_F(TextureManagerTest, FreeAllForgetsEveryTextureAndCreateDefaultsStartsAgain) {
    manager->Load("wall.tga", true, false);
    manager->FreeAll();
    EXPECT_EQ(manager->GetCount(), 0u);
    EXPECT_FALSE(manager->HasDefaults());
    EXPECT_EQ(g_frameBufferTexture, nullptr);
    EXPECT_EQ(g_frameFrontBufferTexture, nullptr);
    EXPECT_EQ(g_frameBackBufferTexture, nullptr);

    manager->Load("wall.tga", true, false);
    // After this, wall.tga is no longer found and Find falls back to the checker, with only the
    // eight built-ins counted.
    manager->CreateDefaults();  // frees the file texture too
    EXPECT_EQ(manager->GetCount(), 8u);
    EXPECT_EQ(manager->Find("wall.tga"), manager->GetDefaultTexture(eDefaultTexture_Default));
}

TEST(RefCount, ReleasingAnUnreferencedObjectIsReportedAndKeepsZero) {
    CTexture texture;
    texture.AddRef();
    texture.AddRef();
    texture.Release();
    // Two AddRef calls and one Release leave 1; the next Release reaches 0 with no report.
    EXPECT_EQ(texture.GetRefCount(), 1);
    EXPECT_EQ(CaptureReports([&] { texture.Release(); }), "");
    // A Release at 0 raises the "m_refCount>0" report, and the count stays at 0 instead of going
    // negative.
    const std::string err = CaptureReports([&] { texture.Release(); });
    EXPECT_TRUE(HasAssertReport(err, "m_refCount>0", "core/refcount.cpp")) << err;
    EXPECT_EQ(texture.GetRefCount(), 0);
}

}  // namespace
