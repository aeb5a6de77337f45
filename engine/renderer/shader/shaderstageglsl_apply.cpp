// CShaderStageGLSL::Apply: the stage's render state, one texture per unit
// with its own texture matrix, the program and its uniforms, all state
// changes through the render-state cache. Needs GL; no wx.
#include "document/core/engine.h"
#include "document/core/ticks.h"
#include "document/shader/shaderstageglsl.h"
#include "document/texture/texture.h"
#include "document/texture/texturemanager.h"
#include "renderer/gl/renderstate.h"
#include "renderer/program/program.h"

namespace {
CRenderState* RS() { return CRenderState::GetInstance(); }
}  // namespace

unsigned CShaderStageGLSL::BindableRecords() const {
    const renderCapabilities_t& caps = RS()->GetCapabilities();
    unsigned units = caps.multitexture && caps.maxTextureUnits > 0
                         ? static_cast<unsigned>(caps.maxTextureUnits)
                         : 1u;
    if (units > RENDERSTATE_MAX_TEXTURE_UNITS) units = RENDERSTATE_MAX_TEXTURE_UNITS;
    return m_numTextures < units ? m_numTextures : units;
}

void CShaderStageGLSL::ApplyStencil() const {
    CRenderState* rs = RS();
    if (!m_stencilTest) {
        rs->SetStencilTest(false);
        return;
    }
    rs->SetStencilFunc(m_stencilFunc, m_stencilRef, m_stencilFuncMask);
    rs->SetStencilOp(m_stencilFail, m_stencilZFail, m_stencilZPass);
    rs->SetStencilWrite(m_stencilMask);  // the cache ignores it while its lock is set
    rs->SetStencilTest(true);
}

void CShaderStageGLSL::BindRecord(unsigned i) const {
    const stageTexture_t& record = m_textures[i];
    ENGINE_ASSERT_MSG(m_textures[i].tex, "Texture resources not loaded.");
    CTexture* tex = record.tex;
    if (!tex) return;
    CRenderState* rs = RS();
    rs->SetActiveTexture(GL_TEXTURE0_ARB + i);
    rs->EnableTextureCubeMap(tex->m_target == GL_TEXTURE_CUBE_MAP_ARB);
    BindStageTexture(tex, record.wrapS, record.wrapT, record.minFilter, record.magFilter);
    glLoadIdentity();
    MultiplyTCModMatrix(record.tcMods, record.numTCMod, record.center, Engine_GetTicks());
}

void CShaderStageGLSL::Apply() {
    CRenderState* rs = RS();
    rs->SetBlendFunc(m_blendSrc, m_blendDst);
    if (m_hasColor) {
        rs->EnableClientArray(GL_COLOR_ARRAY, false);
        glColor4fv(m_color);
    } else {
        rs->EnableClientArray(GL_COLOR_ARRAY, true);
    }
    rs->SetColorMask(m_colorMask);
    ApplyStencil();
    ApplyCullDepthAlpha();
    if (m_numTextures == 0) {
        const CTexture* fallback =
            CTextureManager::GetInstance()->GetDefaultTexture(eDefaultTexture_Default);
        if (fallback) rs->BindTexture(fallback->m_target, fallback->m_glName);
    }
    glMatrixMode(GL_TEXTURE);
    const unsigned records = BindableRecords();
    for (unsigned i = 0; i < records; ++i) {
        if (m_textures[i].defined) {
            BindRecord(i);
        } else {
            rs->SetActiveTexture(GL_TEXTURE0_ARB + i);
            rs->BindTexture(GL_TEXTURE_2D, 0);
        }
    }
    glMatrixMode(GL_MODELVIEW);
    rs->SetActiveTexture(GL_TEXTURE0_ARB);
    // A program that failed to link cannot be made current: the stage then
    // draws as one without a program.
    if (m_program && m_program->IsLinked()) {
        rs->UseProgram(m_program->GetHandle());
        // Uniforms go to the program in use only: with GLSL switched off
        // since the stage was loaded, nothing is uploaded.
        if (rs->GetState().currentProgram == m_program->GetHandle()) UploadUniforms();
    } else if (rs->IsGLSLUsable() && rs->GetState().currentProgram != 0) {
        rs->UseProgram(0);
    }
}
