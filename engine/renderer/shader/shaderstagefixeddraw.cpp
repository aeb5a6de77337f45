// CShaderStageFixed::Apply: turns a fixed stage's fields into the GL state of
// one pass, reading the time once from the engine clock. State switches go
// through the render-state cache; no wx.
#include "document/core/ticks.h"
#include "document/shader/shaderstagefixed.h"
#include "document/texture/texturemanager.h"
#include "renderer/gl/renderstate.h"

namespace {
CRenderState* RS() { return CRenderState::GetInstance(); }

// Empties texture units 1 to 7 (2D binding, cube-map texturing), visiting a
// unit only when the cache says something there needs undoing, and leaves
// unit 0 active.
void EmptyUpperTextureUnits() {
    CRenderState* rs = RS();
    const renderCapabilities_t& caps = rs->GetCapabilities();
    if (caps.multitexture) {
        for (int i = 1; i < RENDERSTATE_MAX_TEXTURE_UNITS; ++i) {
            const textureUnit_t& unit = rs->GetState().textureUnits[i];
            const bool cubeOn = caps.cubeMap && unit.textureCubeMap;
            if (unit.boundTexture == 0 && !cubeOn) continue;
            rs->SetActiveTexture(GL_TEXTURE0_ARB + i);
            if (unit.boundTexture != 0) rs->BindTexture(GL_TEXTURE_2D, 0);
            if (cubeOn) rs->EnableTextureCubeMap(false);
        }
    }
    rs->SetActiveTexture(GL_TEXTURE0_ARB);
}

// The fog colour of a blend category: additive black, modulate white,
// category 2 grey; any other keeps the colour cached now.
const float* FogColorOfCategory(int category) {
    static const float ADDITIVE[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    static const float GREY[4] = {0.5f, 0.5f, 0.5f, 0.0f};
    static const float MODULATE[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    switch (category) {
    case 1: return ADDITIVE;
    case 2: return GREY;
    case 3: return MODULATE;
    default: return RS()->GetState().fogColor;
    }
}

void SetColorArray(bool on) { RS()->EnableClientArray(GL_COLOR_ARRAY, on); }
}  // namespace

void CShaderStageFixed::Apply() {
    const int32_t ms = Engine_GetTicks();
    CRenderState* rs = RS();
    UnbindProgram();
    rs->SetBlendFunc(m_blendSrc, m_blendDst);
    ApplyCullDepthAlpha();
    if (rs->GetState().lighting && !m_lighting) rs->SetLighting(false);  // never switched on here

    EmptyUpperTextureUnits();
    // After UnloadResources no texture is held: draw with the fallback
    // rather than follow a null pointer.
    CTexture* texture = m_texture ? m_texture
                                  : CTextureManager::GetInstance()->GetDefaultTexture(eDefaultTexture_Default);
    BindStageTexture(texture, m_wrapS, m_wrapT, m_minFilter, m_magFilter);
    rs->Enable(GL_TEXTURE_GEN_S, m_tcGen != 0);
    rs->Enable(GL_TEXTURE_GEN_T, m_tcGen != 0);

    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    MultiplyTCModMatrix(m_tcMods, m_numTCMod, m_center, ms);
    glMatrixMode(GL_MODELVIEW);

    ApplyColorGeneration(ms);
    rs->SetColorMask(m_colorMask);
    if (rs->GetState().fog) rs->SetFogColor(FogColorOfCategory(m_blendCategory));
}

void CShaderStageFixed::ApplyColorGeneration(int32_t ms) {
    switch (m_rgbGen) {
    case RGBGEN_TRANSLATE:
        for (int i = 0; i < 4; ++i) m_currentColor[i] = m_rgbGenParams[i];
        glColor4fv(m_currentColor);
        SetColorArray(false);
        break;
    case RGBGEN_WAVE: {
        const float g = EvaluateWave(ms, m_rgbGenWave, m_rgbGenParams);
        glColor3f(g, g, g);
        m_currentColor[0] = m_currentColor[1] = m_currentColor[2] = g;
        m_currentColor[3] = 1.0f;
        SetColorArray(false);
        break;
    }
    case RGBGEN_LIGHTING:
        for (float& channel : m_currentColor) channel = 1.0f;
        break;
    default:  // RGBGEN_BASE, RGBGEN_VERTEX and unknown kinds: the vertex colours
        glColor3f(1.0f, 1.0f, 1.0f);
        for (float& channel : m_currentColor) channel = 1.0f;
        SetColorArray(true);
        break;
    }
}
