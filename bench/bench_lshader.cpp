// .lshader reader and writer: loading a file of 10,000 shaders (made by the
// writer) and writing 10,000 shaders, in shaders per second. Standard
// output and error go to /dev/null; files go to a temporary folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "shaderbench.h"


static void BM_LShaderRead10000Shaders(benchmark::State& state) {
    shaderBench_t bench;
    const std::string path = bench.Path("read.lshader");
    bench.MakeShaders();
    if (!CLShaderLoader::SaveFile(path.c_str())) state.SkipWithError("the file was not written");
    for (auto _ : state) {
        state.PauseTiming();
        bench.ClearShaders();
        state.ResumeTiming();
        if (!CLShaderLoader::LoadFile(path.c_str())) state.SkipWithError("the file was not read");
    }
    if (CShaderManager::GetInstance()->GetShaderCount() != SHADER_COUNT)
        state.SkipWithError("not every shader was read");
    state.SetItemsProcessed(state.iterations() * SHADER_COUNT);
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_LShaderRead10000Shaders)->Unit(benchmark::kMillisecond);

static void BM_LShaderWrite10000Shaders(benchmark::State& state) {
    shaderBench_t bench;
    const std::string path = bench.Path("write.lshader");
    bench.MakeShaders();
    for (auto _ : state)
        if (!CLShaderLoader::SaveFile(path.c_str())) state.SkipWithError("the file was not written");
    state.SetItemsProcessed(state.iterations() * SHADER_COUNT);
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_LShaderWrite10000Shaders)->Unit(benchmark::kMillisecond);
