// "vantrel-cli render --all" over several files in one run with --jobs,
// against each file drawn by a run of its own: the same pictures byte for
// byte under the same names, one folder per file below OUTDIR, the results
// in the order the files were given, failures named per shader and counted.
// The files share shader names, file names and the name of a texture that
// each finds in its own folder; one shader names a texture that is nowhere.
// Run as programs with DISPLAY unset.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli_run.h"
#include "fixtures/imagereader.h"
#include "fixtures/imagewriter.h"
#include "fixtures/temp_folder.h"
#include "fixtures/zip_writer.h"

namespace {

std::string SolidTGA(unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> bgr;
    for (int i = 0; i < 16; ++i) bgr.insert(bgr.end(), {b, g, r});
    const std::vector<unsigned char> tga = Fixture_WriteTGA(4, 4, 24, bgr);
    return std::string(tga.begin(), tga.end());
}

// One unlit stage of map coloured by rgbgen.
std::string FlatShader(const std::string& name, const char* rgbgen, const char* map = "$white") {
    return name + "\n{\n\tsurfaceparm nolight\n\tcull none\n\t{\n\t\tmap " + map + "\n\t\trgbgen " + rgbgen +
           "\n\t}\n}\n";
}

// A stage list with blending, a tcMod and a cull mode, so that the state one
// file leaves behind would show in the next file's first picture.
std::string LayeredShader(const std::string& name, const std::string& base, const std::string& layer) {
    return name + "\n{\n\tcull none\n\t{\n\t\tmap " + base + "\n\t}\n\t{\n\t\tmap " + layer +
           "\n\t\tblendFunc add\n\t\ttcMod rotate 30\n\t\ttcMod scale 2 3\n\t}\n}\n";
}

class CliRenderBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZipWriteFile(folder.Make("data/pak.zip"),
                     ZipBuild({{"textures/shared.tga", SolidTGA(40, 200, 60)}}));
        folder.Write("data/glsl/tint.vert", "void main() { gl_Position = ftransform(); }\n");
        folder.Write("data/glsl/tint.frag",
                     "uniform vec4 tint;\nvoid main() { gl_FragColor = tint; }\n");
        folder.Write("data/glsl/tint.glsl",
                     "vertexShaders = { \"glsl/tint.vert\" }\nfragmentShaders = { \"glsl/tint.frag\" }\n");
        folder.Write("lib/a/textures/local.tga", SolidTGA(230, 30, 20));
        folder.Write("lib/b/textures/local.tga", SolidTGA(20, 40, 230));
        // Given out of order: the results must follow this order.
        files = {
            folder.Write("lib/b/walls.shader",
                         FlatShader("same/name", "identity", "textures/local.tga") +
                             LayeredShader("b/layers", "textures/shared.tga", "textures/local.tga") +
                             FlatShader("b/broken", "identity", "textures/missing.tga")),
            folder.Write("lib/a/walls.shader",
                         LayeredShader("a/layers", "textures/local.tga", "textures/shared.tga") +
                             FlatShader("same/name", "identity", "textures/local.tga")),
            folder.Write("lib/walls.lshader",
                         "#shader glsl/tint\n"
                         "fixed = { { texMap = \"$white\" }, };\n"
                         "glsl = { { glslProgram = \"glsl/tint.glsl\", "
                         "uniforms = { { \"tint\", 0.9, 0.6, 0.1, 1.0 } } }, };\n"
                         "#endshader\n"),
            folder.Write("lib/a/deeper/props.shader", FlatShader("same/name", "translate 0.3 0.3 0.9 1") +
                                                          FlatShader("props/plain", "identity", "$white")),
        };
        // Where each file's pictures go, below OUTDIR.
        folders = {"b/walls", "a/walls", "walls", "a/deeper/props"};
    }

    cliResult_t Render(const std::string& outdir, const std::vector<std::string>& names,
                       const std::vector<std::string>& options) {
        std::vector<std::string> args = {"render", "--all", outdir, "--size", "40x32",
                                         "--data", folder.Path() + "/data"};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), names.begin(), names.end());
        return RunCli(args, folder);
    }

    // Every file below root: path relative to root -> bytes.
    static std::map<std::string, std::string> Tree(const std::string& root) {
        std::map<std::string, std::string> tree;
        if (!std::filesystem::is_directory(root)) return tree;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file())
                tree[std::filesystem::relative(entry.path(), root).string()] = ReadWholeFile(entry.path().string());
        return tree;
    }

    static std::string Replace(std::string text, const std::string& from, const std::string& to) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    }

    TempFolder folder;
    std::vector<std::string> files;
    std::vector<std::string> folders;
};

