// The command line of vantrel-cli-render (run as "vantrel-cli render"):
// options, files and the usage text. Exit codes are vantrel-cli's.
// No engine state is touched here. No GL. No wx.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The largest picture side in pixels: larger pictures would need hundreds
// of megabytes of render targets.
constexpr int RENDER_MAX_SIZE = 4096;
// The largest --time in milliseconds: the stage clock is a 32-bit count
// used as a signed number.
constexpr uint32_t RENDER_MAX_TIME = 2147483647u;
// The most worker processes of --jobs: each holds a GL context and its
// textures, so more than a machine has processors only costs memory.
constexpr uint32_t RENDER_MAX_JOBS = 256;

// Background modes, numbered as the preview numbers them.
enum eRenderBackground {
    eRenderBackground_None = 0,
    eRenderBackground_Checkered = 1,
    eRenderBackground_Gradient = 2,
};

struct renderArgs_t {
    bool help = false;
    std::string model = "$cube";  // primitive model name; empty draws the 2D panel
    int width = 640;              // pixels, 1 ... RENDER_MAX_SIZE
    int height = 480;             // pixels, 1 ... RENDER_MAX_SIZE
    uint32_t timeMs = 0;          // the stage clock while drawing
    int background = eRenderBackground_None;
    bool glsl = true;         // the GLSL switch: GLSL stages drawn when the driver has GLSL
    std::string dataFolder;   // empty: the "data" folder beside the program
    std::string allFolder;    // --all: one picture per shader into this folder; empty otherwise
    unsigned jobs = 0;        // --jobs: worker processes for several files, 1 ... RENDER_MAX_JOBS; 0 until parsed
    std::vector<std::string> files;  // the material files: one, or several with --all
    std::string file;         // the first material file
    std::string shader;       // the shader to draw (not with --all)
    std::string out;          // the picture to write (not with --all)
};

// Reads argv (argv[0] is the program); jobs defaults to the processors
// online (at most RENDER_MAX_JOBS). Returns eCliExit_Ok, or
// eCliExit_Usage after writing what is wrong and a hint to err.
int Render_ParseArgs(int argc, const char* const* argv, renderArgs_t& args, std::FILE* err);
void Render_PrintUsage(std::FILE* out);
