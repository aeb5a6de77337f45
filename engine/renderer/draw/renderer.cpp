// CRenderer: start-up and extension probes, render targets, frames and 2D
// mode. State changes go through CRenderState. Needs GL (GLEW) and SDL; no wx.
//
// Sections: screen size and start-up, extensions, render targets, frames,
// 2D drawing.
#include "renderer/draw/renderer.h"

#include <SDL.h>

#include "document/core/console.h"
#include "document/core/engine.h"
#include "document/materials/shadermanager.h"
#include "document/shader/shader.h"
#include "document/texture/texture.h"
#include "document/texture/texturemanager.h"
#include "renderer/draw/frustum.h"
#include "renderer/draw/screensettings.h"
#include "renderer/gl/renderstate.h"

namespace {
CRenderState* RS() { return CRenderState::GetInstance(); }
CConsole* Console() { return CConsole::GetInstance(); }

const char* GLText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

bool GLSLSupported() { return CRenderState::GetInstance()->GetCapabilities().glsl; }
bool GLSLSwitchedOn() { return CRenderState::GetInstance()->GetUseGLSL(); }
}  // namespace

CRenderer::~CRenderer() {
    m_initialized = false;
    DestroyRenderTargets();
}

// Screen size and start-up --------------------------------------------------

void CRenderer::SetViewSize(unsigned width, unsigned height) {
    screenWidth = width;
    screenHeight = height;
    screenAspect = static_cast<float>(width) / static_cast<float>(height);
    screenScaleX = static_cast<float>(width) * SCREEN_SCALE_X_PER_PIXEL;
    screenScaleY = static_cast<float>(height) * SCREEN_SCALE_Y_PER_PIXEL;
}

void CRenderer::SetScreenSize(unsigned width, unsigned height) {
    SetViewSize(width, height);
    // Made again at the new size when a frame next needs them.
    DestroyRenderTargets();
}

void CRenderer::Init() {
    ENGINE_ASSERT_MSG(!m_initialized, "Renderer already initialized!");
    RS()->ResetCapabilities();
    InitGL();
    // Textures made before GL existed get their GL objects now; the
    // registry and every reference into it stay valid.
    CTexture::SetGLAvailable(true);
    CTextureManager::GetInstance()->UploadAll();
    CShader::SetGLSLQueries(&GLSLSupported, &GLSLSwitchedOn);
    CShaderManager::GetInstance()->Init();
    // The render target is made by the first frame drawn off-screen: a
    // window that takes the frames itself never needs it.
    m_initialized = true;
}

void CRenderer::InitGL() {
    Console()->Print("\n^6==== Initializing OpenGL ====^15\n");
    SetScreenSize(screenWidth, screenHeight);
    CRenderState* rs = RS();
    rs->EnableClientArray(GL_VERTEX_ARRAY, true);
    rs->EnableClientArray(GL_TEXTURE_COORD_ARRAY, true);
    rs->EnableClientArray(GL_NORMAL_ARRAY, true);
    rs->Enable(GL_COLOR_MATERIAL, true);
    rs->ResetToDefaults();
    glShadeModel(GL_SMOOTH);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glLightModelf(GL_LIGHT_MODEL_LOCAL_VIEWER, 1.0f);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);  // generation itself stays off
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearStencil(128);
    glViewport(0, 0, static_cast<GLsizei>(screenWidth), static_cast<GLsizei>(screenHeight));
    screenFov = 60.0f;
    screenAspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    CFrustum::GetInstance()->ApplyProjection();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    m_frameStats.Reset();
    LogDriverStrings();
    CheckExtensions();
}

void CRenderer::LogDriverStrings() {
    Console()->Print(" ^5- ^15Renderer: ^13%s\n", GLText(GL_RENDERER));
    Console()->Print(" ^5- ^15Vendor: ^13%s\n", GLText(GL_VENDOR));
    Console()->Print(" ^5- ^15Version: ^13%s\n", GLText(GL_VERSION));
    Console()->Print(" ^5- ^15Supported Extensions: \n^13%s^15\n\n", GLText(GL_EXTENSIONS));
    Console()->Print("\n^6==== Initializing Extensions ====\n");
}

// Leaves the renderer as before its first Init (no capabilities known, the
// front target current), so that a later Init on the same context starts
// as the first did.
void CRenderer::Shutdown() {
    m_initialized = false;
    DestroyRenderTargets();
    m_backBufferCurrent = false;
    m_frameOffscreen = false;
    RS()->ResetCapabilities();
    CTexture::SetGLAvailable(false);
}

// Extensions ----------------------------------------------------------------

bool CRenderer::IsExtensionSupported(const char* name) {
    if (!m_glewStarted) return false;
    const bool supported = s_extensionQuery ? s_extensionQuery(name) : glewIsSupported(name) == GL_TRUE;
    if (supported) Console()->Print(" ^5- ^15%s\n", name);
    return supported;
}

