// The renderer on a real context: start-up (probes, logs, render target at
// the size set before), repeated start-up, frames drawn off-screen and copied
// to the back buffer upright, copying the frame for "$framebuffer", resizes,
// the extension probe order, and shutdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/materials/shadermanager.h"
#include "document/shader/shader.h"
#include "document/texture/texturemanager.h"
#include "gl/gl_context.h"
#include "gl/gl_render_helpers.h"
#include "renderer/draw/frustum.h"
#include "renderer/draw/renderer.h"
#include "renderer/draw/screensettings.h"
#include "renderer/gl/renderstate.h"
#include "renderer/scene/previewscene.h"

namespace {

// Also the screen size set in SetUp and the viewport restored in TearDown, so each test starts
// with a render size matching the window.
constexpr int SURFACE = 256;  // the hidden window's size

CRenderer* Renderer() { return CRenderer::GetInstance(); }
CRenderState* RS() { return CRenderState::GetInstance(); }
// One of the texture manager's default textures, by slot.
CTexture* BuiltIn(eDefaultTexture slot) { return CTextureManager::GetInstance()->GetDefaultTexture(slot); }

// Channels are held as ints so a failed comparison prints numbers rather than characters.
struct rgb_t {
    int r, g, b;
};

// A pixel of the window's back buffer, y from the bottom.
rgb_t BackBufferPixel(int x, int y) {
    // Zeroed so a read that writes nothing gives black.
    unsigned char pixel[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return {pixel[0], pixel[1], pixel[2]};
}

// Channels are compared one by one so a failure names the channel and the place.
void ExpectColour(const rgb_t& actual, const rgb_t& expected, const char* where) {
    EXPECT_EQ(actual.r, expected.r) << where;
    EXPECT_EQ(actual.g, expected.g) << where;
    EXPECT_EQ(actual.b, expected.b) << where;
}

// Fills a rectangle in 2D mode (pixels, y down) with a flat colour.
void FillRect(int x, int y, int width, int height, float r, float g, float b) {
    Renderer()->Begin2D();
    // The 2D state is reset and texturing switched off so the quad takes its colour from glColor3f
    // alone; texturing is switched back on before End2D.
    Renderer()->Reset2DState();
    RS()->EnableTexture2D(false);
    glColor3f(r, g, b);
    Renderer()->DrawScreenQuad(x, y, width, height);
    RS()->EnableTexture2D(true);
    Renderer()->End2D();
}

class RendererTest : public ::testing::Test {
protected:
    CGLStateGuard m_guard;  // first: restores GL after TearDown

    void SetUp() override {
        ASSERT_TRUE(GLTest_MakeContextCurrent(0));
        // Shutdown first so each test starts uninitialised, whatever the test before it left
        // behind.
        Renderer()->Shutdown();
        RS()->ResetCapabilities();  // as in a fresh process: nothing known before Init
        // The size and perspective are set before Init, which the start-up test expects to be
        // kept.
        Renderer()->SetScreenSize(SURFACE, SURFACE);
        CFrustum::GetInstance()->SetPerspective(SURFACE, SURFACE, 1.0f, 100.0f, 60.0f);
    }
    void TearDown() override {
        Renderer()->Shutdown();
        // The fake extension query and the GLSL queries are cleared so later tests probe the real
        // driver again.
        CRenderer::SetExtensionQuery(nullptr);
        CShaderManager::GetInstance()->Shutdown();
        CTextureManager::GetInstance()->FreeAll();
        CShader::SetGLSLQueries(nullptr, nullptr);
        // Resizing tests change the viewport; it goes back to the window's size before the error
        // check.
        glViewport(0, 0, SURFACE, SURFACE);
        // Any GL error left by the test or by this teardown fails the test here.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
};

TEST_F(RendererTest, ScreenSizeBeforeInitOnlySetsTheSettings) {
    // Before Init only the shared screen settings change; no render target is built and the
    // renderer stays uninitialised.
    Renderer()->SetScreenSize(320, 200);
    EXPECT_EQ(screenWidth, 320u);
    EXPECT_EQ(screenHeight, 200u);
    // The aspect is width over height: 320 / 200 = 1.6.
    EXPECT_FLOAT_EQ(screenAspect, 1.6f);
    EXPECT_FLOAT_EQ(screenScaleX, 0.5f);
    EXPECT_NEAR(screenScaleY, 200 * 0.0020833334f, 1e-6f);
    EXPECT_EQ(Renderer()->GetFrameBufferName(), 0u);
    EXPECT_FALSE(Renderer()->IsInitialized());
}

TEST_F(RendererTest, InitProbesTheDriverAndTheFirstOffScreenFrameBuildsTheTargetAtTheSizeSetBefore) {
    Renderer()->SetScreenSize(200, 150);
    CConsoleCapture console;
    Renderer()->Init();
    const std::string log = console.Text();
    EXPECT_TRUE(Renderer()->IsInitialized());
    // Each header and probe line must appear somewhere in the output; the driver-specific values
    // after the colour codes are not matched.
    for (const char* line : {"\n^6==== Initializing OpenGL ====^15\n", " ^5- ^15Renderer: ^13",
                             "\n^6==== Initializing Extensions ====\n", " ^5- ^15Using GLEW: ^13",
                             " ^5- ^15GL_ARB_multitexture\n ^5-- ^15Max Texture Units: ^13",
                             " ^5- ^15GL_EXT_framebuffer_object\n", " ^5-- ^15GLSL Version: ^13"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    // No line of start-up output may mention an error.
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;

    const renderCapabilities_t& caps = RS()->GetCapabilities();
    // The test context offers all of these extensions.
    EXPECT_TRUE(caps.multitexture && caps.cubeMap && caps.frameBufferObject && caps.glsl);
    EXPECT_FALSE(caps.multisample) << "WGL_ARB_multisample never exists here";
    EXPECT_FLOAT_EQ(screenFov, 60.0f);
    EXPECT_TRUE(CShaderManager::GetInstance()->IsInitialized());
    // With cube maps available the normalization texture is a cube map; the probe test below shows
    // it falls back to 2D without them.
    EXPECT_EQ(BuiltIn(eDefaultTexture_Normalization)->m_target, static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_ARB));
    EXPECT_NE(BuiltIn(eDefaultTexture_White)->m_glName, 0u);

    EXPECT_EQ(Renderer()->GetFrameBufferName(), 0u) << "nothing drawn off-screen yet";
    Renderer()->BeginFrame(false);
    Renderer()->EndFrame(false);
    EXPECT_EQ(Renderer()->GetFrameBufferName(), 0u) << "a frame drawn into the window needs no target";
    // The first off-screen frame builds the target at 200 x 150, the size set before Init, not the
    // 256 x 256 window.
    Renderer()->BeginFrame(true);
    ASSERT_NE(Renderer()->GetFrameBufferName(), 0u);
    CTexture* front = BuiltIn(eDefaultTexture_FrameFrontBuffer);
    CTexture* frame = BuiltIn(eDefaultTexture_FrameBuffer);
    EXPECT_EQ(front->m_width, 200);
    EXPECT_EQ(front->m_height, 150);
    EXPECT_EQ(BuiltIn(eDefaultTexture_FrameBackBuffer)->m_width, 200);
    // $framebuffer shares the front texture's GL name, marked as an alias, instead of owning a
    // texture of its own.
    EXPECT_EQ(frame->m_glName, front->m_glName);
    EXPECT_TRUE(frame->m_aliasName);
    GLint drawBuffer = 0;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    // While drawing off-screen, output goes to the first colour attachment.
    EXPECT_EQ(drawBuffer, GL_COLOR_ATTACHMENT0_EXT);
    Renderer()->EndFrame(false);
}

// A fresh process knows no perspective (all extents 0): the preview scene
// sets its own before the renderer's start-up loads the projection, so the
// start issues no GL error (glFrustum refuses equal planes).
TEST_F(RendererTest, PreviewSceneStartsWithoutAGLError) {
    CFrustum* frustum = CFrustum::GetInstance();
    // All extents zero, as in a fresh process.
    frustum->m_left = frustum->m_right = frustum->m_bottom = frustum->m_top = 0.0f;
    frustum->m_near = frustum->m_far = 0.0f;
    // Earlier GL errors are drained so the check after Start sees only errors from the scene's own
    // start.
    while (glGetError() != GL_NO_ERROR) {
    }
    CPreviewScene scene;
    scene.Start(160, 120, false);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Start set the near plane to 1 and a right-to-top ratio equal to the 160 x 120 aspect.
    EXPECT_FLOAT_EQ(frustum->m_near, 1.0f);
    EXPECT_FLOAT_EQ(frustum->m_right / frustum->m_top, 160.0f / 120.0f);
    scene.Stop();
    // The shared frustum goes back to the fixture's perspective for the tests that follow.
    frustum->SetPerspective(SURFACE, SURFACE, 1.0f, 100.0f, 60.0f);
}

// A window that takes the frames itself still gets the frames of a shader
// that samples the render target drawn off-screen: only there does such a
// stage find the frame beneath it.
TEST_F(RendererTest, AWindowDrawnSceneDrawsTheShadersThatSampleTheTargetOffScreen) {
    CPreviewScene scene;
    scene.Start(SURFACE, SURFACE, true);  // GLSL stages are loaded and drawn
    scene.SetDrawToWindow(true);
    // Each case gives the texture sampled, whether it sits on a GLSL stage, and whether the scene
    // must draw off-screen; only the three frame textures read the target, on either kind of
    // stage.
    const struct {
        const char* texture;
        bool glsl;
        bool offscreen;
    } cases[] = {{"$white", false, false},          {"$framefrontbuffer", false, true},
                 {"$framebackbuffer", false, true}, {"$framebuffer", false, true},
                 {"$white", true, false},           {"$framefrontbuffer", true, true}};
    int count = 0;
    for (const auto& c : cases) {
        // A new shader per case, named by a running count so no two cases share one.
        CShader* shader = CShaderManager::GetInstance()->CreateShader(("reads_" + std::to_string(count++)).c_str());
        if (c.glsl)
            shader->AddGLSLStage()->SetTexture(0, c.texture);
        else
            shader->AddFixedStage()->SetTexture(0, c.texture);
        Renderer()->SetScreenSize(SURFACE, SURFACE);  // no target left from the case before
        scene.Draw(shader, previewPlacement_t{});
        // ReadsRenderTarget decides the case, and the target exists after the draw exactly when it
        // says the shader reads it.
        EXPECT_EQ(CPreviewScene::ReadsRenderTarget(*shader), c.offscreen) << c.texture << (c.glsl ? " (GLSL)" : "");
        EXPECT_EQ(Renderer()->GetFrameBufferName() != 0, c.offscreen) << c.texture << (c.glsl ? " (GLSL)" : "");
    }
    scene.Stop();
}

TEST_F(RendererTest, SecondInitIsReportedAndRunsAgain) {
    Renderer()->Init();
    CConsoleCapture console;
    // The second Init reports the assertion but still runs start-up, as the header printed after
    // it shows.
    Renderer()->Init();
    const std::string log = console.Text();
    EXPECT_NE(log.find("Assert Failed:\nRenderer already initialized!\n\n!m_initialized ("), std::string::npos) << log;
    EXPECT_NE(log.find("==== Initializing OpenGL ===="), std::string::npos);
    EXPECT_TRUE(Renderer()->IsInitialized());
}

TEST_F(RendererTest, FrameIsDrawnOffScreenAndCopiedUprightToTheBackBuffer) {
    Renderer()->Init();
    // Green clear colour, so the half that is not filled reads green in the window afterwards.
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    Renderer()->BeginFrame();
    GLint bound = 0;
    // While the frame is open, GL's bound framebuffer is the renderer's target.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), Renderer()->GetFrameBufferName());
    EXPECT_TRUE(RS()->GetState().depthTest);
    // The top half in 2D y-down pixels; read back with y from the bottom it must land at the top,
    // so the copy to the window keeps the frame upright.
    FillRect(0, 0, SURFACE, SURFACE / 2, 1.0f, 0.0f, 0.0f);  // the top half, in y-down pixels
    Renderer()->EndFrame(false);

    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(RS()->GetState().frameBuffer, 0u);
    // y = SURFACE - 10 is near the top in GL's bottom-up rows, y = 10 near the bottom.
    ExpectColour(BackBufferPixel(10, SURFACE - 10), {255, 0, 0}, "top");
    ExpectColour(BackBufferPixel(10, 10), {0, 255, 0}, "bottom");
    EXPECT_EQ(BuiltIn(eDefaultTexture_FrameFrontBuffer)->m_minFilter, static_cast<GLenum>(GL_NEAREST));
}

TEST_F(RendererTest, CopyFrameBufferKeepsTheFrameAndSwitchesAttachments) {
    Renderer()->Init();
    CTexture* front = BuiltIn(eDefaultTexture_FrameFrontBuffer);
    CTexture* back = BuiltIn(eDefaultTexture_FrameBackBuffer);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    Renderer()->BeginFrame();
    FillRect(0, 0, SURFACE, SURFACE / 2, 1.0f, 0.0f, 0.0f);
    // CopyFrameBuffer points $framebuffer at the front texture, which holds the frame so far, and
    // moves drawing to the second attachment.
    Renderer()->CopyFrameBuffer();
    EXPECT_TRUE(Renderer()->IsBackBufferCurrent());
    EXPECT_EQ(BuiltIn(eDefaultTexture_FrameBuffer)->m_glName, front->m_glName) << "the frame so far";
    GLint drawBuffer = 0;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    EXPECT_EQ(drawBuffer, GL_COLOR_ATTACHMENT1_EXT);
    // The bottom half is drawn blue on attachment 1, which already holds the red top.
    FillRect(0, SURFACE / 2, SURFACE, SURFACE / 2, 0.0f, 0.0f, 1.0f);  // continues on the copy
    Renderer()->EndFrame(false);
    // The red top survives on the second attachment, so the switch carried the frame over.
    ExpectColour(BackBufferPixel(10, SURFACE - 10), {255, 0, 0}, "copied top");
    ExpectColour(BackBufferPixel(10, 10), {0, 0, 255}, "bottom drawn after the copy");

    // The next frame keeps drawing into the flipped attachment.
    Renderer()->BeginFrame();
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    EXPECT_EQ(drawBuffer, GL_COLOR_ATTACHMENT1_EXT);
    // A second copy switches back: IsBackBufferCurrent turns false and $framebuffer names the back
    // texture.
    Renderer()->CopyFrameBuffer();
    EXPECT_FALSE(Renderer()->IsBackBufferCurrent());
    EXPECT_EQ(BuiltIn(eDefaultTexture_FrameBuffer)->m_glName, back->m_glName);
    Renderer()->EndFrame(false);
}

TEST_F(RendererTest, AfterAResizeTheNextOffScreenFrameRebuildsTheTargetAtTheNewSize) {
    Renderer()->Init();
    // The last size is the window's own, leaving the renderer as the following tests expect.
    const std::pair<unsigned, unsigned> sizes[] = {{128, 64}, {300, 200}, {SURFACE, SURFACE}};
    for (const auto& size : sizes) {
        CConsoleCapture console;
        // A frame first so a target at the old size exists before the resize.
        Renderer()->BeginFrame(true);
        Renderer()->EndFrame(false);
        Renderer()->SetScreenSize(size.first, size.second);
        EXPECT_EQ(Renderer()->GetFrameBufferName(), 0u) << "the old size's target is gone";
        Renderer()->BeginFrame(true);
        Renderer()->EndFrame(false);
        // Empty console output: the rebuilt target produced no incompleteness report.
        EXPECT_EQ(console.Text(), "") << "the rebuilt target is complete";
        CTexture* front = BuiltIn(eDefaultTexture_FrameFrontBuffer);
        EXPECT_EQ(front->m_width, static_cast<int>(size.first));
        EXPECT_EQ(front->m_height, static_cast<int>(size.second));
        EXPECT_EQ(BuiltIn(eDefaultTexture_FrameBuffer)->m_glName, front->m_glName);
        CFrameBuffer probe;  // the renderer's own object, checked through a second handle
        probe.m_id = Renderer()->GetFrameBufferName();
        EXPECT_TRUE(probe.IsComplete(true));
        // The id is cleared again before probe goes out of scope, so it no longer names the
        // renderer's object.
        probe.m_id = 0;
    }
}

// Every extension name the renderer asks about, in the order asked.
std::vector<std::string> g_probed;
// The names the fake query answers yes to.
std::vector<std::string> g_offered;
// Records each probe and answers from g_offered, so a test chooses which extensions the renderer
// sees.
bool FakeQuery(const char* name) {
    g_probed.push_back(name);
    return std::find(g_offered.begin(), g_offered.end(), name) != g_offered.end();
}

TEST_F(RendererTest, ProbesStopAtTheFirstMissingGLSLExtension) {
    g_probed.clear();
    g_offered = {"GL_ARB_multitexture", "GL_ARB_multisample", "GL_ARB_shading_language_100",
                 "GL_ARB_fragment_shader", "GL_ARB_shader_objects", "GL_EXT_framebuffer_object"};
    CRenderer::SetExtensionQuery(&FakeQuery);
    CConsoleCapture console;
    Renderer()->Init();
    // GL_ARB_vertex_shader is not offered, so GL_ARB_fragment_shader and GL_ARB_shader_objects are
    // never asked for and probing moves on to the framebuffer extension.
    const std::vector<std::string> expected = {
        "GL_ARB_multitexture",         "GL_ARB_texture_compression", "GL_ARB_texture_cube_map",
        "GL_EXT_texture_filter_anisotropic", "GL_ARB_multisample",   "WGL_ARB_multisample",
        "GL_SGIS_generate_mipmap",     "GL_ARB_vertex_buffer_object", "GL_ARB_shading_language_100",
        "GL_ARB_vertex_shader",        "GL_EXT_framebuffer_object"};
    EXPECT_EQ(g_probed, expected);
    const std::string log = console.Text();
    // The GLSL failure line follows the shading-language line directly, with the framebuffer line
    // right after it.
    EXPECT_NE(log.find(" ^5- ^15GL_ARB_shading_language_100\n ^5-- ^13Missing one or more required extensions "
                       "for GLSL. ^5- ^15GL_EXT_framebuffer_object\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("WGL_ARB_multisample"), std::string::npos) << "probed but not offered, so not logged";
    const renderCapabilities_t& caps = RS()->GetCapabilities();
    // Cube maps and mipmap generation are off because they were not offered; multisample stays off
    // even though GL_ARB_multisample was offered.
    EXPECT_FALSE(caps.glsl || caps.multisample || caps.cubeMap || caps.generateMipmap);
    EXPECT_TRUE(caps.multitexture && caps.frameBufferObject);
    EXPECT_EQ(BuiltIn(eDefaultTexture_Normalization)->m_target, static_cast<GLenum>(GL_TEXTURE_2D))
        << "without cube maps the checker stands in";
    // CShader's GLSL support follows the failed probe.
    EXPECT_FALSE(CShader::IsGLSLSupported());
}

TEST_F(RendererTest, ShutdownReleasesTheTargetAndGoesBackToTheWindow) {
    Renderer()->Init();
    // A frame is left open so Shutdown itself must release the target and unbind it.
    Renderer()->BeginFrame();
    Renderer()->Shutdown();
    EXPECT_FALSE(Renderer()->IsInitialized());
    EXPECT_EQ(Renderer()->GetFrameBufferName(), 0u);
    EXPECT_EQ(RS()->GetState().frameBuffer, 0u);
    GLint drawBuffer = 0;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    // Drawing goes back to the window's back buffer.
    EXPECT_EQ(drawBuffer, GL_BACK);
    // After shutdown CTexture reports GL as unavailable.
    EXPECT_FALSE(CTexture::IsGLAvailable());
}

}  // namespace
