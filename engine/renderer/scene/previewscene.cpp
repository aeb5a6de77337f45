// The preview's frame: renderer start-up at the view's size, background,
// light, camera, and the shader on the model or the 2D panel. All state
// changes go through CRenderState. Engine only; no wx.
//
// Sections: start and stop, one frame, background, light and camera.
#include "renderer/scene/previewscene.h"

#include <GL/glew.h>

#include <algorithm>

#include "document/core/engine.h"
#include "document/materials/shadermanager.h"
#include "document/shader/shader.h"
#include "document/shader/shaderstagefixed.h"
#include "document/shader/shaderstageglsl.h"
#include "document/texture/texturemanager.h"
#include "renderer/draw/frustum.h"
#include "renderer/draw/renderer.h"
#include "renderer/draw/screensettings.h"
#include "renderer/gl/renderstate.h"

namespace {
constexpr float PREVIEW_NEAR = 1.0f;  // units
constexpr float PREVIEW_FAR = 100.0f;
constexpr float PREVIEW_FOV = 60.0f;  // vertical, degrees
constexpr float PREVIEW_CAMERA_DISTANCE = 20.0f;  // units
constexpr float PREVIEW_MIN_PANEL = 4.0f;  // pixels: the 2D panel is never smaller
constexpr float CHECKER_TILES_PER_PIXEL = 0.05f;

CRenderState* RS() { return CRenderState::GetInstance(); }

void SetPerspective(int width, int height) {
    CFrustum::GetInstance()->SetPerspective(static_cast<float>(width), static_cast<float>(height), PREVIEW_NEAR,
                                            PREVIEW_FAR, PREVIEW_FOV);
}
}  // namespace

// Start and stop ---------------------------------------------------------------

CPreviewScene::CPreviewScene() {
    ResetCamera();
    // A new fixed stage shows the "$default" checker. It takes a reference
    // on that texture at once; the scene holds none between frames.
    m_checker = new CShader;
    m_checker->Reset();
    m_checker->AddFixedStage();
    m_checker->UnloadResources();
}

CPreviewScene::~CPreviewScene() {
    m_checker->UnloadResources();
    delete m_checker;
    CRenderer* renderer = CRenderer::GetInstance();
    if (renderer->m_objectTransform == &m_cameraMatrix) renderer->m_objectTransform = nullptr;
    if (renderer->m_eyePosition == m_eye) renderer->m_eyePosition = nullptr;
}

void CPreviewScene::Start(int width, int height, bool useGLSL) {
    m_width = width;
    m_height = height;
    CRenderer* renderer = CRenderer::GetInstance();
    screenBits = 32;
    renderer->SetScreenSize(static_cast<unsigned>(width), static_cast<unsigned>(height));
    // The renderer's start-up loads the projection: the perspective comes first.
    SetPerspective(width, height);
    renderer->Init();
    // Geometry is drawn from client memory.
    renderCapabilities_t caps = RS()->GetCapabilities();
    caps.vertexBufferObject = false;
    RS()->SetCapabilities(caps);
    RS()->SetUseGLSL(useGLSL);
    glClearColor(0.5f, 0.5f, 0.5f, 0.0f);
    glViewport(0, 0, width, height);
    m_lightSent = false;
}

void CPreviewScene::Resize(int width, int height) {
    m_width = width;
    m_height = height;
    SetPerspective(width, height);
    CRenderer::GetInstance()->SetScreenSize(static_cast<unsigned>(width), static_cast<unsigned>(height));
    glViewport(0, 0, width, height);
}

void CPreviewScene::SetViewSize(int width, int height) {
    m_width = width;
    m_height = height;
    SetPerspective(width, height);
    CRenderer::GetInstance()->SetViewSize(static_cast<unsigned>(width), static_cast<unsigned>(height));
    glViewport(0, 0, width, height);
}

void CPreviewScene::Stop() {
    FreeModel();
    CRenderer::GetInstance()->Shutdown();
}

