// CTexture: loading through the virtual file system, the built-in contents,
// upload with a software mip chain where the driver builds none, render
// targets, the normalisation cube map and filters. GL calls only run while
// GL is available. No wx.
//
// Sections: size and release, files, built-in contents, GL upload.
#include "texture/texture.h"

#include <algorithm>
#include <climits>
#include <new>

#include "core/console.h"
#include "core/engine.h"
#include "renderer/renderstate.h"
#include "texture/image.h"
#include "texture/mipmap.h"
#include "texture/texturepixels.h"
#include "vfs/vfs.h"

namespace {
// Reads a whole file through the virtual file system; false when it cannot
// be opened, is empty or is larger than any image file can be.
bool ReadWholeFile(const char* path, std::vector<unsigned char>& out) {
    // The size is checked before any allocation, so an empty or oversized file never reserves
    // memory.
    const long size = vfs_filesize(path);
    if (size <= 0 || static_cast<unsigned long>(size) > VFS_MAX_FILE_SIZE) return false;
    const int handle = vfs_fopen(path, "rb");
    if (!handle) return false;
    out.resize(static_cast<size_t>(size));
    size_t total = 0;
    while (total < out.size()) {
        // vfs_fread takes an int length, so reads are split into pieces of at most INT_MAX bytes.
        const size_t wanted = std::min(out.size() - total, static_cast<size_t>(INT_MAX));
        const int read = vfs_fread(handle, out.data() + total, static_cast<int>(wanted));
        // On a read error or an early end, the bytes read so far are kept, and the resize below
        // trims the rest.
        if (read <= 0) break;
        total += static_cast<size_t>(read);
    }
    vfs_fclose(handle);
    out.resize(total);  // decoders see only what was really read
    return total > 0;
}

// Short accessor for the render-state singleton used throughout this file.
CRenderState* RenderState() { return CRenderState::GetInstance(); }
}  // namespace

// Size and release ---------------------------------------------------------

CTexture::~CTexture() { Free(); }

void CTexture::SetSize(int width, int height, int bits) {
    m_width = width;
    m_height = height;
    m_bits = bits;
    // Integer division: a 12-bit render target gets 1 byte per pixel.
    m_bytesPerPixel = bits / 8;
}

void CTexture::Free() {
    // Swapping with an empty vector releases the capacity as well, which clear would keep.
    for (std::vector<unsigned char>& face : m_data) std::vector<unsigned char>().swap(face);
    m_width = m_height = m_bits = m_bytesPerPixel = 0;
    // An alias shares another texture's GL object, so only the owner deletes it. When a render
    // state instance exists, it is told to forget the name before the delete.
    if (m_glName != 0 && !m_aliasName) {
        if (CRenderState::HasInstance()) RenderState()->ForgetTexture(m_glName);
        glDeleteTextures(1, &m_glName);
    }
    m_glName = 0;
}

// Files --------------------------------------------------------------------

bool CTexture::Load(const char* path) {
    // An image too big for the memory left becomes the checker like any
    // other unreadable file.
    try {
        std::vector<unsigned char> file;
        // A path in an unknown image format is never read. LoadFromMemory then gets no data and
        // turns the texture into the checker.
        const bool read = Image_FormatForPath(path) != eImageFormat_None && ReadWholeFile(path, file);
        return LoadFromMemory(path, read ? file.data() : nullptr, file.size());
    } catch (const std::bad_alloc&) {
        CConsole::GetInstance()->PrintError("Out of memory while reading %s.\n", path ? path : "");
        // CreateChecker starts with Free, so any pixels decoded before the allocation failure are
        // dropped.
        CreateChecker();
        return false;
    }
}

bool CTexture::LoadFromMemory(const char* path, const unsigned char* data, size_t size) {
    image_t image;
    // When decoding fails, the texture becomes the checker and still has pixels to draw; only the
    // return value tells the caller it failed.
    if (data && Image_Decode(Image_FormatForPath(path), data, size, image)) {
        SetImage(std::move(image));
        UploadIfAvailable();
        return true;
    }
    CConsole::GetInstance()->Print("^1Error: Could not load texture ^13%s\n", path ? path : "");
    CreateChecker();
    return false;
}

void CTexture::SetImage(image_t&& image) {
    // All faces are emptied, so a former cube map leaves no pixels behind. m_glName is kept, and
    // Upload reuses that object.
    for (std::vector<unsigned char>& face : m_data) std::vector<unsigned char>().swap(face);
    SetSize(image.width, image.height, image.bits);
    m_data[0] = std::move(image.pixels);
    m_target = GL_TEXTURE_2D;
}

