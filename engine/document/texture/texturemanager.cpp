// CTextureManager: registry by lower-cased name, the built-in textures, and
// the upload of everything made before GL was available. GL only through
// CTexture while GL is available. No wx.
#include "document/texture/texturemanager.h"

#include "document/core/namefold.h"

CTexture* g_frameBufferTexture = nullptr;
CTexture* g_frameFrontBufferTexture = nullptr;
CTexture* g_frameBackBufferTexture = nullptr;

namespace {

struct builtInTexture_t {
    const char* name;
    int width, height, bits;  // 0 x 0 for render targets: the renderer sizes them
    bool hasMipmaps;
    bool aliasName;
};

// Indexed by eDefaultTexture. Without GL no cube-map support is known, so
// "$normalization" is described as the checker it falls back to; FillBuiltIn
// makes the contents.
const builtInTexture_t BUILT_IN_TEXTURES[eDefaultTexture_Count] = {
    {"$default", 64, 64, 24, true, false},
    {"$white", 8, 8, 24, true, false},
    {"$blue", 256, 256, 24, true, false},
    {"$black", 8, 8, 24, true, false},
    {"$framefrontbuffer", 0, 0, 0, false, false},
    {"$framebackbuffer", 0, 0, 0, false, false},
    {"$framebuffer", 0, 0, 0, false, true},
    {"$normalization", 64, 64, 24, true, false},
};

// The name that Load turns into the checker instead of a file.
const char* const CHECKER_NAME = "default";

}  // namespace

CTexture* CTextureManager::Register(const std::string& foldedName, bool allowCompression,
                                    bool normalMap) {
    CTexture* texture = Adopt(std::make_unique<CTexture>());
    texture->m_name = foldedName;
    texture->m_allowCompression = allowCompression;
    texture->m_normalMap = normalMap;
    m_byName[foldedName] = texture;
    return texture;
}

CTexture* CTextureManager::Adopt(std::unique_ptr<CTexture> texture) {
    m_textures.push_back(std::move(texture));
    return m_textures.back().get();
}

bool CTextureManager::IsBuiltIn(const CTexture* texture) const {
    for (const CTexture* slot : m_defaults)
        if (slot == texture) return true;
    return false;
}

void CTextureManager::FillBuiltIn(eDefaultTexture slot, CTexture* texture) {
    switch (slot) {
        case eDefaultTexture_Default: texture->CreateChecker(); break;
        case eDefaultTexture_White: texture->CreateWhite(); break;
        case eDefaultTexture_Blue: texture->CreateFlatNormal(); break;
        case eDefaultTexture_Black: texture->CreateBlack(); break;
        case eDefaultTexture_Normalization:
            if (CTexture::CubeMapsUsable())
                texture->CreateNormalizationCube(TEXTURE_NORMALIZATION_SIZE);
            else
                texture->CreateChecker();
            break;
        default: break;  // render targets: the renderer sizes them
    }
}

void CTextureManager::CreateBuiltIns() {
    for (int slot = 0; slot < eDefaultTexture_Count; ++slot) {
        const builtInTexture_t& desc = BUILT_IN_TEXTURES[slot];
        CTexture* texture = Register(desc.name, true, false);
        texture->m_hasMipmaps = desc.hasMipmaps;
        texture->m_aliasName = desc.aliasName;
        FillBuiltIn(static_cast<eDefaultTexture>(slot), texture);
        m_defaults[slot] = texture;
    }
    g_frameBufferTexture = m_defaults[eDefaultTexture_FrameBuffer];
    g_frameFrontBufferTexture = m_defaults[eDefaultTexture_FrameFrontBuffer];
    g_frameBackBufferTexture = m_defaults[eDefaultTexture_FrameBackBuffer];
}

CTexture* CTextureManager::Load(const char* name, bool allowCompression, bool normalMap) {
    if (!HasDefaults()) CreateBuiltIns();
    const std::string folded = Name_Fold(name);
    auto found = m_byName.find(folded);
    if (found != m_byName.end()) return found->second;

    if (m_keeper && folded != CHECKER_NAME && folded[0] != '$') {
        if (std::unique_ptr<CTexture> kept = m_keeper->Take(folded, name, allowCompression, normalMap)) {
            CTexture* texture = Adopt(std::move(kept));
            m_byName[folded] = texture;
            if (m_registerListener) m_registerListener();
            return texture;
        }
    }
    CTexture* texture = Register(folded, allowCompression, normalMap);
    if (folded == CHECKER_NAME)
        texture->CreateChecker();
    else  // the file by its name as written; the checker when it fails
        texture->m_fromFile = texture->Load(name ? name : "");
    if (m_registerListener && folded[0] != '$') m_registerListener();
    return texture;
}

CTexture* CTextureManager::Find(const char* name) {
    if (!HasDefaults()) CreateBuiltIns();
    auto found = m_byName.find(Name_Fold(name));
    return found != m_byName.end() ? found->second : m_defaults[eDefaultTexture_Default];
}

CTexture* CTextureManager::GetDefaultTexture(eDefaultTexture slot) {
    if (slot < 0 || slot >= eDefaultTexture_Count) return nullptr;
    if (!HasDefaults()) CreateBuiltIns();
    return m_defaults[slot];
}

CTexture* CTextureManager::GetTexture(size_t index) const {
    return index < m_textures.size() ? m_textures[index].get() : nullptr;
}

void CTextureManager::OfferFileTextures() {
    if (!m_keeper) return;
    for (std::unique_ptr<CTexture>& texture : m_textures)
        if (texture && texture->m_fromFile) m_keeper->Offer(texture);
}

void CTextureManager::FreeFileTextures() {
    OfferFileTextures();
    std::vector<std::unique_ptr<CTexture>> kept;
    for (std::unique_ptr<CTexture>& texture : m_textures)
        if (texture && IsBuiltIn(texture.get())) kept.push_back(std::move(texture));
    m_textures.clear();  // the rest: CTexture's destructor frees its data
    m_textures = std::move(kept);
    m_byName.clear();
    for (const std::unique_ptr<CTexture>& texture : m_textures) m_byName[texture->m_name] = texture.get();
}

void CTextureManager::FreeAll() {
    OfferFileTextures();
    m_byName.clear();
    m_textures.clear();  // CTexture's destructor frees its data
    for (CTexture*& slot : m_defaults) slot = nullptr;
    g_frameBufferTexture = g_frameFrontBufferTexture = g_frameBackBufferTexture = nullptr;
}

void CTextureManager::CreateDefaults() {
    FreeAll();
    CreateBuiltIns();
}

void CTextureManager::UploadAll() {
    if (!HasDefaults()) {
        CreateBuiltIns();  // made with GL available: uploaded as they are made
        return;
    }
    CTexture* normalization = m_defaults[eDefaultTexture_Normalization];
    for (const std::unique_ptr<CTexture>& texture : m_textures) {
        if (texture.get() == normalization && CTexture::CubeMapsUsable()) {
            // A cube map made on this context before (the renderer started
            // again) is kept as it is.
            if (texture->m_target != GL_TEXTURE_CUBE_MAP_ARB || texture->m_glName == 0)
                texture->CreateNormalizationCube(TEXTURE_NORMALIZATION_SIZE);
        }
        else if (texture->m_glName == 0 && !texture->m_data[0].empty())
            texture->UploadIfAvailable();
    }
}