void CPreviewScene::ResetCamera() {
    m_cameraMatrix = matrix_t::Identity();
    m_cameraX = 0.0f;
    m_cameraY = 0.0f;
    m_cameraDistance = PREVIEW_CAMERA_DISTANCE;
}

// One frame --------------------------------------------------------------------

CShader* CPreviewScene::ShaderOrDefault(CShader* shader) {
    return shader ? shader : CShaderManager::GetInstance()->FindShader("$default");
}

CShader* CPreviewScene::ShaderOrChecker(CShader* shader) const { return shader ? shader : m_checker; }

namespace {
bool IsRenderTargetTexture(const CTexture* texture) {
    return texture && (texture == g_frameBufferTexture || texture == g_frameFrontBufferTexture ||
                       texture == g_frameBackBufferTexture);
}
}  // namespace

// Whether a stage of either list samples a texture of the render target:
// only a frame drawn into the target gives such a stage what lies beneath
// (in a window drawn directly the target holds nothing of the frame).
bool CPreviewScene::ReadsRenderTarget(const CShader& shader) {
    if (shader.m_usesFramebuffer) return true;
    for (unsigned i = 0; i < shader.m_numFixedStages; ++i)
        if (IsRenderTargetTexture(shader.m_fixedStages[i]->m_texture)) return true;
    for (unsigned i = 0; i < shader.m_numGLSLStages; ++i)
        for (const stageTexture_t& record : shader.m_glslStages[i]->m_textures)
            if (record.defined && IsRenderTargetTexture(record.tex)) return true;
    return false;
}

// BeginFrame leaves the projection set and the model-view matrix at the
// identity; the background's 2D stretch puts both back.
void CPreviewScene::Draw(CShader* shader, const previewPlacement_t& placement) {
    DrawFrame(shader, placement, true);
}

void CPreviewScene::DrawPicture(CShader* shader, bool panel) {
    shader = ShaderOrDefault(shader);
    if (!panel) AttachShader(shader);
    DrawFrame(shader, previewPlacement_t(), !panel);
}

void CPreviewScene::DrawFrame(CShader* shader, const previewPlacement_t& placement, bool onModel) {
    CRenderer* renderer = CRenderer::GetInstance();
    // Loaded first, so that whether a stage reads the render target is
    // known: only such a frame needs it.
    if (shader) shader->LoadResources();
    const bool wantsTarget = !m_drawToWindow || (shader && ReadsRenderTarget(*shader));
    renderer->BeginFrame(m_useTarget && wantsTarget);
    DrawBackground();
    SetLight();
    PlaceCamera();
    if (shader && m_instance && onModel) {
        DrawOnModel(shader, placement);
    } else if (shader) {
        renderer->Begin2D();
        DrawOnPanel(shader, placement);
        renderer->End2D();
    }
    renderer->EndFrame(false);
    // The checker's texture is taken again by the next frame that draws it.
    if (shader == m_checker) m_checker->UnloadResources();
}

void CPreviewScene::PanelRectangle(int width, int height, const previewPlacement_t& placement, float position[2],
                                   float size[2]) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    size[0] = std::max(w * 0.5f + placement.quadSizeOffset[0], PREVIEW_MIN_PANEL);
    size[1] = std::max(h * 0.5f + placement.quadSizeOffset[1], PREVIEW_MIN_PANEL);
    position[0] = w * 0.25f + placement.quadPositionOffset[0];
    position[1] = h * 0.25f + placement.quadPositionOffset[1];
}

void CPreviewScene::DrawOnPanel(CShader* shader, const previewPlacement_t& placement) {
    RS()->SetLighting(false);
    glColor3f(1.0f, 1.0f, 1.0f);
    shader->LoadResources();
    float position[2], size[2];
    PanelRectangle(m_width, m_height, placement, position, size);
    CRenderer::GetInstance()->DrawPanel(shader, position, size);
}

// Background -------------------------------------------------------------------

