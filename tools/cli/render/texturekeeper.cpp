// The texture keeper of vantrel-cli-render: keys made from where the file
// system finds a name, and the textures filed under them. No wx.
#include "texturekeeper.h"

#include <sys/stat.h>

#include <vector>

#include "document/texture/texture.h"
#include "document/vfs/vfs.h"

namespace {
// Counts every face's pixel data, the measure that m_keptBytes tracks against
// TEXTURE_KEEPER_MAX_BYTES.
size_t PixelBytes(const CTexture& texture) {
    size_t bytes = 0;
    for (const std::vector<unsigned char>& face : texture.m_data) bytes += face.size();
    return bytes;
}
}  // namespace

std::string CTextureKeeper::KeyOf(const std::string& folded, const char* name, bool allowCompression,
                                  bool normalMap) {
    vfsLocation_t where;
    // An empty key makes Take return nothing and record nothing, so such a texture is neither
    // reused nor kept.
    if (!name || !vfs_locate(name, &where) || where.place == eVfsPlace_None) return std::string();
    struct stat info;
    if (stat(where.path, &info) != 0) return std::string();
    // Fields are separated by a zero byte, which no name or path holds.
    std::string key = folded;
    key += '\0';
    key += allowCompression ? 'c' : '-';
    key += normalMap ? 'n' : '-';
    key += where.place == eVfsPlace_Archive ? 'a' : 'f';
    key += '\0';
    key += where.path;
    key += '\0';
    key += where.member;
    key += '\0';
    // Size plus modification time to the nanosecond: a file rewritten in place gives a new key, so
    // its old texture is not matched.
    key += std::to_string(static_cast<long long>(info.st_size)) + ':' +
           std::to_string(static_cast<long long>(info.st_mtim.tv_sec)) + '.' +
           std::to_string(static_cast<long long>(info.st_mtim.tv_nsec));
    return key;
}

std::unique_ptr<CTexture> CTextureKeeper::Take(const std::string& folded, const char* name, bool allowCompression,
                                               bool normalMap) {
    const std::string key = KeyOf(folded, name, allowCompression, normalMap);
    if (key.empty()) return nullptr;
    auto found = m_kept.find(key);
    if (found == m_kept.end()) {
        // Offer files the texture decoded for this name under this key.
        m_pending[folded] = key;
        return nullptr;
    }
    std::unique_ptr<CTexture> texture = std::move(found->second);
    m_kept.erase(found);
    m_keptBytes -= PixelBytes(*texture);
    // A texture handed out is registered again, so offering it back refiles it under the same key.
    m_pending[folded] = key;
    ++m_reused;
    return texture;
}

void CTextureKeeper::Offer(std::unique_ptr<CTexture>& texture) {
    auto pending = m_pending.find(texture->m_name);
    if (pending == m_pending.end()) return;
    // Copied before the erase, which invalidates the iterator.
    const std::string key = pending->second;
    m_pending.erase(pending);
    const size_t bytes = PixelBytes(*texture);
    // Subtracting cannot underflow while m_keptBytes stays within the limit. For example, with 250
    // MiB kept, an 8 MiB texture exceeds the 6 MiB left and stays with the caller.
    if (m_kept.count(key) || bytes > TEXTURE_KEEPER_MAX_BYTES - m_keptBytes) return;  // freed by the manager
    m_keptBytes += bytes;
    m_kept[key] = std::move(texture);
}

void CTextureKeeper::Clear() {
    m_kept.clear();
    m_pending.clear();
    // m_reused is left as it is, so the reuse count runs across clears.
    m_keptBytes = 0;
}
