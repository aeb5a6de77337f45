// CShaderStageGLSL: texture records, uniforms, defaults, and taking and
// releasing the stage's texture and program references. The program is
// taken and released through the installed GLSL stage device only, so this
// file needs no GL. No wx.
#include "document/shader/shaderstageglsl.h"

#include <cstring>

#include "document/core/engine.h"
#include "document/texture/texturemanager.h"

namespace {
// LoadResources compares each defined record's name with this.
const char* const FRAMEBUFFER_TEXTURE_NAME = "$framebuffer";
}

// ClearUniforms unloads first, releasing the program and texture references, then frees every
// uniform's value array.
CShaderStageGLSL::~CShaderStageGLSL() { ClearUniforms(); }

bool CShaderStageGLSL::Reset() {
    ResetState();
    m_hasColor = false;
    m_framebufferTexture = -1;
    // Walks all 16 records, not only the first m_numTextures, so a reference left in any record is
    // released before it is marked free.
    for (stageTexture_t& record : m_textures) {
        ReleaseRecordTexture(record);
        record.defined = false;
        record.minFilter = GL_LINEAR_MIPMAP_LINEAR;
        record.magFilter = GL_LINEAR;
        record.wrapS = record.wrapT = GL_REPEAT;
        record.numTCMod = 0;
        record.center[0] = record.center[1] = 0.5f;
    }
    m_numTextures = 0;
    // The program reference goes, but m_programName stays, so the next LoadResources asks for the
    // same program.
    ReleaseProgram();
    // clear keeps each vector's capacity; ClearUniforms is what frees it. The special slots are
    // cleared because they point into these uniforms.
    for (stageUniform_t& uniform : m_uniforms) uniform.values.clear();
    for (stageUniform_t*& slot : m_specialUniforms) slot = nullptr;
    m_numUniforms = 0;
    return true;
}

bool CShaderStageGLSL::IsRecordIndex(unsigned texIdx) {
    // Reports the bad index; the return value lets callers ignore it.
    ENGINE_ASSERT(texIdx<STAGE_MAX_TEXTURES);
    return texIdx < STAGE_MAX_TEXTURES;
}

void CShaderStageGLSL::ReleaseRecordTexture(stageTexture_t& record) {
    if (record.tex) record.tex->Release();
    // Nulled so a second release of the same record does nothing.
    record.tex = nullptr;
}

void CShaderStageGLSL::SetColor(const float* rgba) {
    // A null rgba leaves m_color as it was; only m_hasColor changes.
    m_hasColor = rgba != nullptr;
    if (rgba)
        for (int i = 0; i < 4; ++i) m_color[i] = rgba[i];
}

const int* CShaderStageGLSL::GetTextureSize() { return m_storedSize; }

// Records already holding a texture keep it; each other defined record loads its name and takes
// one reference.
void CShaderStageGLSL::LoadResources(const char* /*shaderName*/, unsigned /*index*/) {
    CTextureManager* textures = CTextureManager::GetInstance();
    m_framebufferTexture = -1;  // found again below, so a renamed record no longer counts
    for (unsigned i = 0; i < STAGE_MAX_TEXTURES; ++i) {
        stageTexture_t& record = m_textures[i];
        if (!record.defined) continue;
        // When several records carry the name, the highest index wins.
        if (record.name == FRAMEBUFFER_TEXTURE_NAME) m_framebufferTexture = static_cast<int32_t>(i);
        ENGINE_ASSERT(!m_textures[i].tex);
        if (record.tex) continue;  // already loaded: keep the reference held
        record.tex = textures->Load(record.name.c_str(), true, false);
        record.tex->AddRef();
    }
    // Without a device no program can be held: every uniform is unresolved.
    if (s_device)
        s_device->LoadProgram(*this);
    else
        ClearUniformLocations();
}

void CShaderStageGLSL::ReleaseProgram() {
    // Without a held program or without a device nothing is asked; the pointer is nulled in every
    // case.
    if (m_program && s_device) s_device->ReleaseProgram(*this);
    m_program = nullptr;
}

void CShaderStageGLSL::UnloadResources() {
    // The program goes first; the texture loop covers only the first m_numTextures records.
    ReleaseProgram();
    for (unsigned i = 0; i < m_numTextures && i < STAGE_MAX_TEXTURES; ++i)
        ReleaseRecordTexture(m_textures[i]);
    ClearUniformLocations();
}

void CShaderStageGLSL::ClearUniformLocations() {
    // Values and the uniform count stay; only the resolution is undone.
    for (stageUniform_t& uniform : m_uniforms) uniform.location = -1;
    for (stageUniform_t*& slot : m_specialUniforms) slot = nullptr;
}

bool CShaderStageGLSL::UsesFramebuffer() { return m_framebufferTexture != -1; }

void CShaderStageGLSL::AddTCMod(unsigned texIdx, unsigned kind, const float params[6]) {
    if (!IsRecordIndex(texIdx)) return;
    stageTexture_t& record = m_textures[texIdx];
    // AppendTCMod ignores the call when the record already holds 4 tcMods.
    AppendTCMod(record.tcMods, record.numTCMod, record.center, kind, params);
}

