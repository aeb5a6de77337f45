// CPU time per frame of drawing the torus with a two-stage shader through
// CRenderer::DrawModel, side by side with a plain GL loop that draws the
// same vertex arrays with the same state. Runs off-screen through EGL, so
// it needs no display. The software driver rasterises on threads of its
// own; both loops end each frame with glFinish, so what differs between
// the two figures is the cost of the drawing code on this thread.
#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <cstddef>
#include <string>

#include "document/core/ticks.h"
#include "document/enginestart.h"
#include "document/materials/shadermanager.h"
#include "document/shader/shader.h"
#include "document/shader/shaderstagefixed.h"
#include "document/texture/texture.h"
#include "offscreencontext.h"
#include "renderer/draw/frustum.h"
#include "renderer/draw/renderer.h"
#include "renderer/gl/renderstate.h"
#include "renderer/model/modelmanager.h"
#include "renderer/system/systemsdl.h"

namespace {

constexpr int SIZE = 256;           // picture side, pixels
constexpr int32_t TIME_MS = 1234;   // the fixed stage clock
constexpr float SCROLL[6] = {0.5f, 0.25f, 0, 0, 0, 0};  // stage 0's tcMod scroll speeds

struct torusScene_t {
    COffscreenContext context;
    CBoneInstance* instance = nullptr;  // the model manager's
    CShader* shader = nullptr;          // the shader manager's
    bool ready = false;
};

// Stage 0: a scrolling texture; stage 1 multiplies the frame by a second
// texture (GL_DST_COLOR, GL_ZERO).
CShader* TwoStageShader() {
    CShader* shader = CShaderManager::GetInstance()->CreateShader("bench/torus");
    CShaderStageFixed* base = shader->AddFixedStage();
    base->SetTexture(0, "$white");
    base->AddTCMod(0, TCMOD_SCROLL, SCROLL);
    CShaderStageFixed* filter = shader->AddFixedStage();
    filter->SetTexture(0, "$blue");
    filter->m_blendSrc = GL_DST_COLOR;
    filter->m_blendDst = GL_ZERO;
    shader->LoadResources();
    return shader;
}

// The renderer started off-screen as the preview starts it, the torus 20
// units in front of the camera with the two-stage shader on it.
torusScene_t& Scene() {
    static torusScene_t scene;
    static bool tried = false;
    if (tried) return scene;
    tried = true;
    Engine_UseSdlSystem();
    Engine_Initialize();
    std::string reason;
    if (!scene.context.Create(SIZE, SIZE, reason)) return scene;
    CRenderer::GetInstance()->SetScreenSize(SIZE, SIZE);
    CRenderer::GetInstance()->Init();
    renderCapabilities_t caps = CRenderState::GetInstance()->GetCapabilities();
    caps.vertexBufferObject = false;  // client memory, as in the preview
    CRenderState::GetInstance()->SetCapabilities(caps);
    CFrustum::GetInstance()->SetPerspective(SIZE, SIZE, 1.0f, 100.0f, 60.0f);
    CRenderer::GetInstance()->BeginFrame();
    Engine_SetFixedTicks(TIME_MS);
    const vec3_t origin = {0, 0, 0}, unit = {1, 1, 1};
    if (!CModelManager::GetInstance()->Load("$torus")) return scene;
    scene.instance = CModelManager::GetInstance()->CreateInstance("$torus", origin, origin, unit);
    if (!scene.instance) return scene;
    scene.shader = TwoStageShader();
    scene.instance->SetShader(scene.shader);
    scene.instance->m_position.z = -20.0f;
    scene.ready = true;
    return scene;
}

void BM_TorusDrawModel(benchmark::State& state) {
    torusScene_t& scene = Scene();
    if (!scene.ready) {
        state.SkipWithError("no off-screen OpenGL");
        return;
    }
    scene.instance->Update();
    meshInstance_t& mesh = scene.instance->m_meshInstances[0];
    for (auto _ : state) {
        CRenderer::GetInstance()->DrawModel(mesh);
        glFinish();
    }
    state.counters["triangles"] = static_cast<double>(mesh.numIndices / 3);
}

// What the two passes amount to in GL, issued straight: the arrays, the
// transform, and per pass the blend pair, the texture, the texture matrix
// and the colour; blending, depth test and culling stay as the first
// DrawModel left them.
void BM_TorusPlainLoop(benchmark::State& state) {
    torusScene_t& scene = Scene();
    if (!scene.ready) {
        state.SkipWithError("no off-screen OpenGL");
        return;
    }
    scene.instance->Update();
    meshInstance_t& mesh = scene.instance->m_meshInstances[0];
    CRenderer::GetInstance()->DrawModel(mesh);  // builds the transform and sets the lasting state
    const vertex_t* v = mesh.vertices;
    const uint32_t* indices = scene.instance->m_model->m_meshes[0].tris;
    const GLsizei stride = sizeof(vertex_t);
    const GLuint textures[2] = {scene.shader->m_fixedStages[0]->m_texture->m_glName,
                                scene.shader->m_fixedStages[1]->m_texture->m_glName};
    const GLenum blend[2][2] = {{GL_ONE, GL_ZERO}, {GL_DST_COLOR, GL_ZERO}};
    const float scroll[2] = {TIME_MS * SCROLL[0] * -0.001f, TIME_MS * SCROLL[1] * -0.001f};
    for (auto _ : state) {
        glVertexPointer(3, GL_FLOAT, stride, v->position);
        glNormalPointer(GL_FLOAT, stride, v->normal);
        glColorPointer(4, GL_FLOAT, stride, v->color);
        glTexCoordPointer(2, GL_FLOAT, stride, v->texCoord);
        glPushMatrix();
        glMultMatrixf(mesh.transform.m);
        for (int pass = 0; pass < 2; ++pass) {
            glBlendFunc(blend[pass][0], blend[pass][1]);
            glBindTexture(GL_TEXTURE_2D, textures[pass]);
            glMatrixMode(GL_TEXTURE);
            glLoadIdentity();
            if (pass == 0) glTranslatef(scroll[0], scroll[1], 0);
            glMatrixMode(GL_MODELVIEW);
            glColor3f(1, 1, 1);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.numIndices), GL_UNSIGNED_INT, indices);
        }
        glPopMatrix();
        glFinish();
    }
    // The loop went around the state cache: make it and GL agree again.
    CRenderState::GetInstance()->ResetToDefaults();
    CRenderState::GetInstance()->ResetTextureUnits();
    state.counters["triangles"] = static_cast<double>(mesh.numIndices / 3);
}

BENCHMARK(BM_TorusDrawModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TorusPlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
