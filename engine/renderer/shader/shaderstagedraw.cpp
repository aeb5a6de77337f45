// CShaderStage draw code shared by fixed and GLSL stages, built into the
// renderer library: Apply by stage kind, program unbind, cull/depth/alpha
// state, texture binding with wrap, filter and anisotropy, and the tcMod
// texture-matrix steps. State switches go through the render-state cache;
// no wx.
#include <cmath>

#include "document/shader/shaderstage.h"
#include "document/shader/shaderstagefixed.h"
#include "document/shader/shaderstageglsl.h"
#include "document/texture/texture.h"
#include "renderer/gl/renderstate.h"

namespace {
CRenderState* RS() { return CRenderState::GetInstance(); }

// The smallest stretch factor: a wave value of exactly 0 becomes this, so
// the scale 1/s stays finite.
constexpr float STRETCH_MIN_SCALE = 0.00001f;

void MultiplyOneTCMod(const tcMod_t& mod, const float center[2], int32_t ms) {
    const float t = static_cast<float>(ms);
    const float* p = mod.params;
    switch (mod.kind) {
    case TCMOD_SCROLL: glTranslatef(t * p[0], t * p[1], 0.0f); break;
    case TCMOD_ROTATE:
        glTranslatef(center[0], center[1], 0.0f);
        glRotatef(t * p[0], 0.0f, 0.0f, 1.0f);
        glTranslatef(-0.5f, -0.5f, 0.0f);
        break;
    case TCMOD_TRANSLATE: glTranslatef(p[0], p[1], 0.0f); break;
    case TCMOD_SCALE:
        glScalef(CShaderStage::DrawnScale(p[0]), CShaderStage::DrawnScale(p[1]), 0.0f);
        break;
    case TCMOD_TURB: {
        const double u = static_cast<double>(t) * p[3] + p[2];
        const double twoPi = 2.0 * M_PI;
        glScalef(static_cast<float>(1.0 + 0.2 * (p[0] + p[1] * std::sin(twoPi * u))),
                 static_cast<float>(1.0 + 0.2 * (p[0] + p[1] * std::sin(twoPi * (u + 0.25)))), 1.0f);
        break;
    }
    case TCMOD_STRETCH: {
        float s = CShaderStage::EvaluateWave(ms, mod.wave, p);
        if (s == 0.0f) s = STRETCH_MIN_SCALE;
        glTranslatef(center[0], center[1], 0.0f);
        glScalef(1.0f / s, 1.0f / s, 1.0f);
        glTranslatef(-0.5f, -0.5f, 0.0f);
        break;
    }
    case TCMOD_TRANSFORM:
        glTranslatef(p[0], p[1], 0.0f);
        glScalef(p[2], p[3], 0.0f);
        break;
    default: break;  // unknown kinds leave the matrix alone
    }
}
}  // namespace

void CShaderStage::Apply() {
    if (m_isGLSL)
        static_cast<CShaderStageGLSL*>(this)->Apply();
    else
        static_cast<CShaderStageFixed*>(this)->Apply();
}

void CShaderStage::UnbindProgram() {
    CRenderState* rs = RS();
    if (rs->IsGLSLUsable() && rs->GetState().currentProgram != 0) rs->UseProgram(0);
}

void CShaderStage::ApplyCullDepthAlpha() const {
    CRenderState* rs = RS();
    rs->SetCull(m_cull);
    if (m_cull) rs->SetCullFace(m_cullFace);
    rs->SetDepthTest(m_depthTest);
    if (m_depthTest) rs->SetDepthFunc(m_depthFunc);
    rs->SetDepthWrite(m_depthMask);  // the cache ignores it while its lock is set
    rs->SetAlphaTest(m_alphaTest);
    if (m_alphaTest) rs->SetAlphaFunc(m_alphaFunc, m_alphaRef);
}

void CShaderStage::BindStageTexture(CTexture* texture, GLenum wrapS, GLenum wrapT, GLenum minFilter,
                                    GLenum magFilter) {
    CRenderState* rs = RS();
    rs->BindTexture(texture->m_target, texture->m_glName);
    rs->EnableTextureCubeMap(texture->m_target == GL_TEXTURE_CUBE_MAP_ARB);
    CTexture& record = texture->ParameterRecord();  // "$framebuffer" alternates between two GL objects
    if (record.m_wrapS != wrapS) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrapS));
        record.m_wrapS = wrapS;
    }
    if (record.m_wrapT != wrapT) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrapT));
        record.m_wrapT = wrapT;
    }
    record.SetFilter(minFilter, magFilter);
    // Only drivers with the extension know the parameter; elsewhere the
    // call would only raise GL_INVALID_ENUM.
    const renderCapabilities_t& caps = rs->GetCapabilities();
    if (caps.anisotropicFiltering) {
        const float anisotropy = rs->GetUseAnisotropicFiltering() ? caps.maxAnisotropy : 1.0f;
        if (record.m_anisotropy != anisotropy) {
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
            record.m_anisotropy = anisotropy;
        }
    }
}

void CShaderStage::MultiplyTCModMatrix(const tcMod_t* mods, unsigned count, const float center[2],
                                       int32_t ms) {
    for (unsigned i = 0; i < count && i < STAGE_MAX_TCMODS; ++i) MultiplyOneTCMod(mods[i], center, ms);
}
