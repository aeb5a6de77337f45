// The GL side of CTexture, built into the renderer library: the texture
// device that uploads pixels (2D with a software mip chain where the driver
// builds none, or the six cube faces) and deletes GL objects, render targets
// and filters. State changes go through the render-state cache. No wx.
#include <GL/glew.h>

#include <algorithm>
#include <vector>

#include "document/core/console.h"
#include "document/texture/mipmap.h"
#include "document/texture/texture.h"
#include "renderer/gl/renderstate.h"

namespace {
CRenderState* RenderState() { return CRenderState::GetInstance(); }
}  // namespace

// The one texture device: GL on the current context.
class CGLTextureDevice final : public ITextureDevice {
public:
    // Cube-map textures take the face path and every other target the 2D path; the bool that
    // Upload returns is dropped here.
    void Upload(CTexture& texture) override {
        if (texture.m_target == GL_TEXTURE_CUBE_MAP_ARB)
            texture.UploadCubeFaces();
        else
            texture.Upload();
    }
    // The cache entry is cleared first, and only while a render state exists, so GetInstance is
    // never reached when there is no instance.
    void Delete(CTexture& texture) override {
        if (CRenderState::HasInstance()) RenderState()->ForgetTexture(texture.m_glName);
        glDeleteTextures(1, &texture.m_glName);
    }
    bool CubeMapsUsable() const override { return RenderState()->GetCapabilities().cubeMap; }
};

namespace {
CGLTextureDevice s_glTextureDevice;
}  // namespace

// The same device is installed whatever the flag says; only s_glAvailable changes, and
// CreateRenderTarget tests it before it makes any GL object.
void CTexture::SetGLAvailable(bool available) {
    s_device = &s_glTextureDevice;  // stays installed: GL objects made before are still deleted through it
    s_glAvailable = available;
}

// Without GL, only the size, bits and target are recorded. With GL, level 0 gets storage and no
// pixels, driver mip generation is turned off where the driver has it, and the object is left
// bound with linear filtering and clamping.
void CTexture::CreateRenderTarget(int width, int height, int bits) {
    if (m_glName) Free();
    SetSize(width, height, bits);
    m_target = GL_TEXTURE_2D;
    if (!s_glAvailable) return;
    CRenderState* rs = RenderState();
    glGenTextures(1, &m_glName);
    rs->BindTexture(GL_TEXTURE_2D, m_glName);
    glTexImage2D(GL_TEXTURE_2D, 0, GetInternalFormat(), width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (rs->GetCapabilities().generateMipmap) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP_SGIS, GL_FALSE);
    SetParameters(GL_LINEAR, GL_LINEAR, GL_CLAMP);
}

// GL upload ----------------------------------------------------------------

bool CTexture::Upload() {
    // Only 8, 24 or 32 bits are accepted, and level 0 must hold exactly width * height * bytes. A
    // 64 x 32 image at 24 bits needs 6144 bytes; any other size is reported and nothing is
    // uploaded.
    const bool knownDepth = m_bits == 8 || m_bits == 24 || m_bits == 32;
    const size_t expected = static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * (m_bits / 8);
    if (!knownDepth || m_width < 1 || m_height < 1 || m_data[0].size() != expected) {
        CConsole::GetInstance()->PrintError("Texture %s has no pixels to upload (%i x %i, %i bits).\n",
                                            m_name.c_str(), m_width, m_height, m_bits);
        return false;
    }
    CRenderState* rs = RenderState();
    const renderCapabilities_t& caps = rs->GetCapabilities();
    // An existing object is refilled, not replaced.
    if (!m_glName) glGenTextures(1, &m_glName);
    rs->BindTexture(m_target, m_glName);

    GLenum internalFormat = m_bits == 8 ? GL_LUMINANCE : m_bits == 24 ? GL_RGB8 : GL_RGBA8;
    const GLenum pixelFormat = m_bits == 8 ? GL_LUMINANCE : m_bits == 24 ? GL_RGB : GL_RGBA;
    // Compression needs the driver capability, the global switch and the texture's own permission.
    // 8-bit luminance is never compressed.
    if (m_bits != 8 && caps.textureCompression && rs->GetUseTextureCompression() && m_allowCompression)
        internalFormat = m_bits == 24 ? GL_COMPRESSED_RGB_ARB : GL_COMPRESSED_RGBA_ARB;
    m_bytesPerPixel = m_bits / 8;
    rs->SetUnpackAlignment(1);  // rows are tightly packed at any width
    // A normal map (the checker standing in for a missing one among them)
    // keeps its renormalised levels.
    const bool boxLevels = m_softwareMips && !m_normalMap;
    // The levels below 0 are filled one of three ways. Software mips use box halving. The driver
    // builds them when it can and the texture is neither a normal map nor box-filtered. Otherwise
    // UploadMipChain does it, and that covers every normal map.
    const bool driverMips = caps.generateMipmap && !m_normalMap && !boxLevels;
    // This is set before the level-0 upload because the driver builds its levels when level 0
    // changes. It is written false explicitly so that a refilled object does not keep an earlier
    // true.
    if (caps.generateMipmap) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP_SGIS, driverMips ? GL_TRUE : GL_FALSE);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, m_width, m_height, 0, pixelFormat, GL_UNSIGNED_BYTE,
                 m_data[0].data());
    if (boxLevels)
        UploadBoxChain(internalFormat, pixelFormat);
    else if (!driverMips)
        UploadMipChain(internalFormat, pixelFormat);
    m_target = GL_TEXTURE_2D;
    // The object starts with nearest filtering and repeat; SetFilter can change the filters later.
    SetParameters(GL_NEAREST, GL_NEAREST, GL_REPEAT);
    return true;
}

