// Vertex buffer costs: creating and releasing 10,000 small buffers, of the
// memory kind (no GL) and of the buffer-object kind (sub-ranges of shared
// blocks, on the GL tests' hidden context: start it under xvfb-run).
#include <benchmark/benchmark.h>

#include <vector>

#include "gl/gl_context.h"
#include "renderer/gl/buffermanager.h"
#include "renderer/gl/renderstate.h"

namespace {

constexpr int BUFFERS = 10000;
constexpr unsigned VERTICES = 24;  // a cube's worth

void CreateAndRelease(benchmark::State& state, bool bufferObject) {
    std::vector<vertex_t> vertices(VERTICES);
    std::vector<CVertexBuffer*> buffers(BUFFERS);
    CBufferManager* manager = CBufferManager::GetInstance();
    for (auto _ : state) {
        for (CVertexBuffer*& b : buffers)
            b = manager->Create(vertices.data(), VERTICES, bufferObject, GL_STATIC_DRAW_ARB, "bench");
        for (CVertexBuffer* b : buffers) manager->Release(b);
    }
    state.SetItemsProcessed(state.iterations() * BUFFERS);
}

void BM_MemoryBuffers10000(benchmark::State& state) { CreateAndRelease(state, false); }
BENCHMARK(BM_MemoryBuffers10000)->Unit(benchmark::kMillisecond);

void BM_BufferObjects10000(benchmark::State& state) {
    static const bool ready = GLTest_CreateContext();
    if (!ready) {
        state.SkipWithError("no GL context (run under xvfb-run)");
        return;
    }
    renderCapabilities_t caps = {};
    caps.vertexBufferObject = glewIsSupported("GL_ARB_vertex_buffer_object") == GL_TRUE;
    CRenderState::GetInstance()->SetCapabilities(caps);
    CreateAndRelease(state, true);
}
BENCHMARK(BM_BufferObjects10000)->Unit(benchmark::kMillisecond);

}  // namespace