void CRenderer::CheckExtensions() {
    // The entry points GLEW loads are the process's: once they are loaded,
    // a renderer started again (on the same driver) keeps them.
    GLenum status = GLEW_OK;
    if (!m_glewStarted) {
        glewExperimental = GL_TRUE;  // core entry points on drivers that list extensions oddly
        status = glewInit();
    }
    // GLEW built for GLX loads the context's entry points first and then
    // fails on the GLX part when the context comes from EGL (off-screen
    // drawing); the GL entry points are loaded all the same.
    m_glewStarted = status == GLEW_OK || status == GLEW_ERROR_NO_GLX_DISPLAY;
    if (!m_glewStarted)
        Console()->Print("^1Error: Problem initializing GLEW, %s\n",
                         reinterpret_cast<const char*>(glewGetErrorString(status)));
    else
        Console()->Print(" ^5- ^15Using GLEW: ^13%s\n", reinterpret_cast<const char*>(glewGetString(GLEW_VERSION)));

    renderCapabilities_t caps = {};
    if (IsExtensionSupported("GL_ARB_multitexture")) {
        glGetIntegerv(GL_MAX_TEXTURE_UNITS, &caps.maxTextureUnits);
        caps.multitexture = true;
        Console()->Print(" ^5-- ^15Max Texture Units: ^13%i\n", caps.maxTextureUnits);
    }
    caps.textureCompression = IsExtensionSupported("GL_ARB_texture_compression");
    caps.cubeMap = IsExtensionSupported("GL_ARB_texture_cube_map");
    if (IsExtensionSupported("GL_EXT_texture_filter_anisotropic")) {
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &caps.maxAnisotropy);
        caps.anisotropicFiltering = true;
        Console()->Print(" ^5-- ^15Max anisotropic value: ^13%.1f\n", caps.maxAnisotropy);
    }
    if (IsExtensionSupported("GL_ARB_multisample")) caps.multisample = IsExtensionSupported("WGL_ARB_multisample");
    caps.generateMipmap = IsExtensionSupported("GL_SGIS_generate_mipmap");
    caps.vertexBufferObject = IsExtensionSupported("GL_ARB_vertex_buffer_object");
    caps.glsl = ProbeGLSL();
    caps.frameBufferObject = IsExtensionSupported("GL_EXT_framebuffer_object");
    RS()->SetCapabilities(caps);
    RS()->ResetTextureUnits();
}

// GLSL needs four extensions; the probes stop at the first one missing.
bool CRenderer::ProbeGLSL() {
    if (!IsExtensionSupported("GL_ARB_shading_language_100")) return false;
    if (IsExtensionSupported("GL_ARB_vertex_shader") && IsExtensionSupported("GL_ARB_fragment_shader") &&
        IsExtensionSupported("GL_ARB_shader_objects")) {
        Console()->Print(" ^5-- ^15GLSL Version: ^13%s\n", GLText(GL_SHADING_LANGUAGE_VERSION_ARB));
        return true;
    }
    Console()->Print(" ^5-- ^13Missing one or more required extensions for GLSL.");
    return false;
}

// Render targets ------------------------------------------------------------

void CRenderer::CreateRenderTargets() {
    CRenderState* rs = RS();
    if (!rs->GetCapabilities().frameBufferObject) return;
    CTextureManager* textures = CTextureManager::GetInstance();
    CTexture* front = textures->GetDefaultTexture(eDefaultTexture_FrameFrontBuffer);
    CTexture* back = textures->GetDefaultTexture(eDefaultTexture_FrameBackBuffer);
    CTexture* frame = textures->GetDefaultTexture(eDefaultTexture_FrameBuffer);
    m_frameBuffer.Create();
    m_frameBuffer.Bind();
    CRenderBuffer& depth = m_depthBuffers[1];
    depth.Create();
    depth.Bind();
    depth.Storage(GL_DEPTH_COMPONENT24, static_cast<GLsizei>(screenWidth), static_cast<GLsizei>(screenHeight));

    rs->UnbindAllTextures();
    front->CreateRenderTarget(static_cast<int>(screenWidth), static_cast<int>(screenHeight), screenBits);
    back->CreateRenderTarget(static_cast<int>(screenWidth), static_cast<int>(screenHeight), screenBits);
    // "$framebuffer" names the front texture without owning it.
    frame->SetSize(front->m_width, front->m_height, front->m_bits);
    frame->m_glName = front->m_glName;
    frame->m_aliasOf = front;
    frame->m_aliasName = true;
    frame->m_hasMipmaps = false;

    rs->UnbindAllTextures();
    m_frameBuffer.AttachTexture(GL_COLOR_ATTACHMENT0_EXT, front->m_glName);
    m_frameBuffer.AttachTexture(GL_COLOR_ATTACHMENT1_EXT, back->m_glName);
    m_frameBuffer.AttachRenderBuffer(GL_DEPTH_ATTACHMENT_EXT, depth);
    ENGINE_ASSERT_MSG(m_frameBuffer.IsComplete(true), "After initialization, framebuffer object was not complete.");
    glDrawBuffer(GL_COLOR_ATTACHMENT0_EXT);
    m_backBufferCurrent = false;  // a new target starts on its first attachment
}

