// CTexture: size bookkeeping and release of the pixel data. No GL calls.
// No wx.
#include "texture/texture.h"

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
    m_glName = 0;
}
