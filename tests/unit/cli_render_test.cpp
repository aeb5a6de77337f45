// "vantrel-cli render" run as a program with DISPLAY unset: the pictures it
// writes are read back and their pixels compared with values computed here
// from the preview's camera (20 units back, 60-degree vertical field of
// view), the panel rule of the 2D mode, the background rules and the
// colours the shaders ask for; plus --all, usage errors and failures.
//
// Sections: helpers; pictures; GLSL samples; --all; errors.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cli_run.h"
#include "fixtures/imagereader.h"
#include "fixtures/imagewriter.h"
#include "fixtures/preview_expectations.h"
#include "fixtures/temp_folder.h"

namespace {

// ---- helpers --------------------------------------------------------------------

class CliRenderTest : public ::testing::Test {
protected:
    // Runs "vantrel-cli render" with args.
    cliResult_t Render(std::vector<std::string> args) {
        args.insert(args.begin(), "render");
        return RunCli(args, folder);
    }
    // Renders shader of file to a picture of width x height and reads it back.
    rgbPicture_t Picture(const std::string& file, const std::string& shader, int width, int height,
                         std::vector<std::string> options = {}) {
        const std::string out = folder.Path() + "/picture.png";
        options.insert(options.end(), {"--size", std::to_string(width) + "x" + std::to_string(height), file, shader, out});
        const cliResult_t result = Render(options);
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_NE(result.out.find("Wrote: " + out), std::string::npos) << result.out;
        rgbPicture_t picture;
        EXPECT_TRUE(Fixture_ReadPNG(out, picture)) << out;
        EXPECT_EQ(picture.width, width);
        EXPECT_EQ(picture.height, height);
        std::filesystem::remove(out);
        return picture;
    }

