// The vertex tables of the built-in shapes that are not built from formulas
// at start-up (torus, teapot), generated into the build folder by
// tools/primgen. Plain data. No GL. No wx.
#pragma once
#include <cstdint>

struct primitiveTable_t {
    const float* positions;  // 3 per vertex, multiplied by scale when built
    const float* texCoords;  // 2 per vertex
    const float* frames;     // 9 per vertex: tangent, binormal, normal
    const uint16_t* tris;    // 3 per triangle
    unsigned numVertices;    // may end with spare copies of the last used vertex (no triangle names them)
    unsigned numTris;
    float scale;             // applied to the positions when a mesh is built
    bool setW;               // the frame's w members are set to 1 when built
};

extern const primitiveTable_t g_teapotTable;
extern const primitiveTable_t g_torusTable;
