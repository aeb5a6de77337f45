// Textures without GL: which names are decoded, the checker and message for
// anything that fails, the built-in pixels, the normalisation cube faces and
// the render-target formats; loading through the virtual file system when
// it is available.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/core/console.h"
#include "document/texture/texturemanager.h"
#include "document/texture/texturepixels.h"
#include "document/vfs/vfs.h"
#include "fixtures/imagewriter.h"
#include "fixtures/temp_folder.h"
#include "report_capture.h"

namespace {

using bytes_t = std::vector<unsigned char>;

// Fixture for texture tests that need no GL. SetUp stops the test unless GL is unavailable,
// because the later checks expect checker pixels and an m_glName of 0. It then gives each test a
// freshly initialised console, whose text is the log the assertions search. TearDown releases that
// console and frees every managed texture, because the manager is a single shared instance that
// would otherwise carry entries into the next test.
class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(CTexture::IsGLAvailable());
        // Release before Init so that text left by an earlier test is gone; without this,
        // Log().find could match a message this test never produced.
        CConsole::GetInstance()->Release();
        CConsole::GetInstance()->Init(65535, 255, 24, 64, 32);
    }
    void TearDown() override {
        CConsole::GetInstance()->Release();
        CTextureManager::GetInstance()->FreeAll();
    }
    // Returns the whole console text, so the assertions use find and are not disturbed by other
    // lines around the expected message.
    static std::string Log() { return CConsole::GetInstance()->GetText(); }
    // Runs fn with the standard streams captured (the log is also written there).
    template <class F>
    static void Quietly(F&& fn) {
        // Standard output is captured and read back only to end the capture, and reports go to
        // CaptureReports and are dropped. Only the console log is inspected afterwards.
        testing::internal::CaptureStdout();
        CaptureReports(fn);
        testing::internal::GetCapturedStdout();
    }
};

// The fallback every failed load ends in: 64 by 64 at 24 bits, with a first level byte for byte
// equal to what Pixels_Checker builds.
void ExpectChecker(const CTexture& texture) {
    EXPECT_EQ(texture.m_width, 64);
    EXPECT_EQ(texture.m_height, 64);
    EXPECT_EQ(texture.m_bits, 24);
    bytes_t checker;
    Pixels_Checker(checker);
    EXPECT_EQ(texture.m_data[0], checker);
}

// As the cases show, the decision rests on the ending alone, in either case and with or without a
// dot ("walltga" loads). The bare name "tga" is refused, and so is ".jpeg".
TEST_F(TextureTest, OnlyTgaPngAndJpgEndingsAreDecoded) {
    const bytes_t tga = Fixture_WriteTGA(2, 1, 24, {1, 2, 3, 4, 5, 6});
    struct nameCase_t {
        const char* path;
        bool loads;
    };
    const nameCase_t cases[] = {{"wall.tga", true}, {"WALL.TGA", true}, {"walltga", true},
                                {"wall.jpeg", false}, {"x.bmp", false}, {"tga", false}};
    for (const nameCase_t& c : cases) {
        CTexture texture;
        bool loaded = false;
        Quietly([&] { loaded = texture.LoadFromMemory(c.path, tga.data(), tga.size()); });
        EXPECT_EQ(loaded, c.loads) << c.path;
        if (c.loads) {
            EXPECT_EQ(texture.m_width, 2) << c.path;
            EXPECT_EQ(texture.m_bits, 24) << c.path;
            EXPECT_EQ(texture.m_bytesPerPixel, 3) << c.path;
            // The two 3-byte pixels come back with their first and third bytes swapped: 1,2,3
            // becomes 3,2,1 and 4,5,6 becomes 6,5,4.
            EXPECT_EQ(texture.m_data[0], (bytes_t{3, 2, 1, 6, 5, 4})) << c.path;
        } else {
            ExpectChecker(texture);
            EXPECT_NE(Log().find(std::string("^1Error: Could not load texture ^13") + c.path +
                                 "^1 (not a .tga, .png or .jpg name).\n"),
                      std::string::npos)
                << c.path << Log();
        }
        EXPECT_EQ(texture.m_glName, 0u) << "no GL object without GL";
    }
}