    TempFolder folder;
};

// ---- pictures -------------------------------------------------------------------

TEST_F(CliRenderTest, TranslateColouredQuadCoversItsProjectedRectangle) {
    const std::string file = folder.Write("flat.shader", FlatShader("flat/red", "translate 0.8 0.2 0.4 1"));
    for (const auto& size : {std::pair<int, int>{160, 120}, {90, 150}}) {
        const rgbPicture_t picture = Picture(file, "flat/red", size.first, size.second, {"--shape", "quad"});
        if (picture.rgb.empty()) continue;
        ExpectRectangle(picture, ProjectedQuad(size.first, size.second), Colour(0.8, 0.2, 0.4), CLEAR_GREY);
        EXPECT_TRUE(PixelIs(picture, 0, 0, CLEAR_GREY));
    }
}

TEST_F(CliRenderTest, TwoDimensionalModeDrawsThePanelOverTheBackgrounds) {
    const std::string file = folder.Write("flat.shader", FlatShader("flat/blue", "translate 0.1 0.3 0.9 1"));
    const int width = 200, height = 100;
    const rgbPicture_t plain = Picture(file, "flat/blue", width, height, {"--shape", "2d"});
    if (!plain.rgb.empty()) {
        ExpectRectangle(plain, Panel(width, height), Colour(0.1, 0.3, 0.9), CLEAR_GREY);
    }

    // Checkered: with an odd row count (here 5) the colours simply
    // alternate down each column.
    const rgbPicture_t checkered = Picture(file, "flat/blue", width, height, {"--shape", "2d", "--background", "checkered"});
    if (!checkered.rgb.empty()) {
        const int columns = 10, rows = 5;
        for (int column = 0; column < columns; ++column) {
            for (int row = 0; row < rows; ++row) {
                const int x = column * width / columns + 10, y = row * height / rows + 10;
                const bool underPanel = x > width / 4 - 2 && x < width * 3 / 4 + 2 && y > height / 4 - 2 && y < height * 3 / 4 + 2;
                if (!underPanel) {
                    EXPECT_TRUE(PixelIs(checkered, x, y, CheckerTile(x, y, width, height)));
                }
            }
        }
        EXPECT_TRUE(PixelIs(checkered, width / 2, height / 2, Colour(0.1, 0.3, 0.9)));
    }

    // Gradient corners: red top left, yellow bottom left, blue top right,
    // green bottom right (the corner pixels lie half a pixel inside).
    const rgbPicture_t gradient = Picture(file, "flat/blue", width, height, {"--shape", "2d", "--background", "gradient"});
    if (!gradient.rgb.empty()) {
        const unsigned char* topLeft = gradient.At(0, 0);
        EXPECT_GT(topLeft[0], 240);
        EXPECT_LT(topLeft[1] + topLeft[2], 30);
        const unsigned char* bottomLeft = gradient.At(0, height - 1);
        const unsigned char* topRight = gradient.At(width - 1, 0);
        const unsigned char* bottomRight = gradient.At(width - 1, height - 1);
        EXPECT_GT(bottomLeft[0], 240);
        EXPECT_GT(bottomLeft[1], 240);
        EXPECT_LT(bottomLeft[2], 15);
        EXPECT_GT(topRight[2], 240);
        EXPECT_LT(topRight[0] + topRight[1], 30);
        EXPECT_GT(bottomRight[1], 240);
        EXPECT_LT(bottomRight[0] + bottomRight[2], 30);
    }
}

// A square wave of frequency 1 per second between 0 and 1: on for the
// first half of each second, off for the second.
TEST_F(CliRenderTest, TimeSetsTheClockThatColourWavesRead) {
    const std::string file = folder.Write("wave.shader", FlatShader("pulse", "wave square 0.5 0.5 0 1"));
    const struct {
        const char* time;
        double grey;
    } cases[] = {{"0", 1.0}, {"250", 1.0}, {"600", 0.0}, {"1100", 1.0}};
    for (const auto& c : cases) {
        const rgbPicture_t picture = Picture(file, "pulse", 40, 40, {"--shape", "2d", "--time", c.time});
        if (!picture.rgb.empty()) {
            EXPECT_TRUE(PixelIs(picture, 20, 20, Colour(c.grey, c.grey, c.grey))) << "--time " << c.time;
        }
    }
}

// Textures come from the data folder and from the folder of the file.
TEST_F(CliRenderTest, TexturesAreFoundInTheDataFolderAndBesideTheFile) {
    const auto solid = [](unsigned char r, unsigned char g, unsigned char b) {
        std::vector<unsigned char> bgr;
        for (int i = 0; i < 4; ++i) bgr.insert(bgr.end(), {b, g, r});
        const std::vector<unsigned char> tga = Fixture_WriteTGA(2, 2, 24, bgr);
        return std::string(tga.begin(), tga.end());
    };
    folder.Write("data/textures/shared.tga", solid(30, 200, 90));
    folder.Write("materials/textures/local.tga", solid(220, 120, 10));
    const std::string file = folder.Write(
        "materials/both.shader", FlatShader("from/data", "translate 1 1 1 1", "textures/shared.tga") +
                                     FlatShader("from/beside", "translate 1 1 1 1", "textures/local.tga"));
    const std::vector<std::string> options = {"--shape", "2d", "--data", folder.Path() + "/data"};
    const rgbPicture_t data = Picture(file, "from/data", 40, 40, options);
    const rgbPicture_t beside = Picture(file, "from/beside", 40, 40, options);
    if (!data.rgb.empty()) {
        EXPECT_TRUE(PixelIs(data, 20, 20, {30, 200, 90}));
    }
    if (!beside.rgb.empty()) {
        EXPECT_TRUE(PixelIs(beside, 20, 20, {220, 120, 10}));
    }
}

// With GLSL switched off the fixed list is drawn, as the preview's switch does.
TEST_F(CliRenderTest, GlslOffDrawsTheFixedStages) {
    const std::string file = folder.Write(
        "mixed.lshader",
        "#shader mixed\n"
        "fixed = { { texMap = \"$white\", rgbGen = {RGBGEN_TRANSLATE, 0.2, 0.7, 0.3, 1.0}, }, };\n"
        "glsl = { { glslProgram = \"programs/missing.glsl\", colorMask = {FALSE, FALSE, FALSE, FALSE}, }, };\n"
        "#endshader\n");
    const rgbPicture_t picture = Picture(file, "mixed", 40, 40, {"--shape", "2d", "--glsl", "off"});
    if (!picture.rgb.empty()) {
        ExpectRectangle(picture, Panel(40, 40), Colour(0.2, 0.7, 0.3), CLEAR_GREY);
    }
}

// ---- GLSL samples ---------------------------------------------------------------

// The shipped sample materials drawn with GLSL on, each against its own
// fixed list (--glsl off): the pixels show that the program ran.
class CliRenderGlslTest : public CliRenderTest {
protected:
    static constexpr int SIZE = 120;  // square pictures
    // The sample shader drawn on shape (GLSL on, unless options say off),
    // from the source tree's data folder.
    rgbPicture_t Sample(const std::string& shader, const std::string& shape, std::vector<std::string> options = {}) {
        const std::string data = std::string(VANTREL_TEST_SOURCE) + "/../data";
        options.insert(options.begin(), {"--shape", shape, "--data", data});
        return Picture(data + "/materials/glsl_samples.lshader", shader, SIZE, SIZE, options);
    }
    // Calls visit(x, y) for the pixels more than two pixels inside the
    // projected quad.
    template <typename Visit>
    static void ForQuadPixels(Visit visit) {
        const rect_t quad = ProjectedQuad(SIZE, SIZE);
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x)
                if (x + 0.5 > quad.left + 2 && x + 0.5 < quad.right - 2 && y + 0.5 > quad.top + 2 &&
                    y + 0.5 < quad.bottom - 2)
                    visit(x, y);
    }
    static int DifferentPixels(const rgbPicture_t& a, const rgbPicture_t& b) {
        int different = 0;
        for (size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3)
            different += std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) +
                             std::abs(a.rgb[i + 2] - b.rgb[i + 2]) > 3 * PIXEL_TOLERANCE;
        return different;
    }
};

