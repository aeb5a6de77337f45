// CTexture: size and pixels, loading through the virtual file system and the
// built-in contents. Every GL object is made and deleted by the installed
// texture device (renderer/texture/texture_gl.cpp, renderer library), so this file
// needs no GL. No wx.
//
// Sections: size and release, files, built-in contents.
#include "document/texture/texture.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <new>

#include "document/core/console.h"
#include "document/core/engine.h"
#include "document/texture/image.h"
#include "document/texture/texturepixels.h"
#include "document/vfs/vfs.h"

namespace {
// Why a texture file gave no pixels, added to the message.
const char* const REASON_NOT_FOUND = "not found in the search paths";
const char* const REASON_UNREADABLE = "unreadable";
const char* const REASON_EMPTY = "empty";
const char* const REASON_TOO_LARGE = "too large";
const char* const REASON_NOT_DECODABLE = "not decodable";
const char* const REASON_NOT_AN_IMAGE_NAME = "not a .tga, .png or .jpg name";

// Reads a whole file through the virtual file system; the reason it could
// not, or null.
const char* ReadWholeFile(const char* path, std::vector<unsigned char>& out) {
    const long size = vfs_filesize(path);
    if (static_cast<unsigned long>(size) > VFS_MAX_FILE_SIZE) return REASON_TOO_LARGE;
    errno = 0;
    const int handle = vfs_fopen(path, "rb");
    // The file system tells found from unreadable only through the error
    // of the last open it tried.
    if (!handle) return errno == EACCES || errno == EPERM ? REASON_UNREADABLE : REASON_NOT_FOUND;
    out.resize(static_cast<size_t>(size));
    size_t total = 0;
    while (total < out.size()) {
        const size_t wanted = std::min(out.size() - total, static_cast<size_t>(INT_MAX));
        const int read = vfs_fread(handle, out.data() + total, static_cast<int>(wanted));
        if (read <= 0) break;
        total += static_cast<size_t>(read);
    }
    vfs_fclose(handle);
    out.resize(total);  // decoders see only what was really read
    if (total > 0) return nullptr;
    return size == 0 ? REASON_EMPTY : REASON_UNREADABLE;
}
}  // namespace

// Size and release ---------------------------------------------------------

CTexture::~CTexture() { Free(); }

void CTexture::SetSize(int width, int height, int bits) {
    m_width = width;
    m_height = height;
    m_bits = bits;
    m_bytesPerPixel = bits / 8;
}

void CTexture::Free() {
    for (std::vector<unsigned char>& face : m_data) std::vector<unsigned char>().swap(face);
    m_width = m_height = m_bits = m_bytesPerPixel = 0;
    // Only a device makes GL objects, so one exists whenever m_glName does.
    if (m_glName != 0 && !m_aliasName && s_device) s_device->Delete(*this);
    m_glName = 0;
    m_softwareMips = false;
}

// Files --------------------------------------------------------------------

bool CTexture::Load(const char* path) {
    // An image too big for the memory left becomes the checker like any
    // other unreadable file.
    try {
        std::vector<unsigned char> file;
        const char* why = Image_FormatForPath(path) == eImageFormat_None ? REASON_NOT_AN_IMAGE_NAME
                                                                          : ReadWholeFile(path, file);
        if (why) return LoadFailed(path, why);
        return LoadFromMemory(path, file.data(), file.size());
    } catch (const std::bad_alloc&) {
        CConsole::GetInstance()->PrintError("Out of memory while reading %s.\n", path ? path : "");
        CreateChecker();
        return false;
    }
}

bool CTexture::LoadFromMemory(const char* path, const unsigned char* data, size_t size) {
    image_t image;
    const eImageFormat format = Image_FormatForPath(path);
    if (data && Image_Decode(format, data, size, image)) {
        SetImage(std::move(image));
        UploadIfAvailable();
        return true;
    }
    return LoadFailed(path, format == eImageFormat_None ? REASON_NOT_AN_IMAGE_NAME
                            : data                      ? REASON_NOT_DECODABLE
                                                        : REASON_UNREADABLE);
}

bool CTexture::LoadFailed(const char* path, const char* reason) {
    CConsole::GetInstance()->Print("^1Error: Could not load texture ^13%s^1 (%s).\n", path ? path : "", reason);
    CreateChecker();
    return false;
}

void CTexture::SetImage(image_t&& image) {
    for (std::vector<unsigned char>& face : m_data) std::vector<unsigned char>().swap(face);
    SetSize(image.width, image.height, image.bits);
    m_data[0] = std::move(image.pixels);
    m_target = GL_TEXTURE_2D;
    m_softwareMips = false;  // a file's pixels: the driver's levels
}

// Built-in contents --------------------------------------------------------

void CTexture::CreateChecker() {
    Free();
    SetSize(CHECKER_SIZE, CHECKER_SIZE, 24);
    Pixels_Checker(m_data[0]);
    m_target = GL_TEXTURE_2D;
    m_softwareMips = true;
    UploadIfAvailable();
}

void CTexture::FillPlain(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
    Free();
    SetSize(width, height, 24);
    Pixels_Fill(m_data[0], width, height, r, g, b);
    m_target = GL_TEXTURE_2D;
    m_softwareMips = true;
    UploadIfAvailable();
}

void CTexture::CreateWhite() { FillPlain(8, 8, 255, 255, 255); }
void CTexture::CreateBlack() { FillPlain(8, 8, 0, 0, 0); }
void CTexture::CreateFlatNormal() { FillPlain(256, 256, 128, 128, 255); }

void CTexture::CreateNormalizationCube(int size) {
    Free();
    SetSize(size, size, 24);
    for (unsigned face = 0; face < TEXTURE_MAX_FACES; ++face)
        Pixels_NormalizationFace(static_cast<int>(face), size, m_data[face]);
    m_target = GL_TEXTURE_CUBE_MAP_ARB;
    m_hasMipmaps = false;
    if (CubeMapsUsable()) s_device->Upload(*this);
}

void CTexture::UploadIfAvailable() {
    if (s_glAvailable && s_device) s_device->Upload(*this);
}

bool CTexture::CubeMapsUsable() { return s_glAvailable && s_device && s_device->CubeMapsUsable(); }

GLenum CTexture::GetInternalFormat() const {
    switch (m_bits) {
        case 8: return GL_LUMINANCE;
        case 12: return GL_RGB4;
        case 24: return GL_RGB8;
        case 32: return GL_RGBA8;
        default: ENGINE_FAIL_MSG("Unrecognized bitdepth for texture"); return 0;
    }
}
