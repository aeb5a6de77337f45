// CRenderBuffer: a thin wrapper over one GL_EXT_framebuffer_object
// renderbuffer. Binding goes through the render-state cache.
// Needs GL (GLEW); no wx.
#pragma once
#include <GL/glew.h>

class CRenderBuffer {
public:
    CRenderBuffer() = default;
    CRenderBuffer(const CRenderBuffer&) = delete;
    CRenderBuffer& operator=(const CRenderBuffer&) = delete;

    // Generates a name; a second Create without Destroy reports an assertion
    // and still generates a new one (the old name is lost).
    void Create();
    void Destroy();
    void Bind();
    // Binds, then allocates storage of the internal format and size.
    void Storage(GLenum internalFormat, GLsizei width, GLsizei height);

    GLuint m_id = 0;  // GL renderbuffer name, 0 = none
};
