// Command-line parsing and usage text of vantrel-cli-render. Numbers are
// read digit by digit, independently of the locale. No GL. No wx.
#include "renderargs.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "cliargs.h"
#include "document/system/asciifold.h"

namespace {

int UsageError(std::FILE* err, const std::string& problem) {
    std::fprintf(err, "vantrel-cli render: %s\nRun 'vantrel-cli render --help' for usage.\n", problem.c_str());
    return eCliExit_Usage;
}

// Reads a decimal number of digits only, at most limit; false otherwise.
bool ReadCount(const char*& text, uint32_t limit, uint32_t& value) {
    if (*text < '0' || *text > '9') return false;
    uint64_t number = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        number = number * 10 + static_cast<uint64_t>(*text - '0');
        if (number > limit) return false;
    }
    value = static_cast<uint32_t>(number);
    return true;
}

struct wordValue_t {
    const char* word;
    const char* value;  // the model name for shapes
    int number;         // the mode for backgrounds, 1/0 for on/off
};

const wordValue_t SHAPES[] = {{"quad", "$quad", 0},     {"cube", "$cube", 0},     {"sphere", "$sphere", 0},
                              {"torus", "$torus", 0},   {"teapot", "$teapot", 0}, {"2d", "", 0}};
const wordValue_t BACKGROUNDS[] = {{"none", nullptr, eRenderBackground_None},
                                   {"checkered", nullptr, eRenderBackground_Checkered},
                                   {"gradient", nullptr, eRenderBackground_Gradient}};
const wordValue_t SWITCHES[] = {{"on", nullptr, 1}, {"off", nullptr, 0}};

template <size_t N>
const wordValue_t* FindWord(const wordValue_t (&table)[N], const char* word) {
    for (const wordValue_t& row : table)
        if (std::strcmp(row.word, word) == 0) return &row;
    return nullptr;
}

// Applies one option and its value; a message for err when the value is bad.
bool SetOption(const std::string& name, const char* value, renderArgs_t& args, std::string& problem) {
    const wordValue_t* row = nullptr;
    uint32_t width = 0, height = 0, jobs = 0;
    const char* text = value;
    if (name == "--shape" && (row = FindWord(SHAPES, value))) {
        args.model = row->value;
    } else if (name == "--background" && (row = FindWord(BACKGROUNDS, value))) {
        args.background = row->number;
    } else if (name == "--glsl" && (row = FindWord(SWITCHES, value))) {
        args.glsl = row->number != 0;
    } else if (name == "--size" && ReadCount(text, RENDER_MAX_SIZE, width) && *text++ == 'x' &&
               ReadCount(text, RENDER_MAX_SIZE, height) && *text == '\0' && width > 0 && height > 0) {
        args.width = static_cast<int>(width);
        args.height = static_cast<int>(height);
    } else if (name == "--time" && ReadCount(text, RENDER_MAX_TIME, args.timeMs) && *text == '\0') {
    } else if (name == "--jobs" && ReadCount(text, RENDER_MAX_JOBS, jobs) && *text == '\0' && jobs > 0) {
        args.jobs = jobs;
    } else if ((name == "--data" || name == "--all") && *value) {
        (name == "--data" ? args.dataFolder : args.allFolder) = value;
    } else {
        problem = "bad value '" + std::string(value) + "' for " + name + ": ";
        if (name == "--shape") problem += "use quad, cube, sphere, torus, teapot or 2d.";
        else if (name == "--background") problem += "use none, checkered or gradient.";
        else if (name == "--glsl") problem += "use on or off.";
        else if (name == "--size") problem += "use WIDTHxHEIGHT, each from 1 to " + std::to_string(RENDER_MAX_SIZE) + " pixels.";
        else if (name == "--time") problem += "use whole milliseconds from 0 to " + std::to_string(RENDER_MAX_TIME) + ".";
        else if (name == "--jobs") problem += "use a whole number of worker processes from 1 to " + std::to_string(RENDER_MAX_JOBS) + ".";
        else problem += "a folder name must not be empty.";
        return false;
    }
    return true;
}

bool TakesValue(const std::string& name) {
    static const char* const NAMES[] = {"--shape", "--size", "--time", "--background", "--glsl", "--data", "--all", "--jobs"};
    for (const char* known : NAMES)
        if (name == known) return true;
    return false;
}

