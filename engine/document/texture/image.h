// Decoded images and the TGA, PNG and JPEG decoders. Decoders read from
// memory, check every header against the bytes present and the size limit
// before allocating, and always produce 8 (luminance), 24 (RGB) or 32
// (RGBA) bits per pixel, rows tightly packed, bottom row first.
// No GL. No wx.
#pragma once
#include <cstddef>
#include <vector>

// The largest width or height accepted from an image file, in pixels.
constexpr int IMAGE_MAX_SIZE = 16384;

struct image_t {
    int width = 0;   // pixels
    int height = 0;  // pixels
    int bits = 0;    // 8, 24 or 32
    std::vector<unsigned char> pixels;  // width x height x bits / 8 bytes
};

enum eImageFormat {
    eImageFormat_None,  // not an image name this engine reads
    eImageFormat_TGA,
    eImageFormat_PNG,
    eImageFormat_JPEG
};

// The format chosen by the last three letters of a path longer than three
// characters, case-insensitively: "tga", "png" or "jpg" ("jpeg" is not).
eImageFormat Image_FormatForPath(const char* path);

// Each returns false, leaving out empty, for data that is not a readable
// image of its kind (truncated, corrupt, too large, unsupported).
bool Image_DecodeTGA(const unsigned char* data, size_t size, image_t& out);
bool Image_DecodePNG(const unsigned char* data, size_t size, image_t& out);
bool Image_DecodeJPEG(const unsigned char* data, size_t size, image_t& out);
bool Image_Decode(eImageFormat format, const unsigned char* data, size_t size, image_t& out);

// Whether width x height lies within 1 ... IMAGE_MAX_SIZE on both sides.
bool Image_SizeAccepted(long long width, long long height);
