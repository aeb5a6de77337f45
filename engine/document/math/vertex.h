// The vertex record every mesh and vertex buffer uses: 96 bytes of floats,
// tightly packed in arrays. Plain data. No GL. No wx.
#pragma once

struct vertex_t {
    float position[4];  // x, y, z, w (w is kept, never read by the renderer)
    float tangent[4];   // x, y, z, w (w = 1.0 where the mesh source sets it)
    float binormal[4];  // x, y, z, w
    float normal[4];    // x, y, z, w
    float texCoord[2];  // s, t
    float color[4];     // r, g, b, a
    float spare[2];     // not read by the renderer
};

static_assert(sizeof(vertex_t) == 96, "vertex_t must stay 96 bytes: buffers and files rely on it");
