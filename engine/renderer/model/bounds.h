// Mesh bounds: the box over every vertex a triangle list refers to, with
// its corners, centre, half-extents and radius. No GL. No wx.
#pragma once
#include <cstdint>

#include "document/math/mathlib.h"
#include "document/math/vertex.h"

struct bounds_t {
    vec3_t halfExtents;   // (max - min) / 2
    vec3_t min;
    vec3_t max;
    vec3_t corners[8];    // (m.x,m.y,m.z) (M.x,m.y,m.z) (M.x,M.y,m.z) (m.x,M.y,m.z) (m.x,M.y,M.z) (m.x,m.y,M.z) (M.x,m.y,M.z) (M.x,M.y,M.z)
    vec3_t center;        // min + half-extents
    vec3_t extents;       // the half-extents again
    float radius;         // length of the half-extents
};

// Minimum and maximum over the corners of every triangle (starting at the
// first triangle's first corner); with finish, also the derived members.
// The caller has checked the triangles (Mesh_CheckTriangles). No triangles:
// the box stays zero.
void ComputeBounds(bounds_t& bounds, const vertex_t* vertices, const uint32_t* tris, unsigned numTris,
                   bool finish);
// The corners, centre, half-extents and radius from min and max.
void FinishBounds(bounds_t& bounds);
