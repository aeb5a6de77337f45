// TGA decoder for uncompressed true-colour and grey images: 8, 24 and 32 bits
// are taken as they are (BGR turned into RGB), 15 and 16 bits become 24-bit
// RGB. Rows stay in file order; the image type and origin bit are not read.
// No GL. No wx.
#include <cstring>

#include "document/texture/image.h"

namespace {
constexpr size_t HEADER_SIZE = 18;  // 12 bytes not read, then width, height, bits, descriptor

// 5-bit channel to 8 bits, so that 31 becomes 255.
unsigned char Expand5(unsigned value) { return static_cast<unsigned char>((value << 3) | (value >> 2)); }

// Little-endian X1R5G5B5 pixels to RGB.
void ConvertHighColour(const unsigned char* src, size_t pixels, unsigned char* dst) {
    for (size_t i = 0; i < pixels; ++i, src += 2, dst += 3) {
        const unsigned value = src[0] | (src[1] << 8);
        dst[0] = Expand5((value >> 10) & 0x1f);
        dst[1] = Expand5((value >> 5) & 0x1f);
        dst[2] = Expand5(value & 0x1f);
    }
}

void SwapRedAndBlue(unsigned char* pixels, size_t count, int bytesPerPixel) {
    for (size_t i = 0; i < count; ++i, pixels += bytesPerPixel) {
        const unsigned char blue = pixels[0];
        pixels[0] = pixels[2];
        pixels[2] = blue;
    }
}
}  // namespace

bool Image_DecodeTGA(const unsigned char* data, size_t size, image_t& out) {
    if (size < HEADER_SIZE) return false;
    const int width = data[12] | (data[13] << 8);
    const int height = data[14] | (data[15] << 8);
    const int fileBits = data[16];
    if (!Image_SizeAccepted(width, height)) return false;
    const bool highColour = fileBits == 15 || fileBits == 16;
    if (fileBits != 8 && fileBits != 24 && fileBits != 32 && !highColour) return false;

    const size_t pixelCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    const size_t fileBytesPerPixel = highColour ? 2 : static_cast<size_t>(fileBits / 8);
    if (size - HEADER_SIZE < pixelCount * fileBytesPerPixel) return false;  // cut short

    const unsigned char* pixels = data + HEADER_SIZE;
    out.width = width;
    out.height = height;
    out.bits = highColour ? 24 : fileBits;
    out.pixels.resize(pixelCount * static_cast<size_t>(out.bits / 8));
    if (highColour) {
        ConvertHighColour(pixels, pixelCount, out.pixels.data());
    } else {
        std::memcpy(out.pixels.data(), pixels, out.pixels.size());
        if (fileBits >= 24) SwapRedAndBlue(out.pixels.data(), pixelCount, fileBits / 8);
    }
    return true;
}
