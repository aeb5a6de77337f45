// The stage drawing tests' renderer set-up, screen quad, read-back and
// textures.
#include "gl/stage_draw_fixture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "document/core/ticks.h"
#include "document/materials/shadermanager.h"
#include "document/texture/image.h"
#include "document/texture/texturemanager.h"
#include "gl/gl_context.h"
#include "renderer/draw/frustum.h"
#include "renderer/draw/renderer.h"
#include "renderer/gl/renderstate.h"

// Both matrices are pushed and set to identity so the corners are taken as normalised device
// coordinates, then popped so the caller's matrices survive; the texture matrix a stage set is
// left alone, and the call always ends in modelview mode.
void StageTest_DrawQuad(const screenQuad_t& q) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Corners in counter-clockwise order; reversed for clockwise.
    const float corners[4][4] = {{q.x0, q.y0, 0, 0}, {q.x1, q.y0, 1, 0}, {q.x1, q.y1, 1, 1}, {q.x0, q.y1, 0, 1}};
    glNormal3f(0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        // With clockwise set, i = 0 takes corner 3 (x0, y1), then 2, 1, 0: the same corners and
        // texture coordinates wound the other way, so culling sees a back face.
        const float* c = corners[q.clockwise ? 3 - i : i];
        glTexCoord2f(c[2], c[3]);
        glVertex3f(c[0], c[1], q.z);
    }
    glEnd();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void StageTest_DrawShader(CShader* shader, const screenQuad_t& quad) {
    shader->LoadResources();
    shader->BeginDraw();
    // The increment after each quad is what moves NextPass to the next active stage; the last
    // call, which returns false, is the one the tests expect to put the render state back.
    while (shader->NextPass()) {
        shader->m_activeStages[shader->m_currentPass]->Apply();
        StageTest_DrawQuad(quad);
        ++shader->m_currentPass;
    }
}