TEST_F(TextureTest, DamagedFilesBecomeTheCheckerWithTheMessage) {
    pngLayout_t layout;
    layout.width = 8;
    layout.height = 8;
    const bytes_t png = Fixture_WritePNG(layout, bytes_t(8 * 8 * 3, 90));
    // The PNG loses its last 20 bytes and the JPEG its second half. Both names pass the ending
    // rule, so the reason reported is "not decodable" and not the name rule.
    const bytes_t truncatedPng(png.begin(), png.end() - 20);
    const bytes_t jpeg = Fixture_WriteJPEG(16, 16, 3, bytes_t(16 * 16 * 3, 200));
    const bytes_t truncatedJpeg(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2));
    const std::pair<const char*, const bytes_t*> cases[] = {{"cut.png", &truncatedPng},
                                                            {"cut.jpg", &truncatedJpeg}};
    for (const auto& c : cases) {
        CTexture texture;
        texture.m_name = c.first;
        bool loaded = true;
        Quietly([&] { loaded = texture.LoadFromMemory(c.first, c.second->data(), c.second->size()); });
        EXPECT_FALSE(loaded) << c.first;
        ExpectChecker(texture);
        EXPECT_NE(Log().find(std::string("^1Error: Could not load texture ^13") + c.first + "^1 (not decodable).\n"),
                  std::string::npos)
            << Log();
    }
    // A null buffer of size 0 also fails and still leaves the checker behind; no log text is
    // checked for it.
    CTexture unreadable;
    Quietly([&] { EXPECT_FALSE(unreadable.LoadFromMemory("missing.png", nullptr, 0)); });
    ExpectChecker(unreadable);
}

// Files of a folder: each failure says why; a name that differs from the
// file's only by case still finds it.
TEST_F(TextureTest, FilesThatFailGiveTheReasonAndCaseDoesNotMatter) {
    TempFolder data;
    const bytes_t tga = Fixture_WriteTGA(2, 2, 24, bytes_t(2 * 2 * 3, 50));
    data.Write("textures/Mixed/Plate.tga", std::string(tga.begin(), tga.end()));
    data.Write("textures/empty.tga", "");
    data.Write("textures/noise.png", "no picture at all");
    // This path is created with Make instead of being written with content, and the cases below
    // expect it to be reported exactly like a file that does not exist.
    data.Make("textures/folder.tga", true);
    // vfs_startup returns nonzero on success. Every case reads through the file system, so the
    // test cannot go on without it; vfs_shutdown at the end releases it.
    ASSERT_NE(vfs_startup(data.Path().c_str()), 0);
    const struct {
        const char* name;
        const char* reason;  // null: loads
    } cases[] = {
        {"textures/mixed/plate.tga", nullptr},
        {"TEXTURES/MIXED/PLATE.TGA", nullptr},
        {"textures/gone.tga", "not found in the search paths"},
        {"textures/folder.tga", "not found in the search paths"},
        {"textures/empty.tga", "empty"},
        {"textures/noise.png", "not decodable"},
        {"textures/plate.bmp", "not a .tga, .png or .jpg name"},
    };
    // From the cases: the "empty" reason is chosen over "not decodable" for a zero-length file.
    // plate.bmp exists nowhere, yet it gets the name reason, so the ending is checked before any
    // lookup.
    for (const auto& c : cases) {
        CTexture texture;
        bool loaded = false;
        Quietly([&] { loaded = texture.Load(c.name); });
        EXPECT_EQ(loaded, c.reason == nullptr) << c.name;
        if (c.reason) {
            EXPECT_NE(Log().find(std::string("^1Error: Could not load texture ^13") + c.name + "^1 (" + c.reason +
                                 ").\n"),
                      std::string::npos)
                << c.name << "\n" << Log();
        } else {
            // Width 2 proves the real file was read and not the 64-wide checker.
            EXPECT_EQ(texture.m_width, 2) << c.name;
        }
    }
    vfs_shutdown();
}