void CShaderStageGLSL::SetTCMod(unsigned texIdx, unsigned modIdx, unsigned kind,
                                const float params[6]) {
    if (!IsRecordIndex(texIdx)) return;
    ENGINE_ASSERT(modIdx<m_textures[texIdx].numTCMod);
    stageTexture_t& record = m_textures[texIdx];
    if (modIdx >= record.numTCMod) return;
    SetTCModParams(record.tcMods[modIdx], kind, params);
    ComputeCenter(record.tcMods, record.numTCMod, record.center);
}

void CShaderStageGLSL::RemoveTCMod(unsigned texIdx, unsigned modIdx) {
    if (!IsRecordIndex(texIdx)) return;
    stageTexture_t& record = m_textures[texIdx];
    DeleteTCMod(record.tcMods, record.numTCMod, record.center, modIdx);
}

void CShaderStageGLSL::SetTexture(unsigned texIdx, const char* name) {
    if (!IsRecordIndex(texIdx)) return;
    // Example: with m_numTextures 1, SetTexture(3, ...) makes the count 4; records 1 and 2 stay as
    // they were. A texture the record already holds is not released here.
    m_textures[texIdx].defined = true;
    m_textures[texIdx].name = name ? name : "";
    if (texIdx >= m_numTextures) m_numTextures = texIdx + 1;
}

void CShaderStageGLSL::SetFilter(unsigned texIdx, GLenum min, GLenum mag) {
    if (!IsRecordIndex(texIdx)) return;
    m_textures[texIdx].minFilter = min;
    m_textures[texIdx].magFilter = mag;
}

void CShaderStageGLSL::SetWrap(unsigned texIdx, GLenum s, GLenum t) {
    if (!IsRecordIndex(texIdx)) return;
    m_textures[texIdx].wrapS = s;
    m_textures[texIdx].wrapT = t;
}

void CShaderStageGLSL::AddTexture(const char* name) {
    ENGINE_ASSERT(m_numTextures<STAGE_MAX_TEXTURES);
    if (m_numTextures >= STAGE_MAX_TEXTURES) return;
    stageTexture_t& record = m_textures[m_numTextures];
    // A reference left in the record is released before the record is reused.
    ReleaseRecordTexture(record);
    record.defined = true;
    record.name = name ? name : "";
    ++m_numTextures;
}

void CShaderStageGLSL::RemoveTexture(unsigned id) {
    ENGINE_ASSERT(id<STAGE_MAX_TEXTURES && id<m_numTextures);
    if (id >= STAGE_MAX_TEXTURES || id >= m_numTextures) return;
    ReleaseRecordTexture(m_textures[id]);
    // Whole records are copied, texture pointers included. Example: removing 1 of 3 moves records
    // 2..15 to 1..14, frees record 15 and leaves a count of 2.
    for (unsigned i = id; i + 1 < STAGE_MAX_TEXTURES; ++i) m_textures[i] = m_textures[i + 1];
    stageTexture_t& last = m_textures[STAGE_MAX_TEXTURES - 1];
    last.defined = false;
    last.tex = nullptr;  // its reference moved to the record before it
    --m_numTextures;
}

void CShaderStageGLSL::SetProgramName(const char* name) { m_programName = name ? name : ""; }

stageUniform_t* CShaderStageGLSL::FindUniform(const char* name) {
    // Linear search over the used uniforms only; a null name finds nothing.
    if (!name) return nullptr;
    for (unsigned i = 0; i < m_numUniforms; ++i)
        if (m_uniforms[i].name == name) return &m_uniforms[i];
    return nullptr;
}

stageUniform_t* CShaderStageGLSL::AddUniform(const char* name, unsigned numValues,
                                             const float* values, int constant) {
    // A duplicate name returns the existing uniform with its values and constant untouched.
    if (stageUniform_t* existing = FindUniform(name)) return existing;
    ENGINE_ASSERT((m_numUniforms<STAGE_MAX_UNIFORMS));
    if (m_numUniforms >= STAGE_MAX_UNIFORMS) return nullptr;
    stageUniform_t& uniform = m_uniforms[m_numUniforms++];
    uniform.name = name ? name : "";
    // Sizes the array to numValues zero floats. Example: AddUniform("tint", 3, v, 0) gives 3 float
    // values, numElements 3 and numComponents 1 until resolved.
    uniform.values.assign(numValues, uniformValue_t{0.0f});
    if (values)
        for (unsigned i = 0; i < numValues; ++i) uniform.values[i].f = values[i];
    uniform.intType = false;
    uniform.location = -1;
    uniform.constant = constant;
    uniform.numElements = numValues;
    uniform.numComponents = 1;
    return &uniform;
}

void CShaderStageGLSL::ClearUniforms() {
    // Unloaded first so the locations and special slots are cleared before the uniforms they refer
    // to are emptied.
    UnloadResources();
    // Swapping with an empty vector frees each array's memory, which clear would keep; runs over
    // all 16 uniforms, not only the used ones.
    for (stageUniform_t& uniform : m_uniforms) std::vector<uniformValue_t>().swap(uniform.values);
    m_numUniforms = 0;
}
