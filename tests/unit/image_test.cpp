// Image decoders on files written by the tests: every PNG colour type and
// depth ends as 8, 24 or 32 bits, JPEG colour and grey, TGA depths, rows
// bottom first; truncated, corrupt and oversized files are refused.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "document/texture/image.h"
#include "fixtures/imagewriter.h"

namespace {

using bytes_t = std::vector<unsigned char>;

// The rows are given top row first, as the PNG stores them, and the expected pixels are bottom row
// first, as the decoder returns them.
struct pngCase_t {
    const char* label;
    pngLayout_t layout;
    bytes_t rowsTopFirst;
    int bits;
    bytes_t expectedBottomFirst;
};

// Every case is 2 x 2 unless the test changes the size afterwards.
pngLayout_t PngLayout(int colorType, int bitDepth) {
    pngLayout_t layout;
    layout.width = 2;
    layout.height = 2;
    layout.colorType = colorType;
    layout.bitDepth = bitDepth;
    return layout;
}

std::vector<pngCase_t> PngCases() {
    std::vector<pngCase_t> cases;
    // The 24-bit RGB case shows the row order: the second row, 70 to 120, comes out first.
    cases.push_back({"RGB", PngLayout(PNG_COLOR_TYPE_RGB, 8), {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, 24,
                     {70, 80, 90, 100, 110, 120, 10, 20, 30, 40, 50, 60}});
    cases.push_back({"RGBA", PngLayout(PNG_COLOR_TYPE_RGBA, 8), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
                     32, {9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7, 8}});
    cases.push_back({"grey", PngLayout(PNG_COLOR_TYPE_GRAY, 8), {1, 2, 3, 4}, 8, {3, 4, 1, 2}});
    pngLayout_t palette = PngLayout(PNG_COLOR_TYPE_PALETTE, 8);
    palette.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // Indices 0, 1 / 2, 0 are red, green / blue, red, so bottom first the pixels read blue, red,
    // red, green.
    cases.push_back({"palette becomes RGB", palette, {0, 1, 2, 0}, 24,
                     {0, 0, 255, 255, 0, 0, 255, 0, 0, 0, 255, 0}});
    palette.paletteAlpha = {128, 255};  // entry 2 stays opaque
    // Index 0 gets alpha 128 and index 1 alpha 255, so the pixels read blue 255, red 128, red 128,
    // green 255.
    cases.push_back({"palette with transparency becomes RGBA", palette, {0, 1, 2, 0}, 32,
                     {0, 0, 255, 255, 255, 0, 0, 128, 255, 0, 0, 128, 0, 255, 0, 255}});
    // Two-bit samples 3, 1 / 0, 2, packed from the high bits.
    cases.push_back({"2-bit grey becomes 8-bit luminance", PngLayout(PNG_COLOR_TYPE_GRAY, 2), {0xD0, 0x20}, 8,
                     {0, 170, 255, 85}});
    // Each 16-bit sample is stored high byte first, so the pairs (1, 9), (2, 9) and so on decode
    // to 1, 2 and so on.
    cases.push_back({"16-bit RGB keeps the high bytes", PngLayout(PNG_COLOR_TYPE_RGB, 16),
                     {1, 9, 2, 9, 3, 9, 4, 9, 5, 9, 6, 9, 7, 9, 8, 9, 9, 9, 10, 9, 11, 9, 12, 9}, 24,
                     {7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}});
    // The grey value is copied into red, green and blue, and the alpha is kept as it is.
    cases.push_back({"grey with alpha becomes RGBA", PngLayout(PNG_COLOR_TYPE_GRAY_ALPHA, 8),
                     {10, 200, 20, 100, 30, 0, 40, 255}, 32,
                     {30, 30, 30, 0, 40, 40, 40, 255, 10, 10, 10, 200, 20, 20, 20, 100}});
    // The high bytes equal the 8-bit case above, so the result is the same as in that case.
    cases.push_back({"16-bit grey with alpha becomes RGBA", PngLayout(PNG_COLOR_TYPE_GRAY_ALPHA, 16),
                     {10, 1, 200, 1, 20, 1, 100, 1, 30, 1, 0, 1, 40, 1, 255, 1}, 32,
                     {30, 30, 30, 0, 40, 40, 40, 255, 10, 10, 10, 200, 20, 20, 20, 100}});
    // Pixels whose grey equals 20 get alpha 0 and every other pixel gets 255, which turns the grey
    // image into RGBA.
    pngLayout_t greyKey = PngLayout(PNG_COLOR_TYPE_GRAY, 8);
    greyKey.hasTransparentColor = true;
    greyKey.transparentGrey = 20;
    cases.push_back({"grey with a transparent value becomes RGBA", greyKey, {10, 20, 30, 20}, 32,
                     {30, 30, 30, 255, 20, 20, 20, 0, 10, 10, 10, 255, 20, 20, 20, 0}});
    // Only pixels that match all three channels (4, 5, 6) become transparent.
    pngLayout_t rgbKey = PngLayout(PNG_COLOR_TYPE_RGB, 8);
    rgbKey.hasTransparentColor = true;
    rgbKey.transparentRGB[0] = 4;
    rgbKey.transparentRGB[1] = 5;
    rgbKey.transparentRGB[2] = 6;
    cases.push_back({"RGB with a transparent colour becomes RGBA", rgbKey, {1, 2, 3, 4, 5, 6, 7, 8, 9, 4, 5, 6}, 32,
                     {7, 8, 9, 255, 4, 5, 6, 0, 1, 2, 3, 255, 4, 5, 6, 0}});
    return cases;
}

TEST(PngDecoder, EveryColourTypeEndsAsEightBitChannelsBottomRowFirst) {
    for (const pngCase_t& c : PngCases()) {
        SCOPED_TRACE(c.label);
        const bytes_t file = Fixture_WritePNG(c.layout, c.rowsTopFirst);
        image_t image;
        ASSERT_TRUE(Image_DecodePNG(file.data(), file.size(), image));
        EXPECT_EQ(image.width, 2);
        EXPECT_EQ(image.height, 2);
        EXPECT_EQ(image.bits, c.bits);
        EXPECT_EQ(image.pixels, c.expectedBottomFirst);
    }
}

// Byte i holds (i x 7) mod 256, so neighbouring bytes differ; for example byte 37 holds 259 mod
// 256 = 3.
bytes_t Gradient(int width, int height, int channels) {
    bytes_t pixels(static_cast<size_t>(width) * height * channels);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>((i * 7) % 256);
    return pixels;
}

// The same pixels are written once in sequence and once interlaced, and the two decodes must match
// byte for byte.
TEST(PngDecoder, InterlacedImageDecodesLikeTheSequentialOne) {
    pngLayout_t layout = PngLayout(PNG_COLOR_TYPE_RGB, 8);
    layout.width = 13;
    layout.height = 11;
    const bytes_t rows = Gradient(13, 11, 3);
    const bytes_t sequential = Fixture_WritePNG(layout, rows);
    layout.interlaced = true;
    const bytes_t interlaced = Fixture_WritePNG(layout, rows);
    image_t a, b;
    ASSERT_TRUE(Image_DecodePNG(sequential.data(), sequential.size(), a));
    ASSERT_TRUE(Image_DecodePNG(interlaced.data(), interlaced.size(), b));
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_EQ(b.width, 13);
    EXPECT_EQ(b.height, 11);
}

// Rewrites the IHDR size of a PNG and its checksum, as a damaged or hostile
// file would carry it.
void PatchPngSize(bytes_t& file, unsigned width, unsigned height) {
    // The width starts at byte 16 and the height at byte 20, both big-endian; the CRC covers the 4
    // type bytes and the 13 data bytes from byte 12 and is stored right after them at byte 29.
    const size_t ihdr = 8 + 4;  // signature, chunk length; then "IHDR"
    const unsigned values[2] = {width, height};
    for (int v = 0; v < 2; ++v)
        for (int i = 0; i < 4; ++i) file[ihdr + 4 + 4 * v + i] = static_cast<unsigned char>(values[v] >> (24 - 8 * i));
    const uLong crc = crc32(0, file.data() + ihdr, 4 + 13);
    for (int i = 0; i < 4; ++i) file[ihdr + 17 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
}

TEST(PngDecoder, DamagedOrOversizedFilesAreRefused) {
    pngLayout_t layout = PngLayout(PNG_COLOR_TYPE_RGB, 8);
    layout.width = 32;
    layout.height = 32;
    const bytes_t good = Fixture_WritePNG(layout, Gradient(32, 32, 3));
    bytes_t truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    bytes_t corrupt = good;
    // Flipping one byte in the middle breaks the image data while the header stays valid.
    corrupt[good.size() / 2] ^= 0x5a;  // inside the image data: its checksum fails
    bytes_t huge = good;
    PatchPngSize(huge, 16000, 16000);  // within the limit, but far more than the data holds
    bytes_t tooWide = good;
    PatchPngSize(tooWide, IMAGE_MAX_SIZE + 1, 1);
    const bytes_t notPng = {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g', '!'};
    const std::pair<const char*, const bytes_t*> cases[] = {
        {"truncated", &truncated}, {"corrupt", &corrupt},     {"huge", &huge},
        {"too wide", &tooWide},    {"not a PNG", &notPng},
    };
    // A refused file must leave the image empty with width 0, so a caller never sees a partly
    // decoded image.
    for (const auto& c : cases) {
        image_t image;
        EXPECT_FALSE(Image_DecodePNG(c.second->data(), c.second->size(), image)) << c.first;
        EXPECT_TRUE(image.pixels.empty()) << c.first;
        EXPECT_EQ(image.width, 0) << c.first;
    }
    image_t image;
    // The same decoder still accepts the good file it was built from, so the refusals above come
    // from the damage alone.
    EXPECT_TRUE(Image_DecodePNG(good.data(), good.size(), image));
}

// Top half red, bottom half blue.
bytes_t RedOverBlue(int width, int height) {
    // Rows in the top half set the red channel to 255 and rows in the bottom half set the blue
    // channel, counting rows from the top.
    bytes_t pixels(static_cast<size_t>(width) * height * 3, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels[(static_cast<size_t>(y) * width + x) * 3 + (y < height / 2 ? 0 : 2)] = 255;
    return pixels;
}

void ExpectNear(const unsigned char* actual, std::initializer_list<int> expected, int tolerance) {
    int i = 0;
    // i has already been advanced when the message is built, so i - 1 names the channel that
    // failed.
    for (int value : expected) EXPECT_NEAR(actual[i++], value, tolerance) << "channel " << i - 1;
}

TEST(JpegDecoder, ColourAndGreyImagesDecodeBottomRowFirst) {
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        // At quality 95 the colours stay within 12 of their pure values, which is the tolerance
        // used below.
        const bytes_t colour = Fixture_WriteJPEG(16, 16, 3, RedOverBlue(16, 16), 95, progressive);
        image_t image;
        ASSERT_TRUE(Image_DecodeJPEG(colour.data(), colour.size(), image));
        EXPECT_EQ(image.width, 16);
        EXPECT_EQ(image.height, 16);
        EXPECT_EQ(image.bits, 24);
        ASSERT_EQ(image.pixels.size(), 16u * 16u * 3u);
        ExpectNear(&image.pixels[(1 * 16 + 4) * 3], {0, 0, 255}, 12);   // bottom rows: blue
        ExpectNear(&image.pixels[(14 * 16 + 4) * 3], {255, 0, 0}, 12);  // top rows: red
    }
    // The top four rows are 200 and the bottom four are 40, so the first decoded pixel comes from
    // the bottom row and reads 40.
    bytes_t ramp(24 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 24; ++x) ramp[y * 24 + x] = static_cast<unsigned char>(y < 4 ? 200 : 40);
    const bytes_t grey = Fixture_WriteJPEG(24, 8, 1, ramp);
    image_t image;
    ASSERT_TRUE(Image_DecodeJPEG(grey.data(), grey.size(), image));
    EXPECT_EQ(image.bits, 8);
    ASSERT_EQ(image.pixels.size(), 24u * 8u);
    EXPECT_NEAR(image.pixels[0], 40, 6);
    EXPECT_NEAR(image.pixels[7 * 24], 200, 6);
}

// Rewrites the frame size in the first start-of-frame marker (baseline,
// progressive or arithmetic).
void PatchJpegSize(bytes_t& file, unsigned width, unsigned height) {
    // The scan starts after the 2-byte start marker; a frame header holds its length in 2 bytes
    // and the precision in 1, then the height at offset 5 and the width at offset 7, both
    // big-endian.
    for (size_t i = 2; i + 8 < file.size(); ++i)
        if (file[i] == 0xFF && (file[i + 1] == 0xC0 || file[i + 1] == 0xC2 || file[i + 1] == 0xC9)) {
            file[i + 5] = static_cast<unsigned char>(height >> 8);
            file[i + 6] = static_cast<unsigned char>(height & 0xff);
            file[i + 7] = static_cast<unsigned char>(width >> 8);
            file[i + 8] = static_cast<unsigned char>(width & 0xff);
            return;
        }
    // A file without any of the three frame markers fails the test instead of being patched.
    FAIL() << "no SOF0 marker";
}

TEST(JpegDecoder, DamagedOrOversizedFilesAreRefused) {
    const bytes_t good = Fixture_WriteJPEG(64, 64, 3, RedOverBlue(64, 64));
    const bytes_t truncated(good.begin(), good.begin() + static_cast<long>(good.size() * 2 / 3));
    // The start marker followed by 200 bytes of (i x 37) mod 256 gives a file that begins like a
    // JPEG.
    bytes_t garbage = {0xFF, 0xD8};
    for (int i = 0; i < 200; ++i) garbage.push_back(static_cast<unsigned char>(i * 37));
    bytes_t huge = good;
    PatchJpegSize(huge, 16000, 16000);
    bytes_t tooTall = good;
    PatchJpegSize(tooTall, 64, IMAGE_MAX_SIZE + 1);
    const bytes_t empty;
    // Arithmetic coding has no bits-per-block floor: refused, even when tiny.
    const bytes_t arithmetic = Fixture_WriteJPEG(16, 16, 3, RedOverBlue(16, 16), 95, false, true);
    // The 16384 x 16384 size is claimed in an arithmetic-coded file, which is refused as well.
    bytes_t arithmeticHuge = arithmetic;
    PatchJpegSize(arithmeticHuge, 16384, 16384);
    const std::pair<const char*, const bytes_t*> cases[] = {
        {"truncated", &truncated}, {"garbage after the start marker", &garbage}, {"huge", &huge},
        {"too tall", &tooTall},    {"empty", &empty}, {"arithmetic-coded", &arithmetic},
        {"arithmetic-coded, claiming 16384 x 16384", &arithmeticHuge},
    };
    // Each refused file must leave no pixels behind.
    for (const auto& c : cases) {
        image_t image;
        EXPECT_FALSE(Image_DecodeJPEG(c.second->data(), c.second->size(), image)) << c.first;
        EXPECT_TRUE(image.pixels.empty()) << c.first;
    }
}

// filePixels are the raw stored bytes, while expected holds the decoded bytes with channels in RGB
// order.
struct tgaCase_t {
    const char* label;
    int width, height, bits;
    bytes_t filePixels;
    int decodedBits;
    bytes_t expected;
};

TEST(TgaDecoder, DepthsBecomeLuminanceRgbOrRgbaInFileRowOrder) {
    // Blue and red are swapped into RGB order and the rows keep the file's order; high colour
    // becomes 24-bit, the top bit is ignored, and a 5-bit value of 16 out of 31 becomes 132.
    const tgaCase_t cases[] = {
        {"24-bit BGR", 2, 2, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 24, {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}},
        {"32-bit BGRA", 1, 2, 32, {1, 2, 3, 4, 5, 6, 7, 8}, 32, {3, 2, 1, 4, 7, 6, 5, 8}},
        {"8-bit grey", 3, 1, 8, {9, 8, 7}, 8, {9, 8, 7}},
        // X1R5G5B5, little-endian: red, green, blue, white with the top bit set, mid grey.
        {"16-bit high colour", 5, 1, 16, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0xFF, 0x10, 0x42}, 24,
         {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 132, 132, 132}},
        {"15-bit high colour", 1, 1, 15, {0x1F, 0x00}, 24, {0, 0, 255}},
    };
    for (const tgaCase_t& c : cases) {
        SCOPED_TRACE(c.label);
        const bytes_t file = Fixture_WriteTGA(c.width, c.height, c.bits, c.filePixels);
        image_t image;
        ASSERT_TRUE(Image_DecodeTGA(file.data(), file.size(), image));
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.bits, c.decodedBits);
        EXPECT_EQ(image.pixels, c.expected);
    }
}

TEST(TgaDecoder, DamagedOrUnsupportedFilesAreRefused) {
    // Twelve bytes of 7 fill a 2 x 2 image at 24 bits.
    const bytes_t twoByTwo(12, 7);
    bytes_t shortHeader = Fixture_WriteTGA(2, 2, 24, twoByTwo);
    // Cutting the file to 17 bytes leaves it shorter than the 18-byte TGA header.
    shortHeader.resize(17);
    bytes_t shortData = Fixture_WriteTGA(2, 2, 24, twoByTwo);
    // Dropping the last byte leaves the pixel data one byte short of 2 x 2 x 3.
    shortData.pop_back();
    // The 4000 x 4000 x 32 case claims 64 million bytes but holds only 12, and the decoder must
    // refuse it.
    const std::pair<const char*, bytes_t> cases[] = {
        {"width 0", Fixture_WriteTGA(0, 2, 24, twoByTwo)},
        {"height 0", Fixture_WriteTGA(2, 0, 24, twoByTwo)},
        {"header cut short", shortHeader},
        {"pixels cut short", shortData},
        {"4 bits per pixel", Fixture_WriteTGA(2, 2, 4, twoByTwo)},
        {"too wide", Fixture_WriteTGA(IMAGE_MAX_SIZE + 1, 1, 8, bytes_t(IMAGE_MAX_SIZE + 1, 0))},
        {"claims more than it holds", Fixture_WriteTGA(4000, 4000, 32, twoByTwo)},
    };
    for (const auto& c : cases) {
        image_t image;
        EXPECT_FALSE(Image_DecodeTGA(c.second.data(), c.second.size(), image)) << c.first;
        EXPECT_TRUE(image.pixels.empty()) << c.first;
    }
}

// The format is chosen from the last three letters, in any case and with no dot needed, and only
// when at least one character comes before them, so "tga" alone is refused while "xtga" is not.
TEST(ImageFormat, ChosenByTheLastThreeLettersOfALongerName) {
    const std::pair<const char*, eImageFormat> cases[] = {
        {"textures/wall.tga", eImageFormat_TGA}, {"Textures/Wall.TGA", eImageFormat_TGA},
        {"a.png", eImageFormat_PNG},             {"photo.JpG", eImageFormat_JPEG},
        {"wall.jpeg", eImageFormat_None},        {"x.bmp", eImageFormat_None},
        {"tga", eImageFormat_None},              {"xtga", eImageFormat_TGA},
        {"", eImageFormat_None},                 {nullptr, eImageFormat_None},
    };
    for (const auto& c : cases) EXPECT_EQ(Image_FormatForPath(c.first), c.second) << (c.first ? c.first : "null");
}

// Image_Decode uses only the format it is given: TGA bytes decoded as PNG fail, None always fails,
// and null data fails and leaves the pixels empty.
TEST(ImageFormat, DecodeDispatchesAndRefusesUnknownFormats) {
    const bytes_t tga = Fixture_WriteTGA(1, 1, 24, {1, 2, 3});
    image_t image;
    EXPECT_TRUE(Image_Decode(eImageFormat_TGA, tga.data(), tga.size(), image));
    EXPECT_EQ(image.pixels, (bytes_t{3, 2, 1}));
    EXPECT_FALSE(Image_Decode(eImageFormat_PNG, tga.data(), tga.size(), image));
    EXPECT_FALSE(Image_Decode(eImageFormat_None, tga.data(), tga.size(), image));
    EXPECT_FALSE(Image_Decode(eImageFormat_TGA, nullptr, 0, image));
    EXPECT_TRUE(image.pixels.empty());
}

}  // namespace
