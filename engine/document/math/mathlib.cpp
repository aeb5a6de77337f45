// Vector, matrix and plane helpers over column-major 4x4 matrices.
// No GL. No wx.
#include "document/math/mathlib.h"

#include <cmath>
#include <cstring>

#include "document/math/mathdispatch.h"

namespace {
// The smallest axis length RotateAxis accepts.
constexpr float MIN_AXIS_LENGTH = 0.0001f;

// Element (row, column) of a column-major matrix.
inline float& At(matrix_t& m, int row, int column) { return m.m[4 * column + row]; }
}  // namespace

matrix_t matrix_t::Identity() {
    // Zero-initialised, then the diagonal: 4 * column + row with row == column gives 0, 5, 10 and
    // 15.
    matrix_t identity = {};
    identity.m[0] = identity.m[5] = identity.m[10] = identity.m[15] = 1.0f;
    return identity;
}

void Normalize(vec3_t& v) {
    const float lengthSquared = Dot(v, v);
    // A tiny vector, e.g. (0.0005, 0, 0) with squared length 2.5e-7, is returned as is rather than
    // scaled by a huge reciprocal.
    if (lengthSquared < MATH_NORMALIZE_EPSILON) return;
    // The dispatched rsqrt may be an estimate with one Newton step, so the length can differ
    // slightly from 1.
    v = v * g_math.rsqrt(lengthSquared);
}

void Multiply(matrix_t& m, const matrix_t& a) {
    float product[16];
    // matrixMultiply(out, a, b) gives b x a in column-major order, so passing (a, m) yields m x a;
    // the buffer lets m be written only after the product is complete.
    g_math.matrixMultiply(product, a.m, m.m);
    std::memcpy(m.m, product, sizeof(product));
}

void Translate(matrix_t& m, const vec3_t& t) {
    for (int row = 0; row < 4; ++row)
        At(m, row, 3) += At(m, row, 0) * t.x + At(m, row, 1) * t.y + At(m, row, 2) * t.z;
}

void Scale(matrix_t& m, const vec3_t& s) {
    const float factors[3] = {s.x, s.y, s.z};
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 4; ++row) At(m, row, column) *= factors[column];
}

namespace {
// The right-handed rotation about one coordinate axis (0 x, 1 y, 2 z).
matrix_t AxisRotation(int axis, float angleDegrees) {
    const float c = std::cos(angleDegrees * MATH_DEG_TO_RAD);
    const float s = std::sin(angleDegrees * MATH_DEG_TO_RAD);
    // The two other axes: x turns y into z (1, 2), y turns z into x (2, 0), z turns x into y (0,
    // 1).
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;  // the plane the rotation turns
    matrix_t r = matrix_t::Identity();
    At(r, a, a) = c;
    At(r, a, b) = -s;
    At(r, b, a) = s;
    At(r, b, b) = c;
    return r;
}
}  // namespace

void RotateEuler(matrix_t& m, const vec3_t& anglesDegrees) {
    // Applied to a column vector, Rz acts first and Rx last.
    Multiply(m, AxisRotation(0, anglesDegrees.x));
    Multiply(m, AxisRotation(1, anglesDegrees.y));
    Multiply(m, AxisRotation(2, anglesDegrees.z));
}

void RotateAxis(matrix_t& m, const vec3_t& axis, float angleDegrees) {
    if (angleDegrees == 0.0f) return;
    const float length = std::sqrt(Dot(axis, axis));
    if (length <= MIN_AXIS_LENGTH) return;  // the identity rotation
    // The axis must be unit length for the matrix below to be a rotation.
    const vec3_t u = axis * (1.0f / length);
    const float c = std::cos(angleDegrees * MATH_DEG_TO_RAD);
    const float s = std::sin(angleDegrees * MATH_DEG_TO_RAD);
    const float t = 1.0f - c;
    matrix_t r = matrix_t::Identity();
    // t u u^T + c I + s [u]x, the rotation about a unit axis.
    At(r, 0, 0) = t * u.x * u.x + c;
    At(r, 0, 1) = t * u.x * u.y - s * u.z;
    At(r, 0, 2) = t * u.x * u.z + s * u.y;
    At(r, 1, 0) = t * u.x * u.y + s * u.z;
    At(r, 1, 1) = t * u.y * u.y + c;
    At(r, 1, 2) = t * u.y * u.z - s * u.x;
    At(r, 2, 0) = t * u.x * u.z - s * u.y;
    At(r, 2, 1) = t * u.y * u.z + s * u.x;
    At(r, 2, 2) = t * u.z * u.z + c;
    Multiply(m, r);
}

vec3_t TransformPoint(const matrix_t& m, const vec3_t& v) {
    const vec3_t direction = TransformVector(m, v);
    // Elements 12 to 14 are the translation; the bottom row is not used, so projective matrices
    // lose their w.
    return {direction.x + m.m[12], direction.y + m.m[13], direction.z + m.m[14]};
}

vec3_t TransformVector(const matrix_t& m, const vec3_t& v) {
    const float* e = m.m;
    return {e[0] * v.x + e[4] * v.y + e[8] * v.z, e[1] * v.x + e[5] * v.y + e[9] * v.z,
            e[2] * v.x + e[6] * v.y + e[10] * v.z};
}

void PlaneFromPoints(plane_t& plane, const vec3_t& a, const vec3_t& b, const vec3_t& c) {
    plane.normal = Cross(b - a, c - a);
    // For collinear points the cross product is below the epsilon and stays unnormalised, near
    // zero.
    Normalize(plane.normal);
    plane.d = Dot(plane.normal, c);
    plane.point = c;
}

int PlaneSide(const plane_t& plane, const vec3_t& v) {
    const float x = Dot(plane.normal, v) - plane.d;
    // Exact comparison: 1 only when the point lies exactly on the plane.
    if (x > 0.0f) return 2;
    if (x == 0.0f) return 1;
    return 0;
}
