// Stage mementos for undo: copies of a stage's stored fields without its
// texture and program references, and the exchange of stored fields between
// a live stage and such a copy. No GL calls. No wx.
#include "document/core/engine.h"
#include "document/shader/shaderstagefixed.h"
#include "document/shader/shaderstageglsl.h"

namespace {
size_t StringBytes(const std::string& text) {
    // Short texts live inside the string object itself.
    return text.capacity() > 15 ? text.capacity() + 1 : 0;
}

// Whether a stage of kind isGLSL may exchange data with other: only a
// stage of the same kind.
bool SameKind(bool isGLSL, const CShaderStage& other) {
    ENGINE_ASSERT_MSG(other.m_isGLSL == isGLSL, "Stage data swapped between stage kinds.");
    return other.m_isGLSL == isGLSL;
}
}  // namespace

// ---- fixed stages ------------------------------------------------------------------

CShaderStage* CShaderStageFixed::CopyData() const {
    CShaderStageFixed* copy = new CShaderStageFixed(*this);
    copy->m_texture = nullptr;  // the reference stays with this stage
    return copy;
}

void CShaderStageFixed::SwapWith(CShaderStageFixed& other) {
    CShaderStageFixed held(*this);
    *this = other;
    other = held;
}

// Both are unloaded first, so no reference changes hands.
void CShaderStageFixed::SwapData(CShaderStage& other) {
    if (!SameKind(m_isGLSL, other)) return;
    UnloadResources();
    other.UnloadResources();
    SwapWith(static_cast<CShaderStageFixed&>(other));
}

size_t CShaderStageFixed::DataBytes() const { return sizeof(*this) + StringBytes(m_textureName); }

// ---- GLSL stages ---------------------------------------------------------------------

CShaderStage* CShaderStageGLSL::CopyData() const {
    CShaderStageGLSL* copy = new CShaderStageGLSL(*this);
    // The references stay with this stage; the special slots point into
    // this stage's uniforms.
    copy->m_program = nullptr;
    for (stageTexture_t& record : copy->m_textures) record.tex = nullptr;
    for (stageUniform_t*& slot : copy->m_specialUniforms) slot = nullptr;
    return copy;
}

void CShaderStageGLSL::SwapWith(CShaderStageGLSL& other) {
    CShaderStageGLSL held(*this);
    *this = other;
    other = held;
}

// Both are unloaded first, so no reference changes hands.
void CShaderStageGLSL::SwapData(CShaderStage& other) {
    if (!SameKind(m_isGLSL, other)) return;
    UnloadResources();
    other.UnloadResources();
    SwapWith(static_cast<CShaderStageGLSL&>(other));
}

size_t CShaderStageGLSL::DataBytes() const {
    size_t bytes = sizeof(*this) + StringBytes(m_programName);
    for (const stageTexture_t& record : m_textures) bytes += StringBytes(record.name);
    for (const stageUniform_t& uniform : m_uniforms)
        bytes += StringBytes(uniform.name) + uniform.values.capacity() * sizeof(uniformValue_t);
    return bytes;
}
