// The render-state cache: compare with the current record, and only when the
// value differs record it and make the GL call. The resets force every value
// through the same setters. Needs GL (GLEW); no wx.
//
// Sections: contexts and capabilities, resets, texture units, buffers and
// programs, masks/tests/blending, uncached switches.
#include "renderer/gl/renderstate.h"

#include <cstring>

#include "document/core/engine.h"
#include "document/shader/shaderstageglsl.h"

// Every GL call of the cache goes through this, so the call count is exact.
#define RS_GL(call) \
    do {            \
        ++m_glCallCount; \
        call;       \
    } while (0)

namespace {
// All bits set: the stencil write mask used while stencil writing is on, and the function mask
// that ResetToDefaults applies.
constexpr GLuint STENCIL_MASK_ALL = ~0u;
}  // namespace

CRenderState::CRenderState() {
    // Zeroing makes every field compare against 0 or false until a reset, but it also nulls
    // currentUnit, so each record's currentUnit is pointed back at unit 0 to keep it non-null.
    std::memset(m_states, 0, sizeof(m_states));
    for (glState_t& state : m_states) state.currentUnit = &state.textureUnits[0];
    // Record 0 is current from the start, matching m_contextIndex's initial 0.
    m_state = &m_states[0];
    // GLSL becomes usable only through this cache, so GLSL stages get their
    // GL side (programs, uniforms) from here on.
    CShaderStageGLSL::InstallGLDevice();
}

// Contexts and capabilities -------------------------------------------------

void CRenderState::SetContext(int index) {
    // An out-of-range index leaves m_state unchanged, so it keeps pointing into m_states.
    if (index < 0 || index >= RENDERSTATE_MAX_CONTEXTS) {
        ENGINE_ASSERT_MSG(index >= 0 && index < RENDERSTATE_MAX_CONTEXTS,
                          "Render-state context index out of range (0 to 7); "
                          "the context was not changed.");
        return;
    }
    if (index == m_contextIndex) return;
    // Switching only moves the pointer and issues no GL call, because each record already mirrors
    // its own context.
    m_contextIndex = index;
    m_state = &m_states[index];
}

const glState_t& CRenderState::GetState(int index) const {
    // An out-of-range index falls back to the current record: GetState(-1) and GetState(8) both
    // return record m_contextIndex.
    if (index < 0 || index >= RENDERSTATE_MAX_CONTEXTS) return *m_state;
    return m_states[index];
}

void CRenderState::ResetCapabilities() {
    // Context 0 is selected first, so the four bindings cleared below are record 0's; the other
    // records keep theirs.
    SetContext(0);
    // With every capability false, the guarded setters (UseProgram, the buffer binds,
    // EnableTextureCubeMap) do nothing until SetCapabilities.
    m_caps = {};
    m_useAnisotropicFiltering = false;
    m_useTextureCompression = false;
    m_useGLSL = false;
    m_state->arrayBuffer = 0;
    m_state->currentProgram = 0;
    m_state->frameBuffer = 0;
    m_state->renderBuffer = 0;
}

// Resets ----------------------------------------------------------------------

void CRenderState::ResetToDefaults() {
    glState_t& s = *m_state;
    // The locks are cleared before the forced setters; otherwise SetDepthWrite and SetStencilWrite
    // would return early and their defaults would never reach GL.
    s.depthWriteLock = false;
    s.stencilWriteLock = false;
    // While this is set, Differs is true for every setter, so each default below makes its GL call
    // even when the record already holds that value, which brings a zeroed record in step with the
    // context.
    m_forceAll = true;
    SetCull(true);
    SetCullFace(GL_BACK);
    SetColorMask(true, true, true, true);
    SetLighting(false);
    SetFog(false);
    SetDepthWrite(true);
    SetDepthTest(true);
    SetDepthFunc(GL_LEQUAL);
    SetAlphaTest(false);
    SetAlphaFunc(GL_ALWAYS, 0.0f);
    SetBlendFunc(GL_ONE, GL_ZERO);  // also switches blending off
    SetStencilWrite(false);
    SetStencilFunc(GL_ALWAYS, 0, STENCIL_MASK_ALL);
    SetStencilTest(false);
    SetStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    SetUnpackAlignment(1);  // texture rows are tightly packed
    // Unit 0 is selected first so that the unbinding below lands on it.
    SetActiveTexture(GL_TEXTURE0_ARB);
    BindTexture(GL_TEXTURE_2D, 0);
    EnableTexture2D(true);
    m_forceAll = false;
    // Because this is set directly, a later EnableTextureCubeMap(false) on unit 0 finds nothing to
    // change and makes no call.
    s.currentUnit->textureCubeMap = false;  // recorded only
}

