// Building each built-in shape (geometry, tangent frames, bounds), without
// GL and without a vertex buffer.
#include <benchmark/benchmark.h>

#include "document/core/console.h"
#include "renderer/model/bonemodel.h"
#include "renderer/model/primitives.h"

namespace {

void BM_BuildPrimitive(benchmark::State& state, const char* name) {
    for (auto _ : state) {
        CBoneModel model;
        benchmark::DoNotOptimize(BuildPrimitive(name, model));
    }
}
BENCHMARK_CAPTURE(BM_BuildPrimitive, quad, "$quad");
BENCHMARK_CAPTURE(BM_BuildPrimitive, cube, "$cube");
BENCHMARK_CAPTURE(BM_BuildPrimitive, sphere, "$sphere");
BENCHMARK_CAPTURE(BM_BuildPrimitive, teapot, "$teapot");
BENCHMARK_CAPTURE(BM_BuildPrimitive, torus, "$torus");

}  // namespace
