// Texture upload on a real context: pixels of every depth read back, mip
// chains built by the driver or in software (renormalised for normal maps),
// compression only when switched on, built-in textures and the cube map,
// render targets, filters, and the release of GL objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/texture/mipmap.h"
#include "document/texture/texturemanager.h"
#include "document/texture/texturepixels.h"
#include "gl/gl_context.h"
#include "gl/gl_render_helpers.h"
#include "renderer/gl/framebuffer.h"
#include "renderer/gl/renderstate.h"

namespace {

using bytes_t = std::vector<unsigned char>;

// Every call here goes to the one CRenderState instance, so what a test changes in it lasts into
// later tests unless SetUp or TearDown resets it.
CRenderState* RS() { return CRenderState::GetInstance(); }

// Asks the driver itself rather than the render state's record, so the checks see what GL really
// holds for that level.
GLint LevelParameter(GLenum target, int level, GLenum name) {
    GLint value = 0;
    glGetTexLevelParameteriv(target, level, name, &value);
    return value;
}

// Reads from whatever texture is bound to GL_TEXTURE_2D on the active unit, so each test binds one
// first or relies on Upload leaving its texture bound.
GLint TextureParameter(GLenum name) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// The pixels of one level of the texture bound on the current unit.
bytes_t ReadLevel(GLenum target, int level, GLenum format, int bytesPerPixel) {
    // The size comes from the driver's own width and height for the level, so a level stored at an
    // unexpected size gives a buffer of the wrong length and the comparison fails. For example, 5
    // x 3 at 3 bytes per pixel is 45 bytes.
    const size_t size = static_cast<size_t>(LevelParameter(target, level, GL_TEXTURE_WIDTH)) *
                        LevelParameter(target, level, GL_TEXTURE_HEIGHT) * bytesPerPixel;
    bytes_t pixels(size);
    // Pack alignment 1 keeps rows tight: with GL's default of 4, each 15-byte row of a 5-pixel RGB
    // level would be padded to 16, and 3 rows would need 47 bytes, overrunning the 45-byte buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(target, level, format, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Deterministic bytes: each byte is the top eight bits of the running linear congruential state,
// so the same size and seed always give the same pattern for a test to compare against.
bytes_t Pattern(size_t size, unsigned seed) {
    bytes_t pixels(size);
    for (unsigned char& byte : pixels) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<unsigned char>(seed >> 24);
    }
    return pixels;
}

class TextureGLTest : public ::testing::Test {
protected:
    CGLStateGuard m_guard;  // first: restores GL after TearDown