void CRenderState::SaveNewContextState() {
    // A repeated save pushes nothing, so each attribute stack holds at most one level from here
    // and one Restore's pops match it.
    if (m_newContextSaved) return;
    RS_GL(glPushAttrib(GL_ALL_ATTRIB_BITS));
    RS_GL(glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS));
    m_newContextSaved = true;
}

// Matrices, programs and buffer and framebuffer bindings belong to no
// attribute group: they are put back one by one.
void CRenderState::RestoreNewContextState() {
    if (!m_newContextSaved) return;
    // Each unbind runs only when GLEW reports its extension, since only then is its entry point
    // loaded.
    if (GLEW_ARB_shader_objects) RS_GL(glUseProgramObjectARB(0));
    if (GLEW_EXT_framebuffer_object) {
        RS_GL(glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0));
        RS_GL(glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0));
    }
    if (GLEW_ARB_vertex_buffer_object) {
        RS_GL(glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0));
        RS_GL(glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0));
    }
    // The client attributes are popped before the server attributes, the reverse of the push
    // order.
    RS_GL(glPopClientAttrib());
    RS_GL(glPopAttrib());
    GLint units = 1;
    // Without multitexture, units stays 1 and the single texture matrix is reset without selecting
    // a unit.
    if (GLEW_ARB_multitexture) RS_GL(glGetIntegerv(GL_MAX_TEXTURE_COORDS_ARB, &units));
    // The loop counts down: with 4 units it visits 3, 2, 1 and then 0, so unit 0 is the active one
    // afterwards.
    for (GLint unit = units - 1; unit >= 0; --unit) {
        if (GLEW_ARB_multitexture) RS_GL(glActiveTextureARB(GL_TEXTURE0_ARB + static_cast<GLenum>(unit)));
        RS_GL(glMatrixMode(GL_TEXTURE));
        RS_GL(glLoadIdentity());
    }
    // The modelview matrix is done last, so it is the matrix mode left current.
    for (GLenum mode : {GL_PROJECTION, GL_MODELVIEW}) {
        RS_GL(glMatrixMode(mode));
        RS_GL(glLoadIdentity());
    }
    m_newContextSaved = false;
    // These raw calls bypass the record, so it is emptied to match a fresh context. currentUnit is
    // then pointed back at unit 0, as in the constructor.
    std::memset(m_state, 0, sizeof(*m_state));
    m_state->currentUnit = &m_state->textureUnits[0];
    // m_newContextSaved was cleared just above, so this push happens, and the next job starts from
    // the same kept state.
    SaveNewContextState();
}

void CRenderState::ResetTextureUnits() {
    glState_t& s = *m_state;
    // This is called directly rather than through UseProgram, so it reaches GL even while the host
    // has GLSL switched off.
    if (m_caps.glsl) RS_GL(glUseProgramObjectARB(0));
    s.currentProgram = 0;
    if (m_caps.multitexture) {
        m_forceAll = true;
        // Under the force, every unit gets its select, bind of 0 and both enables, even where the
        // record already agrees.
        for (int i = 0; i < RENDERSTATE_MAX_TEXTURE_UNITS; ++i) {
            SetActiveTexture(GL_TEXTURE0_ARB + i);
            BindTexture(GL_TEXTURE_2D, 0);
            EnableTexture2D(true);
            EnableTextureCubeMap(false);
        }
        SetActiveTexture(GL_TEXTURE0_ARB);
        m_forceAll = false;
    }
    // The records are set here as well, which also covers the case without multitexture, where no
    // unit was touched on GL.
    for (textureUnit_t& unit : s.textureUnits) {
        unit.boundTexture = 0;
        unit.target = GL_TEXTURE_2D;
        unit.texture2D = true;
        unit.textureCubeMap = false;
    }
    s.activeTexture = GL_TEXTURE0_ARB;
    s.activeTextureIndex = 0;
    s.currentUnit = &s.textureUnits[0];
    if (m_caps.vertexBufferObject) RS_GL(glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0));
    s.arrayBuffer = 0;
    s.frameBuffer = 0;
    s.renderBuffer = 0;
}

