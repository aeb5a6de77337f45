// Mesh bounds over the vertices a triangle list refers to. No GL. No wx.
#include "renderer/model/bounds.h"

#include <algorithm>

#include "document/math/mathdispatch.h"

namespace {
vec3_t Position(const vertex_t& v) { return {v.position[0], v.position[1], v.position[2]}; }
}  // namespace

void ComputeBounds(bounds_t& bounds, const vertex_t* vertices, const uint32_t* tris, unsigned numTris,
                   bool finish) {
    // Starting from zero makes a missing vertex array, a missing list or zero triangles all give
    // the zero box.
    bounds = {};
    if (numTris > 0 && vertices && tris) {
        // The first corner seeds the box. Revisiting it in the loop changes nothing.
        bounds.min = bounds.max = Position(vertices[tris[0]]);
        for (unsigned i = 0; i < numTris * 3u; ++i) {
            // Only vertices named by a triangle widen the box; unused vertices are ignored.
            const vec3_t p = Position(vertices[tris[i]]);
            bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y), std::min(bounds.min.z, p.z)};
            bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y), std::max(bounds.max.z, p.z)};
        }
    }
    if (finish) FinishBounds(bounds);
}

void FinishBounds(bounds_t& bounds) {
    const vec3_t m = bounds.min;
    const vec3_t M = bounds.max;
    const vec3_t corners[8] = {{m.x, m.y, m.z}, {M.x, m.y, m.z}, {M.x, M.y, m.z}, {m.x, M.y, m.z},
                               {m.x, M.y, M.z}, {m.x, m.y, M.z}, {M.x, m.y, M.z}, {M.x, M.y, M.z}};
    std::copy(corners, corners + 8, bounds.corners);
    bounds.halfExtents = (M - m) * 0.5f;
    const float squared = Dot(bounds.halfExtents, bounds.halfExtents);
    // A ±5 box has half-extents (5,5,5) and radius sqrt(75), about 8.66. A zero box skips the
    // square root and gets radius 0.
    bounds.radius = squared > 0.0f ? g_math.sqrt(squared) : 0.0f;
    // The centre of the ±5 box is the origin.
    bounds.center = m + bounds.halfExtents;
    bounds.extents = bounds.halfExtents;
}
