// CTexture: one texture, shared by name through the texture manager, with
// the pixel data it is made from and, once uploaded, its OpenGL object.
// This file only describes the texture: it makes no GL call and needs no GL
// context (GL enumerator values come from the headers). No wx.
#pragma once
#include <GL/glew.h>

#include <string>
#include <vector>

#include "core/refcount.h"

// Pixel arrays per texture: one per cube face; 2D textures use the first.
constexpr unsigned TEXTURE_MAX_FACES = 6;

class CTexture : public CRefCount {
public:
    CTexture() = default;
    ~CTexture() override;

    // Records the size in pixels and the bits per pixel (8, 24 or 32; 12 for
    // a render target); m_bytesPerPixel follows as bits / 8.
    void SetSize(int width, int height, int bits);
    // Drops the pixel data and zeroes the size, bits and bytes per pixel and
    // the GL name. (Deleting the GL object comes with the upload code.)
    void Free();

    std::string m_name;             // lower-cased name the manager registered it under
    bool m_aliasName = false;       // m_glName belongs to another texture; Free never deletes it
    bool m_allowCompression = true; // may be uploaded with a compressed internal format
    bool m_normalMap = false;       // pixels are a normal map: mip levels are renormalised
    bool m_hasMipmaps = true;       // a mip chain exists (false for render targets)
    int m_bytesPerPixel = 0;        // m_bits / 8
    int m_bits = 0;                 // bits per pixel: 8 luminance, 24 RGB, 32 RGBA
    int m_width = 0;                // pixels
    int m_height = 0;               // pixels
    GLuint m_glName = 0;            // OpenGL texture object; 0 until uploaded
    // Pixel data, owned: rows tightly packed, bottom row first, channels
    // R, G, B(, A). Only the first array is used by 2D textures; empty until
    // an image is decoded or generated.
    std::vector<unsigned char> m_data[TEXTURE_MAX_FACES];
    GLenum m_target = GL_TEXTURE_2D;  // GL_TEXTURE_2D or GL_TEXTURE_CUBE_MAP_ARB
    GLenum m_minFilter = 0;           // last filters given to GL (0: none yet)
    GLenum m_magFilter = 0;
    GLenum m_wrapS = 0;               // last wrap modes given to GL (0: none yet)
    GLenum m_wrapT = 0;
};
