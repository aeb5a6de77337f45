// CShaderStage: shared render-state defaults, blend category, tcMod
// parameters and centres. No GL calls. No wx.
#include "document/shader/shaderstage.h"

#include <climits>
#include <cmath>

// (GL_ONE, GL_ZERO) passes the source through unblended, which matches blend category 0 as
// UpdateBlendCategory assigns it. The other defaults are: LEQUAL depth test with depth writes,
// alpha test off, back faces culled, all colour channels written and stencil off.
void CShaderStage::ResetState() {
    m_blendSrc = GL_ONE;
    m_blendDst = GL_ZERO;
    m_depthTest = true;
    m_depthFunc = GL_LEQUAL;
    m_depthMask = true;
    m_alphaTest = false;
    m_alphaFunc = GL_GEQUAL;
    m_alphaRef = 0.75f;
    m_cullFace = GL_BACK;
    m_cull = true;
    for (bool& channel : m_colorMask) channel = true;
    m_stencilTest = false;
    m_stencilMask = false;
    m_stencilFunc = GL_ALWAYS;
    m_stencilRef = 0;
    m_stencilFuncMask = 0xFFFFFFFFu;
    m_stencilFail = m_stencilZFail = m_stencilZPass = GL_KEEP;
    m_blendCategory = 0;
    m_lighting = true;
    for (int i = 0; i < 2; ++i) m_guiImageSize[i] = m_guiBorderSize[i] = m_guiImageBorderSize[i] = 0.0f;
}

// The destination factor decides first, then the source. For example, (GL_DST_COLOR, GL_SRC_COLOR)
// gives 2, (GL_ZERO, GL_SRC_COLOR) gives 3, and (GL_SRC_ALPHA, GL_ONE) gives 1.
void CShaderStage::UpdateBlendCategory() {
    if (m_blendDst == GL_ONE)
        m_blendCategory = 1;
    else if (m_blendDst == GL_SRC_COLOR)
        m_blendCategory = (m_blendSrc != GL_ZERO) ? 2 : 3;
    else
        m_blendCategory = 0;
}

int CShaderStage::TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// raw keeps the parameters as given while params holds the derived form. The unused derived slots
// are zeroed first, so a kind that fills fewer of them leaves no stale values.
void CShaderStage::SetTCModParams(tcMod_t& mod, unsigned kind, const float params[6]) {
    const float* p = params;
    for (unsigned i = 0; i < STAGE_MAX_TCMOD_PARAMS; ++i) mod.raw[i] = p[i];
    mod.kind = static_cast<int>(kind);
    float* d = mod.params;
    d[0] = d[1] = d[2] = d[3] = 0.0f;
    switch (kind) {
    case TCMOD_SCROLL:  // texture units per second -> per millisecond, reversed
        // For example, a scroll speed of 0.5 becomes -0.0005 per millisecond.
        d[0] = -0.001f * p[0];
        d[1] = -0.001f * p[1];
        break;
    case TCMOD_ROTATE:  // degrees per second -> per millisecond, reversed
        d[0] = -0.001f * p[0];
        break;
    case TCMOD_TRANSLATE:
        d[0] = -p[0];
        d[1] = -p[1];
        break;
    case TCMOD_SCALE:
        d[0] = p[0];
        d[1] = p[1];
        break;
    case TCMOD_TURB:  // base, amplitude, phase, frequency
        d[0] = p[0];
        d[1] = p[1];
        d[2] = 0.001f * p[2];
        d[3] = 0.001f * p[3];
        break;
    case TCMOD_STRETCH:  // wave form, base, amplitude, phase, frequency
        // The wave form arrives as a float and is truncated, so 2.7 gives form 2.
        mod.wave = TruncateToInt(p[0]);
        d[0] = p[1];
        d[1] = p[2];
        d[2] = 0.001f * p[3];
        d[3] = 0.001f * p[4];
        break;
    case TCMOD_TRANSFORM:  // image W, H and the sub-rectangle x, y, w, h in pixels
        // Example: W 256, H 128, x 64, y 32, w 128, h 64 give 0.25, (128-64-32)/128 = 0.25, 0.5
        // and 0.5. The y offset is measured up from the bottom edge.
        d[0] = p[2] / p[0];
        d[1] = (p[1] - p[5] - p[3]) / p[1];
        d[2] = p[4] / p[0];
        d[3] = p[5] / p[1];
        break;
    default:
        break;
    }
}

// The centre starts at (0.5, 0.5) and is divided by DrawnScale of each scale's raw factors in
// turn. Every other kind is ignored.
void CShaderStage::ComputeCenter(const tcMod_t* mods, unsigned count, float center[2]) {
    center[0] = center[1] = 0.5f;
    for (unsigned i = 0; i < count; ++i) {
        if (mods[i].kind != TCMOD_SCALE) continue;
        center[0] /= DrawnScale(mods[i].raw[0]);
        center[1] /= DrawnScale(mods[i].raw[1]);
    }
}

void CShaderStage::AppendTCMod(tcMod_t* mods, unsigned& count, float center[2], unsigned kind,
                               const float params[6]) {
    // A full list ignores the append.
    if (count >= STAGE_MAX_TCMODS) return;
    SetTCModParams(mods[count], kind, params);
    ++count;
    ComputeCenter(mods, count, center);
}

void CShaderStage::DeleteTCMod(tcMod_t* mods, unsigned& count, float center[2], unsigned index) {
    if (index >= count) return;
    for (unsigned i = index; i + 1 < count; ++i) mods[i] = mods[i + 1];
    // The freed last slot goes back to a default tcMod_t.
    mods[count - 1] = tcMod_t();
    --count;
    ComputeCenter(mods, count, center);
}

float CShaderStage::EvaluateWave(int32_t ms, int form, const float wave[4]) {
    // x is kept in single precision before its fraction is taken.
    const float x = (static_cast<float>(ms) + wave[2]) * wave[3];
    // Taking the fraction puts f in [0, 1). With ms 250, phase 0 and frequency 0.001, x is 0.25,
    // so sine gives 1, triangle 0, square 1 and sawtooth -0.5. The result is wave[0] + wave[1] *
    // v.
    const float f = x - std::floor(x);
    float v;
    switch (form) {
    case WAVE_SINE: v = static_cast<float>(std::sin(2.0 * M_PI * f)); break;
    case WAVE_TRIANGLE: v = f < 0.5f ? 4.0f * f - 1.0f : 3.0f - 4.0f * f; break;
    case WAVE_SQUARE: v = f < 0.5f ? 1.0f : -1.0f; break;
    case WAVE_SAWTOOTH: v = 2.0f * f - 1.0f; break;
    case WAVE_ISAWTOOTH: v = 1.0f - 2.0f * f; break;
    default: v = f; break;
    }
    return wave[0] + wave[1] * v;
}