// One colour component stays one byte per pixel: 8 by 8 gives exactly 64 bytes, with no expansion
// to three channels.
TEST_F(TextureTest, GreyJpegLoadsAsLuminance) {
    const bytes_t jpeg = Fixture_WriteJPEG(8, 8, 1, bytes_t(64, 77));
    CTexture texture;
    ASSERT_TRUE(texture.LoadFromMemory("grey.jpg", jpeg.data(), jpeg.size()));
    EXPECT_EQ(texture.m_bits, 8);
    EXPECT_EQ(texture.m_bytesPerPixel, 1);
    EXPECT_EQ(texture.m_data[0].size(), 64u);
}

TEST_F(TextureTest, BuiltInTexturesHoldTheirPixels) {
    CTextureManager* manager = CTextureManager::GetInstance();
    manager->CreateDefaults();
    const CTexture* checker = manager->GetDefaultTexture(eDefaultTexture_Default);
    // Bottom rows: left black, right blue; top rows the other way round.
    const auto pixel = [&](int x, int y) { return &checker->m_data[0][(static_cast<size_t>(y) * 64 + x) * 3]; };
    EXPECT_EQ(pixel(5, 5)[2], 0);
    EXPECT_EQ(pixel(40, 5)[2], 128);
    EXPECT_EQ(pixel(5, 40)[2], 128);
    EXPECT_EQ(pixel(40, 40)[2], 0);
    EXPECT_EQ(pixel(40, 5)[0], 0);

    const std::pair<eDefaultTexture, bytes_t> plain[] = {{eDefaultTexture_White, {255, 255, 255}},
                                                         {eDefaultTexture_Black, {0, 0, 0}},
                                                         {eDefaultTexture_Blue, {128, 128, 255}}};
    for (const auto& p : plain) {
        const CTexture* texture = manager->GetDefaultTexture(p.first);
        const bytes_t& data = texture->m_data[0];
        // Checking the total size first keeps every 3-byte slice taken by the loop inside the
        // buffer.
        ASSERT_EQ(data.size(), static_cast<size_t>(texture->m_width) * texture->m_height * 3);
        for (size_t i = 0; i < data.size(); i += 3) ASSERT_EQ(bytes_t(data.begin() + i, data.begin() + i + 3), p.second);
    }
    ExpectChecker(*manager->GetDefaultTexture(eDefaultTexture_Normalization));  // no cube maps without GL
}

TEST_F(TextureTest, NormalizationFacesPointAlongTheirAxes) {
    // Size 2, texel (0, 0): s = t = -0.5. Face 0 points at (1, 0.5, 0.5) / 1.2247
    // -> 128 + round(127 x (0.8165, 0.4082, 0.4082)) = (232, 180, 180);
    // face 5 at (0.5, 0.5, -1) / 1.2247 -> (180, 180, 24).
    bytes_t face;
    // The face holds size * size * 3 bytes, and its first three bytes are texel (0, 0).
    Pixels_NormalizationFace(0, 2, face);
    EXPECT_EQ(bytes_t(face.begin(), face.begin() + 3), (bytes_t{232, 180, 180}));
    Pixels_NormalizationFace(5, 2, face);
    EXPECT_EQ(bytes_t(face.begin(), face.begin() + 3), (bytes_t{180, 180, 24}));
    // Size 1: the single texel is the face's axis.
    const bytes_t axes[6] = {{255, 128, 128}, {1, 128, 128}, {128, 255, 128},
                             {128, 1, 128},   {128, 128, 255}, {128, 128, 1}};
    // At size 1, s = t = 0, so the texel points straight along the face's axis. A positive axis
    // encodes as 128 + 127 = 255 and a negative one as 128 - 127 = 1.
    for (int i = 0; i < 6; ++i) {
        Pixels_NormalizationFace(i, 1, face);
        EXPECT_EQ(face, axes[i]) << "face " << i;
    }
    CTexture cube;
    // Even without GL, the cube's data is filled: every level in m_data must hold 4 * 4 * 3 = 48
    // bytes.
    cube.CreateNormalizationCube(4);
    EXPECT_EQ(cube.m_target, static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_ARB));
    for (const bytes_t& data : cube.m_data) EXPECT_EQ(data.size(), 4u * 4u * 3u);
}

