// The record the renderer draws for one mesh of a placed model: vertices,
// indices, shader, override colour, transform and vertex buffer. Filled by
// the model instances; read by CRenderer::DrawModel. Plain data. No wx.
#pragma once
#include <cstdint>

#include "document/math/mathlib.h"
#include "document/math/vertex.h"

class CShader;
class CVertexBuffer;

struct meshInstance_t {
    vertex_t* vertices = nullptr;     // the model's or the instance's own copy; not owned here
    unsigned numVertices = 0;
    unsigned numIndices = 0;          // triangles x 3
    CShader* shader = nullptr;        // not owned
    float color[4] = {1, 1, 1, 1};    // override colour (RGBA)
    bool useColor = false;            // the override colour is passed to the shader
    vec3_t position = {0, 0, 0};
    vec3_t angles = {0, 0, 0};        // degrees, applied x, then y, then z
    vec3_t scale = {1, 1, 1};
    matrix_t transform = matrix_t::Identity();  // built by DrawModel from the three above
    bool skinned = false;
    plane_t* trianglePlanes = nullptr;  // one per triangle; owned by the bone instance
    CVertexBuffer* vertexBuffer = nullptr;  // the model's, or the instance's own when skinned
};
