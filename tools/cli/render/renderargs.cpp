// Command-line parsing and usage text of vantrel-cli-render: the options'
// table; the shared option reader does the reading. Numbers are read digit
// by digit, independently of the locale. No GL. No wx.
#include "renderargs.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "cliargs.h"
#include "optionreader.h"
#include "document/system/asciifold.h"

namespace {

// Writes the problem and a pointer to --help to err, and returns eCliExit_Usage so that callers
// can return its result directly as their exit code.
int UsageError(std::FILE* err, const std::string& problem) {
    std::fprintf(err, "vantrel-cli render: %s\nRun 'vantrel-cli render --help' for usage.\n", problem.c_str());
    return eCliExit_Usage;
}

// Reads a decimal number of digits only, at most limit; false otherwise.
bool ReadCount(const char*& text, uint32_t limit, uint32_t& value) {
    // At least one digit is required. Reading stops at the first character that is not a digit and
    // leaves text pointing there, so the caller can check what follows, such as the 'x' in --size.
    if (*text < '0' || *text > '9') return false;
    uint64_t number = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        number = number * 10 + static_cast<uint64_t>(*text - '0');
        // The check runs after every digit, so number never grows past limit*10+9 and the 64-bit
        // sum cannot overflow. For example, "4097" with limit 4096 fails on its fourth digit.
        if (number > limit) return false;
    }
    value = static_cast<uint32_t>(number);
    return true;
}

// One accepted word of an option. Each table uses only the field it needs: value for shapes,
// number for backgrounds and switches.
struct wordValue_t {
    const char* word;
    const char* value;  // the model name for shapes
    int number;         // the mode for backgrounds, 1/0 for on/off
};

// "2d" maps to an empty model name, which is the 2D panel mode described in renderArgs_t.
const wordValue_t SHAPES[] = {{"quad", "$quad", 0},     {"cube", "$cube", 0},     {"sphere", "$sphere", 0},
                              {"torus", "$torus", 0},   {"teapot", "$teapot", 0}, {"2d", "", 0}};
const wordValue_t BACKGROUNDS[] = {{"none", nullptr, eRenderBackground_None},
                                   {"checkered", nullptr, eRenderBackground_Checkered},
                                   {"gradient", nullptr, eRenderBackground_Gradient}};
const wordValue_t SWITCHES[] = {{"on", nullptr, 1}, {"off", nullptr, 0}};

// A linear, case-sensitive exact match, so "Cube" is refused. It returns null when no row has the
// word.
template <size_t N>
const wordValue_t* FindWord(const wordValue_t (&table)[N], const char* word) {
    for (const wordValue_t& row : table)
        if (std::strcmp(row.word, word) == 0) return &row;
    return nullptr;
}

// The message for a value an option refuses.
bool BadValue(const char* name, const char* value, const std::string& hint, std::string& problem) {
    problem = "bad value '" + std::string(value) + "' for " + name + ": " + hint;
    return false;
}

// An option whose value is a word of table; set applies the word's row.
template <size_t N>
cliOption_t WordOption(const char* name, const wordValue_t (&table)[N], const char* hint,
                       std::function<void(const wordValue_t&)> set) {
    // The table is captured by reference, which holds because every table here is a
    // namespace-scope array. The name and hint are string literals. An unknown word leaves args
    // untouched.
    return {name, true, nullptr, [name, &table, hint, set](const char* value, std::string& problem) {
                const wordValue_t* row = FindWord(table, value);
                if (!row) return BadValue(name, value, hint, problem);
                set(*row);
                return true;
            }};
}

// An option whose value is a whole number from low to limit.
cliOption_t CountOption(const char* name, uint32_t low, uint32_t limit, const std::string& hint,
                        std::function<void(uint32_t)> set) {
    return {name, true, nullptr, [=](const char* value, std::string& problem) {
                const char* text = value;
                uint32_t number = 0;
                // The whole value must be digits: trailing text such as "12ms" fails on *text !=
                // '\0'. Values below low are refused too, so --jobs 0 fails because its low is 1.
                if (!ReadCount(text, limit, number) || *text != '\0' || number < low)
                    return BadValue(name, value, hint, problem);
                set(number);
                return true;
            }};
}

// An option whose value is a folder name, which must not be empty.
cliOption_t FolderOption(const char* name, std::string& folder) {
    // The lambda keeps a reference to folder, so args must outlive the returned options while they
    // are read. An empty value is refused, which keeps an empty allFolder meaning "no --all".
    return {name, true, nullptr, [name, &folder](const char* value, std::string& problem) {
                if (!*value) return BadValue(name, value, "a folder name must not be empty.", problem);
                folder = value;
                return true;
            }};
}