    // A fatal failure here stops the test before its body when no context can be made current.
    void SetUp() override {
        ASSERT_TRUE(GLTest_MakeContextCurrent(0));
        // Capabilities are cleared and then replaced by what the live driver reports. They are
        // kept in m_caps so that TearDown and SetHardwareMipmaps can restore them or vary them.
        RS()->ResetCapabilities();
        m_caps = GLTest_DetectCapabilities();
        RS()->SetCapabilities(m_caps);
        // Defaults and texture-unit records are reset so the render state's record of bound
        // textures starts in step with GL, since the tests compare that record with the driver.
        RS()->ResetToDefaults();
        RS()->ResetTextureUnits();
        // Lets CTexture talk to GL. TexturesMadeBeforeGLAreUploadedWhenTheRendererStarts turns
        // this off for a while to model textures made before the renderer starts.
        CTexture::SetGLAvailable(true);
    }
    void TearDown() override {
        // The order matters: textures are freed while GL is still marked available, the
        // compression switch and capabilities are restored, and only then is the error flag read,
        // so an error from any step, freeing included, fails the test.
        CTextureManager::GetInstance()->FreeAll();
        CTexture::SetGLAvailable(false);
        RS()->SetUseTextureCompression(false);
        RS()->SetCapabilities(m_caps);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // Only the driver-mipmap flag of the detected capabilities changes, and TearDown puts m_caps
    // back, so the change lasts one test.
    void SetHardwareMipmaps(bool on) {
        renderCapabilities_t caps = m_caps;
        caps.generateMipmap = on;
        RS()->SetCapabilities(caps);
    }
    // A texture of the given size and depth holding a pseudo-random pattern.
    static void Fill(CTexture& texture, int width, int height, int bits, unsigned seed = 1) {
        texture.SetSize(width, height, bits);
        // The byte count is width * height * (bits / 8). For example, 5 x 3 at 24 bits gives 45
        // bytes, and 4 x 4 at 16 bits gives 32 bytes, a buffer whose size matches even though
        // Upload refuses that depth.
        texture.m_data[0] = Pattern(static_cast<size_t>(width) * height * (bits / 8), seed);
    }

    // Stays zeroed until SetUp fills it from the driver.
    renderCapabilities_t m_caps = {};
};

// One pixel depth, with the client format used to read it back and the internal format the driver
// must report.
struct depthCase_t {
    int bits;
    GLenum format;
    GLint internalFormat;
};

TEST_F(TextureGLTest, UploadKeepsThePixelsOfEveryDepthAtOddWidths) {
    // 8 bits expects the unsized GL_LUMINANCE back, while 24 and 32 bits expect the sized GL_RGB8
    // and GL_RGBA8.
    const depthCase_t cases[] = {{8, GL_LUMINANCE, GL_LUMINANCE}, {24, GL_RGB, GL_RGB8}, {32, GL_RGBA, GL_RGBA8}};
    for (const depthCase_t& c : cases) {
        SCOPED_TRACE(c.bits);
        CTexture texture;
        Fill(texture, 5, 3, c.bits);  // 15 or 5 bytes per row: no 4-byte alignment
        ASSERT_TRUE(texture.Upload());
        ASSERT_NE(texture.m_glName, 0u);
        // Upload leaves its texture bound and recorded in the render state; ReadLevel and
        // TextureParameter depend on that binding.
        EXPECT_EQ(RS()->GetState().currentUnit->boundTexture, texture.m_glName);
        EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), c.internalFormat);
        // Reading back in the same format and depth must return the exact bytes, so any row
        // padding or channel change shows as a mismatch.
        EXPECT_EQ(ReadLevel(GL_TEXTURE_2D, 0, c.format, c.bits / 8), texture.m_data[0]);
        // Upload sets nearest filtering and repeat wrapping both in GL and in the texture's own
        // fields, and SetFilter later compares requests with those fields.
        EXPECT_EQ(TextureParameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
        EXPECT_EQ(TextureParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
        EXPECT_EQ(texture.m_minFilter, static_cast<GLenum>(GL_NEAREST));
        EXPECT_EQ(texture.m_wrapT, static_cast<GLenum>(GL_REPEAT));
        EXPECT_EQ(texture.m_target, static_cast<GLenum>(GL_TEXTURE_2D));
    }
}

TEST_F(TextureGLTest, WithoutDriverMipmapsEveryLevelIsResampledFromTheBase) {
    SetHardwareMipmaps(false);
    CTexture texture;
    Fill(texture, 16, 8, 24);
    ASSERT_TRUE(texture.Upload());
    const int levels = Mip_LevelCount(16, 8);
    bytes_t expected;
    for (int level = 1; level < levels; ++level) {
        int width = 0, height = 0;
        Mip_LevelSize(16, 8, level, width, height);
        // The expected pixels are resampled from the 16 x 8 base for every level, not from the
        // level above it.
        Mip_ResampleLevel(texture.m_data[0].data(), 16, 8, 3, width, height, expected);
        EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH), width) << level;
        EXPECT_EQ(ReadLevel(GL_TEXTURE_2D, level, GL_RGB, 3), expected) << level;
    }
}

TEST_F(TextureGLTest, DriverBuildsMipmapsExceptForNormalMaps) {
    // The test display's driver (Mesa llvmpipe) offers it: its absence is a failure, not a skip.
    ASSERT_TRUE(m_caps.generateMipmap) << "the driver has no GL_SGIS_generate_mipmap";
    CTexture plain;
    Fill(plain, 8, 8, 32);
    ASSERT_TRUE(plain.Upload());
    // A plain texture hands level building to the driver through GL_GENERATE_MIPMAP_SGIS; level 1
    // of the 8 x 8 base is then 4 wide.
    EXPECT_EQ(TextureParameter(GL_GENERATE_MIPMAP_SGIS), GL_TRUE);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH), 4);

    // Normal maps get renormalised software levels even where the driver could build them.
    CTexture normals;
    // The flag is set before the pixels are filled and uploaded, because Upload is where the
    // choice of levels is made.
    normals.m_normalMap = true;
    Fill(normals, 8, 4, 24, 7);
    ASSERT_TRUE(normals.Upload());
    EXPECT_EQ(TextureParameter(GL_GENERATE_MIPMAP_SGIS), GL_FALSE);
    bytes_t expected;
    // Level 1 of the 8 x 4 base is 4 x 2. It must equal Mip_ResampleNormalLevel's output rather
    // than a plain average.
    Mip_ResampleNormalLevel(normals.m_data[0].data(), 8, 4, 3, 4, 2, expected);
    EXPECT_EQ(ReadLevel(GL_TEXTURE_2D, 1, GL_RGB, 3), expected);
}

