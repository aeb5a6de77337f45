// vantrel-cli as a user runs it, one whole process per command, beside a
// yardstick run on the same input in the same iteration:
//  - list and check against shadertok (bench/yardstick: reads .shader text
//    with stdio, splits tokens, converts numbers, counts shaders and stages)
//    on a generated file of 10,000 shaders and on the hand-written scripts of
//    bench/scripts (list runs once per file, check once over all files);
//  - list of the same shaders written as .lshader against "luac5.4 -p" on
//    their block bodies, each wrapped in "do ... end".
// The time is the CLI's processor time (user + system, from wait4); the
// counters give the yardstick's, their ratio and the CLI's peak resident
// memory. VANTREL_CLI_BEFORE=PATH adds the same cases for a second CLI build,
// run side by side with this one. Output of every process goes to /dev/null.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "shadertext.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using argv_t = std::vector<std::string>;

struct runResult_t {
    double cpuSeconds = 0;  // user + system of the finished process
    double peakMiB = 0;     // its largest resident set
    bool ok = false;        // started and ended by exit (any code)
};

// Runs argv[0] (searched on PATH) with every output sent to /dev/null.
runResult_t Run(const argv_t& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    runResult_t result;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;
    int status = 0;
    struct rusage usage = {};
    if (wait4(pid, &status, 0, &usage) != pid) return result;
    result.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                        (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    result.peakMiB = usage.ru_maxrss / 1024.0;
    result.ok = WIFEXITED(status);
    return result;
}

// The folder of this benchmark program, where vantrel-cli and shadertok are.
std::string ProgramFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

// The bodies of the "#shader" blocks of an .lshader file, each wrapped in
// "do ... end", as one Lua chunk.
void WriteLuaBodies(const std::string& lshader, const std::string& lua) {
    std::ifstream in(lshader);
    std::ofstream out(lua, std::ios::trunc);
    std::string line;
    bool inBlock = false;
    while (std::getline(in, line)) {
        if (!inBlock && line.rfind("#shader ", 0) == 0) {
            inBlock = true;
            out << "do\n";
        } else if (inBlock && line.rfind("#endshader", 0) == 0) {
            inBlock = false;
            out << "end\n";
        } else if (inBlock) {
            out << line << '\n';
        }
    }
}

// One input set: .shader files, and the same shaders as .lshader files with
// their Lua bodies.
struct inputSet_t {
    std::vector<std::string> shaders, lshaders, luaBodies;
};

// The files every case reads, made once in a temporary folder.
class benchInputs_t {
public:
    benchInputs_t() : m_bin(ProgramFolder()) {
        std::string pattern = (fs::temp_directory_path() / "vantrel-bench-cli-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_folder = pattern;
        const std::string generated = m_folder + "/generated.shader";
        std::ofstream(generated, std::ios::trunc) << benchtext::ShaderFile(10000);
        Add(m_generated, generated);
        std::vector<std::string> scripts;
        for (const auto& entry : fs::directory_iterator(VANTREL_BENCH_SCRIPTS))
            if (entry.path().extension() == ".shader") scripts.push_back(entry.path().string());
        std::sort(scripts.begin(), scripts.end());
        for (const std::string& script : scripts) {
            const std::string copy = m_folder + "/" + fs::path(script).filename().string();
            fs::copy_file(script, copy, fs::copy_options::overwrite_existing);
            Add(m_scripts, copy);
        }
    }
    ~benchInputs_t() {
        std::error_code ignored;
        if (!m_folder.empty()) fs::remove_all(m_folder, ignored);
    }
    const inputSet_t& Generated() const { return m_generated; }
    const inputSet_t& Scripts() const { return m_scripts; }
    std::string Bin(const char* name) const { return m_bin + "/" + name; }

private:
    // The .lshader form is written by this build's own CLI (--force: the
    // hand-written scripts hold deliberate mistakes).
    void Add(inputSet_t& set, const std::string& shader) {
        const std::string stem = shader.substr(0, shader.size() - 7);
        set.shaders.push_back(shader);
        set.lshaders.push_back(stem + ".lshader");
        set.luaBodies.push_back(stem + "_bodies.lua");
        Run({Bin("vantrel-cli"), "convert", "--force", shader, set.lshaders.back()});
        WriteLuaBodies(set.lshaders.back(), set.luaBodies.back());
    }

    std::string m_bin;
    std::string m_folder;
    inputSet_t m_generated, m_scripts;
};

const benchInputs_t& Inputs() {
    static benchInputs_t inputs;
    return inputs;
}

// The commands of one case: what the CLI runs and what the yardstick runs.
struct benchCase_t {
    std::vector<argv_t> cli, yardstick;
};

argv_t Command(const std::string& program, const std::vector<std::string>& first,
               const std::vector<std::string>& files) {
    argv_t argv{program};
    argv.insert(argv.end(), first.begin(), first.end());
    argv.insert(argv.end(), files.begin(), files.end());
    return argv;
}

// list: one process per file; check: one process over all files.
benchCase_t MakeCase(const std::string& cli, const std::string& command, const inputSet_t& set,
                     bool lshader) {
    benchCase_t result;
    const std::vector<std::string>& files = lshader ? set.lshaders : set.shaders;
    const std::string tokenizer = Inputs().Bin("shadertok");
    if (command == "check") {
        result.cli.push_back(Command(cli, {"check"}, files));
        result.yardstick.push_back(Command(tokenizer, {}, set.shaders));
        return result;
    }
    for (size_t i = 0; i < files.size(); ++i) {
        result.cli.push_back(Command(cli, {"list"}, {files[i]}));
        result.yardstick.push_back(lshader ? Command("luac5.4", {"-p"}, {set.luaBodies[i]})
                                           : Command(tokenizer, {}, {set.shaders[i]}));
    }
    return result;
}

// Sums the processor time of commands; false when one could not run.
bool RunAll(const std::vector<argv_t>& commands, double& cpu, double& peak) {
    for (const argv_t& argv : commands) {
        const runResult_t result = Run(argv);
        if (!result.ok) return false;
        cpu += result.cpuSeconds;
        peak = std::max(peak, result.peakMiB);
    }
    return true;
}

void RunCase(benchmark::State& state, const benchCase_t& bench) {
    double cliTotal = 0, yardstickTotal = 0, cliPeak = 0, yardstickPeak = 0;
    for (auto _ : state) {
        double cli = 0, yardstick = 0;
        if (!RunAll(bench.yardstick, yardstick, yardstickPeak) || !RunAll(bench.cli, cli, cliPeak)) {
            state.SkipWithError("a command could not be run");
            return;
        }
        state.SetIterationTime(cli);
        cliTotal += cli;
        yardstickTotal += yardstick;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["yardstick_ms"] = yardstickTotal / runs * 1000;
    state.counters["ratio"] = yardstickTotal > 0 ? cliTotal / yardstickTotal : 0;
    state.counters["cli_peak_MiB"] = cliPeak;
}

// Every case for each CLI build in turn, so that builds run side by side.
void RegisterCases(const std::vector<std::pair<std::string, std::string>>& builds) {
    struct { const char* name; const char* command; bool scripts, lshader; } const CASES[] = {
        {"list/generated", "list", false, false}, {"check/generated", "check", false, false},
        {"list/scripts", "list", true, false},    {"check/scripts", "check", true, false},
        {"list_lshader/generated", "list", false, true},
        {"list_lshader/scripts", "list", true, true},
    };
    for (const auto& c : CASES) {
        const inputSet_t& set = c.scripts ? Inputs().Scripts() : Inputs().Generated();
        for (const auto& [label, cli] : builds) {
            const benchCase_t bench = MakeCase(cli, c.command, set, c.lshader);
            const std::string name = std::string("BM_Cli/") + c.name + "/" + label;
            benchmark::RegisterBenchmark(name.c_str(),
                                         [bench](benchmark::State& state) { RunCase(state, bench); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(8);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<std::string, std::string>> builds;
    if (const char* before = std::getenv("VANTREL_CLI_BEFORE")) builds.emplace_back("before", before);
    builds.emplace_back("this_build", Inputs().Bin("vantrel-cli"));
    RegisterCases(builds);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
