// The dispatched math routines, portable against SSE: the 4x4 matrix product
// (chained over a batch of matrices), vertex skinning and the reciprocal
// square root. The argument selects the routine set (0 portable, 1 SSE).
#include <benchmark/benchmark.h>

#include <vector>

#include "document/math/mathdispatch.h"
#include "document/math/mathlib.h"
#include "document/math/vertex.h"

namespace {

// Math_GetRoutines gives null for a set the processor lacks, so this marks the run skipped and
// each caller must return at once; otherwise the set's name becomes the label that tells the
// portable and SSE rows apart.
const mathRoutines_t* RoutinesOrSkip(benchmark::State& state) {
    const mathRoutines_t* set = Math_GetRoutines(static_cast<eMathRoutines>(state.range(0)));
    if (!set) state.SkipWithError("routine set not available on this processor");
    else state.SetLabel(set->name);
    return set;
}

void BM_MatrixMultiply(benchmark::State& state) {
    const mathRoutines_t* set = RoutinesOrSkip(state);
    if (!set) return;
    constexpr int COUNT = 256;
    std::vector<matrix_t> matrices(COUNT, matrix_t::Identity());
    // Each matrix gets its own angles (i = 2 gives 3, 1, 5), so the chained product never settles
    // on the identity.
    for (int i = 0; i < COUNT; ++i) RotateEuler(matrices[i], {i * 1.5f, i * 0.5f, i * 2.5f});
    matrix_t result = matrix_t::Identity();
    for (auto _ : state) {
        // result.m is both the left operand and the destination, so each product feeds the next
        // and the whole batch forms one dependent chain that carries on across iterations.
        for (const matrix_t& m : matrices) set->matrixMultiply(result.m, m.m, result.m);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * COUNT);
}
BENCHMARK(BM_MatrixMultiply)->Arg(eMathRoutines_Portable)->Arg(eMathRoutines_SSE);

void BM_SkinVertices(benchmark::State& state) {
    const mathRoutines_t* set = RoutinesOrSkip(state);
    if (!set) return;
    constexpr int COUNT = 4096;
    std::vector<vertex_t> src(COUNT), dst(COUNT);
    for (int i = 0; i < COUNT; ++i) {
        src[i] = {};
        src[i].position[0] = static_cast<float>(i);
        // A w of 1 lets the translation in m move each position, while the unit z normal is only
        // rotated.
        src[i].position[3] = 1.0f;
        src[i].normal[2] = 1.0f;
    }
    matrix_t m = matrix_t::Identity();
    // Translation followed by a rotation about a tilted axis makes every output component depend
    // on the matrix.
    Translate(m, {1, 2, 3});
    RotateAxis(m, {1, 1, 0}, 30.0f);
    for (auto _ : state) {
        set->skinVertices(dst.data(), src.data(), COUNT, m.m);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * COUNT);
}
BENCHMARK(BM_SkinVertices)->Arg(eMathRoutines_Portable)->Arg(eMathRoutines_SSE);

void BM_ReciprocalSqrt(benchmark::State& state) {
    const mathRoutines_t* set = RoutinesOrSkip(state);
    if (!set) return;
    // x grows by 0.5 per call and is never reset (after the first iteration it is 513), and the
    // running sum keeps the calls from being dropped.
    float x = 1.0f, sum = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < 1024; ++i) {
            sum += set->rsqrt(x);
            x += 0.5f;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_ReciprocalSqrt)->Arg(eMathRoutines_Portable)->Arg(eMathRoutines_SSE);

}  // namespace
