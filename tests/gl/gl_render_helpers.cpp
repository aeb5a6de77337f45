// Capabilities of the test context, entry-point counters, a flat program and
// console capture for the renderer's GL tests.
#include "gl/gl_render_helpers.h"

#include <gtest/gtest.h>

#include "document/core/console.h"

// Each flag comes from GLEW's extension check on the current context; the limits are queried only
// when their extension exists, otherwise they stay 0 from the zeroed struct. Multisample is always
// reported as off.
renderCapabilities_t GLTest_DetectCapabilities() {
    renderCapabilities_t caps = {};
    caps.multitexture = glewIsSupported("GL_ARB_multitexture");
    if (caps.multitexture) glGetIntegerv(GL_MAX_TEXTURE_UNITS, &caps.maxTextureUnits);
    caps.textureCompression = glewIsSupported("GL_ARB_texture_compression");
    caps.cubeMap = glewIsSupported("GL_ARB_texture_cube_map");
    caps.anisotropicFiltering = glewIsSupported("GL_EXT_texture_filter_anisotropic");
    if (caps.anisotropicFiltering) glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &caps.maxAnisotropy);
    caps.multisample = false;
    caps.generateMipmap = glewIsSupported("GL_SGIS_generate_mipmap");
    caps.vertexBufferObject = glewIsSupported("GL_ARB_vertex_buffer_object");
    // Several space-separated names are true only when every one is supported.
    caps.glsl = glewIsSupported("GL_ARB_shading_language_100 GL_ARB_vertex_shader GL_ARB_fragment_shader "
                                "GL_ARB_shader_objects");
    caps.frameBufferObject = glewIsSupported("GL_EXT_framebuffer_object");
    return caps;
}

namespace {
// One set of counts shared by all counter instances; each constructor zeroes it.
entryPointCounts_t g_counts = {};
// The real GLEW entry points, saved so each wrapper can forward to them and the destructor can put
// them back.
PFNGLACTIVETEXTUREARBPROC g_activeTexture = nullptr;
PFNGLCLIENTACTIVETEXTUREARBPROC g_clientActiveTexture = nullptr;
PFNGLBINDFRAMEBUFFEREXTPROC g_bindFrameBuffer = nullptr;
PFNGLBINDRENDERBUFFEREXTPROC g_bindRenderBuffer = nullptr;
PFNGLUSEPROGRAMOBJECTARBPROC g_useProgram = nullptr;
PFNGLBINDBUFFERARBPROC g_bindBuffer = nullptr;

// Each wrapper counts the call and then forwards it unchanged, so GL behaves as it would without
// the counter.
void GLAPIENTRY CountActiveTexture(GLenum unit) {
    ++g_counts.activeTexture;
    g_activeTexture(unit);
}
void GLAPIENTRY CountClientActiveTexture(GLenum unit) {
    ++g_counts.clientActiveTexture;
    g_clientActiveTexture(unit);
}
void GLAPIENTRY CountBindFrameBuffer(GLenum target, GLuint name) {
    ++g_counts.bindFrameBuffer;
    g_bindFrameBuffer(target, name);
}
void GLAPIENTRY CountBindRenderBuffer(GLenum target, GLuint name) {
    ++g_counts.bindRenderBuffer;
    g_bindRenderBuffer(target, name);
}
void GLAPIENTRY CountUseProgram(GLhandleARB handle) {
    ++g_counts.useProgram;
    g_useProgram(handle);
}
void GLAPIENTRY CountBindBuffer(GLenum target, GLuint name) {
    ++g_counts.bindBuffer;
    g_bindBuffer(target, name);
}
}  // namespace

// The GL names used by the renderer call through these GLEW pointers, so every call made while a
// counter lives is counted. A second counter made while one lives would save the wrappers as the
// originals, so only one counter may exist at a time.
CEntryPointCounter::CEntryPointCounter() {
    g_counts = {};
    g_activeTexture = __glewActiveTextureARB;
    g_clientActiveTexture = __glewClientActiveTextureARB;
    g_bindFrameBuffer = __glewBindFramebufferEXT;
    g_bindRenderBuffer = __glewBindRenderbufferEXT;
    g_useProgram = __glewUseProgramObjectARB;
    g_bindBuffer = __glewBindBufferARB;
    __glewActiveTextureARB = &CountActiveTexture;
    __glewClientActiveTextureARB = &CountClientActiveTexture;
    __glewBindFramebufferEXT = &CountBindFrameBuffer;
    __glewBindRenderbufferEXT = &CountBindRenderBuffer;
    __glewUseProgramObjectARB = &CountUseProgram;
    __glewBindBufferARB = &CountBindBuffer;
}

CEntryPointCounter::~CEntryPointCounter() {
    __glewActiveTextureARB = g_activeTexture;
    __glewClientActiveTextureARB = g_clientActiveTexture;
    __glewBindFramebufferEXT = g_bindFrameBuffer;
    __glewBindRenderbufferEXT = g_bindRenderBuffer;
    __glewUseProgramObjectARB = g_useProgram;
    __glewBindBufferARB = g_bindBuffer;
}

const entryPointCounts_t& CEntryPointCounter::Counts() const { return g_counts; }

namespace {
// The shader is returned even when it fails to compile; the failure is only reported through
// EXPECT_TRUE.
GLhandleARB CompileShader(GLenum type, const char* source) {
    GLhandleARB shader = glCreateShaderObjectARB(type);
    glShaderSourceARB(shader, 1, &source, nullptr);
    glCompileShaderARB(shader);
    GLint compiled = 0;
    glGetObjectParameterivARB(shader, GL_OBJECT_COMPILE_STATUS_ARB, &compiled);
    EXPECT_TRUE(compiled) << "test shader did not compile";
    return shader;
}
}  // namespace

GLhandleARB GLTest_CreateFlatProgram() {
    // Returns 0 when the context has no shader objects.
    if (!GLEW_ARB_shader_objects) return 0;
    const GLhandleARB program = glCreateProgramObjectARB();
    const GLhandleARB vertex = CompileShader(GL_VERTEX_SHADER_ARB, "void main() { gl_Position = ftransform(); }");
    const GLhandleARB fragment =
        CompileShader(GL_FRAGMENT_SHADER_ARB, "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }");
    glAttachObjectARB(program, vertex);
    glAttachObjectARB(program, fragment);
    glLinkProgramARB(program);
    // Deleting after attaching only marks the shaders; they remain in use until the program itself
    // is deleted.
    glDeleteObjectARB(vertex);
    glDeleteObjectARB(fragment);
    GLint linked = 0;
    glGetObjectParameterivARB(program, GL_OBJECT_LINK_STATUS_ARB, &linked);
    EXPECT_TRUE(linked) << "test program did not link";
    return program;
}

CGLStateGuard::CGLStateGuard() {
    // Saves all server and client state; the destructor pops in reverse order.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
}

CGLStateGuard::~CGLStateGuard() {
    glPopClientAttrib();
    glPopAttrib();
}

CConsoleCapture::CConsoleCapture() {
    // Release followed by Init starts the console with an empty buffer; stdout and stderr are
    // captured while the object lives and are discarded in the destructor.
    CConsole::GetInstance()->Release();
    CConsole::GetInstance()->Init(65535, 255, 24, 64, 32);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
}

CConsoleCapture::~CConsoleCapture() {
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    CConsole::GetInstance()->Release();
}

// Reads the console's own buffer, not the captured streams.
std::string CConsoleCapture::Text() const { return CConsole::GetInstance()->GetText(); }
