// The recovery copy of a 10,000-shader document: the .lshader text made in
// memory in one piece (the editor makes it in slices between its other work,
// and a worker thread writes it; bench_recoverypause measures the pauses)
// beside the yardstick of writing the same file in one go (text, write,
// fsync, rename). Standard output and error go to /dev/null.
#include <benchmark/benchmark.h>

#include <string>

#include "shaderbench.h"

static void BM_RecoveryTextInOnePiece10000Shaders(benchmark::State& state) {
    shaderBench_t bench;
    bench.MakeShaders();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = CLShaderLoader::SaveText("/home/user/materials/bench.lshader");
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes));
}
BENCHMARK(BM_RecoveryTextInOnePiece10000Shaders)->Unit(benchmark::kMillisecond);

// Yardstick: the whole copy written at once.
static void BM_YardstickSynchronousWrite10000Shaders(benchmark::State& state) {
    shaderBench_t bench;
    bench.MakeShaders();
    const std::string path = bench.Path("copy.lshader");
    for (auto _ : state)
        if (!CLShaderLoader::SaveFile(path.c_str())) state.SkipWithError("the file was not written");
}
BENCHMARK(BM_YardstickSynchronousWrite10000Shaders)->Unit(benchmark::kMillisecond);