// One file at a time (each into the folder the batch gives it) and one run
// with two workers, and with one worker that draws all four files in turn.
TEST_F(CliRenderBatchTest, SeveralFilesGiveThePicturesOfOneFileAtATime) {
    const std::string alone = folder.Path() + "/alone";
    std::string aloneOut;
    for (size_t i = 0; i < files.size(); ++i) {
        const cliResult_t single = Render(alone + "/" + folders[i], {files[i]}, {});
        EXPECT_EQ(single.code, i == 0 ? 1 : 0) << files[i] << "\n" << single.err;
        aloneOut += single.out;
    }
    const std::map<std::string, std::string> expected = Tree(alone);
    ASSERT_EQ(expected.size(), 8u);

    for (const char* jobs : {"2", "1"}) {
        SCOPED_TRACE(std::string("--jobs ") + jobs);
        const std::string outdir = folder.Path() + "/out" + jobs;
        const cliResult_t batch = Render(outdir, files, {"--jobs", jobs});
        EXPECT_EQ(batch.code, 1) << batch.err;
        const std::map<std::string, std::string> drawn = Tree(outdir);
        EXPECT_EQ(drawn.size(), expected.size());
        for (const auto& [name, bytes] : expected) {
            auto found = drawn.find(name);
            ASSERT_NE(found, drawn.end()) << name;
            EXPECT_TRUE(found->second == bytes) << name << " differs from the picture of its file alone";
        }
        // The "Wrote:" lines file by file, in the order given.
        EXPECT_EQ(batch.out, Replace(aloneOut, alone + "/", outdir + "/"));
        EXPECT_NE(batch.err.find("Error: Could not load texture textures/missing.tga"), std::string::npos)
            << batch.err;
        EXPECT_NE(batch.err.find("Failed: shader b/broken of " + files[0] + " (1 error).\n"), std::string::npos)
            << batch.err;
        EXPECT_EQ(batch.err.substr(batch.err.rfind("Drew ")), "Drew 8 of 8 shaders in 4 files: 1 failed, 1 error.\n");
    }

    // Each file found the "textures/local.tga" of its own folder.
    rgbPicture_t a, b;
    ASSERT_TRUE(Fixture_ReadPNG(folder.Path() + "/out2/a/walls/same%2Fname.png", a));
    ASSERT_TRUE(Fixture_ReadPNG(folder.Path() + "/out2/b/walls/same%2Fname.png", b));
    const unsigned char* red = a.At(20, 16);
    const unsigned char* blue = b.At(20, 16);
    EXPECT_GT(red[0], red[1] + red[2]);
    EXPECT_GT(blue[2], blue[0] + blue[1]);
}

// A file that cannot be read, among files that can, fails on its own.
TEST_F(CliRenderBatchTest, AMissingFileIsCountedAndTheOthersAreDrawn) {
    const std::string gone = folder.Path() + "/lib/c/gone.shader";
    const std::string outdir = folder.Path() + "/out";
    const cliResult_t batch = Render(outdir, {files[1], gone, files[3]}, {"--jobs", "2"});
    EXPECT_EQ(batch.code, 1);
    EXPECT_NE(batch.err.find("Error: Unable to open " + gone), std::string::npos) << batch.err;
    EXPECT_EQ(Tree(outdir).size(), 4u);
    EXPECT_EQ(batch.err.substr(batch.err.rfind("Drew ")), "Drew 4 of 4 shaders in 3 files: 0 failed, 1 error.\n");
    const size_t first = batch.out.find(outdir + "/a/walls/"), second = batch.out.find(outdir + "/a/deeper/props/");
    EXPECT_NE(first, std::string::npos) << batch.out;
    EXPECT_NE(second, std::string::npos) << batch.out;
    EXPECT_LT(first, second);
}

}  // namespace
