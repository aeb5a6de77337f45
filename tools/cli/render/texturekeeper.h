// CTextureKeeper: the decoded textures of one worker of vantrel-cli-render,
// kept from one material file to the next. A texture is handed out again
// only for the same name and flags when the name still finds the same file:
// the same folder file or the same member of the same archive, of the same
// size and modification time. No wx.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "document/texture/texturemanager.h"

// The most pixel bytes a keeper holds: the textures of later files are
// freed instead once it holds this much (each is also on the GL side).
constexpr size_t TEXTURE_KEEPER_MAX_BYTES = size_t(256) << 20;

class CTextureKeeper : public ITextureKeeper {
public:
    CTextureKeeper() = default;
    // Kept textures are deleted: needs the GL context they were uploaded on
    // to be current, or GL gone.
    ~CTextureKeeper() = default;
    CTextureKeeper(const CTextureKeeper&) = delete;
    CTextureKeeper& operator=(const CTextureKeeper&) = delete;

    std::unique_ptr<CTexture> Take(const std::string& folded, const char* name, bool allowCompression,
                                   bool normalMap) override;
    void Offer(std::unique_ptr<CTexture>& texture) override;

    // Deletes every kept texture and forgets the files seen.
    void Clear();
    size_t GetKeptCount() const { return m_kept.size(); }
    unsigned GetReuseCount() const { return m_reused; }

private:
    // Where the name finds its file now, with its flags; empty when the
    // file cannot be found or its place cannot be read.
    static std::string KeyOf(const std::string& folded, const char* name, bool allowCompression, bool normalMap);

    std::map<std::string, std::unique_ptr<CTexture>> m_kept;  // key -> texture, owned
    // Registry name -> key, for textures decoded while the current file is
    // drawn (Take found none); Offer files them under it.
    std::map<std::string, std::string> m_pending;
    unsigned m_reused = 0;  // textures handed out again
    size_t m_keptBytes = 0; // pixel bytes of the kept textures, at most TEXTURE_KEEPER_MAX_BYTES
};
