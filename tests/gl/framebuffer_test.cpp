// Framebuffer and renderbuffer objects: complete render targets at several
// sizes and after resizes (drawn into and read back), the completeness
// messages, the assertion on a second Create, and binding through the cache.
#include <gtest/gtest.h>

#include <string>

#include "gl/gl_context.h"
#include "gl/gl_render_helpers.h"
#include "renderer/gl/framebuffer.h"
#include "renderer/gl/renderbuffer.h"
#include "renderer/gl/renderstate.h"

namespace {

// Shorthand for the render-state cache that binds framebuffers and renderbuffers.
CRenderState* RS() { return CRenderState::GetInstance(); }

class FrameBufferTest : public ::testing::Test {
protected:
    // Members are destroyed after TearDown runs, so the pushed GL state is popped last.
    CGLStateGuard m_guard;  // first: restores GL after TearDown

    void SetUp() override {
        ASSERT_TRUE(GLTest_MakeContextCurrent(0));
        // Capabilities are reset and detected again because a test, such as
        // WithoutFrameBufferObjectsNothingIsBound, changes them.
        RS()->ResetCapabilities();
        RS()->SetCapabilities(GLTest_DetectCapabilities());
        RS()->ResetToDefaults();
        RS()->ResetTextureUnits();
        // Unbinds through GL directly, not through the cache, so the context starts with nothing
        // bound whatever the cache recorded.
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
        ASSERT_TRUE(RS()->GetCapabilities().frameBufferObject);
    }
    void TearDown() override {
        // DestroyTarget checks each id and m_colour, so calling it again after a test already
        // called it does nothing. The draw and read buffers return to GL_BACK because
        // ExpectDrawsInto pointed them at colour attachment 0. The final glGetError check reports
        // any GL error the test left behind.
        DestroyTarget();
        RS()->BindFrameBuffer(0);
        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // A colour texture and a depth renderbuffer of one size, as the renderer
    // builds its off-screen target.
    void CreateTarget(int width, int height) {
        // The framebuffer is bound before any attachment is made to it.
        m_frameBuffer.Create();
        m_frameBuffer.Bind();
        m_depth.Create();
        m_depth.Storage(GL_DEPTH_COMPONENT24, width, height);
        glGenTextures(1, &m_colour);
        RS()->BindTexture(GL_TEXTURE_2D, m_colour);
        // A null pointer only allocates storage of the given size; the linear minification filter
        // keeps the texture usable without mipmaps, which the default mipmapped filter would need.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        // Leaves no texture bound before the colour texture is attached.
        RS()->UnbindAllTextures();
        m_frameBuffer.AttachTexture(GL_COLOR_ATTACHMENT0_EXT, m_colour);
        m_frameBuffer.AttachRenderBuffer(GL_DEPTH_ATTACHMENT_EXT, m_depth);
    }
    void DestroyTarget() {
        m_frameBuffer.Destroy();
        m_depth.Destroy();
        if (m_colour) glDeleteTextures(1, &m_colour);
        m_colour = 0;
    }
    // Clears the target to a colour and reads back its far corner.
    void ExpectDrawsInto(int width, int height) {
        // Colour 0.5 stored in 8 bits can read back as 127 or 128, hence EXPECT_NEAR with 1.
        // Reading pixel (width - 1, height - 1) checks that the clear reached the target's full
        // size. The viewport goes back to the 256-pixel surface afterwards.
        m_frameBuffer.Bind();
        glDrawBuffer(GL_COLOR_ATTACHMENT0_EXT);
        glReadBuffer(GL_COLOR_ATTACHMENT0_EXT);
        glViewport(0, 0, width, height);
        glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        unsigned char pixel[4] = {};
        glReadPixels(width - 1, height - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ(pixel[0], 255);
        EXPECT_NEAR(pixel[1], 128, 1);
        EXPECT_EQ(pixel[2], 0);
        glViewport(0, 0, 256, 256);
    }

    CFrameBuffer m_frameBuffer;
    CRenderBuffer m_depth;
    // 0 means no colour texture exists, which DestroyTarget tests before deleting.
    GLuint m_colour = 0;
};

// One render-target size in pixels.
struct sizeCase_t {
    int width, height;
};

TEST_F(FrameBufferTest, TargetIsCompleteAndDrawableAtSeveralSizes) {
    // Covers 1 x 1, square, wide and tall targets, and widths and heights that are not powers of
    // two, such as 1000 x 3 and 257 x 1023.
    const sizeCase_t sizes[] = {{1, 1}, {64, 64}, {640, 480}, {1000, 3}, {257, 1023}};
    for (const sizeCase_t& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        CreateTarget(size.width, size.height);
        EXPECT_TRUE(m_frameBuffer.IsComplete(true));
        ExpectDrawsInto(size.width, size.height);
        DestroyTarget();
        // Destroy sets the ids back to 0, which lets the next CreateTarget call Create without the
        // second-Create assertion.
        EXPECT_EQ(m_frameBuffer.m_id, 0u);
        EXPECT_EQ(m_depth.m_id, 0u);
    }
}

TEST_F(FrameBufferTest, TargetStaysCompleteThroughResizes) {
    const sizeCase_t sizes[] = {{640, 480}, {800, 600}, {320, 200}, {1280, 1024}, {17, 33}};
    CreateTarget(sizes[0].width, sizes[0].height);
    for (const sizeCase_t& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        // A resize as the renderer does it: unbind, destroy, build again.
        RS()->BindFrameBuffer(0);
        // Unbinds the depth renderbuffer as well before it is destroyed.
        RS()->BindRenderBuffer(0);
        DestroyTarget();
        CreateTarget(size.width, size.height);
        EXPECT_TRUE(m_frameBuffer.IsComplete(true));
        ExpectDrawsInto(size.width, size.height);
        GLint storedWidth = 0;
        // The width query reads the bound renderbuffer, so the depth buffer is bound first; a
        // width equal to the new size shows its storage was rebuilt.
        m_depth.Bind();
        glGetRenderbufferParameterivEXT(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_WIDTH_EXT, &storedWidth);
        EXPECT_EQ(storedWidth, size.width);
    }
}

// A framebuffer with no attachments fails with the missing-attachment status; with false nothing
// reaches the console, and with true one coloured error line does.
TEST_F(FrameBufferTest, IncompleteFrameBufferReportsOnlyWhenAsked) {
    CConsoleCapture console;
    m_frameBuffer.Create();  // nothing attached
    EXPECT_FALSE(m_frameBuffer.IsComplete(false));
    EXPECT_EQ(console.Text(), "");
    EXPECT_FALSE(m_frameBuffer.IsComplete(true));
    EXPECT_EQ(console.Text(), "^1Error: FBO Completeness Failed - Missing a attachment\n");
}

// One completeness status and the message expected for it.
struct statusCase_t {
    GLenum status;
    const char* message;  // null: not in the table
};

// The first six statuses each map to a message; the last two have no entry, so asking for a report
// takes the assertion path and prints no FBO completeness text.
TEST_F(FrameBufferTest, EveryStatusGivesItsMessageAndUnknownOnesAnAssertion) {
    const statusCase_t cases[] = {
        {GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT, "FBO Completeness Failed - Incomplete attachments\n"},
        {GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT, "FBO Completeness Failed - Invalid attachment formats\n"},
        {GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT, "FBO Completeness Failed - Invalid attachment dimensions\n"},
        {GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT, "FBO Completeness Failed - Missing a attachment\n"},
        {GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT, "FBO Completeness Failed - Incomplete draw buffer\n"},
        {GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT, "FBO Completeness Failed - Incomplete read buffer\n"},
        {GL_FRAMEBUFFER_UNSUPPORTED_EXT, nullptr},
        {0x1234, nullptr},
    };
    // The complete status returns true.
    EXPECT_TRUE(CFrameBuffer::CheckStatus(GL_FRAMEBUFFER_COMPLETE_EXT, true));
    for (const statusCase_t& c : cases) {
        CConsoleCapture console;
        // Every listed status returns false both ways; only the call passing true writes anything.
        EXPECT_FALSE(CFrameBuffer::CheckStatus(c.status, false));
        EXPECT_EQ(console.Text(), "");
        EXPECT_FALSE(CFrameBuffer::CheckStatus(c.status, true));
        const std::string text = console.Text();
        if (c.message) {
            EXPECT_EQ(text, std::string("^1Error: ") + c.message);
        } else {
            EXPECT_NE(text.find("Assert Failed:\nFramebuffer object incomplete, programming error.\n\nerrorMsg ("),
                      std::string::npos)
                << text;
            EXPECT_EQ(text.find("FBO Completeness Failed"), std::string::npos) << text;
        }
    }
}

// Create on an object that already holds a name prints the m_id==0 assertion from each source file
// but still makes a new name. The first names are deleted by hand because the objects no longer
// hold them.
TEST_F(FrameBufferTest, SecondCreateReportsTheAssertionAndMakesANewName) {
    CConsoleCapture console;
    m_frameBuffer.Create();
    m_depth.Create();
    const GLuint firstFrameBuffer = m_frameBuffer.m_id, firstDepth = m_depth.m_id;
    EXPECT_EQ(console.Text(), "");
    m_frameBuffer.Create();
    m_depth.Create();
    EXPECT_NE(m_frameBuffer.m_id, firstFrameBuffer);
    EXPECT_NE(m_depth.m_id, firstDepth);
    const std::string text = console.Text();
    EXPECT_NE(text.find("Assert Failed:\nm_id==0 (") , std::string::npos) << text;
    EXPECT_NE(text.find("framebuffer.cpp"), std::string::npos) << text;
    EXPECT_NE(text.find("renderbuffer.cpp"), std::string::npos) << text;
    glDeleteFramebuffersEXT(1, &firstFrameBuffer);
    glDeleteRenderbuffersEXT(1, &firstDepth);
}

// The counter routes GLEW's bind pointers through counting wrappers; the cache skips a second Bind
// of the name already bound, so each kind reaches GL once.
TEST_F(FrameBufferTest, BindTwiceIssuesOneGLCall) {
    m_frameBuffer.Create();
    m_depth.Create();
    CEntryPointCounter counter;
    m_frameBuffer.Bind();
    m_frameBuffer.Bind();
    m_depth.Bind();
    m_depth.Bind();
    EXPECT_EQ(counter.Counts().bindFrameBuffer, 1);
    EXPECT_EQ(counter.Counts().bindRenderBuffer, 1);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), m_frameBuffer.m_id);
    EXPECT_EQ(RS()->GetState().frameBuffer, m_frameBuffer.m_id);
}

// With the capability off, Bind makes no GL call and the cache records no binding. The capability
// is restored before TearDown unbinds through the cache.
TEST_F(FrameBufferTest, WithoutFrameBufferObjectsNothingIsBound) {
    m_frameBuffer.Create();
    renderCapabilities_t caps = RS()->GetCapabilities();
    caps.frameBufferObject = false;
    RS()->SetCapabilities(caps);
    CEntryPointCounter counter;
    m_frameBuffer.Bind();
    EXPECT_EQ(counter.Counts().bindFrameBuffer, 0);
    EXPECT_EQ(RS()->GetState().frameBuffer, 0u);
    caps.frameBufferObject = true;
    RS()->SetCapabilities(caps);
}

// GL reuses deleted names: a framebuffer destroyed while bound must not stay
// recorded as bound, or its successor with the same name would never be bound.
TEST_F(FrameBufferTest, DestroyingTheBoundFrameBufferForgetsTheBinding) {
    // The second CreateTarget may receive the same names that were just deleted; the GL binding
    // query confirms its Bind reached GL.
    CreateTarget(32, 32);
    m_frameBuffer.Bind();
    m_depth.Bind();
    DestroyTarget();
    EXPECT_EQ(RS()->GetState().frameBuffer, 0u);
    EXPECT_EQ(RS()->GetState().renderBuffer, 0u);
    CreateTarget(32, 32);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), m_frameBuffer.m_id);
    EXPECT_TRUE(m_frameBuffer.IsComplete(true));
    ExpectDrawsInto(32, 32);
}

}  // namespace