// Built-in contents --------------------------------------------------------

void CTexture::CreateChecker() {
    // Free runs first, so the old GL object is deleted and Upload creates a new one.
    Free();
    SetSize(CHECKER_SIZE, CHECKER_SIZE, 24);
    Pixels_Checker(m_data[0]);
    m_target = GL_TEXTURE_2D;
    UploadIfAvailable();
}

void CTexture::FillPlain(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
    Free();
    SetSize(width, height, 24);
    Pixels_Fill(m_data[0], width, height, r, g, b);
    m_target = GL_TEXTURE_2D;
    UploadIfAvailable();
}

void CTexture::CreateWhite() { FillPlain(8, 8, 255, 255, 255); }
void CTexture::CreateBlack() { FillPlain(8, 8, 0, 0, 0); }
// 128, 128, 255 is the usual encoding of the normal (0, 0, 1), a surface with no bumps.
void CTexture::CreateFlatNormal() { FillPlain(256, 256, 128, 128, 255); }

void CTexture::CreateNormalizationCube(int size) {
    Free();
    SetSize(size, size, 24);
    // Each of the six faces gets its own array; the face number passed in picks its direction.
    for (unsigned face = 0; face < TEXTURE_MAX_FACES; ++face)
        Pixels_NormalizationFace(static_cast<int>(face), size, m_data[face]);
    m_target = GL_TEXTURE_CUBE_MAP_ARB;
    // There is no mip chain, so SetFilter reduces any min filter to GL_NEAREST or GL_LINEAR.
    m_hasMipmaps = false;
    // Without GL or cube-map support, the pixels stay in memory and m_glName remains 0.
    if (s_glAvailable && RenderState()->GetCapabilities().cubeMap) UploadCubeFaces();
}

void CTexture::CreateRenderTarget(int width, int height, int bits) {
    if (m_glName) Free();
    SetSize(width, height, bits);
    m_target = GL_TEXTURE_2D;
    if (!s_glAvailable) return;
    CRenderState* rs = RenderState();
    glGenTextures(1, &m_glName);
    rs->BindTexture(GL_TEXTURE_2D, m_glName);
    // With null pixels, GL only allocates the storage; the image comes later from rendering into
    // the target.
    glTexImage2D(GL_TEXTURE_2D, 0, GetInternalFormat(), width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (rs->GetCapabilities().generateMipmap) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP_SGIS, GL_FALSE);
    SetParameters(GL_LINEAR, GL_LINEAR, GL_CLAMP);
}

// GL upload ----------------------------------------------------------------

void CTexture::UploadIfAvailable() {
    if (s_glAvailable) Upload();
}

bool CTexture::Upload() {
    // Worked check: a 10 x 10 24-bit texture needs exactly 300 bytes. Any other byte count, a zero
    // size, or a depth of 12 or 16 stops the upload with an error and leaves GL untouched.
    const bool knownDepth = m_bits == 8 || m_bits == 24 || m_bits == 32;
    const size_t expected = static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * (m_bits / 8);
    if (!knownDepth || m_width < 1 || m_height < 1 || m_data[0].size() != expected) {
        CConsole::GetInstance()->PrintError("Texture %s has no pixels to upload (%i x %i, %i bits).\n",
                                            m_name.c_str(), m_width, m_height, m_bits);
        return false;
    }
    CRenderState* rs = RenderState();
    const renderCapabilities_t& caps = rs->GetCapabilities();
    // An existing GL object is reused, so a re-upload replaces its image.
    if (!m_glName) glGenTextures(1, &m_glName);
    rs->BindTexture(m_target, m_glName);

    GLenum internalFormat = m_bits == 8 ? GL_LUMINANCE : m_bits == 24 ? GL_RGB8 : GL_RGBA8;
    const GLenum pixelFormat = m_bits == 8 ? GL_LUMINANCE : m_bits == 24 ? GL_RGB : GL_RGBA;
    // Compression applies only to 24- and 32-bit textures. It also needs driver support, the
    // render state's setting switched on, and m_allowCompression.
    if (m_bits != 8 && caps.textureCompression && rs->GetUseTextureCompression() && m_allowCompression)
        internalFormat = m_bits == 24 ? GL_COMPRESSED_RGB_ARB : GL_COMPRESSED_RGBA_ARB;
    m_bytesPerPixel = m_bits / 8;
    // With the default alignment of 4, a 5-pixel RGB row of 15 bytes would be read as 16.
    rs->SetUnpackAlignment(1);  // rows are tightly packed at any width
    // The flag is set before level 0 is given, because the driver builds its chain when level 0 is
    // specified. Normal maps never get a driver chain.
    if (caps.generateMipmap) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP_SGIS, m_normalMap ? GL_FALSE : GL_TRUE);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, m_width, m_height, 0, pixelFormat, GL_UNSIGNED_BYTE,
                 m_data[0].data());
    // Normal maps always get the software chain so their levels stay renormalised; other textures
    // get it only when the driver cannot build one.
    if (m_normalMap || !caps.generateMipmap) UploadMipChain(internalFormat, pixelFormat);
    m_target = GL_TEXTURE_2D;
    // Each upload resets the filters to nearest and the wrap to repeat; SetFilter changes the
    // filters later.
    SetParameters(GL_NEAREST, GL_NEAREST, GL_REPEAT);
    return true;
}