// The built-in textures (checker, plain fills) get levels made here, so that
// the driver builds nothing for them before the first frame; every level
// equals the one the driver makes from the same pixels. A texture given
// other pixels afterwards goes back to the driver's levels.
TEST_F(TextureGLTest, BuiltInTexturesGetTheDriversLevelsMadeInSoftware) {
    ASSERT_TRUE(m_caps.generateMipmap) << "the driver has no GL_SGIS_generate_mipmap";
    struct builtIn_t {
        const char* name;
        // A member pointer lets the same checks run for each of the three makers.
        void (CTexture::*make)();
    };
    const builtIn_t cases[] = {{"checker", &CTexture::CreateChecker},
                               {"white", &CTexture::CreateWhite},
                               {"flat normal", &CTexture::CreateFlatNormal}};
    for (const builtIn_t& c : cases) {
        SCOPED_TRACE(c.name);
        CTexture builtIn;
        (builtIn.*c.make)();
        // Unlike Fill, which only sets pixels, the makers leave a GL object behind.
        ASSERT_NE(builtIn.m_glName, 0u);
        // Binding goes through the render state so its record and GL agree before parameters are
        // read.
        RS()->BindTexture(GL_TEXTURE_2D, builtIn.m_glName);
        EXPECT_EQ(TextureParameter(GL_GENERATE_MIPMAP_SGIS), GL_FALSE);
        const int levels = Mip_LevelCount(builtIn.m_width, builtIn.m_height);
        std::vector<bytes_t> software;
        // The level count comes from the built-in's size, and every level is read back as RGB
        // bytes for the comparison below.
        for (int level = 0; level < levels; ++level) software.push_back(ReadLevel(GL_TEXTURE_2D, level, GL_RGB, 3));

        CTexture byDriver;
        // A second texture with the same base pixels at 24 bits goes through a normal Upload, so
        // the driver builds its levels, and every level must match the software ones byte for
        // byte.
        byDriver.SetSize(builtIn.m_width, builtIn.m_height, 24);
        byDriver.m_data[0] = builtIn.m_data[0];
        ASSERT_TRUE(byDriver.Upload());
        EXPECT_EQ(TextureParameter(GL_GENERATE_MIPMAP_SGIS), GL_TRUE);
        for (int level = 0; level < levels; ++level)
            EXPECT_EQ(ReadLevel(GL_TEXTURE_2D, level, GL_RGB, 3), software[level]) << "level " << level;

        // The same texture given a file's pixels (as when a missing file
        // appears): an 8 x 8 uncompressed 24-bit TGA.
        bytes_t tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 8, 0, 24, 0};
        const bytes_t pixels = Pattern(8 * 8 * 3, 5);
        // The pixel bytes follow the header directly, as an uncompressed 8 x 8 24-bit image with
        // no colour map needs.
        tga.insert(tga.end(), pixels.begin(), pixels.end());
        ASSERT_TRUE(builtIn.LoadFromMemory("appeared.tga", tga.data(), tga.size()));
        // The texture is bound again by its current m_glName, which covers a load that gave it a
        // new GL name.
        RS()->BindTexture(GL_TEXTURE_2D, builtIn.m_glName);
        EXPECT_EQ(TextureParameter(GL_GENERATE_MIPMAP_SGIS), GL_TRUE) << "a file's pixels: the driver's levels";
    }
}

TEST_F(TextureGLTest, CompressionOnlyWhenSwitchedOnAndAllowed) {
    // The test display's driver (Mesa llvmpipe) offers it: its absence is a failure, not a skip.
    ASSERT_TRUE(m_caps.textureCompression) << "the driver has no texture compression";
    struct compressionCase_t {
        bool switchOn, allow, compressed;
    };
    // The cases are switch off with permission, switch on without permission, and both on; only
    // the last must give a compressed level 0.
    const compressionCase_t cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const compressionCase_t& c : cases) {
        // The switch is global and outlives each iteration; TearDown turns it off again.
        RS()->SetUseTextureCompression(c.switchOn);
        CTexture texture;
        texture.m_allowCompression = c.allow;
        Fill(texture, 8, 8, 24);
        ASSERT_TRUE(texture.Upload());
        // GL_TEXTURE_COMPRESSED_ARB on level 0 tells whether the driver stored the texture
        // compressed, whatever format was asked for.
        EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_ARB) == GL_TRUE, c.compressed)
            << c.switchOn << c.allow;
    }
}

