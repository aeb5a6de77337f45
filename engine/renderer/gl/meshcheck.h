// Checks of the triangle lists that meshes hand to the buffer manager, the
// tangent-space and bounds code and the drawing code: every corner must name
// a vertex of the mesh. No GL. No wx.
#pragma once
#include <cstdint>

// The first triangle that names a vertex at or past numVertices, or -1 when
// every corner is in range (also for a null list with no triangles). A null
// list with triangles counts as triangle 0.
long Mesh_FindBadTriangle(const uint32_t* tris, unsigned numTris, unsigned numVertices);

// Mesh_FindBadTriangle, reporting the first bad triangle through the console
// with what the mesh is called (what); true when the list is usable.
bool Mesh_CheckTriangles(const uint32_t* tris, unsigned numTris, unsigned numVertices,
                         const char* what);
