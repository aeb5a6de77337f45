// The preview's frame, drawn off-screen for vantrel-cli-render. All state
// changes go through CRenderState. Engine only; no wx.
//
// Sections: start and stop, one frame, background, light and camera.
#include "previewscene.h"

#include <GL/glew.h>

#include <algorithm>

#include "core/engine.h"
#include "renderer/frustum.h"
#include "renderer/renderer.h"
#include "renderer/renderstate.h"
#include "renderer/screensettings.h"
#include "shader/shader.h"
#include "shader/shadermanager.h"

namespace {
// Depth range of the perspective that Start sets from the picture's width and height.
constexpr float PREVIEW_NEAR = 1.0f;  // units
constexpr float PREVIEW_FAR = 100.0f;
constexpr float PREVIEW_FOV = 60.0f;  // vertical, degrees
// A 6 x 6 picture gets a 4 x 4 panel rather than a 3 x 3 one.
constexpr float PREVIEW_MIN_PANEL = 4.0f;  // pixels: the 2D panel is never smaller
// A 256-pixel width gives 12 columns, each 256 / 12 = 21.3 pixels wide.
constexpr float CHECKER_TILES_PER_PIXEL = 0.05f;

CRenderState* RS() { return CRenderState::GetInstance(); }
}  // namespace

// Start and stop ---------------------------------------------------------------

bool CPreviewScene::Start(const previewSettings_t& settings) {
    m_settings = settings;
    const auto width = static_cast<unsigned>(settings.width), height = static_cast<unsigned>(settings.height);
    CRenderer* renderer = CRenderer::GetInstance();
    screenBits = 32;
    renderer->SetScreenSize(width, height);
    renderer->Init();
    // Geometry is drawn from client memory, as in the preview.
    renderCapabilities_t caps = RS()->GetCapabilities();
    // Copies the capabilities that Init found, turns off vertex buffer objects and sets them back.
    caps.vertexBufferObject = false;
    RS()->SetCapabilities(caps);
    RS()->SetUseGLSL(settings.glsl);
    CFrustum::GetInstance()->SetPerspective(static_cast<float>(width), static_cast<float>(height), PREVIEW_NEAR,
                                            PREVIEW_FAR, PREVIEW_FOV);
    // Alpha is zero here, but the PNG writer drops alpha.
    glClearColor(0.5f, 0.5f, 0.5f, 0.0f);
    glViewport(0, 0, settings.width, settings.height);
    // Start's result is the model's: true in 2D mode, false when the model cannot be loaded or
    // instanced.
    return LoadModel();
}

void CPreviewScene::Stop() {
    // The model instance is freed while the renderer is still running, before its Shutdown.
    FreeModel();
    CRenderer::GetInstance()->Shutdown();
}

// One frame --------------------------------------------------------------------

void CPreviewScene::Draw(CShader* shader) {
    // When "$default" is missing too, shader stays null and the frame holds only the background.
    if (!shader) shader = CShaderManager::GetInstance()->FindShader("$default");
    CRenderer* renderer = CRenderer::GetInstance();
    renderer->BeginFrame();
    DrawBackground();
    // The projection is loaded from the frustum after the background's 2D pass, on every frame.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    CFrustum::GetInstance()->ApplyProjection();
    glMatrixMode(GL_MODELVIEW);
    // SetLight leaves the modelview at identity, and PlaceCamera builds the camera on it.
    SetLight();
    PlaceCamera();
    // Exactly one of the two is drawn: the model when an instance exists, the panel in 2D mode.
    if (shader && m_instance) DrawOnModel(shader);
    renderer->Begin2D();
    if (shader && !m_instance) DrawOnPanel(shader);
    renderer->End2D();
    renderer->EndFrame(false);
}

