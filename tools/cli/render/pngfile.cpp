// PNG writer of vantrel-cli-render: libpng encodes in memory, the atomic
// file writer puts the bytes on disk. No GL. No wx.
#include "pngfile.h"

#include <png.h>

#include <new>

namespace {

constexpr int PNG_COMPRESSION_LEVEL = 3;  // zlib's 0 (none) ... 9 (smallest)

// libpng's output: appended to the std::string given as the io pointer.
void AppendBytes(png_structp png, png_bytep data, png_size_t size) {
    try {
        static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}

void FlushNothing(png_structp) {}

// Runs libpng over the rows into bytes; libpng reports failures by longjmp,
// so no object with a destructor lives in this frame.
bool EncodeRows(std::string* bytes, int width, int height, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, bytes, AppendBytes, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Pictures are drawn by the thousand: zlib's level 3 and the one "up"
    // filter make files about a tenth larger than libpng's defaults (level
    // 6, the best of five filters per row) in a third of the time.
    png_set_compression_level(png, PNG_COMPRESSION_LEVEL);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    png_set_filler(png, 0, PNG_FILLER_AFTER);  // rows hold RGBA; the filler byte is dropped
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The PNG file's bytes; false with the reason in error.
bool Encode(int width, int height, const std::vector<unsigned char>& pixels, std::string& bytes, std::string& error) {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    if (width <= 0 || height <= 0 || pixels.size() != rowBytes * static_cast<size_t>(height)) {
        error = "the picture has no pixels";
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)  // top row first
        rows[static_cast<size_t>(y)] =
            const_cast<png_bytep>(pixels.data() + rowBytes * static_cast<size_t>(height - 1 - y));
    if (EncodeRows(&bytes, width, height, rows.data())) return true;
    error = "libpng could not write the picture";
    return false;
}

// A picture gets the usual permissions (0666 less the umask).
atomicFileOptions_t PictureOptions(eAtomicSync sync) {
    atomicFileOptions_t options;
    options.sync = sync;
    return options;
}

}  // namespace

bool Png_WriteRGB(const std::string& path, int width, int height, const std::vector<unsigned char>& pixels,
                  std::string& error) {
    std::string bytes;
    return Encode(width, height, pixels, bytes, error) &&
           AtomicFile_Write(path, bytes.data(), bytes.size(), PictureOptions(eAtomicSync_File), &error);
}

std::unique_ptr<CAtomicFile> Png_WriteTemporary(const std::string& path, int width, int height,
                                                const std::vector<unsigned char>& pixels, std::string& error) {
    std::string bytes;
    if (!Encode(width, height, pixels, bytes, error)) return nullptr;
    auto file = std::make_unique<CAtomicFile>(PictureOptions(eAtomicSync_None));
    if (file->Open(path) && file->Write(bytes) && file->Close()) return file;
    error = file->GetErrorText();
    return nullptr;
}
