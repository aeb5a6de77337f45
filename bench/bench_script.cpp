// Script host: a sandboxed run of a generated material block with 1,000
// table entries, compared with the same text run unsandboxed, and the time a
// runaway loop takes to be stopped. Standard output and error go to
// /dev/null.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "document/core/console.h"
#include "document/script/scriptmanager.h"

namespace {

// One stage table per entry, in the shape of a material block.
std::string MaterialBlock(int entries) {
    std::string text = "fixed = {\n";
    for (int i = 0; i < entries; ++i)
        text += "  { blendFunc = { ADD, 1 }, depthTest = TRUE, texMap = \"textures/t" +
                std::to_string(i) + ".tga\", tcMod = { { 1, 0.5 }, { 2, 1, 2 } } },\n";
    return text + "}\n";
}

// Starts the console and the script host with the standard streams sent to
// /dev/null, and
// pushes a small constants table.
class scriptBench_t {
public:
    scriptBench_t()
        : m_devnull(std::fopen("/dev/null", "w")), m_savedOut(stdout), m_savedErr(stderr) {
        stdout = m_devnull;
        stderr = m_devnull;
        CConsole::GetInstance()->Init(65535, 255, 24, 64, 32);
        CScriptManager::GetInstance()->Init();
        CScriptManager::GetInstance()->m_errorsFatal = false;
        lua_State* L = CScriptManager::GetInstance()->GetState();
        lua_newtable(L);
        lua_pushinteger(L, 1);
        lua_setfield(L, -2, "TRUE");
        lua_pushinteger(L, 0x0001);
        lua_setfield(L, -2, "ADD");
    }
    ~scriptBench_t() {
        CScriptManager::GetInstance()->Shutdown();
        CConsole::GetInstance()->Release();
        stdout = m_savedOut;
        stderr = m_savedErr;
        std::fclose(m_devnull);
    }
    bool Run(const std::string& text) {
        CScriptManager* manager = CScriptManager::GetInstance();
        const bool ran = manager->RunSandboxed(text.data(), text.size(), "@bench", -1);
        if (ran) lua_pop(manager->GetState(), 1);
        return ran;
    }

private:
    std::FILE* m_devnull;
    std::FILE* m_savedOut;
    std::FILE* m_savedErr;
};

}  // namespace

static void BM_SandboxedBlock1000Entries(benchmark::State& state) {
    scriptBench_t bench;
    const std::string text = MaterialBlock(1000);
    for (auto _ : state)
        if (!bench.Run(text)) state.SkipWithError("the block failed");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SandboxedBlock1000Entries)->Unit(benchmark::kMillisecond);

// The same text through RunString: the cost of the sandbox itself.
static void BM_UnsandboxedBlock1000Entries(benchmark::State& state) {
    scriptBench_t bench;
    const std::string text = "local TRUE, ADD = 1, 1\n" + MaterialBlock(1000);
    for (auto _ : state)
        if (!CScriptManager::GetInstance()->RunString(text.c_str()))
            state.SkipWithError("the block failed");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_UnsandboxedBlock1000Entries)->Unit(benchmark::kMillisecond);

// How long "while true do end" runs before the instruction limit stops it.
static void BM_SandboxStopsRunawayLoop(benchmark::State& state) {
    scriptBench_t bench;
    for (auto _ : state)
        if (bench.Run("while true do end")) state.SkipWithError("the loop was not stopped");
}
BENCHMARK(BM_SandboxStopsRunawayLoop)->Unit(benchmark::kMillisecond);

// A loop whose body is C work on long strings: stopped by the time limit.
static void BM_SandboxStopsStringComparisonLoop(benchmark::State& state) {
    scriptBench_t bench;
    const std::string text =
        "local s = 'x' for i = 1, 15 do s = s .. s end\n"
        "local a, b = s .. 'y', s .. 'y'\nwhile true do local same = a == b end";
    for (auto _ : state)
        if (bench.Run(text)) state.SkipWithError("the loop was not stopped");
}
BENCHMARK(BM_SandboxStopsStringComparisonLoop)->Unit(benchmark::kMillisecond);
