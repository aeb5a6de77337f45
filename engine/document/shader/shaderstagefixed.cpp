// CShaderStageFixed: defaults, texture reference, tcMods and colour
// generation. No GL calls. No wx.
#include "document/shader/shaderstagefixed.h"

#include "document/core/blockpool.h"
#include "document/core/engine.h"
#include "document/texture/texturemanager.h"

// Drops the one texture reference the stage holds, by holding null through UnloadResources.
CShaderStageFixed::~CShaderStageFixed() { UnloadResources(); }

// Every fixed stage's storage comes from and returns to the same pool, with the size passed
// through to it.
void* CShaderStageFixed::operator new(size_t size) {
    return BlockPool_New(BlockPool_For<CShaderStageFixed>(), size);
}

void CShaderStageFixed::operator delete(void* block, size_t size) {
    BlockPool_Delete(BlockPool_For<CShaderStageFixed>(), block, size);
}

bool CShaderStageFixed::Reset() {
    ResetState();
    m_textureName = "$default";
    m_wrapS = m_wrapT = GL_REPEAT;
    m_minFilter = GL_LINEAR_MIPMAP_LINEAR;
    m_magFilter = GL_LINEAR;
    // ResetState has already set the shared fields; this takes a reference on the "$default"
    // texture and releases the one held before, so after Reset the held texture matches
    // m_textureName.
    SetTextureObject(CTextureManager::GetInstance()->GetDefaultTexture(eDefaultTexture_Default));
    // Only the count is cleared; old tcMod records stay in the array until the next AddTCMod
    // overwrites them.
    m_numTCMod = 0;
    m_tcGen = 0;
    m_center[0] = m_center[1] = 0.5f;
    m_normalMap = false;
    m_luminanceMap = false;
    m_specular = 1.0f;
    m_rgbGen = RGBGEN_VERTEX;
    for (float& channel : m_currentColor) channel = 1.0f;
    return true;
}

void CShaderStageFixed::SetTextureObject(CTexture* texture) {
    // Example: the held texture has count 1 and is passed again: AddRef makes 2, Release makes 1,
    // and the pointer is unchanged.
    if (texture) texture->AddRef();  // first, in case it is the texture held now
    if (m_texture) m_texture->Release();
    m_texture = texture;
}

void CShaderStageFixed::SetColor(const float* rgba) {
    // Only the kind changes; m_rgbGenParams and m_rgbGenRaw keep the last colour.
    if (!rgba) {
        m_rgbGen = RGBGEN_BASE;
        return;
    }
    for (int i = 0; i < 4; ++i) m_rgbGenRaw[i] = m_rgbGenParams[i] = rgba[i];
    m_rgbGen = RGBGEN_TRANSLATE;
}

void CShaderStageFixed::SetRGBGen(int kind, const float* params) {
    // Five zeros, so a null params can be read up to p[4] for RGBGEN_WAVE.
    const float none[5] = {};
    const float* p = params ? params : none;
    for (int i = 0; i < 4; ++i) m_rgbGenRaw[i] = p[i];
    // Example: params {2, 0.5, 0.5, 0, 2} gives form 2, base 0.5, amplitude 0.5, phase 0 and
    // frequency 0.002 per ms; m_rgbGenRaw keeps only the first four values, so the frequency is
    // not in it. Kinds other than wave and translate leave m_rgbGenParams unchanged.
    if (kind == RGBGEN_WAVE) {
        // Truncated toward zero: 2.9 gives form 2.
        m_rgbGenWave = TruncateToInt(p[0]);
        m_rgbGenParams[0] = p[1];
        m_rgbGenParams[1] = p[2];
        m_rgbGenParams[2] = 0.001f * p[3];
        m_rgbGenParams[3] = 0.001f * p[4];
    } else if (kind == RGBGEN_TRANSLATE) {
        for (int i = 0; i < 4; ++i) m_rgbGenParams[i] = p[i];
    }
    m_rgbGen = kind;
}

const int* CShaderStageFixed::GetTextureSize() {
    // Refreshed on each call from the held texture; the returned pointer is the member array
    // itself.
    m_textureSize[0] = m_texture ? m_texture->m_width : 0;
    m_textureSize[1] = m_texture ? m_texture->m_height : 0;
    return m_textureSize;
}

void CShaderStageFixed::LoadResources(const char* /*shaderName*/, unsigned /*index*/) {
    // SetTextureObject takes a reference on the loaded texture and releases the one held before.
    CTexture* texture = CTextureManager::GetInstance()->Load(m_textureName.c_str(),
                                                             !m_normalMap, m_normalMap);
    SetTextureObject(texture);
}

void CShaderStageFixed::UnloadResources() { SetTextureObject(nullptr); }

bool CShaderStageFixed::UsesFramebuffer() {
    // Compared by pointer with the manager's framebuffer texture, not by m_textureName, so it
    // reflects the texture last loaded or set.
    return m_texture &&
           m_texture ==
               CTextureManager::GetInstance()->GetDefaultTexture(eDefaultTexture_FrameBuffer);
}

void CShaderStageFixed::AddTCMod(unsigned /*texIdx*/, unsigned kind, const float params[6]) {
    AppendTCMod(m_tcMods, m_numTCMod, m_center, kind, params);
}

void CShaderStageFixed::SetTCMod(unsigned /*texIdx*/, unsigned modIdx, unsigned kind,
                                 const float params[6]) {
    ENGINE_ASSERT(modIdx<m_numTCMod);
    // This check also keeps a bad index from writing past the used tcMods.
    if (modIdx >= m_numTCMod) return;
    SetTCModParams(m_tcMods[modIdx], kind, params);
    // A changed scale moves the centre, so it is recomputed over the whole list.
    ComputeCenter(m_tcMods, m_numTCMod, m_center);
}

void CShaderStageFixed::RemoveTCMod(unsigned /*texIdx*/, unsigned modIdx) {
    DeleteTCMod(m_tcMods, m_numTCMod, m_center, modIdx);
}

void CShaderStageFixed::SetTexture(unsigned /*texIdx*/, const char* name) {
    // The held texture stays until LoadResources; a null name is stored as empty.
    m_textureName = name ? name : "";
}

void CShaderStageFixed::SetFilter(unsigned /*texIdx*/, GLenum min, GLenum mag) {
    m_minFilter = min;
    m_magFilter = mag;
}

void CShaderStageFixed::SetWrap(unsigned /*texIdx*/, GLenum s, GLenum t) {
    m_wrapS = s;
    m_wrapT = t;
}
