// Whether a shader's picture changes with time, read from the stage fields
// the way the draw code evaluates them against the clock. No GL. No wx.
#include "document/shader/shaderanimation.h"

#include "document/core/namefold.h"
#include "document/shader/shader.h"
#include "document/shader/shaderstagefixed.h"
#include "document/shader/shaderstageglsl.h"

namespace {
const char* const FRAMEBUFFER_COPY = "$framebuffer";

bool AnyTCModMoves(const tcMod_t* tcMods, unsigned count) {
    for (unsigned i = 0; i < count && i < STAGE_MAX_TCMODS; ++i)
        if (TCMod_Moves(tcMods[i])) return true;
    return false;
}

// The copy holds the frame drawn so far, which this very shader changes.
bool IsFramebufferCopy(const std::string& textureName) { return Name_Fold(textureName.c_str()) == FRAMEBUFFER_COPY; }

bool FixedStageIsAnimated(const CShaderStageFixed& stage) {
    if (stage.m_rgbGen == RGBGEN_WAVE && Wave_Moves(stage.m_rgbGenParams[1], stage.m_rgbGenParams[3])) return true;
    return AnyTCModMoves(stage.m_tcMods, stage.m_numTCMod) || IsFramebufferCopy(stage.m_textureName);
}

bool GLSLStageIsAnimated(const CShaderStageGLSL& stage) {
    for (unsigned i = 0; i < stage.m_numUniforms && i < STAGE_MAX_UNIFORMS; ++i)
        if (stage.m_uniforms[i].constant == eConstantUniform_FrameTime) return true;
    for (unsigned i = 0; i < stage.m_numTextures && i < STAGE_MAX_TEXTURES; ++i) {
        const stageTexture_t& record = stage.m_textures[i];
        if (!record.defined) continue;
        if (IsFramebufferCopy(record.name) || AnyTCModMoves(record.tcMods, record.numTCMod)) return true;
    }
    return false;
}
}  // namespace

bool Wave_Moves(float amplitude, float frequency) { return amplitude != 0.0f && frequency != 0.0f; }

// Parameters in their derived form (tcMod_t::params): scroll (s, t speed),
// rotate (speed), turb (base, amplitude, phase, frequency), stretch (base,
// amplitude, phase, frequency).
bool TCMod_Moves(const tcMod_t& tcMod) {
    const float* p = tcMod.params;
    switch (tcMod.kind) {
        case TCMOD_SCROLL: return p[0] != 0.0f || p[1] != 0.0f;
        case TCMOD_ROTATE: return p[0] != 0.0f;
        case TCMOD_TURB:
        case TCMOD_STRETCH: return Wave_Moves(p[1], p[3]);
        default: return false;
    }
}

bool Stage_IsAnimated(const CShaderStage& stage) {
    if (stage.m_isGLSL) return GLSLStageIsAnimated(static_cast<const CShaderStageGLSL&>(stage));
    return FixedStageIsAnimated(static_cast<const CShaderStageFixed&>(stage));
}

bool Shader_IsAnimated(const CShader* shader) {
    if (!shader || shader->m_noDraw) return false;
    if (CShader::IsGLSLUsable() && shader->m_numGLSLStages > 0) {
        for (unsigned i = 0; i < shader->m_numGLSLStages && i < SHADER_MAX_GLSL_STAGES; ++i)
            if (shader->m_glslStages[i] && Stage_IsAnimated(*shader->m_glslStages[i])) return true;
        return false;
    }
    for (unsigned i = 0; i < shader->m_numFixedStages && i < SHADER_MAX_FIXED_STAGES; ++i)
        if (shader->m_fixedStages[i] && Stage_IsAnimated(*shader->m_fixedStages[i])) return true;
    return false;
}
