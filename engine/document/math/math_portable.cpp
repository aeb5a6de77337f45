// The portable versions of the dispatched math routines; they also stand in
// for the 3DNow! versions. No GL. No wx.
#include <cmath>
#include <cstring>

#include "document/math/mathroutines.h"
#include "document/math/vertex.h"

float Math_PortableSqrt(float x) { return std::sqrt(x); }

float Math_PortableRSqrt(float x) { return 1.0f / std::sqrt(x); }

void Math_PortableMatrixMultiply(float* out, const float* a, const float* b) {
    float result[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            result[4 * i + j] = a[4 * i + 0] * b[0 + j] + a[4 * i + 1] * b[4 + j] +
                                a[4 * i + 2] * b[8 + j] + a[4 * i + 3] * b[12 + j];
    std::memcpy(out, result, sizeof(result));
}

namespace {
// out = the upper 3x3 of the column-major m applied to v (x, y, z); w kept.
void TransformDirection(float* out, const float* v, const float* m) {
    const float x = v[0], y = v[1], z = v[2], w = v[3];
    for (int row = 0; row < 3; ++row) out[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z;
    out[3] = w;
}
}  // namespace

void Math_PortableSkinVertices(vertex_t* dst, const vertex_t* src, int count, const float* m) {
    for (int i = 0; i < count; ++i) {
        const vertex_t in = src[i];  // a copy, so dst may equal src
        vertex_t& out = dst[i];
        const float* p = in.position;
        for (int row = 0; row < 4; ++row)
            out.position[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row] * p[3];
        TransformDirection(out.tangent, in.tangent, m);
        TransformDirection(out.binormal, in.binormal, m);
        TransformDirection(out.normal, in.normal, m);
        std::memcpy(out.texCoord, in.texCoord, sizeof(in.texCoord));
        std::memcpy(out.color, in.color, sizeof(in.color));
        std::memcpy(out.spare, in.spare, sizeof(in.spare));
    }
}
