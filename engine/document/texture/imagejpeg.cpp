// JPEG decoder over libjpeg(-turbo), reading from memory: grey images give 8
// bits, colour images 24-bit RGB. Truncated or corrupt data fails instead of
// giving a partly grey picture; arithmetic-coded files are refused and the
// library's own memory is capped. No GL. No wx.
#include <cstdio>  // jpeglib.h needs FILE

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>

#include "document/texture/image.h"

namespace {
// Memory libjpeg may use for its own work, in bytes: progressive files keep
// every coefficient of the image, 2 bytes a sample, far more than the pixels.
constexpr long JPEG_MAX_LIBRARY_MEMORY = 512l << 20;

struct jpegError_t {
    jpeg_error_mgr manager;  // first, so the library's pointer is ours
    jmp_buf jump;
};

void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<jpegError_t*>(info->err)->jump, 1); }

// Warnings about damaged data end the decoding; the library would otherwise
// fill what is missing with grey. Harmless notes are ignored.
void OnMessage(j_common_ptr info, int level) {
    if (level >= 0) return;  // trace messages
    const int code = info->err->msg_code;
    if (code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM || code == JWRN_BOGUS_ICC) return;
    OnError(info);
}

// Huffman-coded data spends at least one bit on each 8 x 8 block of the first
// component, so a file smaller than that lies about its size or is cut short.
// Arithmetic coding has no such floor (a few bytes can claim 16384 x 16384),
// so those files are refused.
bool BlocksFit(const jpeg_decompress_struct& info, size_t fileSize) {
    if (info.arith_code) return false;
    if (info.num_components < 1) return true;
    const jpeg_component_info& first = info.comp_info[0];
    const double columns = static_cast<double>(info.image_width) * first.h_samp_factor / info.max_h_samp_factor;
    const double rows = static_cast<double>(info.image_height) * first.v_samp_factor / info.max_v_samp_factor;
    const double blocks = ((columns + 7.0) / 8.0) * ((rows + 7.0) / 8.0);
    return blocks <= static_cast<double>(fileSize) * 8.0 + 64.0;
}

// Decodes into out; everything that must survive the error jump lives in
// the caller.
bool ReadImage(jpeg_decompress_struct& info, jpegError_t& error, const unsigned char* data, size_t size, image_t& out) {
    if (setjmp(error.jump)) return false;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!Image_SizeAccepted(info.image_width, info.image_height) || !BlocksFit(info, size)) return false;
    info.out_color_space = info.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&info);
    const int components = info.output_components;
    if (components != 1 && components != 3) return false;
    const size_t rowBytes = static_cast<size_t>(info.output_width) * components;
    const unsigned height = info.output_height;
    out.pixels.resize(rowBytes * height);
    while (info.output_scanline < height) {
        JSAMPROW row = out.pixels.data() + rowBytes * (height - 1 - info.output_scanline);  // bottom row first
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(height);
    out.bits = components * 8;
    return true;
}
}  // namespace

bool Image_DecodeJPEG(const unsigned char* data, size_t size, image_t& out) {
    if (size == 0) return false;
    jpeg_decompress_struct info = {};
    jpegError_t error = {};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnError;
    error.manager.emit_message = OnMessage;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = JPEG_MAX_LIBRARY_MEMORY;
    const bool ok = ReadImage(info, error, data, size, out);
    jpeg_destroy_decompress(&info);
    if (!ok) out = image_t();
    return ok;
}
