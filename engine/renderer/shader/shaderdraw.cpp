// CShader draw passes: choosing the stage list, framing the passes, and
// putting back afterwards what stages change. State switches go through the
// render-state cache; no wx.
#include <cstring>

#include "document/shader/shader.h"
#include "renderer/draw/renderer.h"
#include "renderer/gl/renderstate.h"

namespace {
CRenderState* RS() { return CRenderState::GetInstance(); }

template <class T>
unsigned CopyStageList(CShaderStage** active, T* const* stages, unsigned count) {
    for (unsigned i = 0; i < SHADER_MAX_FIXED_STAGES; ++i) active[i] = i < count ? stages[i] : nullptr;
    return count;
}
}  // namespace

bool CShader::SelectActiveStages() {
    m_currentPass = 0;
    if (IsGLSLUsable()) {
        if (m_glslDirty) LoadResources();
        if (m_numGLSLStages > 0) {
            m_numActiveStages = CopyStageList(m_activeStages, m_glslStages, m_numGLSLStages);
            return true;
        }
    }
    m_numActiveStages = CopyStageList(m_activeStages, m_fixedStages, m_numFixedStages);
    return false;
}

void CShader::BeginDraw() {
    CRenderState* rs = RS();
    if (!SelectActiveStages() && rs->IsGLSLUsable()) rs->UseProgram(0);
    const glState_t& state = rs->GetState();
    std::memcpy(m_savedFogColor, state.fogColor, sizeof(m_savedFogColor));
    m_savedLighting = state.lighting;
    // The copy draws in 2D with blending and lighting off, so it comes
    // before blending is switched for the passes.
    if (m_usesFramebuffer) CRenderer::GetInstance()->CopyFrameBuffer();
    rs->SetBlend(m_hasBlend);
}

bool CShader::NextPass() {
    if (m_currentPass < m_numActiveStages && !m_noDraw) return true;
    RestoreStateAfterPasses();
    return false;
}

void CShader::RestoreStateAfterPasses() {
    CRenderState* rs = RS();
    glColor3f(1.0f, 1.0f, 1.0f);
    rs->SetColorMask(true, true, true, true);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    rs->SetCull(true);
    rs->SetCullFace(GL_BACK);
    rs->Enable(GL_TEXTURE_GEN_S, false);
    rs->Enable(GL_TEXTURE_GEN_T, false);
    rs->SetDepthWrite(true);  // the cache ignores it while its lock is set
    rs->SetAlphaTest(false);
    if (rs->GetState().fog) rs->SetFogColor(m_savedFogColor);
    if (m_savedLighting) rs->SetLighting(true);
}
