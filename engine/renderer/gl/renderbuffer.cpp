// Renderbuffer creation, binding through the state cache, and storage.
// Needs GL (GLEW); no wx.
#include "renderer/gl/renderbuffer.h"

#include "document/core/engine.h"
#include "renderer/gl/renderstate.h"

void CRenderBuffer::Create() {
    ENGINE_ASSERT(m_id==0);  // reported as written
    glGenRenderbuffersEXT(1, &m_id);
}

void CRenderBuffer::Destroy() {
    if (m_id == 0) return;
    CRenderState* state = CRenderState::GetInstance();
    // A deleted name that stays recorded as bound would make a later
    // object with the same name look bound already.
    if (state->GetState().renderBuffer == m_id) state->BindRenderBuffer(0);
    glDeleteRenderbuffersEXT(1, &m_id);
    m_id = 0;
}

void CRenderBuffer::Bind() { CRenderState::GetInstance()->BindRenderBuffer(m_id); }

void CRenderBuffer::Storage(GLenum internalFormat, GLsizei width, GLsizei height) {
    Bind();
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, internalFormat, width, height);
}
