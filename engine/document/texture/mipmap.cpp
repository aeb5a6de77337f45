// Bilinear mip levels from the base image and normal renormalisation.
// No GL. No wx.
#include "document/texture/mipmap.h"

#include <algorithm>
#include <cmath>

namespace {
// Below this squared length, a length of 0.001, a filtered normal counts as zero and is not
// rescaled.
constexpr float MIN_NORMAL_LENGTH_SQUARED = 0.000001f;

// Where one destination column or row samples the base: the two neighbours
// and the weight of the second.
struct sample_t {
    int first, second;
    float weight;
};

// Maps index to position (baseSize - 1) * index / levelSize; base 8, level 4, index 3 gives 5.25:
// first 5, second 6, weight 0.25. The min calls keep both neighbours inside a base of size 1.
sample_t SampleAt(int baseSize, int index, int levelSize) {
    const float position = static_cast<float>(baseSize - 1) * static_cast<float>(index) / static_cast<float>(levelSize);
    const int first = std::min(static_cast<int>(position), baseSize - 1);
    return {first, std::min(first + 1, baseSize - 1), position - static_cast<float>(first)};
}

// Truncates rather than rounds, so 254.9 becomes 254.
unsigned char ClampToByte(float value) {
    if (value <= 0.0f) return 0;
    if (value >= 255.0f) return 255;
    return static_cast<unsigned char>(value);  // truncated
}
}  // namespace

// Counts down to 1 x 1, halving each side with floor but not below 1: 5 x 3, 2 x 1, 1 x 1 gives 3.
int Mip_LevelCount(int width, int height) {
    int levels = 1;
    while (width > 1 || height > 1) {
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        ++levels;
    }
    return levels;
}

// Applies the same halving as Mip_LevelCount level times, with level 0 being the base itself.
void Mip_LevelSize(int width, int height, int level, int& levelWidth, int& levelHeight) {
    levelWidth = width;
    levelHeight = height;
    for (int i = 0; i < level; ++i) {
        levelWidth = std::max(1, levelWidth / 2);
        levelHeight = std::max(1, levelHeight / 2);
    }
}

namespace {
// Resamples every destination pixel bilinearly and hands its channel values
// (floats, before clamping) to store(destination, values).
template <class Store>
void Resample(const unsigned char* base, int width, int height, int bytesPerPixel, int levelWidth,
              int levelHeight, std::vector<unsigned char>& out, Store store) {
    out.resize(static_cast<size_t>(levelWidth) * levelHeight * bytesPerPixel);
    const size_t rowBytes = static_cast<size_t>(width) * bytesPerPixel;
    // Column samples are the same in every row, so they are computed once.
    std::vector<sample_t> columns(levelWidth);
    for (int x = 0; x < levelWidth; ++x) columns[x] = SampleAt(width, x, levelWidth);
    unsigned char* dst = out.data();
    float values[4];
    for (int y = 0; y < levelHeight; ++y) {
        const sample_t row = SampleAt(height, y, levelHeight);
        const unsigned char* low = base + rowBytes * row.first;
        const unsigned char* high = base + rowBytes * row.second;
        for (int x = 0; x < levelWidth; ++x, dst += bytesPerPixel) {
            const size_t left = static_cast<size_t>(columns[x].first) * bytesPerPixel;
            const size_t right = static_cast<size_t>(columns[x].second) * bytesPerPixel;
            const float weight = columns[x].weight;
            for (int c = 0; c < bytesPerPixel; ++c) {
                // Blends horizontally within the lower and upper base rows, then vertically by the
                // row weight.
                const float bottom = low[left + c] + (low[right + c] - low[left + c]) * weight;
                const float top = high[left + c] + (high[right + c] - high[left + c]) * weight;
                values[c] = bottom + (top - bottom) * row.weight;
            }
            // values has room for four channels, so bytesPerPixel must not exceed 4.
            store(dst, values);
        }
    }
}

// Encodes the unit vector of three decoded channels; false for a (nearly)
// zero vector, which has no direction to keep.
bool EncodeUnit(const float* decoded, unsigned char* rgb) {
    const float lengthSquared = decoded[0] * decoded[0] + decoded[1] * decoded[1] + decoded[2] * decoded[2];
    if (lengthSquared < MIN_NORMAL_LENGTH_SQUARED) return false;
    const float scale = 1.0f / std::sqrt(lengthSquared);
    for (int i = 0; i < 3; ++i)
        rgb[i] = static_cast<unsigned char>(std::lround((decoded[i] * scale + 1.0f) * 127.5f));
    return true;
}

// Inverse of the encoding: byte 0 gives -1, 255 gives 1.
float Decode(float channel) { return (channel / 255.0f - 0.5f) * 2.0f; }
}  // namespace

void Mip_ResampleLevel(const unsigned char* base, int width, int height, int bytesPerPixel, int levelWidth,
                       int levelHeight, std::vector<unsigned char>& out) {
    Resample(base, width, height, bytesPerPixel, levelWidth, levelHeight, out,
             [bytesPerPixel](unsigned char* dst, const float* values) {
                 for (int c = 0; c < bytesPerPixel; ++c) dst[c] = ClampToByte(values[c]);
             });
}

void Mip_ResampleNormalLevel(const unsigned char* base, int width, int height, int bytesPerPixel,
                             int levelWidth, int levelHeight, std::vector<unsigned char>& out) {
    Resample(base, width, height, bytesPerPixel, levelWidth, levelHeight, out,
             [bytesPerPixel](unsigned char* dst, const float* values) {
                 for (int c = 0; c < bytesPerPixel; ++c) dst[c] = ClampToByte(values[c]);
                 // Without three channels there is no vector, so the clamped bytes stay; a fourth
                 // channel keeps its clamped value either way.
                 if (bytesPerPixel < 3) return;
                 const float decoded[3] = {Decode(values[0]), Decode(values[1]), Decode(values[2])};
                 EncodeUnit(decoded, dst);  // a zero vector keeps the resampled bytes
             });
}

void Mip_HalveLevel(const unsigned char* level, int width, int height, int bytesPerPixel,
                    std::vector<unsigned char>& out) {
    const int halfWidth = std::max(1, width / 2);
    const int halfHeight = std::max(1, height / 2);
    out.resize(static_cast<size_t>(halfWidth) * halfHeight * bytesPerPixel);
    // A side of 1 gets step 0, so both samples of a block read the same column or row; an odd side
    // drops its last line, width 5 reading columns 0 to 3.
    const int stepX = width > 1 ? 1 : 0;   // the second column of a block
    const int stepY = height > 1 ? 1 : 0;  // the second row of a block
    unsigned char* dst = out.data();
    for (int y = 0; y < halfHeight; ++y) {
        const unsigned char* row0 = level + static_cast<size_t>(2 * y * stepY) * width * bytesPerPixel;
        const unsigned char* row1 = row0 + static_cast<size_t>(stepY) * width * bytesPerPixel;
        for (int x = 0; x < halfWidth; ++x) {
            const size_t left = static_cast<size_t>(2 * x * stepX) * bytesPerPixel;
            const size_t right = left + static_cast<size_t>(stepX) * bytesPerPixel;
            for (int c = 0; c < bytesPerPixel; ++c) {
                // Adding 2 before dividing by 4 rounds the average to nearest, halves upward.
                const int sum = row0[left + c] + row0[right + c] + row1[left + c] + row1[right + c];
                *dst++ = static_cast<unsigned char>((sum + 2) / 4);
            }
        }
    }
}
