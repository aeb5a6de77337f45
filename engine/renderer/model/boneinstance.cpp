// Placed models: building the mesh instances, per-frame update and drawing.
// No wx.
#include "renderer/model/boneinstance.h"

#include <algorithm>

#include "renderer/draw/renderer.h"
#include "renderer/model/bonemodel.h"

namespace {
// R = Rx x Ry x Rz x S: the rotation and scale of an instance.
matrix_t RotationScale(const vec3_t& angles, const vec3_t& scale) {
    matrix_t r = matrix_t::Identity();
    RotateEuler(r, angles);
    // The scale is applied after the rotation on the same matrix, giving the R = Rx x Ry x Rz x S
    // that the comment above describes.
    Scale(r, scale);
    return r;
}

// The box moved by the instance: its corners rotated and scaled, then
// offset; min and max taken over the moved corners.
void PlaceBounds(bounds_t& bounds, const matrix_t& rotationScale, const vec3_t& position) {
    // The corners are read from the unmoved box while placed collects the result. Those corners
    // must already be filled, as FinishBounds does.
    bounds_t placed = bounds;
    for (int i = 0; i < 8; ++i) {
        const vec3_t p = TransformVector(rotationScale, bounds.corners[i]) + position;
        // The first moved corner seeds min and max, so no sentinel values are needed. A ±5 box
        // scaled by 2 at position (1,0,0) gives min (-9,-10,-10).
        placed.min = i == 0 ? p : vec3_t{std::min(placed.min.x, p.x), std::min(placed.min.y, p.y), std::min(placed.min.z, p.z)};
        placed.max = i == 0 ? p : vec3_t{std::max(placed.max.x, p.x), std::max(placed.max.y, p.y), std::max(placed.max.z, p.z)};
    }
    // The corners, centre, half-extents and radius are rebuilt from the new min and max.
    FinishBounds(placed);
    bounds = placed;
}
}  // namespace

CBoneInstance::CBoneInstance(CBoneModel* model, const vec3_t& position, const vec3_t& angles,
                             const vec3_t& scale)
    : m_model(model), m_position(position), m_angles(angles), m_scale(scale) {
    for (unsigned i = 0; i < model->m_numBones; ++i)
        m_bonePositions.push_back({model->m_bones[i].restPosition, model->m_bones[i].name});
    // The vector is sized before any references are taken, so no reallocation can invalidate mi
    // inside the loop.
    m_meshInstances.resize(model->m_numMeshes);
    for (unsigned i = 0; i < model->m_numMeshes; ++i) {
        const mesh_t& mesh = model->m_meshes[i];
        meshInstance_t& mi = m_meshInstances[i];
        mi.vertices = mesh.vertices;
        mi.numVertices = mesh.numVertices;
        mi.vertexBuffer = mesh.vertexBuffer;
        mi.numIndices = mesh.numTris * 3u;
        mi.shader = mesh.shader;
        mi.skinned = mesh.skinned;
        // The zeroed per-triangle planes belong to this instance. The vertices, vertex buffer and
        // shader stay shared with the model.
        mi.trianglePlanes = new plane_t[mesh.numTris]();
    }
    m_bounds = model->m_bounds;
    PlaceBounds(m_bounds, RotationScale(angles, scale), position);
}

CBoneInstance::~CBoneInstance() {
    // Only the planes are freed; the shared vertices and buffers stay with the model.
    for (meshInstance_t& mi : m_meshInstances) delete[] mi.trianglePlanes;
}

void CBoneInstance::Update() {
    const matrix_t r = RotationScale(m_angles, m_scale);
    for (unsigned i = 0; i < m_bonePositions.size(); ++i)
        m_bonePositions[i].position = m_position - TransformVector(r, m_model->m_bones[i].restPosition) + m_position;
    for (meshInstance_t& mi : m_meshInstances) {
        mi.position = m_position;
        mi.angles = m_angles;
        mi.scale = m_scale;
    }
}

void CBoneInstance::Draw() {
    // Running Update first means each mesh instance is drawn with the current placement, even
    // after m_position, m_angles or m_scale were changed directly.
    Update();
    for (meshInstance_t& mi : m_meshInstances) CRenderer::GetInstance()->DrawModel(mi);
}

void CBoneInstance::SetShader(CShader* shader) {
    for (meshInstance_t& mi : m_meshInstances) mi.shader = shader;
}
