// Software mip levels against hand-computed resampling, normal-map levels
// scaled back to unit vectors, and box-averaged levels.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/texture/mipmap.h"

namespace {

using bytes_t = std::vector<unsigned char>;

TEST(MipChain, LevelsHalveUntilBothSidesAreOne) {
    struct levelCase_t {
        int width, height, levels;
    };
    const levelCase_t cases[] = {{1, 1, 1}, {2, 2, 2}, {256, 256, 9}, {8, 2, 4}, {1, 5, 3}, {1000, 3, 10}};
    for (const levelCase_t& c : cases)
        EXPECT_EQ(Mip_LevelCount(c.width, c.height), c.levels) << c.width << " x " << c.height;
    int width = 0, height = 0;
    Mip_LevelSize(8, 2, 2, width, height);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
    Mip_LevelSize(8, 2, 3, width, height);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
}

TEST(MipChain, LevelsSampleTheBaseBilinearlyAndTruncate) {
    bytes_t out;
    // 4 x 1 luminance to 2 x 1: x = 1 samples the base at 3 x 1 / 2 = 1.5.
    const bytes_t row = {0, 100, 200, 255};
    Mip_ResampleLevel(row.data(), 4, 1, 1, 2, 1, out);
    EXPECT_EQ(out, (bytes_t{0, 150}));
    Mip_ResampleLevel(row.data(), 4, 1, 1, 1, 1, out);
    EXPECT_EQ(out, (bytes_t{0}));

    // 4 x 4 to 2 x 2: pixel (1, 1) lies amid base pixels (1..2, 1..2):
    // (10 + 20) / 2 = 15, (30 + 41) / 2 = 35.5, (15 + 35.5) / 2 = 25.25 -> 25.
    bytes_t square(16, 0);
    square[1 * 4 + 1] = 10;
    square[1 * 4 + 2] = 20;
    square[2 * 4 + 1] = 30;
    square[2 * 4 + 2] = 41;
    Mip_ResampleLevel(square.data(), 4, 4, 1, 2, 2, out);
    EXPECT_EQ(out, (bytes_t{0, 0, 0, 25}));
}

TEST(MipChain, HalvedLevelsAverageTwoByTwoBlocksRounded) {
    struct halveCase_t {
        const char* what;
        int width, height, bytesPerPixel;
        bytes_t level, expected;
    };
    const halveCase_t cases[] = {
        {"2 x 2 blocks, rounded to nearest", 4, 2, 1, {0, 1, 10, 20, 1, 0, 30, 41}, {1, 25}},
        {"channels apart", 2, 2, 2, {0, 255, 4, 255, 8, 0, 12, 0}, {6, 128}},
        {"a side of 1 stays 1", 4, 1, 1, {0, 100, 200, 255}, {50, 228}},
        {"an odd side leaves its last row out", 2, 3, 1, {10, 20, 30, 40, 99, 99}, {25}},
    };
    for (const halveCase_t& c : cases) {
        bytes_t out;
        Mip_HalveLevel(c.level.data(), c.width, c.height, c.bytesPerPixel, out);
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

TEST(MipChain, ChannelsAreResampledIndependently) {
    // 2 x 1 RGBA to 1 x 1 takes the first pixel; 3 x 1 to 2 x 1 mixes at 1.0.
    const bytes_t pixels = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    bytes_t out;
    Mip_ResampleLevel(pixels.data(), 3, 1, 4, 2, 1, out);
    EXPECT_EQ(out, (bytes_t{10, 20, 30, 40, 50, 60, 70, 80}));
    const bytes_t rgb = {0, 255, 10, 255, 0, 20, 0, 0, 0, 0, 0, 0};  // 4 x 1 RGB
    Mip_ResampleLevel(rgb.data(), 4, 1, 3, 2, 1, out);
    // x = 1 at 1.5: between (255, 0, 20) and (0, 0, 0).
    EXPECT_EQ(out, (bytes_t{0, 255, 10, 127, 0, 10}));
}

float DecodedLength(const unsigned char* rgb) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float v = (rgb[i] / 255.0f - 0.5f) * 2.0f;
        sum += v * v;
    }
    return std::sqrt(sum);
}

TEST(MipChain, NormalLevelsHoldUnitVectorsAgain) {
    // 4 x 1: +x and +y meet at 1.5; the mix (191.5, 191.5, 128) is renormalised
    // to (0.7071, 0.7071, 0.0055) -> (218, 218, 128). The alpha channel is only mixed.
    const bytes_t normals = {128, 128, 255, 7, 255, 128, 128, 10, 128, 255, 128, 21, 128, 128, 255, 0};
    bytes_t out;
    Mip_ResampleNormalLevel(normals.data(), 4, 1, 4, 2, 1, out);
    EXPECT_EQ(out, (bytes_t{128, 128, 255, 7, 218, 218, 128, 15}));

    // A larger random normal map: every texel of every level decodes to
    // unit length within the 8-bit step.
    const int size = 32;
    bytes_t map(size * size * 3);
    unsigned seed = 12345;
    for (unsigned char& byte : map) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<unsigned char>(seed >> 16);
    }
    for (int level = 1; level < Mip_LevelCount(size, size); ++level) {
        int width = 0, height = 0;
        Mip_LevelSize(size, size, level, width, height);
        Mip_ResampleNormalLevel(map.data(), size, size, 3, width, height, out);
        for (size_t i = 0; i < out.size(); i += 3) ASSERT_NEAR(DecodedLength(&out[i]), 1.0f, 0.015f) << level;
    }
}

TEST(MipChain, ZeroNormalKeepsTheResampledBytes) {
    // Opposite vectors average to exactly 127.5 per channel: no direction,
    // so the truncated mix (127, 127, 127) stays.
    const bytes_t normals = {0, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0};
    bytes_t out;
    Mip_ResampleNormalLevel(normals.data(), 4, 1, 3, 2, 1, out);
    EXPECT_EQ(out[3], 127);
    EXPECT_EQ(out[4], 127);
    EXPECT_EQ(out[5], 127);
}

}  // namespace
