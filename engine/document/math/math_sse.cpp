// The SSE versions of the dispatched math routines (x86 only; elsewhere this
// file compiles to nothing). Unaligned loads keep them safe on any address.
// No GL. No wx.
#include "document/math/mathroutines.h"

#ifdef VANTREL_MATH_SSE
#include <xmmintrin.h>

#include <cstddef>
#include <cstring>

#include "document/math/vertex.h"

float Math_SSESqrt(float x) { return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(x))); }

// The hardware estimate (12 bits) refined by one Newton-Raphson step.
float Math_SSERSqrt(float x) {
    const __m128 value = _mm_set_ss(x);
    const __m128 estimate = _mm_rsqrt_ss(value);
    const __m128 halfValueEstimateSquared =
        _mm_mul_ss(_mm_mul_ss(_mm_set_ss(0.5f), value), _mm_mul_ss(estimate, estimate));
    const __m128 refined = _mm_mul_ss(estimate, _mm_sub_ss(_mm_set_ss(1.5f), halfValueEstimateSquared));
    return _mm_cvtss_f32(refined);
}

void Math_SSEMatrixMultiply(float* out, const float* a, const float* b) {
    const __m128 b0 = _mm_loadu_ps(b + 0);
    const __m128 b1 = _mm_loadu_ps(b + 4);
    const __m128 b2 = _mm_loadu_ps(b + 8);
    const __m128 b3 = _mm_loadu_ps(b + 12);
    __m128 rows[4];
    for (int i = 0; i < 4; ++i) {
        const float* ai = a + 4 * i;
        const __m128 low = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(ai[0]), b0), _mm_mul_ps(_mm_set1_ps(ai[1]), b1));
        const __m128 high = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(ai[2]), b2), _mm_mul_ps(_mm_set1_ps(ai[3]), b3));
        rows[i] = _mm_add_ps(low, high);
    }
    // Stored only after every row is computed, so out may alias a or b.
    for (int i = 0; i < 4; ++i) _mm_storeu_ps(out + 4 * i, rows[i]);
}

namespace {
constexpr size_t VERTEX_TAIL_OFFSET = offsetof(vertex_t, texCoord);
constexpr size_t VERTEX_TAIL_BYTES = sizeof(vertex_t) - VERTEX_TAIL_OFFSET;

struct columns_t {
    __m128 c0, c1, c2, c3;
};

// c0 x v[0] + c1 x v[1] + c2 x v[2]: the upper 3x3 (and the bottom row) applied.
inline __m128 Rotate(const columns_t& m, const float* v) {
    const __m128 xy = _mm_add_ps(_mm_mul_ps(m.c0, _mm_set1_ps(v[0])), _mm_mul_ps(m.c1, _mm_set1_ps(v[1])));
    return _mm_add_ps(xy, _mm_mul_ps(m.c2, _mm_set1_ps(v[2])));
}

inline __m128 TransformPosition(const columns_t& m, const float* v) {
    return _mm_add_ps(Rotate(m, v), _mm_mul_ps(m.c3, _mm_set1_ps(v[3])));
}

inline __m128 TransformDirection(const columns_t& m, const float* v) {
    const __m128 r = Rotate(m, v);
    // Keep the stored w: take lanes x, y, z of r and lane w of v.
    const __m128 original = _mm_loadu_ps(v);
    const __m128 zw = _mm_shuffle_ps(r, original, _MM_SHUFFLE(3, 3, 2, 2));  // r.z r.z v.w v.w
    return _mm_shuffle_ps(r, zw, _MM_SHUFFLE(2, 0, 1, 0));                   // r.x r.y r.z v.w
}
}  // namespace

void Math_SSESkinVertices(vertex_t* dst, const vertex_t* src, int count, const float* matrix) {
    const columns_t m = {_mm_loadu_ps(matrix), _mm_loadu_ps(matrix + 4), _mm_loadu_ps(matrix + 8),
                         _mm_loadu_ps(matrix + 12)};
    for (int i = 0; i < count; ++i) {
        const vertex_t& in = src[i];
        const __m128 position = TransformPosition(m, in.position);
        const __m128 tangent = TransformDirection(m, in.tangent);
        const __m128 binormal = TransformDirection(m, in.binormal);
        const __m128 normal = TransformDirection(m, in.normal);
        vertex_t& out = dst[i];
        _mm_storeu_ps(out.position, position);
        _mm_storeu_ps(out.tangent, tangent);
        _mm_storeu_ps(out.binormal, binormal);
        _mm_storeu_ps(out.normal, normal);
        // The last 32 bytes (texture coordinate, colour, spare) are copied as they are.
        std::memmove(reinterpret_cast<char*>(&out) + VERTEX_TAIL_OFFSET,
                     reinterpret_cast<const char*>(&in) + VERTEX_TAIL_OFFSET, VERTEX_TAIL_BYTES);
    }
}
#endif
