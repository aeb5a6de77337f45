// Choice of decoder by file name, and the size check shared by the decoders.
// No GL. No wx.
#include "document/texture/image.h"

#include <cstring>

#include "document/system/asciifold.h"

// Only the last three characters are compared, each folded by Ascii_Lower, so "Photo.PNG" gives
// PNG while "a.jpeg" ends in "peg" and gives None.
eImageFormat Image_FormatForPath(const char* path) {
    if (!path) return eImageFormat_None;
    const size_t length = std::strlen(path);
    // A path of three characters or fewer, such as "tga" itself, has no room for a name before the
    // ending.
    if (length <= 3) return eImageFormat_None;
    char ending[4] = {Ascii_Lower(path[length - 3]), Ascii_Lower(path[length - 2]), Ascii_Lower(path[length - 1]), 0};
    if (std::strcmp(ending, "tga") == 0) return eImageFormat_TGA;
    if (std::strcmp(ending, "png") == 0) return eImageFormat_PNG;
    if (std::strcmp(ending, "jpg") == 0) return eImageFormat_JPEG;
    return eImageFormat_None;
}

// out is reset first, so a null pointer or an unknown format also leaves it empty.
bool Image_Decode(eImageFormat format, const unsigned char* data, size_t size, image_t& out) {
    out = image_t();
    if (!data) return false;
    switch (format) {
        case eImageFormat_TGA: return Image_DecodeTGA(data, size, out);
        case eImageFormat_PNG: return Image_DecodePNG(data, size, out);
        case eImageFormat_JPEG: return Image_DecodeJPEG(data, size, out);
        default: return false;
    }
}

// Takes long long so unsigned 32-bit header sizes arrive without being cut or turned negative.
bool Image_SizeAccepted(long long width, long long height) {
    return width >= 1 && height >= 1 && width <= IMAGE_MAX_SIZE && height <= IMAGE_MAX_SIZE;
}