// tint = (1, 0.5, 0.25): against the texture of the fixed list, green is
// halved and blue quartered. The fixed list is lit by the preview's white
// light and the program is not, so channels are compared relative to red.
TEST_F(CliRenderGlslTest, TexturedTintsTheFixedListsTexture) {
    const rgbPicture_t glsl = Sample("glsl/textured", "quad");
    const rgbPicture_t fixed = Sample("glsl/textured", "quad", {"--glsl", "off"});
    if (glsl.rgb.empty() || fixed.rgb.empty()) return;
    int wrong = 0, count = 0;
    std::string first;
    ForQuadPixels([&](int x, int y) {
        const unsigned char* f = fixed.At(x, y);
        const unsigned char* g = glsl.At(x, y);
        if (f[0] < 40) return;  // red too small to scale by
        const double light = static_cast<double>(g[0]) / f[0];  // the program's red over the lit red
        const rgb_t want = {g[0], static_cast<int>(std::lround(f[1] * light * 0.5)),
                            static_cast<int>(std::lround(f[2] * light * 0.25))};
        ++count;
        const ::testing::AssertionResult same = PixelIs(glsl, x, y, want);
        if (!same && wrong++ == 0) first = same.message();
    });
    EXPECT_GT(count, 100);
    EXPECT_EQ(wrong, 0) << first;
}

// The rim term (1 - |n.e|)^2 is 0 at the sphere's centre and near 1 at its
// silhouette: base (0.1, 0.1, 0.3) there, base plus (0.9, 0.8, 0.4) here.
TEST_F(CliRenderGlslTest, RimLightBrightensTheSpheresSilhouette) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "GLSL on" : "GLSL off");
        const rgbPicture_t picture = Sample("glsl/rimlight", "sphere", {"--glsl", on ? "on" : "off"});
        if (picture.rgb.empty()) continue;
        const int row = SIZE / 2;
        int edge = 0;
        while (edge < SIZE / 2 && PixelIs(picture, edge, row, CLEAR_GREY)) ++edge;
        ASSERT_LT(edge, SIZE / 2 - 10) << "the sphere covers the middle row";
        const unsigned char* centre = picture.At(SIZE / 2, row);
        const unsigned char* rim = picture.At(edge + 1, row);
        if (on) {
            EXPECT_TRUE(PixelIs(picture, SIZE / 2, row, Colour(0.1, 0.1, 0.3)));
            EXPECT_GT(rim[0], centre[0] + 100) << "rim red " << int(rim[0]) << ", centre red " << int(centre[0]);
            EXPECT_GT(rim[0] + rim[1] + rim[2], centre[0] + centre[1] + centre[2] + 150);
        } else {
            EXPECT_LE(rim[0], centre[0] + 10) << "the fixed list has no rim";
        }
    }
}

// The waves move with the frame time: two times, two pictures; the fixed
// list does not move.
TEST_F(CliRenderGlslTest, DistortionMovesWithTheTime) {
    const rgbPicture_t early = Sample("glsl/distort", "quad", {"--time", "0"});
    const rgbPicture_t late = Sample("glsl/distort", "quad", {"--time", "700"});
    const rgbPicture_t fixedEarly = Sample("glsl/distort", "quad", {"--time", "0", "--glsl", "off"});
    const rgbPicture_t fixedLate = Sample("glsl/distort", "quad", {"--time", "700", "--glsl", "off"});
    if (early.rgb.empty() || late.rgb.empty() || fixedEarly.rgb.empty() || fixedLate.rgb.empty()) return;
    EXPECT_GT(DifferentPixels(early, late), 200);
    EXPECT_EQ(DifferentPixels(fixedEarly, fixedLate), 0);
    EXPECT_GT(DifferentPixels(early, fixedEarly), 200) << "the distortion shows";
}

