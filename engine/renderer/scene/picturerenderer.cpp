// Still pictures of shaders drawn into textures between the host's frames:
// the framebuffer object and its depth buffer, the state saved and put back
// around a run of pictures, and the pictures themselves (CPreviewScene's).
// Engine only; no wx.
#include "renderer/scene/picturerenderer.h"

#include <algorithm>
#include <cstring>

#include "document/core/console.h"
#include "document/core/ticks.h"
#include "document/shader/shader.h"
#include "renderer/draw/renderer.h"
#include "renderer/draw/screensettings.h"
#include "renderer/gl/renderstate.h"
#include "renderer/model/modelmanager.h"

namespace {
// Shorthand for the render-state singleton that this file's state changes go through.
CRenderState* RS() { return CRenderState::GetInstance(); }
}  // namespace

// A side outside the range is clamped: 0 gives 1, and 4096 gives 1024.
CPictureRenderer::CPictureRenderer(int size) : m_size(std::clamp(size, 1, PICTURE_MAX_SIZE)) {
    m_scene.SetBackground(ePreviewBackground_Checkered);
    // Straight into the picture's framebuffer: the renderer's own target
    // has the host's size, not the picture's.
    m_scene.SetDrawToWindow(true);
    m_scene.SetUseTarget(false);
}

void CPictureRenderer::SetModelName(const std::string& name) {
    if (name == m_modelName) return;
    m_modelName = name;
    // ~0u marks that no instance has been made yet, so KeepModel's generation test fails and the
    // new name is loaded.
    m_modelGeneration = ~0u;  // a new instance at the next Begin
}

void CPictureRenderer::KeepModel() {
    const unsigned generation = CModelManager::GetInstance()->GetGeneration();
    // The instance is kept when the model manager's generation has not changed since it was made
    // and the scene already has the requested name.
    if (generation == m_modelGeneration && m_scene.GetModelName() == m_modelName) return;
    m_scene.SetModelName(m_modelName);
    m_scene.LoadModel();  // reported by the model manager when it fails; the panel is drawn then
    // The generation is recorded even after a failed load, so the load is not tried again until
    // the generation or the name changes.
    m_modelGeneration = generation;
}

bool CPictureRenderer::MakeTarget() {
    if (m_frameBuffer.m_id) return true;
    if (m_targetFailed) return false;
    m_frameBuffer.Create();
    m_depthBuffer.Create();
    m_depthBuffer.Bind();
    // The depth storage has the picture's size, matching every colour texture attached later.
    m_depthBuffer.Storage(GL_DEPTH_COMPONENT24, m_size, m_size);
    m_frameBuffer.AttachRenderBuffer(GL_DEPTH_ATTACHMENT_EXT, m_depthBuffer);
    return true;
}

bool CPictureRenderer::Begin() {
    CRenderer* renderer = CRenderer::GetInstance();
    // A second Begin before End keeps the state the first one saved.
    if (m_began) return true;
    // Returning here changes nothing and leaves m_began false, so End then does nothing.
    if (!renderer->IsInitialized() || !RS()->GetCapabilities().frameBufferObject) return false;
    // Saved before anything is bound.
    m_saved.screenWidth = screenWidth;
    m_saved.screenHeight = screenHeight;
    const CFrustum* frustum = CFrustum::GetInstance();
    const float extents[6] = {frustum->m_bottom, frustum->m_top, frustum->m_left,
                              frustum->m_right,  frustum->m_near, frustum->m_far};
    // The values are stored in the order bottom, top, left, right, near, far, which End reads back
    // by index.
    std::memcpy(m_saved.frustum, extents, sizeof extents);
    std::copy(frustum->m_planes, frustum->m_planes + FRUSTUM_PLANES, m_saved.planes);
    glGetIntegerv(GL_VIEWPORT, m_saved.viewport);
    m_saved.frameBuffer = RS()->GetState().frameBuffer;
    m_saved.ticksFixed = Engine_GetFixedTicks(&m_saved.fixedTicks);
    if (!MakeTarget()) return false;
    KeepModel();
    // The renderer's window framebuffer becomes the picture's, so frames the scene draws to the
    // window land in the attached texture; frame counting stays off until End.
    renderer->SetWindowFrameBuffer(m_frameBuffer.m_id);
    renderer->SetCountFrames(false);
    m_scene.SetViewSize(m_size, m_size);
    // Pins the stage clock at 0, so every picture of the run shows the same instant.
    if (m_timeZero) Engine_SetFixedTicks(0);
    m_began = true;
    return true;
}