void CRenderer::DestroyRenderTargets() {
    if (m_frameBuffer.m_id == 0 || !RS()->GetCapabilities().frameBufferObject) return;
    RS()->BindFrameBuffer(0);
    RS()->BindRenderBuffer(0);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    m_frameBuffer.Destroy();
    for (CRenderBuffer& buffer : m_depthBuffers) buffer.Destroy();
}

// Frames --------------------------------------------------------------------

void CRenderer::SelectDrawBuffer(bool backBuffer) {
    glDrawBuffer(backBuffer ? GL_COLOR_ATTACHMENT1_EXT : GL_COLOR_ATTACHMENT0_EXT);
}

bool CRenderer::MultisampleWanted() const { return RS()->GetCapabilities().multisample && m_useMultisample; }

void CRenderer::BeginFrame(bool offscreen) {
    CRenderState* rs = RS();
    m_frameOffscreen = offscreen && rs->GetCapabilities().frameBufferObject;
    if (m_frameOffscreen) {
        if (m_frameBuffer.m_id == 0) CreateRenderTargets();
        m_frameBuffer.Bind();
        SelectDrawBuffer(m_backBufferCurrent);
    } else {
        rs->BindFrameBuffer(m_windowFrameBuffer);
    }
    rs->GetState().depthWriteLock = false;
    rs->SetDepthWrite(true);
    rs->SetColorMask(true, true, true, true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    CFrustum::GetInstance()->ApplyProjection();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (MultisampleWanted()) rs->Enable(GL_MULTISAMPLE_ARB, true);
    rs->SetDepthTest(true);
}

CTexture* CRenderer::BindFrameTexture() {
    CTextureManager* textures = CTextureManager::GetInstance();
    CTexture* texture = textures->GetDefaultTexture(m_backBufferCurrent ? eDefaultTexture_FrameBackBuffer
                                                                        : eDefaultTexture_FrameFrontBuffer);
    RS()->BindTexture(GL_TEXTURE_2D, texture->m_glName);
    texture->SetFilter(GL_NEAREST, GL_NEAREST);
    return texture;
}

void CRenderer::EndFrame(bool swap) {
    CRenderState* rs = RS();
    if (m_frameOffscreen) {
        if (rs->GetState().frameBuffer != m_windowFrameBuffer) rs->BindFrameBuffer(m_windowFrameBuffer);
        Begin2D();
        Reset2DState();
        BindFrameTexture();
        DrawScreenQuad(0, 0, static_cast<int>(screenWidth), static_cast<int>(screenHeight));
        End2D();
    } else {
        // The frame ends in the state the copy leaves (no program, textures
        // unbound, lighting off ...), so what the next frame finds does not
        // depend on where this one was drawn: a program left bound would
        // stay bound once GLSL is switched off.
        Reset2DState();
    }
    if (m_countFrames) m_frameStats.Update();
    if (swap) {
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (window) SDL_GL_SwapWindow(window);
    }
}

void CRenderer::CopyFrameBuffer() {
    CRenderState* rs = RS();
    // Only the off-screen target has the second attachment to copy into; a
    // picture drawn into a framebuffer of the host's keeps the last copy.
    if (!rs->GetCapabilities().frameBufferObject || m_frameBuffer.m_id == 0 ||
        rs->GetState().frameBuffer != m_frameBuffer.m_id)
        return;
    Begin2D();
    Reset2DState();
    CTexture* current = BindFrameTexture();
    CTexture* frame = CTextureManager::GetInstance()->GetDefaultTexture(eDefaultTexture_FrameBuffer);
    frame->m_glName = current->m_glName;
    frame->m_aliasOf = current;
    SelectDrawBuffer(!m_backBufferCurrent);
    DrawScreenQuad(0, 0, static_cast<int>(screenWidth), static_cast<int>(screenHeight));
    m_backBufferCurrent = !m_backBufferCurrent;
    End2D();
}

// 2D drawing ----------------------------------------------------------------

void CRenderer::Begin2D() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, static_cast<double>(screenWidth), static_cast<double>(screenHeight), 0.0, -1.0, 0.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    RS()->SetDepthTest(false);
    if (MultisampleWanted()) RS()->Enable(GL_MULTISAMPLE_ARB, false);
}

void CRenderer::End2D() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void CRenderer::Reset2DState() {
    CRenderState* rs = RS();
    rs->UnbindAllTextures();
    if (rs->IsGLSLUsable() && rs->GetState().currentProgram != 0) rs->UseProgram(0);
    glColor3f(1.0f, 1.0f, 1.0f);
    rs->SetStencilTest(false);
    rs->SetColorMask(true, true, true, true);
    rs->SetDepthWrite(false);
    rs->SetBlend(false);
    rs->SetDepthTest(false);
    rs->EnableTexture2D(true);
    rs->SetLighting(false);
}

void CRenderer::DrawScreenQuad(float x, float y, float width, float height) {
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(x, y);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(x, y + height);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(x + width, y);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(x + width, y + height);
    glEnd();
}

void CRenderer::DrawScreenQuad(int x, int y, int width, int height) {
    DrawScreenQuad(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                   static_cast<float>(height));
}
