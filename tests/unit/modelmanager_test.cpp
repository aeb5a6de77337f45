// The model registry without GL: loading once by folded name, the error
// lines of unknown and unreadable models, instances by exact stored name,
// and the memory-kind buffers the meshes get when buffer objects are
// unavailable (a bad triangle list is refused there).
#include <gtest/gtest.h>

#include "model_fixture.h"
#include "renderer/gl/buffermanager.h"

namespace {

// The search resumes one character after each hit, so overlapping occurrences are counted too.
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Lookup ignores case: "$CUBE" returns the model loaded as "$Cube", which keeps its first spelling
// and logs a single load line.
TEST_F(ModelTest, LoadingTwiceGivesOneModelAndOneLogLine) {
    CBoneModel* first = Models()->Load("$Cube");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Models()->Load("$CUBE"), first);
    EXPECT_EQ(Models()->GetModelCount(), 1u);
    EXPECT_EQ(Count(Log(), " - Model: $Cube\n"), 1u) << Log();
    EXPECT_EQ(first->m_fileName, "$Cube");
}

struct failedLoad_t {
    const char* name;
    const char* firstLine;  // the reader's or builder's error
};

// Each failure logs its own error line and then the generic "Unable to load model" line, and
// leaves no model registered.
TEST_F(ModelTest, FailedLoadsSayWhyAndAreNotRemembered) {
    const failedLoad_t CASES[] = {
        {"models/box.obj", "Error: Unknown model type models/box.obj.\n"},
        {"$plane", "Error: Unrecognized primitive model type: $plane\n"},
        {"models/guard.CBM", "Error: Skeletal mesh files cannot be read by this build: models/guard.CBM\n"},
        {"maps/yard.bsp", "Error: Level files cannot be read by this build: maps/yard.bsp\n"},
    };
    for (const failedLoad_t& c : CASES) {
        EXPECT_EQ(Models()->Load(c.name), nullptr) << c.name;
        // Both lines are matched as one string, so the specific error must come directly before
        // the generic one.
        const std::string expected = std::string(c.firstLine) + "Error: Unable to load model " + c.name + "\n";
        EXPECT_NE(Log().find(expected), std::string::npos) << Log();
    }
    EXPECT_EQ(Models()->GetModelCount(), 0u);
    // An empty name also returns null.
    EXPECT_EQ(Models()->Load(""), nullptr);
}

// After loading "$Sphere", CreateInstance finds it only under "$sphere"; the instance shares the
// mesh's vertex pointer and buffer, and its 720 triangles give 2160 indices.
TEST_F(ModelTest, InstancesNeedTheStoredNameExactly) {
    ASSERT_NE(Models()->Load("$Sphere"), nullptr);
    EXPECT_EQ(Models()->CreateInstance("$Sphere", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}), nullptr);
    EXPECT_EQ(Models()->CreateInstance("$never", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}), nullptr);
    CBoneInstance* instance = Models()->CreateInstance("$sphere", {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(Models()->GetInstanceCount(), 1u);
    ASSERT_EQ(instance->m_meshInstances.size(), 1u);
    const meshInstance_t& mi = instance->m_meshInstances[0];
    const mesh_t& mesh = instance->m_model->m_meshes[0];
    EXPECT_EQ(mi.vertices, mesh.vertices);
    EXPECT_EQ(mi.vertexBuffer, mesh.vertexBuffer);
    EXPECT_EQ(mi.numIndices, 720u * 3u);
    EXPECT_FALSE(mi.useColor);
}

// The instance bounds are rotated and moved, while Update copies angles and position into the mesh
// instance and leaves the model's vertices untouched.
TEST_F(ModelTest, InstanceBoundsAreMovedAndTurnedButVerticesNot) {
    ASSERT_NE(Models()->Load("$quad"), nullptr);
    // The quad spans x -5..5, y -5..5 at z = 0; turned 90 degrees about y it
    // spans z -5..5 at x = 0, then moved by (10, 0, 0).
    CBoneInstance* instance = Models()->CreateInstance("$quad", {10, 0, 0}, {0, 90, 0}, {1, 1, 1});
    ASSERT_NE(instance, nullptr);
    EXPECT_NEAR(instance->m_bounds.min.x, 10.0f, 1e-4f);
    EXPECT_NEAR(instance->m_bounds.max.x, 10.0f, 1e-4f);
    EXPECT_NEAR(instance->m_bounds.min.z, -5.0f, 1e-4f);
    EXPECT_NEAR(instance->m_bounds.max.z, 5.0f, 1e-4f);
    instance->Update();
    EXPECT_EQ(instance->m_meshInstances[0].angles.y, 90.0f);
    EXPECT_EQ(instance->m_meshInstances[0].position.x, 10.0f);
    EXPECT_EQ(instance->m_model->m_meshes[0].vertices[0].position[0], -5.0f);  // never changed
}

// Each loaded model adds one memory-kind buffer, and FreeAll releases both.
TEST_F(ModelTest, MeshesGetMemoryBuffersWithoutBufferObjects) {
    ASSERT_NE(Models()->Load("$torus"), nullptr);
    ASSERT_NE(Models()->Load("$quad"), nullptr);
    EXPECT_EQ(CBufferManager::GetInstance()->GetSystemBufferCount(), 2u);
    Models()->FreeAll();
    EXPECT_EQ(CBufferManager::GetInstance()->GetSystemBufferCount(), 0u);
}

// Vertex index 3 is past the last of 3 vertices, so the second triangle (index 1) is refused and
// logged, and the earlier list is cleared; the accepted list is kept as the caller's own pointer.
TEST_F(ModelTest, MemoryBufferRefusesATriangleListPastItsVertices) {
    vertex_t vertices[3] = {};
    CVertexBuffer* buffer = CBufferManager::GetInstance()->Create(vertices, 3, false, GL_STATIC_DRAW_ARB, "bent");
    ASSERT_NE(buffer, nullptr);
    const uint32_t good[3] = {0, 1, 2};
    const uint32_t bad[6] = {0, 1, 2, 0, 3, 1};
    EXPECT_TRUE(buffer->SetTriangles(good, 1));
    EXPECT_EQ(buffer->m_tris, good);
    EXPECT_FALSE(buffer->SetTriangles(bad, 2));
    EXPECT_EQ(buffer->m_tris, nullptr);
    EXPECT_EQ(buffer->m_numTris, 0u);
    EXPECT_NE(Log().find("Mesh bent: triangle 1 uses vertices (0, 3, 1)"), std::string::npos) << Log();
    CBufferManager::GetInstance()->Release(buffer);
    EXPECT_EQ(CBufferManager::GetInstance()->GetSystemBufferCount(), 0u);
}

}  // namespace