void CRenderState::UnbindAllTextures() {
    // A record that has never been reset holds 0 here. SetActiveTexture would reject 0, so the
    // switch back below is skipped in that case.
    const GLenum remembered = m_state->activeTexture;
    const int units = m_caps.multitexture ? RENDERSTATE_MAX_TEXTURE_UNITS : 1;
    for (int i = 0; i < units; ++i) {
        // A unit with nothing bound and no cube map on needs no call, not
        // even the switch to it.
        const textureUnit_t& unit = m_state->textureUnits[i];
        // RENDERSTATE_UNKNOWN_TEXTURE is non-zero, so a unit holding it is visited and bound to 0.
        // A unit with only a cube map enabled is visited to disable it.
        if (unit.boundTexture == 0 && !(unit.textureCubeMap && m_caps.cubeMap)) continue;
        SetActiveTexture(GL_TEXTURE0_ARB + i);
        if (m_state->currentUnit->boundTexture != 0) BindTexture(GL_TEXTURE_2D, 0);
        EnableTextureCubeMap(false);
    }
    if (remembered != 0) SetActiveTexture(remembered);
}

// Texture units ------------------------------------------------------------

void CRenderState::SelectUnitOnGL(GLenum unit) {
    // The entry points exist once GLEW has started; before that the unit is
    // only recorded.
    if (glClientActiveTextureARB) RS_GL(glClientActiveTextureARB(unit));
    if (glActiveTextureARB) RS_GL(glActiveTextureARB(unit));
}

void CRenderState::SetActiveTexture(GLenum unit) {
    // This is the offset from GL_TEXTURE0_ARB. GL_TEXTURE0_ARB + 3 gives 3, while a plain 3 gives
    // a large negative number and is rejected.
    const int index = static_cast<int>(unit) - static_cast<int>(GL_TEXTURE0_ARB);
    if (index < 0 || index >= RENDERSTATE_MAX_TEXTURE_UNITS) {
        ENGINE_ASSERT_MSG(index >= 0 && index < RENDERSTATE_MAX_TEXTURE_UNITS,
                          "Texture unit out of range (GL_TEXTURE0 to GL_TEXTURE7); "
                          "the unit was not changed.");
        return;
    }
    glState_t& s = *m_state;
    if (!Differs(s.activeTexture, unit)) return;
    // Client and server units move together, so texture-coordinate arrays set next land on the
    // same unit as the bindings.
    SelectUnitOnGL(unit);
    s.activeTexture = unit;
    s.activeTextureIndex = index;
    // currentUnit follows the index, so BindTexture and the enable setters act on the selected
    // unit's record.
    s.currentUnit = &s.textureUnits[index];
}

void CRenderState::EnableTexture2D(bool on) { SetSwitch(m_state->currentUnit->texture2D, GL_TEXTURE_2D, on); }

void CRenderState::EnableTextureCubeMap(bool on) {
    // Without cube maps the call returns before touching the record, so textureCubeMap keeps its
    // value.
    if (!m_caps.cubeMap) return;
    SetSwitch(m_state->currentUnit->textureCubeMap, GL_TEXTURE_CUBE_MAP_ARB, on);
}

void CRenderState::BindTexture(GLenum target, GLuint name) {
    textureUnit_t& unit = *m_state->currentUnit;
    if (!Differs(unit.boundTexture, name)) return;
    RS_GL(glBindTexture(target, name));
    // Unbinding a cube map also disables GL_TEXTURE_CUBE_MAP_ARB on the unit when the record has
    // it enabled.
    if (name == 0 && target == GL_TEXTURE_CUBE_MAP_ARB && m_caps.cubeMap && unit.textureCubeMap)
        EnableTextureCubeMap(false);
    unit.target = target;
    unit.boundTexture = name;
}