TEST_F(TextureGLTest, PixelsThatDoNotMatchTheSizeAreNotUploaded) {
    // Captures console output for the rest of the test so the refusal messages can be searched.
    CConsoleCapture console;
    CTexture texture;
    texture.m_name = "broken";
    Fill(texture, 4, 4, 24);
    // Leaves 47 of the 48 bytes a 4 x 4 24-bit texture needs.
    texture.m_data[0].pop_back();
    EXPECT_FALSE(texture.Upload());
    CTexture odd;
    odd.m_name = "odd";
    Fill(odd, 4, 4, 16);
    EXPECT_FALSE(odd.Upload());
    // Only the short texture's name is checked: a refused upload leaves no GL object.
    EXPECT_EQ(texture.m_glName, 0u);
    EXPECT_NE(console.Text().find("Texture broken has no pixels to upload (4 x 4, 24 bits)."), std::string::npos);
    EXPECT_NE(console.Text().find("Texture odd has no pixels to upload (4 x 4, 16 bits)."), std::string::npos);
}

TEST_F(TextureGLTest, TexturesMadeBeforeGLAreUploadedWhenTheRendererStarts) {
    // With GL marked unavailable, the defaults fetched next have pixels but no GL name yet, as the
    // check on white shows.
    CTexture::SetGLAvailable(false);
    CTextureManager* manager = CTextureManager::GetInstance();
    CTexture* white = manager->GetDefaultTexture(eDefaultTexture_White);
    CTexture* normalization = manager->GetDefaultTexture(eDefaultTexture_Normalization);
    EXPECT_EQ(white->m_glName, 0u);
    // Before UploadAll the normalization slot is a 2D texture; it is checked as a cube map only
    // afterwards.
    EXPECT_EQ(normalization->m_target, static_cast<GLenum>(GL_TEXTURE_2D));  // the checker for now

    CTexture::SetGLAvailable(true);
    // UploadAll gives GL names to textures made while GL was off. It keeps the same objects, so
    // pointers already handed out stay valid.
    manager->UploadAll();
    EXPECT_EQ(manager->GetDefaultTexture(eDefaultTexture_White), white) << "the same objects stay registered";
    ASSERT_NE(white->m_glName, 0u);
    RS()->BindTexture(GL_TEXTURE_2D, white->m_glName);
    // The white default reads back as 8 x 8 RGB bytes, all 255.
    EXPECT_EQ(ReadLevel(GL_TEXTURE_2D, 0, GL_RGB, 3), bytes_t(8 * 8 * 3, 255));
    for (eDefaultTexture slot : {eDefaultTexture_Default, eDefaultTexture_Blue, eDefaultTexture_Black})
        EXPECT_NE(manager->GetDefaultTexture(slot)->m_glName, 0u) << slot;

    // Cube-map support is required; without it the rest of the test stops.
    ASSERT_TRUE(m_caps.cubeMap);
    EXPECT_EQ(normalization->m_target, static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_ARB));
    EXPECT_EQ(normalization->m_width, TEXTURE_NORMALIZATION_SIZE);
    // Cube mapping is enabled on the unit before binding. Binding 0 to the cube target at the end
    // must clear that flag in the render state's record.
    RS()->EnableTextureCubeMap(true);
    RS()->BindTexture(GL_TEXTURE_CUBE_MAP_ARB, normalization->m_glName);
    for (int face = 0; face < 6; ++face) {
        bytes_t expected;
        Pixels_NormalizationFace(face, TEXTURE_NORMALIZATION_SIZE, expected);
        // Faces are addressed as POSITIVE_X plus the index, relying on GL's six consecutive face
        // enums.
        EXPECT_EQ(ReadLevel(GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + face, 0, GL_RGB, 3), expected) << face;
    }
    RS()->BindTexture(GL_TEXTURE_CUBE_MAP_ARB, 0);
    EXPECT_FALSE(RS()->GetState().currentUnit->textureCubeMap);
}