rgba_t StageTest_ReadPixel(int x, int y) {
    unsigned char pixel[4] = {};
    // The frame is read from whichever of the two colour attachments the renderer does not report
    // as the back buffer.
    glReadBuffer(CRenderer::GetInstance()->IsBackBufferCurrent() ? GL_COLOR_ATTACHMENT1_EXT : GL_COLOR_ATTACHMENT0_EXT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

// For example, 0.5 gives 127.5 and rounds to 128, 1.2 clamps to 255, and -0.1 clamps to 0.
int StageTest_Byte(double value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

void StageTest_ExpectPixel(const rgba_t& actual, const rgba_t& expected, int tolerance, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what << " (red)";
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what << " (green)";
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what << " (blue)";
    EXPECT_NEAR(actual.a, expected.a, tolerance) << what << " (alpha)";
}

// Rows are outer and columns inner, so with side 4 the texel at column 2, row 1 starts at byte (1
// * 4 + 2) * 4 = 24; the uint8_t casts truncate channels outside 0 ... 255.
std::vector<uint8_t> StageTest_GridPixels(int side, rgba_t (*colour)(int col, int row)) {
    std::vector<uint8_t> pixels;
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col) {
            const rgba_t c = colour(col, row);
            pixels.insert(pixels.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(c.a)});
        }
    return pixels;
}

CTexture* StageTest_MakeTexture(const char* name, int width, int height, const std::vector<uint8_t>& rgba) {
    CTexture* texture = CTextureManager::GetInstance()->Load(name, false, false);  // the checker at first
    image_t image;
    image.width = width;
    image.height = height;
    image.bits = 32;
    image.pixels = rgba;
    texture->SetImage(std::move(image));
    // A failed upload fails the test but still returns the texture.
    EXPECT_TRUE(texture->Upload());
    return texture;
}

void StageDrawTest::SetUp() {
    // Shutting down before the capability reset and Init gives each test a fresh renderer; the
    // screen size and perspective are set first so Init sees them.
    ASSERT_TRUE(GLTest_MakeContextCurrent(0));
    CRenderer* renderer = CRenderer::GetInstance();
    renderer->Shutdown();
    CRenderState::GetInstance()->ResetCapabilities();
    renderer->SetScreenSize(STAGE_TEST_SIZE, STAGE_TEST_SIZE);
    CFrustum::GetInstance()->SetPerspective(STAGE_TEST_SIZE, STAGE_TEST_SIZE, 1.0f, 100.0f, 60.0f);
    {
        CConsoleCapture quiet;  // start-up banners stay out of the test output
        renderer->Init();
    }
    // Read-back depends on the frame buffer attachments, so without them the test stops here.
    ASSERT_TRUE(CRenderState::GetInstance()->GetCapabilities().frameBufferObject);
    // Start-up does not reset the fog colour, and the previous test's state
    // guard put GL's back behind the cache: read it into the cache.
    glGetFloatv(GL_FOG_COLOR, CRenderState::GetInstance()->GetState().fogColor);
    // Tick 0 makes time-driven stages start from a known clock; cases that need another time set
    // it themselves.
    Engine_SetFixedTicks(0);
    renderer->BeginFrame();
}

void StageDrawTest::TearDown() {
    // The error check comes last, so it also catches errors raised by the shutdowns.
    Engine_ClearFixedTicks();
    CRenderer::GetInstance()->Shutdown();
    CShaderManager::GetInstance()->Shutdown();
    CTextureManager::GetInstance()->FreeAll();
    CShader::SetGLSLQueries(nullptr, nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

CShader* StageDrawTest::NewShader(const char* name, CShaderStageFixed** stage) {
    // The counter keeps repeated names distinct, e.g. successive Fill calls register "fill_0",
    // "fill_1"; the shaders stay with the manager until TearDown.
    const std::string unique = std::string(name) + "_" + std::to_string(m_shaderCount++);
    CShader* shader = CShaderManager::GetInstance()->CreateShader(unique.c_str());
    *stage = shader->AddFixedStage();
    return shader;
}

CShader* StageDrawTest::FlatShader(const char* name, float r, float g, float b, float a) {
    CShaderStageFixed* stage = nullptr;
    CShader* shader = NewShader(name, &stage);
    stage->SetTexture(0, "$white");
    const float colour[4] = {r, g, b, a};
    stage->SetColor(colour);
    stage->m_depthTest = false;
    stage->m_depthMask = false;
    stage->m_cull = false;
    return shader;
}

void StageDrawTest::Fill(float r, float g, float b, float a, const screenQuad_t& quad) {
    StageTest_DrawShader(FlatShader("fill", r, g, b, a), quad);
}

void StageDrawTest::FillRedLeftBlueRight() {
    screenQuad_t left, right;
    // The default quad spans -1 ... 1, so the halves meet at x = 0: on the 64-pixel target,
    // columns 0-31 red and 32-63 blue.
    left.x1 = 0.0f;
    right.x0 = 0.0f;
    Fill(1, 0, 0, 1, left);
    Fill(0, 0, 1, 1, right);
}

CShader* StageDrawTest::FramebufferShader(const char* name, GLenum filter, float shift,
                                          CShaderStageFixed** stage) {
    CShader* shader = NewShader(name, stage);
    (*stage)->SetTexture(0, "$framebuffer");
    (*stage)->SetFilter(0, filter, filter);
    (*stage)->m_depthTest = false;
    // Only the s shift is non-zero, so t is not moved.
    const float translate[6] = {shift, 0, 0, 0, 0, 0};
    (*stage)->AddTCMod(0, TCMOD_TRANSLATE, translate);
    return shader;
}

void StageDrawTest::ClearFrame() {
    CRenderState* rs = CRenderState::GetInstance();
    // glClear honours the colour and depth write masks, so they are switched on through the cache
    // first; a previous case that turned them off would otherwise leave channels or depth
    // uncleared.
    rs->SetFog(false);
    rs->SetColorMask(true, true, true, true);
    rs->SetDepthWrite(true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