// The "$framebuffer" stage inverts the checkered background it covers and
// leaves the rest as it was.
TEST_F(CliRenderGlslTest, InvertShowsTheBackgroundInvertedUnderTheModel) {
    const rgbPicture_t picture = Sample("glsl/invert", "quad", {"--background", "checkered"});
    if (picture.rgb.empty()) return;
    const rect_t quad = ProjectedQuad(SIZE, SIZE);
    int inside = 0;
    for (int y = 10; y < SIZE; y += 20)  // tile centres
        for (int x = 10; x < SIZE; x += 20) {
            const rgb_t tile = CheckerTile(x, y, SIZE, SIZE);
            const bool in = x > quad.left + 2 && x < quad.right - 2 && y > quad.top + 2 && y < quad.bottom - 2;
            const bool out = x < quad.left - 2 || x > quad.right + 2 || y < quad.top - 2 || y > quad.bottom + 2;
            inside += in;
            if (in) {
                EXPECT_TRUE(PixelIs(picture, x, y, {255 - tile.r, 255 - tile.g, 255 - tile.b}));
            }
            if (out) {
                EXPECT_TRUE(PixelIs(picture, x, y, tile));
            }
        }
    EXPECT_GE(inside, 4);
}

// Diffuse light from the normal map: the GLSL picture over the fixed list's
// (the same texture, lit evenly by the preview's light on the flat quad)
// gives the light on each pixel. The tile tops, the most common value, face
// the viewer; the bevels turned away from the light (0.4, 0.6, 1) are
// clearly darker than the tops, which an evenly drawn texture is not.
TEST_F(CliRenderGlslTest, NormalMapDarkensTheBevelsTurnedFromTheLight) {
    const rgbPicture_t glsl = Sample("glsl/normalmap", "quad");
    const rgbPicture_t fixed = Sample("glsl/normalmap", "quad", {"--glsl", "off"});
    if (glsl.rgb.empty() || fixed.rgb.empty()) return;
    std::vector<double> light;
    ForQuadPixels([&](int x, int y) {
        const unsigned char* f = fixed.At(x, y);
        const unsigned char* g = glsl.At(x, y);
        const int sum = f[0] + f[1] + f[2];
        if (sum >= 60) light.push_back(static_cast<double>(g[0] + g[1] + g[2]) / sum);  // else too dark to measure
    });
    ASSERT_GT(light.size(), 100u);
    std::vector<int> histogram(40, 0);  // bins of 0.05
    for (double l : light) ++histogram[std::clamp(static_cast<int>(l / 0.05), 0, 39)];
    const double tops =
        0.05 * (0.5 + (std::max_element(histogram.begin(), histogram.end()) - histogram.begin()));
    const auto darker = std::count_if(light.begin(), light.end(), [&](double l) { return l < tops * 0.75; });
    EXPECT_GT(darker, static_cast<long>(light.size() / 20)) << "tops at " << tops;
}

// ---- --all ----------------------------------------------------------------------

// Names with '/', "..", '.', '%' and more than 200 bytes stay inside OUTDIR,
// one file each; built-in "$" shaders are not drawn.
TEST_F(CliRenderTest, AllWritesOnePicturePerShaderUnderSafeNames) {
    const std::string longName(300, 'a');
    std::string text;
    for (const std::string& name : {std::string("plain"), std::string("textures/wall.v2"), std::string("../escape"),
                                    std::string("100%"), longName})
        text += FlatShader(name, "translate 0.8 0.2 0.4 1");
    const std::string file = folder.Write("many.shader", text);
    const std::string outdir = folder.Path() + "/pictures";  // made by the command
    const cliResult_t result = Render({"--all", outdir, "--shape", "2d", "--size", "32x24", file});
    EXPECT_EQ(result.code, 0) << result.err;

    std::set<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(outdir)) {
        written.insert(entry.path().filename().string());
        rgbPicture_t picture;
        EXPECT_TRUE(Fixture_ReadPNG(entry.path().string(), picture)) << entry.path();
        if (!picture.rgb.empty()) {
            EXPECT_TRUE(PixelIs(picture, 16, 12, Colour(0.8, 0.2, 0.4))) << entry.path();
        }
        EXPECT_NE(result.out.find("Wrote: " + entry.path().string() + "\n"), std::string::npos) << result.out;
    }
    ASSERT_EQ(written.size(), 5u);
    for (const char* name : {"plain.png", "textures%2Fwall%2Ev2.png", "%2E%2E%2Fescape.png", "100%25.png"})
        EXPECT_EQ(written.count(name), 1u) << name;
    // The long name is cut and made unique by a hash: 183 + "~" + 16 digits.
    const std::string cut = longName.substr(0, 183) + "~";
    bool found = false;
    for (const std::string& name : written)
        found = found || (name.compare(0, cut.size(), cut) == 0 && name.size() == 183 + 17 + 4);
    EXPECT_TRUE(found);
    // Nothing was written beside the output folder.
    std::set<std::string> around;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        around.insert(entry.path().filename().string());
    EXPECT_EQ(around, (std::set<std::string>{"many.shader", "pictures", "cli-stderr.txt"}));
}