void CPreviewScene::DrawOnPanel(CShader* shader) {
    RS()->SetLighting(false);
    glColor3f(1.0f, 1.0f, 1.0f);
    shader->LoadResources();
    const float width = static_cast<float>(m_settings.width), height = static_cast<float>(m_settings.height);
    // Half the picture each way, offset by a quarter so it is centred: 256 x 256 gives 128 x 128
    // at (64, 64).
    const float size[2] = {std::max(width * 0.5f, PREVIEW_MIN_PANEL), std::max(height * 0.5f, PREVIEW_MIN_PANEL)};
    const float position[2] = {width * 0.25f, height * 0.25f};
    DrawPanelWith(shader, position, size);
}

// Background -------------------------------------------------------------------

void CPreviewScene::DrawBackground() const {
    // Modes: 0 none, 1 checkered, 2 gradient.
    if (m_settings.background == 0) return;
    CRenderState* rs = RS();
    rs->SetLighting(false);
    // No program, no textures and no lighting, so the background gets its plain colours.
    rs->UseProgram(0);
    rs->UnbindAllTextures();
    CRenderer::GetInstance()->Begin2D();
    if (m_settings.background == 1)
        DrawCheckered();
    else if (m_settings.background == 2)
        DrawGradient();
    else
        ENGINE_FAIL_MSG("Unrecognized background mode.");
    CRenderer::GetInstance()->End2D();
}

// Tiles of about 20 pixels, column by column from the top left, in two
// colours that always differ between neighbours.
void CPreviewScene::DrawCheckered() const {
    const int columns = static_cast<int>(static_cast<float>(m_settings.width) * CHECKER_TILES_PER_PIXEL);
    const int rows = static_cast<int>(static_cast<float>(m_settings.height) * CHECKER_TILES_PER_PIXEL);
    // Below 20 pixels there is no whole tile: a width of 19 gives 0.95, cut to 0 columns.
    if (columns <= 0 || rows <= 0) return;  // too small for one tile
    const float tileWidth = static_cast<float>(m_settings.width) / static_cast<float>(columns);
    const float tileHeight = static_cast<float>(m_settings.height) / static_cast<float>(rows);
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
        // Each column flips the colour once per row; with 4 rows a column ends back on its
        // starting colour, so one more flip makes the next column start with the other one, while
        // an odd count already ends flipped.
        if (rows % 2 == 0) first = !first;
    }
    // Texturing is turned back on for the shader drawn after the background.
    rs->EnableTexture2D(true);
}

// Red top left, yellow bottom left, blue top right, green bottom right.
void CPreviewScene::DrawGradient() const {
    const float width = static_cast<float>(m_settings.width), height = static_cast<float>(m_settings.height);
    CRenderState* rs = RS();
    rs->EnableTexture2D(false);
    rs->SetBlend(false);
    // Four vertices make two triangles over the whole picture, with colours blended between
    // corners; y = 0 is the top row.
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
void CPreviewScene::SetLight() const {
    static const float AMBIENT[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // A w of 0 makes the light directional: it gives a direction, not a place.
    static const float POSITION[4] = {300.0f, 300.0f, 300.0f, 0.0f};
    static const float SPECULAR[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glShadeModel(GL_SMOOTH);
    glLightfv(GL_LIGHT0, GL_AMBIENT, AMBIENT);
    glLightfv(GL_LIGHT0, GL_POSITION, POSITION);
    glMaterialfv(GL_FRONT, GL_SPECULAR, SPECULAR);
    glMaterialf(GL_FRONT, GL_SHININESS, 50.0f);
    // The light's position was taken under the modelview as it stood before this reset.
    glLoadIdentity();
    // Lighting follows the settings; the material is set either way.
    RS()->Enable(GL_LIGHT0, m_settings.lighting);
    RS()->SetLighting(m_settings.lighting);
}

void CPreviewScene::PlaceCamera() {
    // The renderer keeps a pointer to this scene's member, which stays set after the frame.
    CRenderer::GetInstance()->m_objectTransform = &m_cameraMatrix;
    glMultMatrixf(m_cameraMatrix.m);
    // Moves the scene away from the eye along -z by the camera distance, after the camera's
    // rotation matrix.
    glTranslatef(m_cameraX, m_cameraY, -m_cameraDistance);
}
