// ASCII ".shader" reader throughput: a generated file of 10,000 shaders
// (about 2 MB, 1 to 3 stages each, a realistic mix of commands and
// comments) loaded through CShaderManager::LoadFile, and a file of 100,000
// error lines (the cost of reporting). Standard output and error go to
// /dev/null.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/core/console.h"
#include "document/materials/shadermanager.h"
#include "document/texture/texturemanager.h"
#include "shadertext.h"

namespace {

std::string ErrorFile(int lines) {
    std::string text = "errors\n{\n";
    for (int i = 0; i < lines; ++i) text += "\tunknownCommand " + std::to_string(i) + "\n";
    return text + "}\n";
}

// Console, textures and shader manager started, the standard streams sent
// to /dev/null, and the text written to a temporary file.
class readerBench_t {
public:
    explicit readerBench_t(const std::string& text)
        : m_devnull(std::fopen("/dev/null", "w")), m_savedOut(stdout), m_savedErr(stderr) {
        m_path = (std::filesystem::temp_directory_path() / "vantrel_bench.shader").string();
        std::ofstream(m_path, std::ios::binary | std::ios::trunc) << text;
        m_size = static_cast<int64_t>(text.size());
        stdout = m_devnull;
        stderr = m_devnull;
        CConsole::GetInstance()->Init(65535, 255, 24, 64, 32);
        CTextureManager::GetInstance()->CreateDefaults();
        CShaderManager::GetInstance()->Init();
    }
    ~readerBench_t() {
        CShaderManager::GetInstance()->Shutdown();
        CTextureManager::GetInstance()->FreeAll();
        CConsole::GetInstance()->Release();
        stdout = m_savedOut;
        stderr = m_savedErr;
        std::fclose(m_devnull);
        std::filesystem::remove(m_path);
    }
    bool Load() { return CShaderManager::GetInstance()->LoadFile(m_path.c_str()); }
    int64_t Size() const { return m_size; }

private:
    std::FILE* m_devnull;
    std::FILE* m_savedOut;
    std::FILE* m_savedErr;
    std::string m_path;
    int64_t m_size = 0;
};

}  // namespace

static void BM_Load10000Shaders(benchmark::State& state) {
    readerBench_t bench(benchtext::ShaderFile(10000));
    for (auto _ : state)
        if (!bench.Load()) state.SkipWithError("the file was not loaded");
    if (CShaderManager::GetInstance()->GetShaderCount() != 10000)
        state.SkipWithError("not every shader was loaded");
    state.counters["file_bytes"] = static_cast<double>(bench.Size());
    state.SetBytesProcessed(state.iterations() * bench.Size());
}
BENCHMARK(BM_Load10000Shaders)->Unit(benchmark::kMillisecond);

static void BM_Load100000ErrorLines(benchmark::State& state) {
    readerBench_t bench(ErrorFile(100000));
    for (auto _ : state)
        if (!bench.Load()) state.SkipWithError("the file was not loaded");
    state.SetBytesProcessed(state.iterations() * bench.Size());
}
BENCHMARK(BM_Load100000ErrorLines)->Unit(benchmark::kMillisecond);