GLuint CPictureRenderer::CreateTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    if (!texture) return 0;
    CRenderState* rs = RS();
    rs->BindTexture(GL_TEXTURE_2D, texture);
    // Null data allocates storage only; the pixels stay undefined until something is drawn into
    // them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_size, m_size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Shown at its own size: nearest, no mip levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    rs->BindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

void CPictureRenderer::DeleteTexture(GLuint texture) {
    if (!texture) return;
    // A later texture may get the name; no cache may think it bound.
    RS()->ForgetTexture(texture);
    glDeleteTextures(1, &texture);
}

bool CPictureRenderer::Draw(CShader* shader, bool panel, GLuint texture) {
    if (!m_began || !texture) return false;
    m_frameBuffer.AttachTexture(GL_COLOR_ATTACHMENT0_EXT, texture);
    // Each call attaches its texture again. The failure is reported only while m_targetFailed is
    // clear; once it is set, MakeTarget makes no new target after a Release.
    if (!m_frameBuffer.IsComplete(!m_targetFailed)) {
        m_targetFailed = true;
        return false;
    }
    // With no model instance (2D mode or a failed load), the picture is drawn on the panel
    // instead.
    m_scene.DrawPicture(shader, panel || m_scene.GetInstance() == nullptr);
    return true;
}

void CPictureRenderer::End() {
    if (!m_began) return;
    // Cleared first, so a second End does nothing.
    m_began = false;
    CRenderer* renderer = CRenderer::GetInstance();
    renderer->SetWindowFrameBuffer(0);
    renderer->SetCountFrames(true);
    RS()->BindFrameBuffer(m_saved.frameBuffer);
    renderer->SetViewSize(m_saved.screenWidth, m_saved.screenHeight);
    CFrustum* frustum = CFrustum::GetInstance();
    frustum->m_bottom = m_saved.frustum[0];
    frustum->m_top = m_saved.frustum[1];
    frustum->m_left = m_saved.frustum[2];
    frustum->m_right = m_saved.frustum[3];
    frustum->m_near = m_saved.frustum[4];
    frustum->m_far = m_saved.frustum[5];
    std::copy(m_saved.planes, m_saved.planes + FRUSTUM_PLANES, frustum->m_planes);
    glViewport(m_saved.viewport[0], m_saved.viewport[1], m_saved.viewport[2], m_saved.viewport[3]);
    // Puts the clock back at the fixed time Begin found, or frees it again, following the saved
    // flag.
    if (m_saved.ticksFixed) Engine_SetFixedTicks(m_saved.fixedTicks);
    else Engine_ClearFixedTicks();
    glFlush();
}

bool CPictureRenderer::ReadPixels(GLuint texture, std::vector<uint8_t>& pixels) {
    // Usable outside Begin: it makes the target if needed and rebinds the framebuffer it found.
    if (!texture || !MakeTarget()) return false;
    const GLuint bound = RS()->GetState().frameBuffer;
    m_frameBuffer.AttachTexture(GL_COLOR_ATTACHMENT0_EXT, texture);
    const bool complete = m_frameBuffer.IsComplete(false);
    if (complete) {
        // One picture's bytes: a 256-pixel side gives 256 x 256 x 4 = 262144.
        pixels.assign(GetPictureBytes(), 0);
        glReadBuffer(GL_COLOR_ATTACHMENT0_EXT);
        glReadPixels(0, 0, m_size, m_size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    // The binding is put back whether or not the framebuffer was complete.
    RS()->BindFrameBuffer(bound);
    return complete;
}

void CPictureRenderer::Release() {
    if (m_frameBuffer.m_id) m_frameBuffer.Destroy();
    if (m_depthBuffer.m_id) m_depthBuffer.Destroy();
    // The next Begin also makes the model instance again.
    m_modelGeneration = ~0u;
}
