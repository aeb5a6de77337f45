// Framebuffer creation, attachments, binding through the state cache and the
// completeness report. Needs GL (GLEW); no wx.
#include "renderer/gl/framebuffer.h"

#include "document/core/console.h"
#include "document/core/engine.h"
#include "renderer/gl/renderbuffer.h"
#include "renderer/gl/renderstate.h"

namespace {
// Pairs a glCheckFramebufferStatusEXT result with its console text; GetStatusMessage returns the
// first entry that matches.
struct statusMessage_t {
    GLenum status;
    const char* message;
};

// Searched in this order.
const statusMessage_t STATUS_MESSAGES[] = {
    {GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT, "FBO Completeness Failed - Incomplete attachments\n"},
    {GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT, "FBO Completeness Failed - Invalid attachment formats\n"},
    {GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT, "FBO Completeness Failed - Invalid attachment dimensions\n"},
    {GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT, "FBO Completeness Failed - Missing a attachment\n"},
    {GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT, "FBO Completeness Failed - Incomplete draw buffer\n"},
    {GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT, "FBO Completeness Failed - Incomplete read buffer\n"},
};
}  // namespace

void CFrameBuffer::Create() {
    ENGINE_ASSERT(m_id==0);  // reported as written
    glGenFramebuffersEXT(1, &m_id);
}

void CFrameBuffer::Destroy() {
    // Zero means nothing was generated or it was already destroyed, so a repeated Destroy makes no
    // GL call.
    if (m_id == 0) return;
    CRenderState* state = CRenderState::GetInstance();
    // A deleted name that stays recorded as bound would make a later
    // object with the same name look bound already.
    if (state->GetState().frameBuffer == m_id) state->BindFrameBuffer(0);
    glDeleteFramebuffersEXT(1, &m_id);
    // Cleared so that a later Create passes its assertion.
    m_id = 0;
}

void CFrameBuffer::Bind() { CRenderState::GetInstance()->BindFrameBuffer(m_id); }

void CFrameBuffer::AttachTexture(GLenum attachment, GLuint textureName) {
    // glFramebufferTexture2DEXT acts on the bound framebuffer, so this object is bound first. The
    // cache skips the bind when it is already bound, and it stays bound afterwards.
    Bind();
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, attachment, GL_TEXTURE_2D, textureName, 0);
}

void CFrameBuffer::AttachRenderBuffer(GLenum attachment, const CRenderBuffer& renderBuffer) {
    Bind();
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, attachment, GL_RENDERBUFFER_EXT, renderBuffer.m_id);
}

bool CFrameBuffer::IsComplete(bool report) {
    // The status is that of the bound framebuffer, hence the bind; this framebuffer stays bound
    // afterwards.
    Bind();
    return CheckStatus(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), report);
}

const char* CFrameBuffer::GetStatusMessage(GLenum status) {
    for (const statusMessage_t& entry : STATUS_MESSAGES)
        if (entry.status == status) return entry.message;
    return nullptr;
}

bool CFrameBuffer::CheckStatus(GLenum status, bool report) {
    if (status == GL_FRAMEBUFFER_COMPLETE_EXT) return true;
    // With report unset, an incomplete status is returned without any output, known or not.
    if (!report) return false;
    const char* errorMsg = GetStatusMessage(status);
    // A status missing from the table, such as GL_FRAMEBUFFER_UNSUPPORTED_EXT, gets no message and
    // takes the assertion branch; the result is false either way.
    if (errorMsg)
        CConsole::GetInstance()->PrintError("%s", errorMsg);
    else
        ENGINE_ASSERT_MSG(errorMsg, "Framebuffer object incomplete, programming error.");
    return false;
}