TEST_F(TextureTest, RenderTargetFormatsFollowTheDepth) {
    const std::pair<int, GLenum> cases[] = {
        {8, GL_LUMINANCE}, {12, GL_RGB4}, {24, GL_RGB8}, {32, GL_RGBA8}};
    CTexture target;
    // One object is reused for every depth, so each CreateRenderTarget call must replace the
    // previous size and format rather than keep them.
    for (const auto& c : cases) {
        target.CreateRenderTarget(320, 200, c.first);
        EXPECT_EQ(target.GetInternalFormat(), c.second) << c.first;
        EXPECT_EQ(target.m_width, 320);
        EXPECT_EQ(target.m_glName, 0u);
    }
    // Depth 16 has no entry in the table. GetInternalFormat raises the assertion report and
    // returns 0, and the format starts at 1 so that the test sees it overwritten.
    target.CreateRenderTarget(4, 4, 16);
    GLenum format = 1;
    const std::string report = CaptureReports([&] { format = target.GetInternalFormat(); });
    EXPECT_EQ(format, 0u);
    EXPECT_TRUE(HasAssertReport(report, "0", "texture/texture.cpp", "Unrecognized bitdepth for texture")) << report;
}

// Needs the virtual file system; skipped while it cannot start.
TEST_F(TextureTest, ManagerLoadsFilesThroughTheFileSystemUnderTheLowerCasedName) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps test processes that run at the same time from
    // sharing one folder.
    const fs::path folder = fs::temp_directory_path() / ("vantrel_texture_" + std::to_string(::getpid()));
    fs::create_directories(folder / "textures");
    const bytes_t tga = Fixture_WriteTGA(3, 2, 32, bytes_t(3 * 2 * 4, 9));
    std::ofstream(folder / "textures" / "wall.tga", std::ios::binary)
        .write(reinterpret_cast<const char*>(tga.data()), static_cast<std::streamsize>(tga.size()));
    const bool started = vfs_startup(folder.string().c_str()) != 0;
    // The probe opens the file once through the file system before the manager is involved. If
    // starting or opening fails, the test cleans up and fails, naming the step that did not work.
    const int probe = started ? vfs_fopen("textures/wall.tga", "rb") : 0;
    if (probe) vfs_fclose(probe);
    if (!probe) {
        if (started) vfs_shutdown();
        fs::remove_all(folder);
        FAIL() << "the file system " << (started ? "cannot open textures/wall.tga in " : "did not start on ")
               << folder;
    }
    CTextureManager* manager = CTextureManager::GetInstance();
    CTexture* wall = manager->Load("Textures/Wall.TGA", true, false);
    CTexture* missing = nullptr;
    Quietly([&] { missing = manager->Load("textures/missing.tga", true, false); });
    // The file system is shut down and the folder deleted before the checks. The pixels checked
    // below must therefore already be in memory, and the Load on the lowercase name can only
    // succeed from the registry.
    vfs_shutdown();
    fs::remove_all(folder);

    EXPECT_EQ(wall->m_width, 3);
    EXPECT_EQ(wall->m_height, 2);
    EXPECT_EQ(wall->m_bits, 32);
    EXPECT_EQ(manager->Load("textures/wall.tga", true, false), wall);
    ExpectChecker(*missing);
    EXPECT_NE(Log().find("^1Error: Could not load texture ^13textures/missing.tga^1 (not found in the search paths).\n"),
              std::string::npos)
        << Log();
    // Takes the position of the first mention of the name. After the reload under another
    // spelling, no second mention may follow it, so the failed entry is returned as it stands.
    const size_t messages = Log().find("missing.tga");
    manager->Load("TEXTURES/MISSING.TGA", true, false);  // the same entry: no second attempt
    EXPECT_EQ(Log().find("missing.tga", messages + 1), std::string::npos);
}

}  // namespace
