// File names for the pictures of "render --all". No GL. No wx.
#include "picturename.h"

#include <cstdint>
#include <cstdio>

namespace {

bool IsKept(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// 64-bit FNV-1a over the bytes of text.
uint64_t Hash(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

}  // namespace

std::string Render_PictureName(const std::string& shaderName) {
    std::string name;
    size_t cut = 0;  // the longest whole-byte prefix that leaves room for the hash
    const size_t hashLength = 17;  // "~" and 16 digits
    for (unsigned char c : shaderName) {
        if (IsKept(c)) {
            name += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof(escaped), "%%%02X", c);
            name += escaped;
        }
        if (name.size() + hashLength <= PICTURE_NAME_MAX) cut = name.size();
    }
    if (name.empty() || name.size() > PICTURE_NAME_MAX) {
        char hash[hashLength + 1];
        std::snprintf(hash, sizeof(hash), "~%016llx", static_cast<unsigned long long>(Hash(shaderName)));
        name = name.substr(0, cut) + hash;
    }
    return name + ".png";
}
