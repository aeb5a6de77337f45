// Builders of the five built-in shapes and their finishing steps.
// No GL. No wx.
//
// Sections: names, quad and cube, sphere, stored tables, BuildPrimitive.
#include "renderer/model/primitives.h"

#include <cmath>
#include <cstring>

#include "document/core/console.h"
#include "document/core/namefold.h"
#include "document/materials/shadermanager.h"
#include "renderer/model/bonemodel.h"
#include "renderer/model/primitivetables.h"
#include "renderer/model/tangentspace.h"

namespace {
// The position of each name is the kind that Primitive_Find returns and BuildPrimitive switches
// on.
const char* const PRIMITIVE_NAMES[ePrimitive_Count] = {"$quad", "$cube", "$sphere", "$teapot", "$torus"};

constexpr float SPHERE_RADIUS = 7.0710678f;  // 5 sqrt(2): the half-diagonal of a cube face
constexpr int SPHERE_RINGS = 20;
// Ring vertex 20 sits at theta = 2 pi, in the same place as vertex 0 but with s = 0 instead of 1.
// This splits the texture seam.
constexpr int SPHERE_RING_VERTICES = 21;     // the last repeats the first at 2 pi
constexpr float SPHERE_LATITUDE_STEP = 0.16534698f;   // pi / 19
constexpr float SPHERE_LONGITUDE_STEP = 0.31415927f;  // pi / 10
constexpr float INV_TWO_PI = 0.15915494f;
constexpr float INV_19 = 0.05263158f;

// Only position and texture coordinates are set. Colour and the tangent frame stay zero until
// BuildPrimitive fills them.
void SetVertex(vertex_t& v, const float position[3], float s, float t) {
    std::memcpy(v.position, position, 3 * sizeof(float));
    v.texCoord[0] = s;
    v.texCoord[1] = t;
}

// Quad and cube ---------------------------------------------------------------

// The four corners of each face take (0,1) (0,0) (1,0) (1,1); triangles
// (b, b+1, b+3) and (b+1, b+2, b+3).
void BuildFaces(mesh_t& mesh, const float (*corners)[3], unsigned numFaces) {
    static const float FACE_ST[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    mesh.Allocate(numFaces * 4, numFaces * 2);
    for (unsigned f = 0; f < numFaces; ++f) {
        const uint32_t b = 4 * f;
        // Each face has its own four vertices, so every face gets the full 0..1 texture square.
        for (unsigned c = 0; c < 4; ++c) SetVertex(mesh.vertices[b + c], corners[b + c], FACE_ST[c][0], FACE_ST[c][1]);
        const uint32_t tris[6] = {b, b + 1, b + 3, b + 1, b + 2, b + 3};
        // Face 2 has b = 8 and writes triangles (8, 9, 11) and (9, 10, 11).
        std::memcpy(mesh.tris + 6 * f, tris, sizeof(tris));
    }
}

void BuildQuad(mesh_t& mesh) {
    // A 10 by 10 square in the z = 0 plane.
    static const float CORNERS[4][3] = {{-5, 5, 0}, {-5, -5, 0}, {5, -5, 0}, {5, 5, 0}};
    BuildFaces(mesh, CORNERS, 1);
}

void BuildCube(mesh_t& mesh) {
    static const float CORNERS[24][3] = {
        {-5, 5, 5},   {-5, -5, 5},  {5, -5, 5},   {5, 5, 5},     // +z
        {5, 5, -5},   {5, -5, -5},  {-5, -5, -5}, {-5, 5, -5},   // -z
        {-5, 5, -5},  {-5, -5, -5}, {-5, -5, 5},  {-5, 5, 5},    // -x
        {5, 5, 5},    {5, -5, 5},   {5, -5, -5},  {5, 5, -5},    // +x
        {-5, 5, -5},  {-5, 5, 5},   {5, 5, 5},    {5, 5, -5},    // +y
        {-5, -5, 5},  {-5, -5, -5}, {5, -5, -5},  {5, -5, 5}};   // -y
    // Six faces give 24 vertices and 12 triangles.
    BuildFaces(mesh, CORNERS, 6);
}

// Sphere ------------------------------------------------------------------------

void BuildSphere(mesh_t& mesh) {
    // This gives 420 vertices. There are 19 bands of 20 segments. The two pole bands keep one
    // triangle per segment, 20 each, and the 17 inner bands keep two, giving 680. The total is 20
    // + 680 + 20 = 720, which this count must match.
    mesh.Allocate(SPHERE_RINGS * SPHERE_RING_VERTICES, 720);
    for (int i = 0; i < SPHERE_RINGS; ++i) {
        // Ring 0 is at phi = -pi/2 and ring 19 at -pi/2 + 19 * pi/19 = pi/2, so the first and last
        // rings each collapse to a pole.
        const float phi = -1.5707963f + static_cast<float>(i) * SPHERE_LATITUDE_STEP;
        for (int n = 0; n < SPHERE_RING_VERTICES; ++n) {
            const float theta = static_cast<float>(n) * SPHERE_LONGITUDE_STEP;
            // sin(phi) gives y, so the poles lie on the y axis.
            const float p[3] = {SPHERE_RADIUS * std::cos(theta) * std::cos(phi), SPHERE_RADIUS * std::sin(phi),
                                SPHERE_RADIUS * std::cos(phi) * std::sin(theta)};
            // s runs from 1 at theta 0 to 0 at 2 pi, and t runs from 0 on ring 0 to 1 on ring 19.
            SetVertex(mesh.vertices[SPHERE_RING_VERTICES * i + n], p, 1.0f - theta * INV_TWO_PI,
                      static_cast<float>(i) * INV_19);
        }
    }
    uint32_t* out = mesh.tris;
    const uint32_t R = SPHERE_RING_VERTICES;
    for (uint32_t j = 0; j + 1 < SPHERE_RINGS; ++j) {
        for (uint32_t n = 0; n + 1 < SPHERE_RING_VERTICES; ++n) {
            const uint32_t a = R * j + n;
            // On ring 0 every vertex is the same point. The skipped triangle a, a + R, a + 1 would
            // have two coinciding corners there.
            if (j > 0) {  // not the band touching pole ring 0
                const uint32_t lower[3] = {a, a + R, a + 1};
                std::memcpy(out, lower, sizeof(lower));
                out += 3;
            }
            // Likewise a + R and a + R + 1 coincide on ring 19, so this triangle is skipped in
            // band 18.
            if (j + 2 < SPHERE_RINGS) {  // not the band touching pole ring 19
                const uint32_t upper[3] = {a + R, a + R + 1, a + 1};
                std::memcpy(out, upper, sizeof(upper));
                out += 3;
            }
        }
    }
}

// Stored tables -------------------------------------------------------------------

void BuildFromTable(mesh_t& mesh, const primitiveTable_t& table) {
    mesh.Allocate(table.numVertices, table.numTris);
    for (unsigned i = 0; i < table.numVertices; ++i) {
        vertex_t& v = mesh.vertices[i];
        for (int k = 0; k < 3; ++k) {
            v.position[k] = table.positions[3 * i + k] * table.scale;
            // frames holds nine floats per vertex: the tangent, then the binormal, then the
            // normal.
            v.tangent[k] = table.frames[9 * i + k];
            v.binormal[k] = table.frames[9 * i + 3 + k];
            v.normal[k] = table.frames[9 * i + 6 + k];
        }
        v.texCoord[0] = table.texCoords[2 * i];
        v.texCoord[1] = table.texCoords[2 * i + 1];
        // With setW, the fourth component of all three frame vectors becomes 1; otherwise it stays
        // 0 from Allocate.
        if (table.setW) v.tangent[3] = v.binormal[3] = v.normal[3] = 1.0f;
    }
    for (unsigned i = 0; i < table.numTris * 3u; ++i) mesh.tris[i] = table.tris[i];
}
}  // namespace

// BuildPrimitive ----------------------------------------------------------------------

int Primitive_Find(const char* name) {
    const std::string folded = Name_Fold(name);
    for (int kind = 0; kind < ePrimitive_Count; ++kind)
        if (folded == PRIMITIVE_NAMES[kind]) return kind;
    return -1;
}

bool BuildPrimitive(const char* name, CBoneModel& model) {
    const int kind = Primitive_Find(name);
    if (kind < 0) {
        CConsole::GetInstance()->PrintError("Unrecognized primitive model type: %s\n", name ? name : "");
        return false;
    }
    // Every primitive is a single mesh.
    mesh_t& mesh = *model.AllocateMeshes(1);
    switch (kind) {
        case ePrimitive_Quad: BuildQuad(mesh); break;
        case ePrimitive_Cube: BuildCube(mesh); break;
        case ePrimitive_Sphere: BuildSphere(mesh); break;
        case ePrimitive_Teapot: BuildFromTable(mesh, g_teapotTable); break;
        // Every kind past the teapot builds from the torus table.
        default: BuildFromTable(mesh, g_torusTable); break;
    }
    for (unsigned i = 0; i < mesh.numVertices; ++i)
        for (float& c : mesh.vertices[i].color) c = 1.0f;
    // The quad, cube and sphere compute their tangent frames from the triangles; the stored tables
    // bring their own frames.
    if (kind <= ePrimitive_Sphere) ComputeTangentSpace(mesh.vertices, mesh.numVertices, mesh.tris, mesh.numTris);
    mesh.shader = CShaderManager::GetInstance()->FindShader("$default");
    // The bounds are computed after the vertices are final, and with finish set. This fills the
    // corners that PlaceBounds later moves.
    ComputeBounds(mesh.bounds, mesh.vertices, mesh.tris, mesh.numTris, true);
    // With one mesh, the model's bounds are that mesh's bounds.
    model.m_bounds = mesh.bounds;
    return true;
}
