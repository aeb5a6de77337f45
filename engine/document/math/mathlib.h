// Vectors, 4x4 matrices (OpenGL column-major order, column vectors) and
// planes shared by the texture pixels, the stages' tcMod values, the
// renderer and the models. The hot routines go through
// the dispatch table of mathdispatch.h. No GL. No wx.
#pragma once

struct vec3_t {
    float x, y, z;
};

// Sixteen floats in OpenGL's order: element 4 * column + row; elements 12,
// 13 and 14 hold the translation.
struct matrix_t {
    float m[16];
    static matrix_t Identity();
};

// The plane n.v = d through point, with a unit normal. 28 bytes.
struct plane_t {
    vec3_t point;
    vec3_t normal;
    float d;
};

constexpr float MATH_DEG_TO_RAD = 0.0174532925199432f;
// Vectors whose squared length is below this are left as they are by Normalize.
constexpr float MATH_NORMALIZE_EPSILON = 0.000001f;

inline vec3_t operator+(const vec3_t& a, const vec3_t& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline vec3_t operator-(const vec3_t& a, const vec3_t& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline vec3_t operator*(const vec3_t& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Dot(const vec3_t& a, const vec3_t& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline vec3_t Cross(const vec3_t& a, const vec3_t& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Scales v to unit length; a vector shorter than the epsilon stays unchanged.
void Normalize(vec3_t& v);

// m := m x a (what glMultMatrixf does to the current matrix).
void Multiply(matrix_t& m, const matrix_t& a);
// m := m x T(t).
void Translate(matrix_t& m, const vec3_t& t);
// m := m x S(s): the first three columns scaled.
void Scale(matrix_t& m, const vec3_t& s);
// m := m x Rx(x) x Ry(y) x Rz(z); angles in degrees, right-handed.
void RotateEuler(matrix_t& m, const vec3_t& anglesDegrees);
// m := m x R(axis, angle). A zero angle does nothing; an axis of length
// 0.0001 or less gives the identity rotation.
void RotateAxis(matrix_t& m, const vec3_t& axis, float angleDegrees);

// m applied to (v, 1); the fourth component is dropped.
vec3_t TransformPoint(const matrix_t& m, const vec3_t& v);
// The upper 3x3 of m applied to v.
vec3_t TransformVector(const matrix_t& m, const vec3_t& v);

// The plane through c with normal normalise((b - a) x (c - a)).
void PlaneFromPoints(plane_t& plane, const vec3_t& a, const vec3_t& b, const vec3_t& c);
// 2 when n.v - d > 0, 1 when it is 0, 0 when it is below 0.
int PlaneSide(const plane_t& plane, const vec3_t& v);
