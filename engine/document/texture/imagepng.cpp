// PNG decoder over libpng 1.6, reading from memory. Palette, low-depth grey
// and transparency chunks are expanded, 16-bit channels cut to 8 and grey
// with alpha turned into RGBA, so every image arrives as 8, 24 or 32 bits.
// No GL. No wx.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "document/texture/image.h"

namespace {
// Deflate never packs more than about 1032 bytes into one, so an image whose
// raw rows would need more than this many times the file's size is cut short
// or lies about its size.
constexpr double DEFLATE_MAX_RATIO = 1032.0;

struct pngSource_t {
    const unsigned char* data;
    size_t size;
    size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
    pngSource_t* source = static_cast<pngSource_t*>(png_get_io_ptr(png));
    if (length > source->size - source->offset) png_error(png, "unexpected end of file");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

void OnError(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }
void OnWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// Asks libpng for 8-bit luminance, RGB or RGBA output.
void RequestEightBitOutput(png_structp png, png_infop info, int colorType, int depth) {
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE || (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) || transparency)
        png_set_expand(png);
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA || (colorType == PNG_COLOR_TYPE_GRAY && transparency))
        png_set_gray_to_rgb(png);
}

bool RawRowsFit(png_uint_32 width, png_uint_32 height, int depth, int colorType, size_t fileSize) {
    const int channels[] = {1, 0, 3, 1, 2, 0, 4};  // by colour type
    const int perPixel = colorType >= 0 && colorType <= 6 ? channels[colorType] : 0;
    const double rowBytes = 1.0 + (static_cast<double>(width) * perPixel * depth + 7.0) / 8.0;
    return rowBytes * height <= (static_cast<double>(fileSize) + 1.0) * DEFLATE_MAX_RATIO;
}

// Reads the whole image into out. Everything that must survive libpng's
// error jump lives in the caller; false on any libpng error or refusal.
bool ReadImage(png_structp png, png_infop info, size_t fileSize, image_t& out, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
    if (!Image_SizeAccepted(width, height) || !RawRowsFit(width, height, depth, colorType, fileSize))
        return false;
    RequestEightBitOutput(png, info, colorType, depth);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const int channels = png_get_channels(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    if ((channels != 1 && channels != 3 && channels != 4) || png_get_bit_depth(png, info) != 8 ||
        rowBytes != static_cast<size_t>(width) * channels)
        return false;
    out.pixels.resize(rowBytes * height);
    rows.resize(height);
    for (png_uint_32 i = 0; i < height; ++i) rows[i] = out.pixels.data() + rowBytes * (height - 1 - i);  // bottom row first
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.bits = channels * 8;
    return true;
}
}  // namespace

bool Image_DecodePNG(const unsigned char* data, size_t size, image_t& out) {
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    png_set_user_limits(png, IMAGE_MAX_SIZE, IMAGE_MAX_SIZE);
    pngSource_t source = {data, size, 0};
    png_set_read_fn(png, &source, ReadFromMemory);
    std::vector<png_bytep> rows;
    const bool ok = ReadImage(png, info, size, out, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) out = image_t();
    return ok;
}