void CPreviewScene::DrawBackground() const {
    if (m_background == ePreviewBackground_None) return;
    CRenderState* rs = RS();
    rs->SetLighting(false);
    rs->UseProgram(0);
    rs->UnbindAllTextures();
    CRenderer::GetInstance()->Begin2D();
    if (m_background == ePreviewBackground_Checkered)
        DrawCheckered();
    else if (m_background == ePreviewBackground_Gradient)
        DrawGradient();
    else
        ENGINE_FAIL_MSG("Unrecognized background mode.");
    CRenderer::GetInstance()->End2D();
}

// Tiles of about 20 pixels, column by column from the top left, in two
// colours that always differ between neighbours.
void CPreviewScene::DrawCheckered() const {
    const int columns = static_cast<int>(static_cast<float>(m_width) * CHECKER_TILES_PER_PIXEL);
    const int rows = static_cast<int>(static_cast<float>(m_height) * CHECKER_TILES_PER_PIXEL);
    if (columns <= 0 || rows <= 0) return;  // too small for one tile
    const float tileWidth = static_cast<float>(m_width) / static_cast<float>(columns);
    const float tileHeight = static_cast<float>(m_height) / static_cast<float>(rows);
    CRenderState* rs = RS();
    rs->EnableTexture2D(false);
    rs->SetBlend(false);
    bool first = true;
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            if (first) glColor4f(0.25f, 0.25f, 0.6f, 1.0f);
            else glColor4f(0.75f, 0.5f, 0.0f, 1.0f);
            CRenderer::GetInstance()->DrawScreenQuad(static_cast<float>(column) * tileWidth,
                                                     static_cast<float>(row) * tileHeight, tileWidth, tileHeight);
            first = !first;
        }
        if (rows % 2 == 0) first = !first;
    }
    rs->EnableTexture2D(true);
}

// Red top left, yellow bottom left, blue top right, green bottom right.
void CPreviewScene::DrawGradient() const {
    const float width = static_cast<float>(m_width), height = static_cast<float>(m_height);
    CRenderState* rs = RS();
    rs->EnableTexture2D(false);
    rs->SetBlend(false);
    glBegin(GL_TRIANGLE_STRIP);
    glColor3f(1.0f, 0.0f, 0.0f);
    glVertex2f(0.0f, 0.0f);
    glColor3f(1.0f, 1.0f, 0.0f);
    glVertex2f(0.0f, height);
    glColor3f(0.0f, 0.0f, 1.0f);
    glVertex2f(width, 0.0f);
    glColor3f(0.0f, 1.0f, 0.0f);
    glVertex2f(width, height);
    glEnd();
    rs->EnableTexture2D(true);
}

// Light and camera -------------------------------------------------------------

// One directional light from the upper right front; white specular highlights.
// The light's values are sent once per start of the renderer (nothing else
// sets a light or the specular material, and the position, given under the
// identity model-view matrix, stays in eye space); GL_LIGHT0 is switched
// when the lighting setting changes.
void CPreviewScene::SetLight() {
    static const float AMBIENT[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    static const float POSITION[4] = {300.0f, 300.0f, 300.0f, 0.0f};
    static const float SPECULAR[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (!m_lightSent) {
        glShadeModel(GL_SMOOTH);
        glLightfv(GL_LIGHT0, GL_AMBIENT, AMBIENT);
        glLightfv(GL_LIGHT0, GL_POSITION, POSITION);
        glMaterialfv(GL_FRONT, GL_SPECULAR, SPECULAR);
        glMaterialf(GL_FRONT, GL_SHININESS, 50.0f);
    }
    if (!m_lightSent || m_lightOnInGL != m_lighting) RS()->Enable(GL_LIGHT0, m_lighting);
    m_lightOnInGL = m_lighting;
    m_lightSent = true;
    RS()->SetLighting(m_lighting);
}

void CPreviewScene::PlaceCamera() {
    CRenderer* renderer = CRenderer::GetInstance();
    renderer->m_objectTransform = &m_cameraMatrix;
    m_eye[0] = -m_cameraX;
    m_eye[1] = -m_cameraY;
    m_eye[2] = m_cameraDistance;
    renderer->m_eyePosition = m_eye;
    glMultMatrixf(m_cameraMatrix.m);
    glTranslatef(m_cameraX, m_cameraY, -m_cameraDistance);
}
