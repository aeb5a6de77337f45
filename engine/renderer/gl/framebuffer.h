// CFrameBuffer: a thin wrapper over one GL_EXT_framebuffer_object framebuffer.
// Binding goes through the render-state cache. Needs GL (GLEW); no wx.
#pragma once
#include <GL/glew.h>

class CRenderBuffer;

class CFrameBuffer {
public:
    CFrameBuffer() = default;
    CFrameBuffer(const CFrameBuffer&) = delete;
    CFrameBuffer& operator=(const CFrameBuffer&) = delete;

    // Generates a name; a second Create without Destroy reports an assertion
    // and still generates a new one (the old name is lost).
    void Create();
    void Destroy();
    void Bind();
    // Attaches level 0 of a 2D texture given by its GL name.
    void AttachTexture(GLenum attachment, GLuint textureName);
    void AttachRenderBuffer(GLenum attachment, const CRenderBuffer& renderBuffer);
    // True when complete; otherwise false, and with report set the reason is
    // logged as an error.
    bool IsComplete(bool report);

    // The completeness verdict for a status of glCheckFramebufferStatusEXT:
    // true for complete; a known failure is logged when report is set, an
    // unknown one reports an assertion.
    static bool CheckStatus(GLenum status, bool report);
    // The message for a known incomplete status, or null.
    static const char* GetStatusMessage(GLenum status);

    GLuint m_id = 0;  // GL framebuffer name, 0 = none
};
