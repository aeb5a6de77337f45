// The built-in shapes: counts, bounds, tangent frames, the cube's face
// normals, the sphere's seam, the teapot's stored frames and orientation;
// the names and their errors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "model_fixture.h"
#include "renderer/model/primitives.h"

namespace {

struct shapeCase_t {
    const char* name;
    unsigned vertices, tris;
    vec3_t min, max;  // expected box, within tolerance
    float tolerance;
};

// Boxes from the shapes' definitions: a 10-unit quad and cube, a sphere of
// radius 5 sqrt(2) (its poles at +-R, its widest ring at latitude step 9.5
// of 19, i.e. the equator is between rings 9 and 10), a torus of ring radius
// 2 and tube radius 0.5, and the teapot's span (its handle at -x, its spout's
// tip at +x, its knob on top).
const float R = 7.0710678f;
const float SPHERE_EQUATOR = R * std::cos(0.5f * 3.14159265f / 19.0f);
const shapeCase_t SHAPES[] = {
    {"$quad", 4, 2, {-5, -5, 0}, {5, 5, 0}, 1e-6f},
    {"$cube", 24, 12, {-5, -5, -5}, {5, 5, 5}, 1e-6f},
    {"$sphere", 420, 720, {-SPHERE_EQUATOR, -R, -SPHERE_EQUATOR}, {SPHERE_EQUATOR, R, SPHERE_EQUATOR}, 1e-3f},
    {"$teapot", 3289, 2304, {-9.33f, -3.12f, -6.22f}, {10.67f, 6.68f, 6.22f}, 0.01f},
    {"$torus", 821, 576, {-2.5f, -0.5f, -2.5f}, {2.5f, 0.5f, 2.5f}, 1e-5f},
};

// Whether a triangle names vertex i (the sphere leaves the first vertex of
// its first ring and the last of its last ring unused: they get no frame).
bool IsReferenced(const mesh_t& mesh, unsigned i) {
    for (unsigned k = 0; k < mesh.numTris * 3; ++k)
        if (mesh.tris[k] == i) return true;
    return false;
}

class PrimitiveTest : public ModelTest {
protected:
    const mesh_t& Build(const char* name) {
        model = std::make_unique<CBoneModel>();
        EXPECT_TRUE(BuildPrimitive(name, *model)) << name;
        return model->m_meshes[0];
    }
    std::unique_ptr<CBoneModel> model;
};

TEST_F(PrimitiveTest, CountsAndBoundsOfEachShape) {
    for (const shapeCase_t& shape : SHAPES) {
        SCOPED_TRACE(shape.name);
        const mesh_t& mesh = Build(shape.name);
        ASSERT_EQ(model->m_numMeshes, 1u);
        EXPECT_EQ(mesh.numVertices, shape.vertices);
        EXPECT_EQ(mesh.numTris, shape.tris);
        const bounds_t& b = mesh.bounds;
        EXPECT_NEAR(b.min.x, shape.min.x, shape.tolerance);
        EXPECT_NEAR(b.min.y, shape.min.y, shape.tolerance);
        EXPECT_NEAR(b.min.z, shape.min.z, shape.tolerance);
        EXPECT_NEAR(b.max.x, shape.max.x, shape.tolerance);
        EXPECT_NEAR(b.max.y, shape.max.y, shape.tolerance);
        EXPECT_NEAR(b.max.z, shape.max.z, shape.tolerance);
        // Derived members: centre, half-extents (twice), radius, corners.
        const vec3_t half = (shape.max - shape.min) * 0.5f;
        EXPECT_NEAR(b.halfExtents.x, half.x, shape.tolerance);
        EXPECT_NEAR(b.extents.y, half.y, shape.tolerance);
        EXPECT_NEAR(b.center.x, shape.min.x + half.x, shape.tolerance);
        EXPECT_NEAR(b.radius, Length(half), 10 * shape.tolerance);
        EXPECT_EQ(b.corners[4].x, b.min.x);
        EXPECT_EQ(b.corners[4].y, b.max.y);
        EXPECT_EQ(b.corners[4].z, b.max.z);
        EXPECT_EQ(std::memcmp(&model->m_bounds, &b, sizeof(b)), 0);
    }
}

TEST_F(PrimitiveTest, EveryFrameIsFiniteAndUnitAndEveryColourWhite) {
    for (const shapeCase_t& shape : SHAPES) {
        SCOPED_TRACE(shape.name);
        const mesh_t& mesh = Build(shape.name);
        for (unsigned i = 0; i < mesh.numVertices; ++i) {
            const vertex_t& v = mesh.vertices[i];
            ASSERT_TRUE(IsFiniteVec(v.tangent) && IsFiniteVec(v.binormal) && IsFiniteVec(v.normal)) << i;
            for (float c : v.color) EXPECT_EQ(c, 1.0f);
            if (!IsReferenced(mesh, i)) continue;
            // The fast reciprocal square root is good to about 1e-3.
            EXPECT_NEAR(Length(Vec(v.normal)), 1.0f, 2e-3f) << i;
            EXPECT_NEAR(Length(Vec(v.tangent)), 1.0f, 2e-3f) << i;
            EXPECT_NEAR(Length(Vec(v.binormal)), 1.0f, 2e-3f) << i;
        }
        for (unsigned i = 0; i < mesh.numTris * 3; ++i) ASSERT_LT(mesh.tris[i], mesh.numVertices);
    }
}

TEST_F(PrimitiveTest, EachCubeFaceHasItsOwnNormal) {
    const vec3_t FACE_NORMALS[6] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    const mesh_t& mesh = Build("$cube");
    for (unsigned f = 0; f < 6; ++f) {
        for (unsigned c = 0; c < 4; ++c) {
            const vec3_t n = Vec(mesh.vertices[4 * f + c].normal);
            EXPECT_NEAR(n.x, FACE_NORMALS[f].x, 2e-3f) << "face " << f;
            EXPECT_NEAR(n.y, FACE_NORMALS[f].y, 2e-3f) << "face " << f;
            EXPECT_NEAR(n.z, FACE_NORMALS[f].z, 2e-3f) << "face " << f;
        }
    }
}

TEST_F(PrimitiveTest, NormalsPointAwayFromTheCentreOfClosedShapes) {
    for (const char* name : {"$sphere", "$cube"}) {
        const mesh_t& mesh = Build(name);
        for (unsigned i = 0; i < mesh.numVertices; ++i) {
            if (!IsReferenced(mesh, i)) continue;
            EXPECT_GT(Dot(Vec(mesh.vertices[i].normal), Vec(mesh.vertices[i].position)), 0.0f) << name << " " << i;
        }
    }
    // The teapot's body, bottom and spout-free sides: away from a point on
    // the axis at the body's widest height, below the rim (y 4.2) and clear
    // of the handle and spout (|z| > 2.5), where the shape is seen whole
    // from that point.
    const mesh_t& teapot = Build("$teapot");
    unsigned bodyVertices = 0;
    for (unsigned i = 0; i < teapot.numVertices; ++i) {
        const vec3_t p = Vec(teapot.vertices[i].position);
        if (p.y > 4.2f || std::fabs(p.z) < 2.5f) continue;
        ++bodyVertices;
        EXPECT_GT(Dot(Vec(teapot.vertices[i].normal), p - vec3_t{0.0f, -0.3f, 0.0f}), 0.0f) << "teapot " << i;
    }
    EXPECT_GT(bodyVertices, 200u);
    // The handle (x < -6.3) and the spout up to where its lip curls back
    // into the opening (6.3 < x < 8.5) have convex cross-sections that are
    // mirror images in z = 0: their normals lean the way their side lies.
    unsigned tubeVertices = 0;
    for (unsigned i = 0; i < teapot.numVertices; ++i) {
        const vertex_t& v = teapot.vertices[i];
        const float x = v.position[0], z = v.position[2];
        if (!(x < -6.3f || (x > 6.3f && x < 8.5f)) || std::fabs(z) < 0.05f) continue;
        ++tubeVertices;
        EXPECT_GT(v.normal[2] * z, 0.0f) << "teapot " << i;
    }
    EXPECT_GT(tubeVertices, 100u);
    // The torus: away from the tube's centre circle of radius 2.
    const mesh_t& torus = Build("$torus");
    for (unsigned i = 0; i < torus.numVertices; ++i) {
        const vec3_t p = Vec(torus.vertices[i].position);
        const float ring = std::sqrt(p.x * p.x + p.z * p.z);
        const vec3_t centre = {p.x * 2.0f / ring, 0.0f, p.z * 2.0f / ring};
        EXPECT_GT(Dot(Vec(torus.vertices[i].normal), p - centre), 0.0f) << i;
    }
}

TEST_F(PrimitiveTest, SphereSeamSharesPositionsButNotTextureCoordinates) {
    const mesh_t& mesh = Build("$sphere");
    for (unsigned ring = 0; ring < 20; ++ring) {
        const vertex_t& first = mesh.vertices[21 * ring];
        const vertex_t& last = mesh.vertices[21 * ring + 20];
        EXPECT_NEAR(first.position[0], last.position[0], 1e-4f);
        EXPECT_NEAR(first.position[2], last.position[2], 1e-4f);
        EXPECT_FLOAT_EQ(first.texCoord[0], 1.0f);
        EXPECT_NEAR(last.texCoord[0], 0.0f, 1e-6f);
        EXPECT_FLOAT_EQ(first.texCoord[1], last.texCoord[1]);
    }
}

// The stored frames reach the vertices whole: orthonormal and right-handed
// (normal = tangent x binormal), with the w members set for the teapot only.
TEST_F(PrimitiveTest, StoredFramesAreOrthonormalAndKeepTheirW) {
    for (const char* name : {"$teapot", "$torus"}) {
        SCOPED_TRACE(name);
        const bool teapot = std::strcmp(name, "$teapot") == 0;
        const mesh_t& mesh = Build(name);
        for (unsigned i = 0; i < mesh.numVertices; ++i) {
            const vertex_t& v = mesh.vertices[i];
            const vec3_t t = Vec(v.tangent), b = Vec(v.binormal), n = Vec(v.normal);
            EXPECT_NEAR(Dot(t, b), 0.0f, 1e-5f) << i;
            EXPECT_NEAR(Dot(t, n), 0.0f, 1e-5f) << i;
            EXPECT_GT(Dot(Cross(t, b), n), 0.9999f) << i;
            const float w = teapot ? 1.0f : 0.0f;
            ASSERT_TRUE(v.tangent[3] == w && v.binormal[3] == w && v.normal[3] == w) << i;
            for (float st : v.texCoord) {
                EXPECT_GE(st, 0.0f) << i;
                EXPECT_LE(st, teapot ? 1.0f : 0.5f) << i;
            }
        }
    }
}

// Spout towards +x, handle towards -x, knob on top, both upright: the
// farthest vertex along +x is the spout's tip, high up and on the mirror
// plane z = 0; the farthest along -x is on the handle, in the same plane
// and half-way up; the top and the bottom of the pot face straight up and
// down.
TEST_F(PrimitiveTest, TeapotStandsUprightWithItsSpoutTowardsPlusX) {
    const mesh_t& mesh = Build("$teapot");
    unsigned east = 0, west = 0, top = 0, bottom = 0;
    for (unsigned i = 1; i < mesh.numVertices; ++i) {
        const float* p = mesh.vertices[i].position;
        if (p[0] > mesh.vertices[east].position[0]) east = i;
        if (p[0] < mesh.vertices[west].position[0]) west = i;
        if (p[1] > mesh.vertices[top].position[1]) top = i;
        if (p[1] < mesh.vertices[bottom].position[1]) bottom = i;
    }
    const float* tip = mesh.vertices[east].position;
    EXPECT_GT(tip[0], 10.0f);
    EXPECT_GT(tip[1], 4.0f);
    EXPECT_NEAR(tip[2], 0.0f, 1e-4f);
    const float* handle = mesh.vertices[west].position;
    EXPECT_LT(handle[0], -9.0f);
    EXPECT_GT(handle[1], 0.0f);
    EXPECT_LT(handle[1], 4.0f);
    EXPECT_NEAR(handle[2], 0.0f, 1e-4f);
    EXPECT_NEAR(mesh.vertices[top].position[0], 0.0f, 1e-4f);
    EXPECT_GT(mesh.vertices[top].normal[1], 0.999f);
    EXPECT_NEAR(mesh.vertices[bottom].position[0], 0.0f, 1e-4f);
    EXPECT_LT(mesh.vertices[bottom].normal[1], -0.999f);
}

TEST_F(PrimitiveTest, NamesAreFoldedAndUnknownNamesReported) {
    EXPECT_EQ(Primitive_Find("$QUAD"), ePrimitive_Quad);
    EXPECT_EQ(Primitive_Find("$Torus"), ePrimitive_Torus);
    CBoneModel plane;
    EXPECT_FALSE(BuildPrimitive("$Plane", plane));
    EXPECT_NE(Log().find("Error: Unrecognized primitive model type: $Plane\n"), std::string::npos) << Log();
    EXPECT_EQ(plane.m_numMeshes, 0u);
}

}  // namespace