TEST_F(TextureGLTest, RenderTargetIsAnEmptyLinearClampedTextureAFrameBufferAccepts) {
    CTexture target;
    // Mipmaps are off before creation; the checks below expect one linear, clamped level with no
    // pixels supplied.
    target.m_hasMipmaps = false;
    target.CreateRenderTarget(100, 50, 32);
    ASSERT_NE(target.m_glName, 0u);
    RS()->BindTexture(GL_TEXTURE_2D, target.m_glName);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 100);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT), 50);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA8);
    EXPECT_EQ(TextureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(TextureParameter(GL_TEXTURE_WRAP_S), GL_CLAMP);
    const GLuint first = target.m_glName;
    target.CreateRenderTarget(64, 64, 24);  // again: the old object is released
    // After the second call, the first name must no longer be a texture object, unless the driver
    // handed the same name out again.
    EXPECT_FALSE(glIsTexture(first) && first != target.m_glName);

    CFrameBuffer frameBuffer;
    frameBuffer.Create();
    // Attaching as colour attachment 0 and checking completeness shows the driver accepts the
    // texture as a render target.
    frameBuffer.AttachTexture(GL_COLOR_ATTACHMENT0_EXT, target.m_glName);
    EXPECT_TRUE(frameBuffer.IsComplete(true));
    frameBuffer.Destroy();
}

TEST_F(TextureGLTest, SetFilterAdaptsMipmappedFiltersAndSkipsRepeats) {
    struct filterCase_t {
        bool hasMipmaps;
        GLenum requested, applied;
    };
    // Without mipmaps a mipmapped minifying filter is replaced: LINEAR_MIPMAP_LINEAR and
    // NEAREST_MIPMAP_LINEAR become LINEAR, and NEAREST_MIPMAP_NEAREST becomes NEAREST. With
    // mipmaps the request is kept.
    const filterCase_t cases[] = {{false, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
                                  {false, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
                                  {false, GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR},
                                  {true, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR_MIPMAP_LINEAR}};
    for (const filterCase_t& c : cases) {
        CTexture texture;
        Fill(texture, 4, 4, 24);
        ASSERT_TRUE(texture.Upload());
        // m_hasMipmaps is changed after Upload, so only SetFilter's choice is tested, not how the
        // levels were built.
        texture.m_hasMipmaps = c.hasMipmaps;
        texture.SetFilter(c.requested, GL_LINEAR);
        EXPECT_EQ(static_cast<GLenum>(TextureParameter(GL_TEXTURE_MIN_FILTER)), c.applied) << c.requested;
        EXPECT_EQ(TextureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        EXPECT_EQ(texture.m_minFilter, c.applied);
    }
    // A recorded pair is not sent again: GL keeps what it was told behind the record's back.
    CTexture texture;
    Fill(texture, 4, 4, 24);
    ASSERT_TRUE(texture.Upload());
    texture.SetFilter(GL_LINEAR, GL_LINEAR);
    // Changing GL directly leaves m_minFilter at GL_LINEAR, so the record and the driver disagree.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    texture.SetFilter(GL_LINEAR, GL_LINEAR);
    EXPECT_EQ(TextureParameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
}

TEST_F(TextureGLTest, FreeDeletesOwnedObjectsAndTheCacheForgetsThem) {
    CTexture owner;
    Fill(owner, 4, 4, 24);
    ASSERT_TRUE(owner.Upload());
    CTexture alias;
    // The alias shares the owner's GL name and is marked as not owning it.
    alias.m_aliasName = true;
    alias.m_glName = owner.m_glName;
    const GLuint name = owner.m_glName;
    // Freeing the alias must neither delete the object nor clear the unit's binding record.
    alias.Free();
    EXPECT_TRUE(glIsTexture(name)) << "an alias never deletes the texture it names";
    EXPECT_EQ(RS()->GetState().currentUnit->boundTexture, name);
    // Freeing the owner deletes the object, zeroes the name, drops the base pixels and clears the
    // render state's binding record.
    owner.Free();
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(owner.m_glName, 0u);
    EXPECT_TRUE(owner.m_data[0].empty());
    EXPECT_EQ(RS()->GetState().currentUnit->boundTexture, 0u);

    // The next texture may get the same name; it must really be bound.
    CTexture next;
    Fill(next, 2, 2, 24, 3);
    ASSERT_TRUE(next.Upload());
    GLint bound = 0;
    // The binding is read from GL, not from the render state's record: a stale record holding a
    // reused name would pass that check while GL had nothing bound.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), next.m_glName);
    EXPECT_EQ(ReadLevel(GL_TEXTURE_2D, 0, GL_RGB, 3), next.m_data[0]);
}

}  // namespace
