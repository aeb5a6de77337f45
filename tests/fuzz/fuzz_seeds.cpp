// vantrel_fuzz_seeds OUTDIR: writes the fuzzing harnesses' seed inputs, one
// folder per harness, from the generators the tests use (the .lshader
// shader generator and writer, the zip writer, the image writers, the layout
// writer) plus a few ASCII material texts. Harness code only; no GL.
//
// Sections: output helpers; material files; archives; images; layouts; main.
#include <wx/init.h>
#include <wx/sstream.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/enginestart.h"
#include "document/materials/asciishaderloader.h"
#include "document/materials/lshaderloader.h"
#include "document/materials/shadermanager.h"
#include "document/texture/texturemanager.h"
#include "fixtures/imagewriter.h"
#include "fixtures/zip_writer.h"
#include "shell/layoutfile.h"
#include "unit/lshader_generator.h"

namespace {

// ---- output helpers ----------------------------------------------------------

std::filesystem::path g_out;

void WriteSeed(const char* harness, const std::string& name, const std::string& bytes) {
    const std::filesystem::path folder = g_out / harness;
    std::filesystem::create_directories(folder);
    // Each harness has its own folder below g_out, created on demand. Writing in binary mode keeps
    // line ends such as CRLF byte for byte.
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

void WriteSeed(const char* harness, const std::string& name, const std::vector<unsigned char>& bytes) {
    WriteSeed(harness, name, std::string(bytes.begin(), bytes.end()));
}

// Reads the whole file in binary mode; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- material files ------------------------------------------------------------

const char* const ASCII_SEEDS[] = {
    "# a comment\nsurface/plain\n{\n cull none\n surfaceparm nolight\n {\n  map textures/a.tga\n"
    "  blendfunc gl_one gl_one_minus_src_alpha\n  rgbgen wave sin 0.5 0.25 0 1.5\n"
    "  tcmod scroll 0.1 -0.2\n  tcmod rotate 30\n  alphafunc gequal 0.5\n  depthfunc equal\n }\n}\n",
    "glow/pulse\r\n{\r\n\t{\r\n\t\tclampmap textures/glow.png\r\n\t\tblendfunc add\r\n"
    "\t\ttcmod stretch triangle 1 0.2 0 2\r\n\t\ttcmod turb 0 0.1 0 0.5\r\n\t\ttcmod transform 1 0 0 1 0 0\r\n"
    "\t\trgbgen lightingdiffuse\r\n\t\ttcgen sphere\r\n\t}\r\n}\r\n",
    "panel/frame\n{\n nomipmap\n {\n  map $white\n  gui_imagesize 64 64\n  gui_imagebordersize 4 4\n"
    "  gui_bordersize 8 8\n  flare 1 2 3\n  normalmap textures/n.tga\n  filter\n }\n}\nsecond\n{\n}\n",
};

// ASCII texts past the reader's 64 KiB read block: each puts one construct
// (a word, a CRLF line end, a "//" comment start, a number) across the
// block's end at a few offsets, so the fuzzer starts from inputs that reach
// the second block.
void WriteAsciiBlockSeeds() {
    constexpr size_t BLOCK = ASCII_READ_BLOCK_SIZE;
    const struct {
        const char* name;
        const char* text;  // its first byte lands near the block's end
    } CROSSINGS[] = {
        {"word", "crossing/word\n{\n\t{\n\t\tmap textures/a.tga\n\t}\n}\n"},
        {"crlf", "\r\ncrlf\r\n{\r\n\t{\r\n\t\tmap $white\r\n\t}\r\n}\r\n"},
        {"comment", "// a comment across the block\ncomment\n{\n}\n"},
        {"number", "\t\ttcmod scroll 0.125 -3.5e2\n\t}\n}\n"},
    };
    const std::string opening = "numbers\n{\n\t{\n";  // "number" continues this stage
    for (const auto& crossing : CROSSINGS) {
        for (int offset = -3; offset <= 1; ++offset) {
            // The "number" text is a stage line, so an opening shader and stage come first, and
            // the filler comment then sits inside that stage.
            std::string text = crossing.name == std::string("number") ? opening : std::string();
            // start runs from BLOCK - 5 at offset -3 to BLOCK - 1 at offset 1, which is 65531 to
            // 65535 for a 65536-byte block.
            const size_t start = BLOCK + static_cast<size_t>(static_cast<long>(offset) - 2);
            // A comment line fills the text up to start.
            text += "// ";
            // The filler makes the text exactly start bytes long: "// ", then start - size - 1
            // x's, then the newline. The crossing text therefore begins at byte start whatever
            // came before it.
            text.append(start - text.size() - 1, 'x');
            text += '\n';
            text += crossing.text;
            // Seed names end in offset + 3, giving block_word0 through block_word4 and the same
            // for each construct.
            WriteSeed("ascii_shader", std::string("block_") + crossing.name + std::to_string(offset + 3), text);
        }
    }
    // Many small shaders: about 80 KiB of ordinary text.
    std::string many;
    // The loop stops once the text reaches BLOCK + BLOCK / 4 bytes, 81920 for a 64 KiB block.
    // Numbered names keep every shader distinct.
    for (int i = 0; many.size() < BLOCK + BLOCK / 4; ++i)
        many += "many/" + std::to_string(i) + "\n{\n\t{\n\t\tmap textures/m" + std::to_string(i) +
                ".tga\n\t\tblendfunc add\n\t}\n}\n";
    WriteSeed("ascii_shader", "block_many", many);
}

// .lshader files written by the writer from generated shaders.
void WriteLShaderSeeds() {
    Engine_Initialize();
    // The default textures are made before Init, which loads the built-in shaders' textures.
    CTextureManager::GetInstance()->CreateDefaults();
    CShaderManager* shaders = CShaderManager::GetInstance();
    shaders->Init();
    const std::filesystem::path file = g_out / "written.lshader";
    for (unsigned seed = 1; seed <= 8; ++seed) {
        CShaderGenerator generator(seed);
        // Each generator seed starts from an emptied registry with fresh built-in shaders.
        shaders->Shutdown();
        shaders->Init();
        for (int i = 0; i < 3; ++i) {
            // Three named shaders per seed, each filled by the generator from that seed.
            CShader* shader = shaders->CreateShader(generator.ShaderName(i).c_str());
            generator.Fill(*shader);
        }
        // A failed save writes no seed. The scratch file lies in g_out and is removed after the
        // last round.
        if (CLShaderLoader::SaveFile(file.c_str()))
            WriteSeed("lshader", "written" + std::to_string(seed), ReadFile(file));
    }
    std::filesystem::remove(file);
    shaders->Shutdown();
}

// ---- archives ----------------------------------------------------------------

void WriteZipSeeds() {
    const std::string text(3000, 'x');
    // "A.TXT" names the same file as "a.txt" apart from letter case, and carries its own date.
    WriteSeed("zip", "mixed", ZipBuild({{"a.txt", "stored text", 0},
                                        {"folder/b.tga", text, 8},
                                        {"A.TXT", "newer", 0, ZipDosDateTime(2001, 2, 3, 4, 5, 6)}}));
    WriteSeed("zip", "comment", ZipBuild({{"only.lshader", "#shader x\nfixed = {}\n#endshader\n", 8}}, "note"));
    // An archive with no entries at all.
    WriteSeed("zip", "empty", ZipBuild({}));
}

// ---- images --------------------------------------------------------------------

std::vector<unsigned char> Ramp(size_t bytes) {
    std::vector<unsigned char> out(bytes);
    // Example: byte 7 is 7 * 37 + 7 / 7 = 260, stored as 4.
    for (size_t i = 0; i < bytes; ++i) out[i] = static_cast<unsigned char>(i * 37 + i / 7);
    return out;
}

void WriteImageSeeds() {
    // Each image is 5 x 3 pixels at (bits + 7) / 8 bytes each, so 16 bits give 30 bytes and 24
    // bits give 45.
    for (int bits : {8, 16, 24, 32})
        WriteSeed("tga", "tga" + std::to_string(bits), Fixture_WriteTGA(5, 3, bits, Ramp(15 * ((bits + 7) / 8))));

    pngLayout_t rgb;
    rgb.width = 6;
    rgb.height = 4;
    WriteSeed("png", "rgb", Fixture_WritePNG(rgb, Ramp(6 * 4 * 3)));
    pngLayout_t palette = rgb;
    // Colour type 3 is a palette image with one byte per pixel, here all index 1. Only the first
    // two palette entries get an alpha value.
    palette.colorType = 3;
    palette.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    palette.paletteAlpha = {128, 255};
    WriteSeed("png", "palette", Fixture_WritePNG(palette, std::vector<unsigned char>(24, 1)));
    pngLayout_t grey16 = rgb;
    // Colour type 0 is greyscale, and at 16 bits each pixel takes 2 bytes. This seed also covers
    // interlacing and a transparent colour.
    grey16.colorType = 0;
    grey16.bitDepth = 16;
    grey16.interlaced = true;
    grey16.hasTransparentColor = true;
    WriteSeed("png", "grey16", Fixture_WritePNG(grey16, Ramp(6 * 4 * 2)));
    pngLayout_t greyAlpha = rgb;
    // Colour type 4 is greyscale with alpha, two bytes per pixel here.
    greyAlpha.colorType = 4;
    WriteSeed("png", "greyalpha", Fixture_WritePNG(greyAlpha, Ramp(6 * 4 * 2)));

    WriteSeed("jpeg", "colour", Fixture_WriteJPEG(16, 8, 3, Ramp(16 * 8 * 3)));
    // 9 x 9 here and 17 x 11 below are not multiples of the 8-pixel JPEG block, so the decoder
    // meets partial blocks.
    WriteSeed("jpeg", "grey", Fixture_WriteJPEG(9, 9, 1, Ramp(81), 50));
    WriteSeed("jpeg", "progressive", Fixture_WriteJPEG(17, 11, 3, Ramp(17 * 11 * 3), 80, true));
}

// ---- layouts -------------------------------------------------------------------

void WriteLayoutSeeds() {
    // wx must be initialised for the string stream; the initializer ends when the function
    // returns.
    wxInitializer initializer;
    layout_t layout;
    layout.windows.push_back({"Shaders Frame", wxRect(4, 90, 300, 180), true, true, 0, "LeftHost"});
    // A negative position and a host with no windows give the reader less common values.
    layout.windows.push_back({"Console Frame", wxRect(-20, 700, 420, 230), false, false, 0, "none"});
    layout.hosts.push_back({"LeftHost", 320, 390, {"Shaders Frame"}});
    layout.hosts.push_back({"BottomHost", 128, 0, {}});
    wxStringOutputStream out;
    // The seed is written only when Layout_Write succeeds, and it is written as UTF-8 bytes.
    if (Layout_Write(layout, out)) WriteSeed("layout", "two-windows", std::string(out.GetString().utf8_str()));
}

// .glsl program descriptions: the shapes the sample programs use, and the
// forms the reader refuses.
const char* const GLSL_SEEDS[] = {
    "vertexShaders = { \"glsl/a.vert\" }\nfragmentShaders = { \"glsl/a.frag\" }\n",
    "-- normal mapping\nvertexShaders = { \"glsl/n.vert\" }\nfragmentShaders = { \"glsl/n.frag\" }\n"
    "attributes = {\n    { \"tangent\", ATTRIBUTE_TANGENT },\n    { \"binormal\", ATTRIBUTE_BINORMAL },\n}\n",
    "vertexShaders = { \"a\", \"b\", \"c\" }\nattributes = { { \"w\", ATTRIBUTE_WEIGHT }, { 3, \"x\" } }\n",
    "fragmentShaders = \"not a table\"\nattributes = { 1, 2 }\n",
};

void WriteGLSLSeeds() {
    for (size_t i = 0; i < sizeof(GLSL_SEEDS) / sizeof(GLSL_SEEDS[0]); ++i)
        WriteSeed("glsl", "description" + std::to_string(i), std::string(GLSL_SEEDS[i]));
}

}  // namespace

// ---- main --------------------------------------------------------------------

int main(int argc, char** argv) {
    if (argc != 2) {
        // Any argument count other than one output folder prints the usage and exits with 2.
        std::fputs("usage: vantrel_fuzz_seeds OUTDIR\n", stderr);
        return 2;
    }
    g_out = argv[1];
    std::filesystem::create_directories(g_out);
    for (size_t i = 0; i < sizeof(ASCII_SEEDS) / sizeof(ASCII_SEEDS[0]); ++i)
        WriteSeed("ascii_shader", "text" + std::to_string(i), std::string(ASCII_SEEDS[i]));
    WriteAsciiBlockSeeds();
    // Only the .lshader seeds need the engine, which WriteLShaderSeeds starts and shuts down
    // itself.
    WriteLShaderSeeds();
    WriteZipSeeds();
    WriteImageSeeds();
    WriteLayoutSeeds();
    WriteGLSLSeeds();
    return 0;
}
