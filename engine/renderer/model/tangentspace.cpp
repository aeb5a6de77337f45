// Tangent frames per triangle, summed per vertex. No GL. No wx.
#include "renderer/model/tangentspace.h"

#include <cmath>
#include <initializer_list>

#include "document/math/mathlib.h"

namespace {
struct frame_t {
    vec3_t tangent, binormal, normal;
};

// Get and Set touch only the first three floats, so the w member of each vertex frame keeps
// whatever value it already had.
vec3_t Get(const float* v) { return {v[0], v[1], v[2]}; }
void Set(float* v, const vec3_t& value) {
    v[0] = value.x;
    v[1] = value.y;
    v[2] = value.z;
}
void Add(float* v, const vec3_t& value) { Set(v, Get(v) + value); }
bool IsFinite(const vec3_t& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Solves dP = T*ds + B*dt for the two edges. Example: a=(0,0,0) uv(0,0), b=(1,0,0) uv(1,0),
// c=(0,1,0) uv(0,1) gives determinant 1, k=1, tangent (1,0,0), binormal (0,1,0) and normal
// (0,0,1).
frame_t TriangleFrame(const vertex_t& a, const vertex_t& b, const vertex_t& c) {
    const vec3_t dP1 = Get(b.position) - Get(a.position);
    const vec3_t dP2 = Get(c.position) - Get(a.position);
    const float ds1 = b.texCoord[0] - a.texCoord[0], dt1 = b.texCoord[1] - a.texCoord[1];
    const float ds2 = c.texCoord[0] - a.texCoord[0], dt2 = c.texCoord[1] - a.texCoord[1];
    // With the absolute value, a mirrored mapping (negative determinant) negates both the tangent
    // and the binormal, and their cross product comes out unchanged.
    const float k = 1.0f / std::fabs(dt2 * ds1 - ds2 * dt1);
    frame_t frame;
    frame.tangent = (dP1 * dt2 - dP2 * dt1) * k;
    frame.binormal = (dP2 * ds1 - dP1 * ds2) * k;
    // When the determinant is zero, k is infinite and the products can be NaN (infinity times
    // zero), so the vectors are tested as well as k.
    if (!std::isfinite(k) || !IsFinite(frame.tangent) || !IsFinite(frame.binormal)) {
        // Collinear texture coordinates: no texture direction to follow.
        vec3_t normal = Cross(dP1, dP2);
        Normalize(normal);
        // A non-finite normal from a zero-area triangle is replaced by zero, so that it cannot
        // spoil the sums of the triangle's corners.
        return {{0, 0, 0}, {0, 0, 0}, IsFinite(normal) ? normal : vec3_t{0, 0, 0}};
    }
    Normalize(frame.binormal);
    Normalize(frame.tangent);
    // Its length is the sine of the angle between the unit tangent and binormal, so a skewed
    // mapping adds a shorter normal to the vertex sum.
    frame.normal = Cross(frame.tangent, frame.binormal);
    return frame;
}
}  // namespace

// The indices in tris are used without bounds checks, so every one must be below numVertices.
void ComputeTangentSpace(vertex_t* vertices, unsigned numVertices, const uint32_t* tris, unsigned numTris) {
    // The sums below are added onto what is stored, so the old frames must be cleared first.
    for (unsigned i = 0; i < numVertices; ++i) {
        Set(vertices[i].tangent, {0, 0, 0});
        Set(vertices[i].binormal, {0, 0, 0});
        Set(vertices[i].normal, {0, 0, 0});
    }
    for (unsigned t = 0; t < numTris; ++t) {
        const uint32_t* corner = tris + 3u * t;
        const frame_t frame = TriangleFrame(vertices[corner[0]], vertices[corner[1]], vertices[corner[2]]);
        for (int c = 0; c < 3; ++c) {
            vertex_t& v = vertices[corner[c]];
            Add(v.tangent, frame.tangent);
            Add(v.binormal, frame.binormal);
            Add(v.normal, frame.normal);
        }
    }
    // Each triangle added a unit tangent and binormal, so every triangle weighs the same in a
    // vertex's direction, whatever its area.
    for (unsigned i = 0; i < numVertices; ++i) {
        for (float* member : {vertices[i].tangent, vertices[i].binormal, vertices[i].normal}) {
            vec3_t sum = Get(member);
            Normalize(sum);
            Set(member, sum);
        }
    }
}