// ---- errors ---------------------------------------------------------------------

TEST_F(CliRenderTest, BadCommandLinesExitWithTwo) {
    const std::string file = folder.Write("flat.shader", FlatShader("flat/red", "translate 1 0 0 1"));
    const std::string out = folder.Path() + "/out.png";
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--size", "4097x10", file, "flat/red", out}, "bad value '4097x10' for --size: use WIDTHxHEIGHT, each from 1 to 4096"},
        {{"--size", "0x10", file, "flat/red", out}, "bad value '0x10' for --size"},
        {{"--size", "64", file, "flat/red", out}, "bad value '64' for --size"},
        {{"--shape", "cone", file, "flat/red", out}, "use quad, cube, sphere, torus, teapot or 2d."},
        {{"--background", "stripes", file, "flat/red", out}, "use none, checkered or gradient."},
        {{"--glsl", "maybe", file, "flat/red", out}, "use on or off."},
        {{"--time", "-5", file, "flat/red", out}, "bad value '-5' for --time"},
        {{"--time", "2147483648", file, "flat/red", out}, "bad value '2147483648' for --time"},
        {{"--frob", file, "flat/red", out}, "unknown option '--frob'."},
        {{file, "flat/red", folder.Path() + "/out.jpg"}, "OUT must end in .png."},
        {{file, "flat/red"}, "render takes three names: FILE SHADER OUT.png."},
        {{"--all", folder.Path() + "/pictures"}, "render --all OUTDIR takes one or more files: FILE..."},
        {{"--all", folder.Path() + "/pictures", file, folder.Path() + "/./flat.shader"},
         "the file " + folder.Path() + "/./flat.shader is the same as " + file + "; give each file once."},
        {{"--jobs", "0", "--all", folder.Path(), file}, "bad value '0' for --jobs: use a whole number of worker processes from 1 to 256."},
        {{"--jobs", "abc", "--all", folder.Path(), file}, "bad value 'abc' for --jobs"},
        {{"--jobs", "257", "--all", folder.Path(), file}, "bad value '257' for --jobs"},
        {{"--jobs=99999999999999999999", "--all", folder.Path(), file}, "bad value '99999999999999999999' for --jobs"},
        {{"--jobs", "-2", "--all", folder.Path(), file}, "bad value '-2' for --jobs"},
        {{"--jobs", "2", file, "flat/red", out}, "--jobs goes with --all: one shader is drawn by one process."},
        {{file, "flat/red", out, "--size"}, "--size needs a value."},
    };
    for (const auto& c : cases) {
        const cliResult_t result = Render(c.args);
        EXPECT_EQ(result.code, 2) << c.err;
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("Run 'vantrel-cli render --help'"), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(out));
}

