// CTexture: one texture, shared by name through the texture manager, with
// the pixel data it is made from and, once uploaded, its OpenGL object.
// Decoding and the built-in pixels need no GL. The GL members (Upload, the
// render target, filters, SetGLAvailable) are defined in
// renderer/texture/texture_gl.cpp, part of the renderer library; the rest of this
// class reaches GL only through the installed texture device, so a program
// that never starts GL links no GL code. Textures made before GL is declared
// available are uploaded when the renderer starts (CTextureManager::UploadAll).
// No wx.
#pragma once
#include <GL/glew.h>

#include <cstddef>
#include <string>
#include <vector>

#include "document/core/refcount.h"

struct image_t;
class CTexture;

// What the pixel side of a texture asks of the GL side. The renderer
// library's device is installed by CTexture::SetGLAvailable.
class ITextureDevice {
public:
    // Makes or refills the GL object of texture from its pixels: the six
    // faces when its target is the cube map, otherwise the 2D image.
    virtual void Upload(CTexture& texture) = 0;
    // Deletes the GL object m_glName (not 0, not an alias).
    virtual void Delete(CTexture& texture) = 0;
    // The driver offers cube maps.
    virtual bool CubeMapsUsable() const = 0;

protected:
    ~ITextureDevice() = default;
};

// Pixel arrays per texture: one per cube face; 2D textures use the first.
constexpr unsigned TEXTURE_MAX_FACES = 6;
// The side of the built-in normalisation cube map, in pixels.
constexpr int TEXTURE_NORMALIZATION_SIZE = 256;

class CTexture : public CRefCount {
public:
    CTexture() = default;
    ~CTexture() override;

    // Records the size in pixels and the bits per pixel (8, 24 or 32; 12 for
    // a render target); m_bytesPerPixel follows as bits / 8.
    void SetSize(int width, int height, int bits);
    // Drops the pixel data, zeroes the size, bits and bytes per pixel, and
    // deletes the GL texture unless the name is an alias.
    void Free();

    // Files ------------------------------------------------------------------
    // Reads path through the virtual file system and decodes it by its last
    // three letters (tga, png, jpg); uploads when GL is available. On failure
    // logs "Could not load texture" with the path and the reason (not found
    // in the search paths, unreadable, empty, too large, not decodable, not
    // an image name), becomes the checker and returns false.
    bool Load(const char* path);
    // As Load, with the file's bytes already in memory (null: not readable).
    bool LoadFromMemory(const char* path, const unsigned char* data, size_t size);
    // Takes the pixels of a decoded image.
    void SetImage(image_t&& image);

    // Built-in contents: pixels always, GL objects when GL is available -----
    void CreateChecker();
    void CreateWhite();
    void CreateBlack();
    void CreateFlatNormal();
    // Six faces of size x size; needs cube-map support to be uploaded.
    void CreateNormalizationCube(int size);
    // The internal format of a render target of m_bits; 0 with an assertion
    // report for a depth other than 8, 12, 24 or 32.
    GLenum GetInternalFormat() const;
    // Uploads through the texture device while GL is available; the pixels
    // stay either way.
    void UploadIfAvailable();
    // GL is available and offers cube maps.
    static bool CubeMapsUsable();
    static bool IsGLAvailable() { return s_glAvailable; }

    // GL side: renderer/texture/texture_gl.cpp, renderer library ------------------
    // Set by the renderer once a GL context is current and its extensions
    // are known; cleared when it shuts down. Installs the GL texture device.
    static void SetGLAvailable(bool available);
    // An empty colour texture to render into; without GL only the size is
    // kept. Needs a current context while GL is available.
    void CreateRenderTarget(int width, int height, int bits);
    // Creates or refills the GL texture from m_data[0] with its mip chain
    // (needs a current context). False, with a message, when the pixels do
    // not match the size and depth.
    bool Upload();
    // Filters for the texture bound on the current unit; without mipmaps a
    // mipmapped min filter becomes GL_NEAREST or GL_LINEAR. GL is only told
    // when the pair changes.
    void SetFilter(GLenum minFilter, GLenum magFilter);
    // The texture holding the record of the GL object's wrap and filters:
    // the owner of a borrowed name, otherwise this one.
    CTexture& ParameterRecord() { return m_aliasName && m_aliasOf ? *m_aliasOf : *this; }

    std::string m_name;             // lower-cased name the manager registered it under
    bool m_aliasName = false;       // m_glName belongs to another texture; Free never deletes it
    // The texture whose m_glName this one borrows (set with it by the
    // renderer, not owned). GL keeps wrap and filters per GL object, so the
    // record of what GL was told is the owner's, whichever name is borrowed.
    CTexture* m_aliasOf = nullptr;
    bool m_allowCompression = true; // may be uploaded with a compressed internal format
    bool m_normalMap = false;       // pixels are a normal map: mip levels are renormalised
    bool m_hasMipmaps = true;       // a mip chain exists (false for render targets)
    // The mip chain is made here, as the driver makes it (box averages,
    // UploadBoxChain), rather than by the driver: for the built-in contents
    // (checker, plain fills) the levels are the driver's to the byte, and
    // software GL would otherwise build a shader for its mipmap generation
    // before the first frame could be drawn.
    bool m_softwareMips = false;
    bool m_fromFile = false;        // the manager's Load decoded a file into it (not the checker)
    int m_bytesPerPixel = 0;        // m_bits / 8
    int m_bits = 0;                 // bits per pixel: 8 luminance, 24 RGB, 32 RGBA
    int m_width = 0;                // pixels
    int m_height = 0;               // pixels
    GLuint m_glName = 0;            // OpenGL texture object; 0 until uploaded
    // Pixel data, owned: rows tightly packed, bottom row first, channels
    // R, G, B(, A). Only the first array is used by 2D textures; empty until
    // an image is decoded or generated. Kept after the upload.
    std::vector<unsigned char> m_data[TEXTURE_MAX_FACES];
    GLenum m_target = GL_TEXTURE_2D;  // GL_TEXTURE_2D or GL_TEXTURE_CUBE_MAP_ARB
    GLenum m_minFilter = 0;           // last filters given to GL (0: none yet)
    GLenum m_magFilter = 0;
    GLenum m_wrapS = 0;               // last wrap modes given to GL (0: none yet)
    GLenum m_wrapT = 0;
    float m_anisotropy = 0.0f;        // last GL_TEXTURE_MAX_ANISOTROPY_EXT given to GL (0: none yet)

private:
    friend class CGLTextureDevice;

    // Reports "Could not load texture PATH" with the reason, makes the
    // checker; false.
    bool LoadFailed(const char* path, const char* reason);
    void UploadMipChain(GLenum internalFormat, GLenum pixelFormat);
    // Levels 1 and below, each the box average of the level above.
    void UploadBoxChain(GLenum internalFormat, GLenum pixelFormat);
    void UploadCubeFaces();
    void SetParameters(GLenum minFilter, GLenum magFilter, GLenum wrap);
    void FillPlain(int width, int height, unsigned char r, unsigned char g, unsigned char b);

    static inline bool s_glAvailable = false;
    // Set with the first SetGLAvailable and kept, so GL objects made while
    // GL was available are deleted through it. Not owned.
    static inline ITextureDevice* s_device = nullptr;
};