void CRenderState::ForgetTexture(GLuint name) {
    if (name == 0) return;
    for (glState_t& state : m_states) {
        // For example, with texture 5 bound on unit 2 of record 1 while record 0 is current, that
        // unit becomes RENDERSTATE_UNKNOWN_TEXTURE, so a later BindTexture of 5 in context 1
        // reaches GL.
        const GLuint now = &state == m_state ? 0 : RENDERSTATE_UNKNOWN_TEXTURE;
        for (textureUnit_t& unit : state.textureUnits)
            if (unit.boundTexture == name) unit.boundTexture = now;
    }
}

void CRenderState::SetUnpackAlignment(GLint alignment) {
    // A zeroed record holds 0, which matches no valid alignment, so the first request always
    // reaches GL.
    if (!Differs(m_state->unpackAlignment, alignment)) return;
    m_state->unpackAlignment = alignment;
    RS_GL(glPixelStorei(GL_UNPACK_ALIGNMENT, alignment));
}

// Buffers and programs -----------------------------------------------------

void CRenderState::UseProgram(GLhandleARB handle) {
    // When GLSL is not usable the request is dropped and currentProgram keeps its value.
    if (!IsGLSLUsable() || !Differs(m_state->currentProgram, handle)) return;
    RS_GL(glUseProgramObjectARB(handle));
    m_state->currentProgram = handle;
}

void CRenderState::BindFrameBuffer(GLuint name) {
    // Without framebuffer objects nothing is recorded, so the record's frameBuffer stays as it
    // was.
    if (!m_caps.frameBufferObject || !Differs(m_state->frameBuffer, name)) return;
    RS_GL(glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, name));
    m_state->frameBuffer = name;
}

void CRenderState::BindRenderBuffer(GLuint name) {
    if (!m_caps.frameBufferObject || !Differs(m_state->renderBuffer, name)) return;
    RS_GL(glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, name));
    m_state->renderBuffer = name;
}

void CRenderState::BindArrayBuffer(GLuint name) {
    if (!m_caps.vertexBufferObject || !Differs(m_state->arrayBuffer, name)) return;
    RS_GL(glBindBufferARB(GL_ARRAY_BUFFER_ARB, name));
    m_state->arrayBuffer = name;
}

// Masks, tests and blending ------------------------------------------------

void CRenderState::SetSwitch(bool& cached, GLenum capability, bool on) {
    // The record is updated first, then Enable makes the call. Every cached switch goes through
    // Enable, so each change is counted once.
    if (!Differs(cached, on)) return;
    cached = on;
    Enable(capability, on);
}

void CRenderState::SetColorMask(bool r, bool g, bool b, bool a) {
    bool* mask = m_state->colorMask;
    // The four channels are compared as a group: one differing channel resends all four.
    if (!m_forceAll && mask[0] == r && mask[1] == g && mask[2] == b && mask[3] == a) return;
    mask[0] = r;
    mask[1] = g;
    mask[2] = b;
    mask[3] = a;
    RS_GL(glColorMask(r, g, b, a));
}

void CRenderState::SetColorMask(const bool mask[4]) { SetColorMask(mask[0], mask[1], mask[2], mask[3]); }

void CRenderState::SetDepthWrite(bool on) {
    glState_t& s = *m_state;
    // The lock is tested before Differs, so while it is set not even a forced reset changes the
    // record or GL.
    if (s.depthWriteLock || !Differs(s.depthWrite, on)) return;
    s.depthWrite = on;
    RS_GL(glDepthMask(on ? GL_TRUE : GL_FALSE));
}

void CRenderState::SetStencilWrite(bool on) {
    glState_t& s = *m_state;
    if (s.stencilWriteLock || !Differs(s.stencilWrite, on)) return;
    s.stencilWrite = on;
    // The record is a bool, so only the all-ones mask or 0 passes through the cache.
    RS_GL(glStencilMask(on ? STENCIL_MASK_ALL : 0));
}