// Every option, named once, writing into args.
std::vector<cliOption_t> Options(renderArgs_t& args) {
    // Built once and copied into the --size lambda, since the option's message is needed only
    // after parsing fails.
    const std::string sizeHint = "use WIDTHxHEIGHT, each from 1 to " + std::to_string(RENDER_MAX_SIZE) + " pixels.";
    return {
        WordOption("--shape", SHAPES, "use quad, cube, sphere, torus, teapot or 2d.",
                   [&args](const wordValue_t& row) { args.model = row.value; }),
        {"--size", true, nullptr, [&args, sizeHint](const char* value, std::string& problem) {
             const char* text = value;
             uint32_t width = 0, height = 0;
             // For example, "800x600" reads 800, steps over a lowercase 'x', reads 600 and must
             // then be at the end. "800X600", "800x" and "0x600" are all refused, the last by the
             // zero check.
             if (!ReadCount(text, RENDER_MAX_SIZE, width) || *text++ != 'x' ||
                 !ReadCount(text, RENDER_MAX_SIZE, height) || *text != '\0' || width == 0 || height == 0)
                 return BadValue("--size", value, sizeHint, problem);
             args.width = static_cast<int>(width);
             args.height = static_cast<int>(height);
             return true;
         }},
        CountOption("--time", 0, RENDER_MAX_TIME,
                    "use whole milliseconds from 0 to " + std::to_string(RENDER_MAX_TIME) + ".",
                    [&args](uint32_t ms) { args.timeMs = ms; }),
        WordOption("--background", BACKGROUNDS, "use none, checkered or gradient.",
                   [&args](const wordValue_t& row) { args.background = row.number; }),
        WordOption("--glsl", SWITCHES, "use on or off.", [&args](const wordValue_t& row) { args.glsl = row.number != 0; }),
        FolderOption("--data", args.dataFolder),
        FolderOption("--all", args.allFolder),
        CountOption("--jobs", 1, RENDER_MAX_JOBS,
                    "use a whole number of worker processes from 1 to " + std::to_string(RENDER_MAX_JOBS) + ".",
                    [&args](uint32_t jobs) { args.jobs = jobs; }),
    };
}

bool EndsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    // Case-insensitive, so "out.PNG" passes. A path of exactly ".png" also passes, since only the
    // last four characters are compared.
    return Ascii_Lowered(path.substr(path.size() - 4)) == ".png";
}

// The processors online, at least 1 and at most RENDER_MAX_JOBS.
unsigned ProcessorCount() {
    // sysconf gives -1 when the count is unknown, and that case falls back to one process.
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online < 1 ? 1u : static_cast<unsigned>(std::min<long>(online, RENDER_MAX_JOBS));
}

// The files after the options: FILE SHADER OUT, or FILE... with --all.
int CheckFiles(const std::vector<std::string>& files, renderArgs_t& args, std::FILE* err) {
    // --all mode is chosen only by a non-empty allFolder, which FolderOption guarantees whenever
    // --all was given.
    const bool all = !args.allFolder.empty();
    if (all ? files.empty() : files.size() != 3u)
        return UsageError(err, all ? "render --all OUTDIR takes one or more files: FILE..."
                                   : "render takes three names: FILE SHADER OUT.png.");
    // jobs is still 0 here unless --jobs was given, because Render_ParseArgs reset args first.
    // This check must therefore come before the default is filled in on the next line.
    if (!all && args.jobs > 0) return UsageError(err, "--jobs goes with --all: one shader is drawn by one process.");
    if (args.jobs == 0) args.jobs = ProcessorCount();
    // files[0] exists in both modes, because the count check above refused an empty list.
    args.file = files[0];
    if (all) {
        args.files = files;
        return eCliExit_Ok;
    }
    // In the single-shader mode, files holds only the material file, not SHADER or OUT.
    args.files.assign(1, files[0]);
    args.shader = files[1];
    args.out = files[2];
    if (!EndsWithPng(args.out)) return UsageError(err, "render writes PNG pictures: OUT must end in .png.");
    return eCliExit_Ok;
}

}  // namespace

int Render_ParseArgs(int argc, const char* const* argv, renderArgs_t& args, std::FILE* err) {
    // Resetting args drops values left by an earlier call and sets jobs back to 0, its "not given"
    // mark.
    args = renderArgs_t();
    std::vector<std::string> files;
    std::string problem;
    // The options write straight into args as they are read, so a successful read leaves args
    // filled before CheckFiles looks at the remaining names.
    switch (Cli_ReadOptions(argc, argv, 1, Options(args), files, problem)) {
    case eOptionRead_Ok:
        return CheckFiles(files, args, err);
    case eOptionRead_Help:
        // Help skips the file checks, so "--help" alone is accepted even without FILE.
        args.help = true;
        return eCliExit_Ok;
    // For an unknown option, problem holds the option text as typed, not a finished message.
    case eOptionRead_Unknown:
        return UsageError(err, "unknown option '" + problem + "'.");
    case eOptionRead_Bad:
        // For a bad value, problem is the full message already written by BadValue, so this case
        // falls through to the shared report below.
        break;
    }
    return UsageError(err, problem);
}

void Render_PrintUsage(std::FILE* out) {
    // %d takes the int RENDER_MAX_SIZE and %u the uint32_t RENDER_MAX_JOBS, in that order. %%XX
    // prints a literal "%XX".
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
