// Fuzzing harness of one image decoder (FUZZ_IMAGE_DECODE: Image_DecodeTGA,
// Image_DecodePNG or Image_DecodeJPEG): decodes each input from memory and
// traps when a decoded image's pixels do not match its size and depth.
// Harness code only.
#include <cstddef>
#include <cstdint>

#include "document/texture/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    image_t image;
    if (!FUZZ_IMAGE_DECODE(data, size, image)) {
        if (!image.pixels.empty() || image.width != 0) __builtin_trap();  // a failure leaves it empty
        return 0;
    }
    const size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) *
                            static_cast<size_t>(image.bits / 8);
    if (!Image_SizeAccepted(image.width, image.height) || image.pixels.size() != expected)
        __builtin_trap();
    return 0;
}