void CRenderState::SetStencilFunc(GLenum func, GLint ref, GLuint mask) {
    glState_t& s = *m_state;
    // Function, reference and mask are compared together; a change in any of them resends all
    // three.
    if (!m_forceAll && s.stencilFunc == func && s.stencilRef == ref && s.stencilFuncMask == mask) return;
    s.stencilFunc = func;
    s.stencilRef = ref;
    s.stencilFuncMask = mask;
    RS_GL(glStencilFunc(func, ref, mask));
}

void CRenderState::SetStencilOp(GLenum fail, GLenum zFail, GLenum zPass) {
    glState_t& s = *m_state;
    if (!m_forceAll && s.stencilFail == fail && s.stencilZFail == zFail && s.stencilZPass == zPass) return;
    s.stencilFail = fail;
    s.stencilZFail = zFail;
    s.stencilZPass = zPass;
    RS_GL(glStencilOp(fail, zFail, zPass));
}

void CRenderState::SetBlendFunc(GLenum src, GLenum dst) {
    glState_t& s = *m_state;
    if (!m_forceAll && s.blendSrc == src && s.blendDst == dst) return;
    s.blendSrc = src;
    s.blendDst = dst;
    RS_GL(glBlendFunc(src, dst));
    // SetBlend makes its own comparison. Going from (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA) to
    // (GL_ONE, GL_ZERO) sends glBlendFunc and glDisable(GL_BLEND), while going on to (GL_ONE,
    // GL_ONE) then sends glBlendFunc and glEnable(GL_BLEND).
    SetBlend(!(src == GL_ONE && dst == GL_ZERO));
}

void CRenderState::SetLighting(bool on) { SetSwitch(m_state->lighting, GL_LIGHTING, on); }
void CRenderState::SetFog(bool on) { SetSwitch(m_state->fog, GL_FOG, on); }
void CRenderState::SetDepthTest(bool on) { SetSwitch(m_state->depthTest, GL_DEPTH_TEST, on); }
void CRenderState::SetAlphaTest(bool on) { SetSwitch(m_state->alphaTest, GL_ALPHA_TEST, on); }
void CRenderState::SetBlend(bool on) { SetSwitch(m_state->blend, GL_BLEND, on); }
void CRenderState::SetCull(bool on) { SetSwitch(m_state->cull, GL_CULL_FACE, on); }
void CRenderState::SetStencilTest(bool on) { SetSwitch(m_state->stencilTest, GL_STENCIL_TEST, on); }

void CRenderState::SetFogColor(const float color[4]) {
    float* cached = m_state->fogColor;
    // The colour is compared as raw bytes, all four floats at once.
    if (!m_forceAll && std::memcmp(cached, color, sizeof(m_state->fogColor)) == 0) return;
    std::memcpy(cached, color, sizeof(m_state->fogColor));
    RS_GL(glFogfv(GL_FOG_COLOR, color));
}

void CRenderState::SetDepthFunc(GLenum func) {
    if (!Differs(m_state->depthFunc, func)) return;
    m_state->depthFunc = func;
    RS_GL(glDepthFunc(func));
}

void CRenderState::SetAlphaFunc(GLenum func, float ref) {
    glState_t& s = *m_state;
    // The reference is compared with float equality, together with the function.
    if (!m_forceAll && s.alphaFunc == func && s.alphaRef == ref) return;
    s.alphaFunc = func;
    s.alphaRef = ref;
    RS_GL(glAlphaFunc(func, ref));
}

void CRenderState::SetCullFace(GLenum face) {
    if (!Differs(m_state->cullFace, face)) return;
    m_state->cullFace = face;
    RS_GL(glCullFace(face));
}

// Uncached switches ----------------------------------------------------------

void CRenderState::Enable(GLenum capability, bool on) {
    // Nothing is compared or recorded here; every request is one counted GL call.
    if (on)
        RS_GL(glEnable(capability));
    else
        RS_GL(glDisable(capability));
}

// Like Enable, this keeps no record; every request is one counted GL call.
void CRenderState::EnableClientArray(GLenum array, bool on) {
    if (on)
        RS_GL(glEnableClientState(array));
    else
        RS_GL(glDisableClientState(array));
}
