// Checks of mesh triangle lists before they drive a read of the vertices.
// No GL. No wx.
#include "renderer/gl/meshcheck.h"

#include "document/core/console.h"

long Mesh_FindBadTriangle(const uint32_t* tris, unsigned numTris, unsigned numVertices) {
    // This is tested before the null check, so an empty list passes even when tris is null.
    if (numTris == 0) return -1;
    if (!tris) return 0;
    for (unsigned t = 0; t < numTris; ++t) {
        // Corners are stored three per triangle: triangle 2 starts at tris[6].
        const uint32_t* corner = tris + 3u * t;
        // With numVertices 0 no index is in range, so any non-empty list fails at triangle 0.
        if (corner[0] >= numVertices || corner[1] >= numVertices || corner[2] >= numVertices)
            return static_cast<long>(t);
    }
    return -1;
}

bool Mesh_CheckTriangles(const uint32_t* tris, unsigned numTris, unsigned numVertices,
                         const char* what) {
    const long bad = Mesh_FindBadTriangle(tris, numTris, numVertices);
    if (bad < 0) return true;
    // The finder returns 0 for a null list, so that case is told apart here before any corner is
    // read through tris.
    if (!tris) {
        CConsole::GetInstance()->PrintError("Mesh ^13%s^15 has %u triangles but no triangle list; it is not drawn.\n",
                                            what ? what : "", numTris);
        return false;
    }
    const uint32_t* corner = tris + 3u * static_cast<unsigned long>(bad);
    CConsole::GetInstance()->PrintError(
        "Mesh ^13%s^15: triangle %ld uses vertices (%u, %u, %u) but the mesh has %u vertices; "
        "it is not drawn.\n",
        what ? what : "", bad, corner[0], corner[1], corner[2], numVertices);
    return false;
}