bool EndsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    return Ascii_Lowered(path.substr(path.size() - 4)) == ".png";
}

// The processors online, at least 1 and at most RENDER_MAX_JOBS.
unsigned ProcessorCount() {
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online < 1 ? 1u : static_cast<unsigned>(std::min<long>(online, RENDER_MAX_JOBS));
}

// The files after the options: FILE SHADER OUT, or FILE... with --all.
int CheckFiles(const std::vector<std::string>& files, renderArgs_t& args, std::FILE* err) {
    const bool all = !args.allFolder.empty();
    if (all ? files.empty() : files.size() != 3u)
        return UsageError(err, all ? "render --all OUTDIR takes one or more files: FILE..."
                                   : "render takes three names: FILE SHADER OUT.png.");
    if (!all && args.jobs > 0) return UsageError(err, "--jobs goes with --all: one shader is drawn by one process.");
    if (args.jobs == 0) args.jobs = ProcessorCount();
    args.file = files[0];
    if (all) {
        args.files = files;
        return eCliExit_Ok;
    }
    args.files.assign(1, files[0]);
    args.shader = files[1];
    args.out = files[2];
    if (!EndsWithPng(args.out)) return UsageError(err, "render writes PNG pictures: OUT must end in .png.");
    return eCliExit_Ok;
}

}  // namespace

int Render_ParseArgs(int argc, const char* const* argv, renderArgs_t& args, std::FILE* err) {
    args = renderArgs_t();
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            args.help = true;
            return eCliExit_Ok;
        }
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (!TakesValue(name)) return UsageError(err, "unknown option '" + arg + "'.");
        const char* value = equals != std::string::npos ? argv[i] + equals + 1 : (i + 1 < argc ? argv[++i] : nullptr);
        if (!value) return UsageError(err, name + " needs a value.");
        std::string problem;
        if (!SetOption(name, value, args, problem)) return UsageError(err, problem);
    }
    return CheckFiles(files, args, err);
}

void Render_PrintUsage(std::FILE* out) {
    std::fprintf(out,
        "Usage: vantrel-cli render [OPTIONS] FILE SHADER OUT.png\n"
        "       vantrel-cli render --all OUTDIR [--jobs N] [OPTIONS] FILE...\n"
        "\n"
        "Draws a shader of a material file as the editor's preview does and writes\n"
        "the picture as a PNG. Needs no display: OpenGL runs off-screen through EGL.\n"
        "\n"
        "Options:\n"
        "  --shape quad|cube|sphere|torus|teapot|2d   the model (default cube); 2d draws\n"
        "                               the shader on a flat screen-aligned panel\n"
        "  --size WxH                   picture size in pixels (default 640x480, each\n"
        "                               side 1 to %d)\n"
        "  --time MS                    the clock animated stages read, in milliseconds\n"
        "                               (default 0)\n"
        "  --background none|checkered|gradient   behind the model (default none: grey)\n"
        "  --glsl on|off                draw GLSL stages when the driver has GLSL (on,\n"
        "                               the default) or always the fixed stages (off)\n"
        "  --data DIR                   the data folder textures are found in (default:\n"
        "                               the data folder beside the program, else the\n"
        "                               installed one); the folder of FILE is searched too\n"
        "  --all OUTDIR                 one picture per shader of FILE into OUTDIR (made\n"
        "                               when missing), named after the shader: letters,\n"
        "                               digits, '_' and '-' kept, every other byte as %%XX;\n"
        "                               with several files, each file's pictures go to\n"
        "                               OUTDIR/PATH, PATH being the file's path below the\n"
        "                               files' common folder without .shader/.lshader\n"
        "  --jobs N                     with --all: draw the files in N worker processes\n"
        "                               (1 to %u; default: the processors online)\n"
        "\n"
        "Exit codes:\n"
        "  0  done, no error reported\n"
        "  1  an error was reported: no OpenGL, a file that is missing or has errors,\n"
        "     a shader that is not in the file or could not be drawn without errors,\n"
        "     a picture or the standard output that could not be written\n"
        "  2  the command line was not understood\n",
        RENDER_MAX_SIZE, RENDER_MAX_JOBS);
}