void CTexture::UploadMipChain(GLenum internalFormat, GLenum pixelFormat) {
    std::vector<unsigned char> level;
    const int levels = Mip_LevelCount(m_width, m_height);
    // Each level from 1 upward is resampled from the full level-0 pixels, not from the level
    // before it, and one buffer is reused for every level.
    for (int i = 1; i < levels; ++i) {
        int width = 0, height = 0;
        Mip_LevelSize(m_width, m_height, i, width, height);
        if (m_normalMap)
            Mip_ResampleNormalLevel(m_data[0].data(), m_width, m_height, m_bytesPerPixel, width, height, level);
        else
            Mip_ResampleLevel(m_data[0].data(), m_width, m_height, m_bytesPerPixel, width, height, level);
        glTexImage2D(GL_TEXTURE_2D, i, internalFormat, width, height, 0, pixelFormat, GL_UNSIGNED_BYTE,
                     level.data());
    }
}

void CTexture::UploadCubeFaces() {
    CRenderState* rs = RenderState();
    // Cube mapping is enabled only for this upload and is switched off again before returning.
    rs->EnableTextureCubeMap(true);
    glGenTextures(1, &m_glName);
    rs->BindTexture(GL_TEXTURE_CUBE_MAP_ARB, m_glName);
    rs->SetUnpackAlignment(1);
    // Clamping to the edge keeps texels from beyond a face's border out of filtering at the seams.
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The recorded modes match what GL was given, so later SetFilter comparisons start from the
    // real state.
    m_wrapS = m_wrapT = GL_CLAMP_TO_EDGE;
    m_minFilter = m_magFilter = GL_LINEAR;
    // The six face targets are consecutive enumerators starting at POSITIVE_X, so face i selects
    // +X, -X, +Y, -Y, +Z and -Z in that order.
    for (unsigned face = 0; face < TEXTURE_MAX_FACES; ++face)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + face, 0, GL_RGB8, m_width, m_height, 0, GL_RGB,
                     GL_UNSIGNED_BYTE, m_data[face].data());
    rs->EnableTextureCubeMap(false);
}

// Acts on whatever texture is bound to GL_TEXTURE_2D; Upload and CreateRenderTarget bind theirs
// before calling.
void CTexture::SetParameters(GLenum minFilter, GLenum magFilter, GLenum wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    m_minFilter = minFilter;
    m_magFilter = magFilter;
    m_wrapS = m_wrapT = wrap;
}

void CTexture::SetFilter(GLenum minFilter, GLenum magFilter) {
    // Without mipmaps, a mipmap min filter would leave the texture incomplete in GL. For example,
    // GL_NEAREST_MIPMAP_NEAREST becomes GL_NEAREST and GL_LINEAR_MIPMAP_LINEAR becomes GL_LINEAR.
    if (!m_hasMipmaps)
        minFilter = (minFilter == GL_NEAREST_MIPMAP_NEAREST || minFilter == GL_NEAREST) ? GL_NEAREST : GL_LINEAR;
    // Comparing with the recorded filters skips redundant GL calls. Like SetParameters, the calls
    // below act on the bound 2D texture.
    if (minFilter == m_minFilter && magFilter == m_magFilter) return;
    m_minFilter = minFilter;
    m_magFilter = magFilter;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
}

GLenum CTexture::GetInternalFormat() const {
    switch (m_bits) {
        case 8: return GL_LUMINANCE;
        // A 12-bit depth reaches GL only through CreateRenderTarget, since Upload rejects that
        // depth.
        case 12: return GL_RGB4;
        case 24: return GL_RGB8;
        case 32: return GL_RGBA8;
        default: ENGINE_FAIL_MSG("Unrecognized bitdepth for texture"); return 0;
    }
}
