// Per-vertex tangent frames (tangent, binormal, normal) from positions,
// texture coordinates and triangles. No GL. No wx.
#pragma once
#include <cstdint>

#include "document/math/vertex.h"

// Sums each triangle's frame into its three corners and normalises the sums
// (x, y, z only; the w members are kept). A triangle whose texture
// coordinates are collinear has no tangent or binormal: it adds only its
// geometric normal, so the frames of its neighbours stay finite. The caller
// has checked the triangles (Mesh_CheckTriangles).
void ComputeTangentSpace(vertex_t* vertices, unsigned numVertices, const uint32_t* tris, unsigned numTris);
