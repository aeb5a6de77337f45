// GLSL costs: reading, compiling and linking the sample programs of data/,
// and one frame's Apply of a GLSL stage with eight uniforms (uniform upload
// included). Runs on the GL tests' hidden context (start it under xvfb-run).
#include <benchmark/benchmark.h>

#include <string>

#include "document/core/console.h"
#include "document/script/scriptmanager.h"
#include "document/shader/shaderstageglsl.h"
#include "document/vfs/vfs.h"
#include "fixtures/temp_folder.h"
#include "gl/gl_context.h"
#include "renderer/draw/renderer.h"
#include "renderer/gl/renderstate.h"
#include "renderer/program/program.h"
#include "renderer/program/programmanager.h"

namespace {

const char* const SAMPLE_PROGRAMS[] = {"glsl/textured.glsl", "glsl/normalmap.glsl",
                                       "glsl/rimlight.glsl", "glsl/distort.glsl",
                                       "glsl/invert.glsl"};

// A program with eight active uniforms of the common types.
const char* const EIGHT_VERTEX =
    "void main() { gl_Position = ftransform(); gl_TexCoord[0] = gl_MultiTexCoord0; }\n";
const char* const EIGHT_FRAGMENT =
    "uniform float f;\nuniform vec2 v2;\nuniform vec3 v3;\nuniform vec4 v4;\nuniform int i;\n"
    "uniform bool b;\nuniform sampler2D tex0;\nuniform vec4 colours[2];\n"
    "void main() {\n"
    "  vec4 c = texture2D(tex0, gl_TexCoord[0].xy) * f + vec4(v2, v3.x, float(i)) + v4;\n"
    "  gl_FragColor = (b ? c : c * 0.5) + colours[0] + colours[1] + vec4(v3, 0.0);\n"
    "}\n";

// Starts the renderer on the hidden context with GLSL switched on, the
// script host and the file system over data/ and a folder with the
// eight-uniform program; false without a display or GLSL.
bool Ready() {
    static TempFolder folder;
    static const bool ready = [] {
        if (!GLTest_CreateContext()) return false;
        folder.Write("bench/eight.vert", EIGHT_VERTEX);
        folder.Write("bench/eight.frag", EIGHT_FRAGMENT);
        folder.Write("bench/eight.glsl",
                     "vertexShaders = { 'bench/eight.vert' } fragmentShaders = { 'bench/eight.frag' }");
        CConsole::GetInstance()->Init(1u << 16, 255, 24, 64, 32);
        CScriptManager::GetInstance()->Init();
        CRenderer::GetInstance()->Init();
        CRenderState::GetInstance()->SetUseGLSL(true);
        const std::string paths = std::string(VANTREL_DATA_DIR) + ";" + folder.Path();
        return vfs_startup(paths.c_str()) == 1 && CRenderState::GetInstance()->IsGLSLUsable();
    }();
    return ready;
}

void BM_LoadAndLinkSamplePrograms(benchmark::State& state) {
    if (!Ready()) return state.SkipWithError("no GL display or no GLSL");
    CProgramManager* programs = CProgramManager::GetInstance();
    for (auto _ : state) {
        for (const char* name : SAMPLE_PROGRAMS) {
            CProgram* program = programs->LoadProgram(name);
            benchmark::DoNotOptimize(program);
        }
        state.PauseTiming();
        programs->FreeAll();  // the next round compiles every shader again
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * std::size(SAMPLE_PROGRAMS));
}
BENCHMARK(BM_LoadAndLinkSamplePrograms)->Unit(benchmark::kMillisecond);

void BM_ApplyStageWithEightUniforms(benchmark::State& state) {
    if (!Ready()) return state.SkipWithError("no GL display or no GLSL");
    CShaderStageGLSL stage;
    stage.Reset();
    stage.SetProgramName("bench/eight.glsl");
    stage.AddTexture("$white");
    const float values[8] = {0.5f, 0.25f, 0.125f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
    const float zero = 0.0f, one = 1.0f;
    stage.AddUniform("f", 1, values, 0);
    stage.AddUniform("v2", 2, values, 0);
    stage.AddUniform("v3", 3, values, 0);
    stage.AddUniform("v4", 4, values, 0);
    stage.AddUniform("i", 1, &one, 0);
    stage.AddUniform("b", 1, &one, 0);
    stage.AddUniform("tex0", 1, &zero, 0);
    stage.AddUniform("colours", 8, values, 0);
    stage.LoadResources("bench", 0);
    int resolved = 0;
    for (unsigned u = 0; u < stage.m_numUniforms; ++u) resolved += stage.m_uniforms[u].location != -1;
    if (resolved != 8) return state.SkipWithError("the eight uniforms did not resolve");
    for (auto _ : state) stage.Apply();
    glFinish();
    stage.UnloadResources();
    CProgramManager::GetInstance()->FreeAll();
}
BENCHMARK(BM_ApplyStageWithEightUniforms)->Unit(benchmark::kMicrosecond);

}  // namespace