// Every level is resampled straight from level 0, not from the level above, using the normal-map
// resampler for normal maps. One buffer is reused for all levels.
void CTexture::UploadMipChain(GLenum internalFormat, GLenum pixelFormat) {
    std::vector<unsigned char> level;
    const int levels = Mip_LevelCount(m_width, m_height);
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

// Each level is halved from the one before it, starting from a copy of level 0, and the swap makes
// the new level the next source. From 64 x 16 the sizes go 32 x 8, 16 x 4, 8 x 2, 4 x 1, 2 x 1, 1
// x 1, with the short side held at 1.
void CTexture::UploadBoxChain(GLenum internalFormat, GLenum pixelFormat) {
    std::vector<unsigned char> above = m_data[0], level;
    int width = m_width, height = m_height;
    for (int i = 1; i < Mip_LevelCount(m_width, m_height); ++i) {
        // The level is halved using the size of the level above, so width and height are updated
        // only after this call.
        Mip_HalveLevel(above.data(), width, height, m_bytesPerPixel, level);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        glTexImage2D(GL_TEXTURE_2D, i, internalFormat, width, height, 0, pixelFormat, GL_UNSIGNED_BYTE,
                     level.data());
        above.swap(level);
    }
}

void CTexture::UploadCubeFaces() {
    CRenderState* rs = RenderState();
    // Cube mapping is enabled only for this upload and is disabled again at the end.
    rs->EnableTextureCubeMap(true);
    glGenTextures(1, &m_glName);
    rs->BindTexture(GL_TEXTURE_CUBE_MAP_ARB, m_glName);
    rs->SetUnpackAlignment(1);
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The fields mirror what was just sent to GL, as SetParameters does for 2D.
    m_wrapS = m_wrapT = GL_CLAMP_TO_EDGE;
    m_minFilter = m_magFilter = GL_LINEAR;
    m_anisotropy = 0.0f;
    // Face targets are taken as consecutive from POSITIVE_X. Each face is 24-bit RGB read from
    // m_data[face] at the texture's size.
    for (unsigned face = 0; face < TEXTURE_MAX_FACES; ++face)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + face, 0, GL_RGB8, m_width, m_height, 0, GL_RGB,
                     GL_UNSIGNED_BYTE, m_data[face].data());
    rs->EnableTextureCubeMap(false);
}

// This acts on the texture bound to GL_TEXTURE_2D, so the caller binds first; the values sent are
// then recorded.
void CTexture::SetParameters(GLenum minFilter, GLenum magFilter, GLenum wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    m_minFilter = minFilter;
    m_magFilter = magFilter;
    m_wrapS = m_wrapT = wrap;
    m_anisotropy = 0.0f;  // a new object: the stage's value is sent at its first bind
}

void CTexture::SetFilter(GLenum minFilter, GLenum magFilter) {
    // Without mipmaps, a mip min filter is reduced to its base. GL_NEAREST and
    // GL_NEAREST_MIPMAP_NEAREST become GL_NEAREST and every other filter becomes GL_LINEAR, so
    // GL_NEAREST_MIPMAP_LINEAR gives GL_LINEAR.
    if (!m_hasMipmaps)
        minFilter = (minFilter == GL_NEAREST_MIPMAP_NEAREST || minFilter == GL_NEAREST) ? GL_NEAREST : GL_LINEAR;
    // Unchanged filters send nothing to GL. Like SetParameters, this acts on the bound 2D texture.
    if (minFilter == m_minFilter && magFilter == m_magFilter) return;
    m_minFilter = minFilter;
    m_magFilter = magFilter;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
}
