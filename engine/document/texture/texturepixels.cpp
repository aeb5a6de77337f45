// Built-in texture pixels. No GL. No wx.
#include "document/texture/texturepixels.h"

#include <cstddef>

#include "document/math/mathlib.h"

void Pixels_Checker(std::vector<unsigned char>& out) {
    const int half = CHECKER_SIZE / 2;
    out.assign(static_cast<size_t>(CHECKER_SIZE) * CHECKER_SIZE * 3, 0);
    for (int y = 0; y < CHECKER_SIZE; ++y)
        for (int x = 0; x < CHECKER_SIZE; ++x) {
            const bool blue = (y < half) == (x >= half);  // bottom right and top left
            if (blue) out[(static_cast<size_t>(y) * CHECKER_SIZE + x) * 3 + 2] = 128;
        }
}

void Pixels_Fill(std::vector<unsigned char>& out, int width, int height, unsigned char r, unsigned char g,
                 unsigned char b) {
    const size_t count = static_cast<size_t>(width) * height;
    out.resize(count * 3);
    for (size_t i = 0; i < count; ++i) {
        out[i * 3] = r;
        out[i * 3 + 1] = g;
        out[i * 3 + 2] = b;
    }
}

namespace {
// The direction of texel (s, t) in -1 ... 1 on one face.
vec3_t FaceDirection(int face, float s, float t) {
    switch (face) {
        case 0: return {1, -t, -s};
        case 1: return {-1, -t, s};
        case 2: return {s, 1, t};
        case 3: return {s, -1, -t};
        case 4: return {s, -t, 1};
        default: return {-s, -t, -1};
    }
}

// 128 + 127 * component rounded half away from zero, as std::lround does.
// The float value plus one half is exact in double, so truncating the sum
// rounds exactly; a call into the maths library per byte made the cube the
// slowest of the built-in textures to make.
unsigned char Encode(float component) {
    const double scaled = 127.0f * component;
    const long rounded = scaled >= 0.0 ? static_cast<long>(scaled + 0.5) : -static_cast<long>(0.5 - scaled);
    return static_cast<unsigned char>(128 + rounded);
}
}  // namespace

void Pixels_NormalizationFace(int face, int size, std::vector<unsigned char>& out) {
    out.resize(static_cast<size_t>(size) * size * 3);
    unsigned char* dst = out.data();
    for (int r = 0; r < size; ++r) {
        const float t = (static_cast<float>(r) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
        for (int c = 0; c < size; ++c) {
            const float s = (static_cast<float>(c) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            vec3_t direction = FaceDirection(face, s, t);
            Normalize(direction);
            *dst++ = Encode(direction.x);
            *dst++ = Encode(direction.y);
            *dst++ = Encode(direction.z);
        }
    }
}
