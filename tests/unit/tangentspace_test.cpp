// Tangent frames from texture coordinates, and the checks of triangle lists
// that meshes pass before anything reads their vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "model_fixture.h"
#include "renderer/gl/meshcheck.h"
#include "renderer/model/bounds.h"
#include "renderer/model/tangentspace.h"

namespace {

vertex_t MakeVertex(float x, float y, float z, float s, float t) {
    vertex_t v;
    std::memset(&v, 0, sizeof(v));
    v.position[0] = x;
    v.position[1] = y;
    v.position[2] = z;
    v.texCoord[0] = s;
    v.texCoord[1] = t;
    return v;
}

// Two triangles in the z = 0 plane sharing vertices 1 and 2; the second
// triangle's texture coordinates are collinear (all on the line s = t).
TEST(TangentSpace, CollinearTextureCoordinatesLeaveNeighboursFinite) {
    vertex_t v[4] = {MakeVertex(0, 0, 0, 0, 0), MakeVertex(1, 0, 0, 1, 0), MakeVertex(0, 1, 0, 0, 1),
                     MakeVertex(1, 1, 0, 0.5f, 0.5f)};
    // The degenerate triangle needs its own mapping: give vertex 1 and 2 the
    // same s and t as in the good triangle; (1,0),(0,1),(0.5,0.5) are collinear.
    const uint32_t tris[6] = {0, 1, 2, 1, 3, 2};
    ComputeTangentSpace(v, 4, tris, 2);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(IsFiniteVec(v[i].tangent) && IsFiniteVec(v[i].binormal) && IsFiniteVec(v[i].normal)) << i;
        EXPECT_NEAR(v[i].normal[2], 1.0f, 2e-3f) << i;  // both triangles face +z
    }
    // Vertex 0 sees only the good triangle: tangent along +x (s), binormal +y (t).
    EXPECT_NEAR(v[0].tangent[0], 1.0f, 2e-3f);
    EXPECT_NEAR(v[0].binormal[1], 1.0f, 2e-3f);
    // Vertices 1 and 2 keep the good triangle's directions unchanged.
    EXPECT_NEAR(v[1].tangent[0], 1.0f, 2e-3f);
    EXPECT_NEAR(v[2].binormal[1], 1.0f, 2e-3f);
}

TEST(TangentSpace, WMembersAreKept) {
    vertex_t v[3] = {MakeVertex(0, 0, 0, 0, 0), MakeVertex(1, 0, 0, 1, 0), MakeVertex(0, 1, 0, 0, 1)};
    for (vertex_t& x : v) x.tangent[3] = x.binormal[3] = x.normal[3] = 1.0f;
    const uint32_t tris[3] = {0, 1, 2};
    ComputeTangentSpace(v, 3, tris, 1);
    EXPECT_EQ(v[2].tangent[3], 1.0f);
    EXPECT_EQ(v[2].normal[3], 1.0f);
}

TEST(Bounds, OnlyReferencedVerticesCount) {
    vertex_t v[4] = {MakeVertex(1, 2, 3, 0, 0), MakeVertex(-1, 0, 5, 0, 0), MakeVertex(2, -4, 3, 0, 0),
                     MakeVertex(100, 100, 100, 0, 0)};
    const uint32_t tris[3] = {2, 0, 1};
    bounds_t b;
    ComputeBounds(b, v, tris, 1, true);
    EXPECT_EQ(b.min.x, -1.0f);
    EXPECT_EQ(b.min.y, -4.0f);
    EXPECT_EQ(b.max.z, 5.0f);
    EXPECT_EQ(b.max.x, 2.0f);
    EXPECT_FLOAT_EQ(b.center.y, -1.0f);
    EXPECT_FLOAT_EQ(b.radius, std::sqrt(1.5f * 1.5f + 3.0f * 3.0f + 1.0f));
    ComputeBounds(b, v, tris, 0, true);
    EXPECT_EQ(b.radius, 0.0f);  // no triangles: an empty box, no division anywhere
}

struct badMeshCase_t {
    uint32_t tris[6];
    unsigned numTris;
    long firstBad;
};

TEST(MeshCheck, IndicesAtOrPastTheVertexCountAreFound) {
    const badMeshCase_t CASES[] = {
        {{0, 1, 2, 1, 2, 3}, 2, -1},
        {{0, 1, 2, 1, 2, 4}, 2, 1},   // 4 is the vertex count
        {{0, 1, 9, 1, 2, 3}, 2, 0},
        {{0xFFFFFFFFu, 1, 2, 0, 0, 0}, 1, 0},
    };
    for (const badMeshCase_t& c : CASES) EXPECT_EQ(Mesh_FindBadTriangle(c.tris, c.numTris, 4), c.firstBad);
    EXPECT_EQ(Mesh_FindBadTriangle(nullptr, 0, 0), -1);
    EXPECT_EQ(Mesh_FindBadTriangle(nullptr, 3, 10), 0);
}

class MeshCheckReport : public ModelTest {};

TEST_F(MeshCheckReport, BadTriangleIsReportedWithTheMeshName) {
    const uint32_t tris[6] = {0, 1, 2, 2, 1, 7};
    EXPECT_FALSE(Mesh_CheckTriangles(tris, 2, 3, "pot.cbm"));
    EXPECT_NE(Log().find("Error: Mesh pot.cbm: triangle 1 uses vertices (2, 1, 7) but the mesh has 3 vertices; "
                         "it is not drawn.\n"),
              std::string::npos)
        << Log();
}

}  // namespace
