// CBoneModel: a loaded model, a list of meshes (vertices, triangles, shader,
// bounds) and, for skeletal models, bones. The built-in primitives ("$" names)
// are the only models built now; the skeletal mesh (cbm) and level (bsp)
// readers are not, and loading such a file fails with an error naming it.
// No wx. Creates vertex buffers through CBufferManager.
#pragma once
#include <cstdint>
#include <string>

#include "document/math/mathlib.h"
#include "document/math/vertex.h"
#include "renderer/model/bounds.h"

class CShader;
class CVertexBuffer;

constexpr int MESH_MAX_BONE_MATRICES = 32;

struct bone_t {
    std::string name;
    std::string parentName;
    vec3_t restPosition;
    vec3_t restRotation;   // degrees
    matrix_t matrix;
    uint32_t flags;
};

struct mesh_t {
    mesh_t();
    ~mesh_t();  // frees the vertices, triangles and triangle records; releases the buffer
    mesh_t(const mesh_t&) = delete;
    mesh_t& operator=(const mesh_t&) = delete;

    // Allocates the vertices (16-byte aligned, zeroed), the triangles and the
    // zeroed per-triangle records.
    void Allocate(unsigned vertexCount, unsigned triangleCount);

    std::string name;
    CShader* shader = nullptr;        // not owned (the shader manager's)
    vertex_t* vertices = nullptr;     // 16-byte aligned; owned
    uint32_t* tris = nullptr;         // 3 per triangle; owned
    unsigned numTris = 0;
    unsigned numVertices = 0;
    bool skinned = false;             // deformed by bones (never for primitives)
    matrix_t boneMatrices[MESH_MAX_BONE_MATRICES];  // the skinning palette; identity at first
    plane_t* trianglePlanes = nullptr;  // one 28-byte record per triangle; owned
    bounds_t bounds = {};
    CVertexBuffer* vertexBuffer = nullptr;  // released through CBufferManager
};

class CBoneModel {
public:
    CBoneModel() = default;
    ~CBoneModel();  // deletes the meshes (and so releases their buffers) and bones
    CBoneModel(const CBoneModel&) = delete;
    CBoneModel& operator=(const CBoneModel&) = delete;

    // Builds or reads the model of that name; false (reported) on failure.
    bool Load(const char* name);
    // Replaces the meshes with count new ones (for the builders and readers).
    mesh_t* AllocateMeshes(unsigned count);

    unsigned m_numBones = 0;
    bone_t* m_bones = nullptr;        // owned; skeletal models only
    unsigned m_numMeshes = 0;
    mesh_t* m_meshes = nullptr;       // owned
    std::string m_fileName;
    bounds_t m_bounds = {};           // union of the mesh bounds
    // Skeletal models add their animation data and per-bone boxes here.

private:
    // Gives every mesh that is not skinned its vertex buffer; false when a
    // mesh's triangles name vertices it does not have.
    bool CreateMeshBuffers();
    void FreeMeshes();
};
