// Undo on a 10,000-shader document: recording one page edit (the step, the
// memento of the one stage it touches, the bytes kept per step), for a
// fixed and a GLSL stage, beside the yardstick of snapshotting the whole
// document (its JSON dump) as an undo design without mementos would on
// every edit. Standard output and error go to /dev/null.
#include <benchmark/benchmark.h>

#include <string>

#include "document/edit/undohistory.h"
#include "document/materials/shaderdump.h"
#include "shaderbench.h"

namespace {
// One edit of the alpha reference slider of stage 0 of one list of shader
// number `index`, as the document records it.
void RecordEdit(CUndoHistory& history, unsigned index, bool glsl, float value) {
    CShader* shader = CShaderManager::GetInstance()->GetShader(index);
    history.Begin("Alpha Reference Value", 0, nullptr, editView_t());
    history.TouchStage(shader, glsl, 0);
    shader->GetStage(glsl, 0)->m_alphaRef = value;
    history.End(editView_t());
}

void RecordEdits(benchmark::State& state, bool glsl) {
    shaderBench_t bench;
    bench.MakeShaders();
    CUndoHistory history;
    // Every third shader has a GLSL stage (shaderBench_t::MakeShaders).
    const unsigned step = glsl ? 3 : 1;
    unsigned index = 0;
    float value = 0.0f;
    for (auto _ : state) {
        RecordEdit(history, index, glsl, value += 0.001f);
        index = (index + step) % SHADER_COUNT;
    }
    state.counters["bytes_per_step"] =
        benchmark::Counter(static_cast<double>(history.Bytes()) / static_cast<double>(history.StepCount()));
    state.counters["steps_kept"] = benchmark::Counter(static_cast<double>(history.StepCount()));
    history.Clear();
}
}  // namespace

static void BM_UndoRecordFixedStageEdit10000Shaders(benchmark::State& state) { RecordEdits(state, false); }
BENCHMARK(BM_UndoRecordFixedStageEdit10000Shaders)->Unit(benchmark::kMicrosecond);

static void BM_UndoRecordGLSLStageEdit10000Shaders(benchmark::State& state) { RecordEdits(state, true); }
BENCHMARK(BM_UndoRecordGLSLStageEdit10000Shaders)->Unit(benchmark::kMicrosecond);

// Yardstick: a snapshot of the whole document per edit.
static void BM_YardstickWholeDocumentSnapshot10000Shaders(benchmark::State& state) {
    shaderBench_t bench;
    bench.MakeShaders();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string snapshot = Shader_DumpAllJSON(*CShaderManager::GetInstance());
        bytes = snapshot.size();
        benchmark::DoNotOptimize(snapshot.data());
    }
    state.counters["bytes_per_step"] = benchmark::Counter(static_cast<double>(bytes));
}
BENCHMARK(BM_YardstickWholeDocumentSnapshot10000Shaders)->Unit(benchmark::kMicrosecond);
