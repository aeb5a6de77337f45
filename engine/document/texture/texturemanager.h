// CTextureManager: every texture under its lower-cased name, shared by all
// users, and the eight built-in textures whose names begin with "$".
// Loading decodes files and makes pixels without GL; the GL objects are made
// at once while GL is available (CTexture::IsGLAvailable), otherwise by
// UploadAll when the renderer starts. Before that "$normalization" is the
// checker and the render targets have no size. No wx.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/core/singleton.h"
#include "document/texture/texture.h"

// The slots of the built-in textures, in creation order.
enum eDefaultTexture {
    eDefaultTexture_Default,           // "$default": 64 x 64 checker, the fallback
    eDefaultTexture_White,             // "$white": 8 x 8 white
    eDefaultTexture_Blue,              // "$blue": 256 x 256 flat normal map
    eDefaultTexture_Black,             // "$black": 8 x 8 black
    eDefaultTexture_FrameFrontBuffer,  // "$framefrontbuffer": render target
    eDefaultTexture_FrameBackBuffer,   // "$framebackbuffer": render target
    eDefaultTexture_FrameBuffer,       // "$framebuffer": alias of a render target
    eDefaultTexture_Normalization,     // "$normalization": cube map, else the checker
    eDefaultTexture_Count
};

// The render targets, for the renderer; set by creating the built-in
// textures, null after FreeAll. Not owned.
extern CTexture* g_frameBufferTexture;       // "$framebuffer"
extern CTexture* g_frameFrontBufferTexture;  // "$framefrontbuffer"
extern CTexture* g_frameBackBufferTexture;   // "$framebackbuffer"

// Keeps the textures of files past FreeAll, for a program that draws one
// material file after another in one process (vantrel-cli-render): Load
// asks it before decoding a file, and FreeAll offers it every texture whose
// file was decoded. None by default.
class ITextureKeeper {
public:
    // A texture kept from an earlier file for name (as written; folded is
    // its registry name) with these flags, when the name still finds the
    // same file; null otherwise (Load then decodes the file).
    virtual std::unique_ptr<CTexture> Take(const std::string& folded, const char* name, bool allowCompression,
                                           bool normalMap) = 0;
    // A texture whose file was decoded, about to be freed: the keeper may
    // move it out of texture; what it leaves there is deleted.
    virtual void Offer(std::unique_ptr<CTexture>& texture) = 0;

protected:
    ~ITextureKeeper() = default;
};

class CTextureManager : public CSingleton<CTextureManager> {
    friend class CSingleton<CTextureManager>;

public:
    // The texture registered under the folded name (ASCII A to Z lowered),
    // created and registered when there is none. The flags of an existing
    // texture are not changed. Never returns null; null is the empty name.
    // Creates the built-in textures first when they do not exist.
    CTexture* Load(const char* name, bool allowCompression, bool normalMap);
    // The texture under the folded name, or the "$default" texture; never
    // registers anything.
    CTexture* Find(const char* name);
    // A built-in texture; creates the built-in textures when they do not
    // exist. Null for an index outside the enumeration.
    CTexture* GetDefaultTexture(eDefaultTexture slot);
    // Frees and deletes every texture, the built-in ones included. Every
    // reference to them must be given up first (the shader manager's
    // ReloadResources or Shutdown does so for the shaders).
    void FreeAll();
    // FreeAll, then creates the built-in textures.
    void CreateDefaults();
    // Called by the renderer once GL is available: creates the built-in
    // textures when they do not exist, makes "$normalization" the cube map
    // when cube maps are supported (unless it is one already, as when the
    // renderer starts again on the same context), and uploads every texture
    // made before.
    // Registered textures and the references to them stay valid.
    void UploadAll();

    // Called after Load registers a texture of a file (not a built-in one),
    // for whoever follows the files in use (the editor's file watching);
    // none by default.
    void SetRegisterListener(std::function<void()> listener) { m_registerListener = std::move(listener); }
    // Where textures of files go at FreeAll and come from at Load; null (the
    // default) frees and decodes them. Not owned; must outlive its setting.
    void SetKeeper(ITextureKeeper* keeper) { m_keeper = keeper; }
    // Frees every texture except the built-in ones (offering those of files
    // to the keeper). Every reference to them must be given up first.
    void FreeFileTextures();

    bool HasDefaults() const { return m_defaults[eDefaultTexture_Default] != nullptr; }
    // Registered textures, the built-in ones included.
    size_t GetCount() const { return m_textures.size(); }
    // Texture by registration order (oldest first), null when out of range.
    CTexture* GetTexture(size_t index) const;

private:
    CTextureManager() = default;
    ~CTextureManager() { FreeAll(); }

    void CreateBuiltIns();
    static void FillBuiltIn(eDefaultTexture slot, CTexture* texture);
    CTexture* Register(const std::string& foldedName, bool allowCompression, bool normalMap);
    CTexture* Adopt(std::unique_ptr<CTexture> texture);
    bool IsBuiltIn(const CTexture* texture) const;
    // Hands the textures of decoded files to the keeper (when there is one).
    void OfferFileTextures();

    std::vector<std::unique_ptr<CTexture>> m_textures;    // owned, registration order
    std::unordered_map<std::string, CTexture*> m_byName;  // folded name -> texture
    CTexture* m_defaults[eDefaultTexture_Count] = {};     // built-in slots, not owned
    std::function<void()> m_registerListener;             // see SetRegisterListener
    ITextureKeeper* m_keeper = nullptr;                   // see SetKeeper; not owned
};