// Each failure is reported, exits with 1 and leaves an older picture alone.
TEST_F(CliRenderTest, FailuresAreReportedAndKeepTheOldPicture) {
    const std::string file = folder.Write("flat.shader", FlatShader("flat/red", "translate 1 0 0 1"));
    const std::string old = folder.Write("old.png", "an older picture");
    const std::string notFolder = folder.Write("plain-file", "x");
    const std::string gone = folder.Path() + "/gone.shader";
    const std::string outFolder = folder.Make("out-folder.png", true);
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{file, "nothing/here", old}, "Error: No shader named nothing/here in " + file + "."},
        {{gone, "flat/red", old}, "Error: Unable to open " + gone},
        {{file, "flat/red", folder.Path() + "/missing/out.png"},
         "Error: Unable to write " + folder.Path() + "/missing/out.png: No such file or directory."},
        {{file, "flat/red", outFolder}, "Error: Unable to write " + outFolder + ": "},
        {{"--all", notFolder, file}, "Error: Unable to make the folder " + notFolder + ": a file of that name exists."},
    };
    for (const auto& c : cases) {
        const cliResult_t result = Render(c.args);
        EXPECT_EQ(result.code, 1) << c.err;
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "") << c.err;
    }
    EXPECT_EQ(ReadWholeFile(old), "an older picture");
    EXPECT_TRUE(std::filesystem::is_directory(outFolder));
    EXPECT_EQ(std::filesystem::directory_iterator(folder.Path()) == std::filesystem::directory_iterator(), false);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "temporary left: " << entry.path();

    // A data folder that does not exist is an error, but the picture is drawn.
    const std::string out = folder.Path() + "/drawn.png";
    const cliResult_t result =
        Render({"--data", folder.Path() + "/no-data", "--shape", "2d", "--size", "8x8", file, "flat/red", out});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("Error: The data folder " + folder.Path() + "/no-data is not a folder."), std::string::npos)
        << result.err;
    EXPECT_TRUE(std::filesystem::exists(out));
}

// Errors the engine logs in the error colour (a GLSL compile log, a GLSL
// file that cannot be opened, a uniform short of values, a texture that
// cannot be loaded) all reach the standard error, the driver's log with
// them; the standard output keeps only the "Wrote:" line.
TEST_F(CliRenderTest, EveryEngineErrorReachesTheStandardError) {
    const std::string data = folder.Make("data", true);
    folder.Write("data/glsl/pass.vert", "void main() { gl_Position = ftransform(); }\n");
    folder.Write("data/glsl/broken.frag", "void main() { gl_FragColor = vec4(1.0) +; }\n");
    folder.Write("data/glsl/broken.glsl",
                 "vertexShaders = { \"glsl/pass.vert\" }\nfragmentShaders = { \"glsl/broken.frag\" }\n");
    folder.Write("data/glsl/absent.glsl",
                 "vertexShaders = { \"glsl/pass.vert\" }\nfragmentShaders = { \"glsl/nowhere.frag\" }\n");
    const std::string file = folder.Write(
        "errors.lshader",
        "#shader errors\n"
        "fixed = { { texMap = \"textures/not_there.tga\" }, };\n"
        "glsl = { { glslProgram = \"glsl/broken.glsl\" }, { glslProgram = \"glsl/absent.glsl\" }, };\n"
        "#endshader\n");
    const std::string out = folder.Path() + "/errors.png";
    const cliResult_t result = Render({"--data", data, "--size", "16x16", file, "errors", out});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out, "Wrote: " + out + "\n");
    for (const std::string& line :
         {std::string("Error: A problem occured while compiling a program shader."),
          std::string("Program Shader: glsl/broken.frag"), std::string("-------------------------------------------------\n"),
          std::string("character(s) printed)"), std::string("Error: Unable to open GLSL shader file glsl/nowhere.frag"),
          std::string("Error: Could not load texture textures/not_there.tga")})
        EXPECT_NE(result.err.find(line), std::string::npos) << line << " in:\n" << result.err;
}

TEST_F(CliRenderTest, HelpTextsNameRenderAndAMissingRendererIsReported) {
    const cliResult_t help = RunCli({"--help"}, folder);
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("render [OPTIONS] FILE SHADER OUT.png"), std::string::npos) << help.out;
    const cliResult_t renderHelp = Render({"--help"});
    EXPECT_EQ(renderHelp.code, 0);
    EXPECT_NE(renderHelp.out.find("Usage: vantrel-cli render [OPTIONS] FILE SHADER OUT.png"), std::string::npos);
    EXPECT_NE(renderHelp.out.find("Exit codes:"), std::string::npos);

    // vantrel-cli without vantrel-cli-render beside it.
    const std::string lonely = folder.Path() + "/vantrel-cli";
    std::filesystem::copy_file(std::string(VANTREL_BIN_DIR) + "/vantrel-cli", lonely);
    const cliResult_t missing = RunProgram(lonely, {"render", "a.shader", "x", "y.png"}, folder);
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("vantrel-cli: render needs the program " + folder.Path() +
                               "/vantrel-cli-render, which could not be started: No such file or directory."),
              std::string::npos)
        << missing.err;
}

}  // namespace
