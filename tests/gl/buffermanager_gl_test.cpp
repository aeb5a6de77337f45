// The buffer manager on a real GL context: block sharing by usage, first-fit
// ranges and their merge on release, block deletion, large requests, the
// missing-triangles report, and drawing from both buffer kinds read back as
// pixels.
#include <gtest/gtest.h>

#include <vector>

#include "gl/gl_context.h"
#include "gl/gl_render_helpers.h"
#include "renderer/gl/buffermanager.h"
#include "renderer/gl/renderstate.h"

namespace {

// Shorthand for the process-wide buffer manager that every test here uses.
CBufferManager* Buffers() { return CBufferManager::GetInstance(); }
// Bytes per vertex; offsets, block sizes and free ranges below are in bytes, so vertex counts are
// multiplied by V.
constexpr unsigned V = sizeof(vertex_t);

class BufferManagerTest : public ::testing::Test {
protected:
    // Pushes all GL attribute state when the fixture is built and pops it when the fixture is
    // destroyed, which happens after TearDown has run.
    CGLStateGuard m_guard;
    void SetUp() override {
        ASSERT_TRUE(GLTest_MakeContextCurrent(0));
        RS()->SetCapabilities(GLTest_DetectCapabilities());
        // Every test here needs buffer objects, so a context without the extension stops the test
        // here.
        ASSERT_TRUE(RS()->GetCapabilities().vertexBufferObject);
        RS()->ResetToDefaults();
        RS()->ResetTextureUnits();
    }
    void TearDown() override {
        // FreeAll empties the manager so the next test starts with no blocks and no free ranges;
        // the array-buffer binding is then reset to 0.
        Buffers()->FreeAll();
        RS()->BindArrayBuffer(0);
    }
    static CRenderState* RS() { return CRenderState::GetInstance(); }
    // Each call keeps its vertex storage in vertices until the fixture is destroyed, and asks for
    // the buffer-object kind by passing true.
    CVBOVertexBuffer* Make(unsigned count, GLenum usage) {
        vertices.emplace_back(count);
        CVertexBuffer* b = Buffers()->Create(vertices.back().data(), count, true, usage, "test");
        EXPECT_TRUE(b && b->IsBufferObject());
        return static_cast<CVBOVertexBuffer*>(b);
    }
    std::vector<std::vector<vertex_t>> vertices;
};

// Two 1000-vertex static meshes fit in one block, the second starting at 1000 * V bytes;
// SetTriangles adds its first vertex index 1000 to each index, so 0, 5 and 999 become 1000, 1005
// and 1999.
TEST_F(BufferManagerTest, TwoStaticMeshesShareABlockAndIndicesAreRebased) {
    CVBOVertexBuffer* a = Make(1000, GL_STATIC_DRAW_ARB);
    CVBOVertexBuffer* b = Make(1000, GL_STATIC_DRAW_ARB);
    EXPECT_EQ(Buffers()->GetBlockCount(), 1u);
    EXPECT_EQ(a->m_bufferName, b->m_bufferName);
    EXPECT_EQ(a->m_offset, 0u);
    EXPECT_EQ(b->m_offset, 1000u * V);
    const uint32_t tris[3] = {0, 5, 999};
    ASSERT_TRUE(b->SetTriangles(tris, 1));
    EXPECT_EQ(b->m_tris[0], 1000u);
    EXPECT_EQ(b->m_tris[1], 1005u);
    EXPECT_EQ(b->m_tris[2], 1999u);
    EXPECT_EQ(RS()->GetState().arrayBuffer, 0u);  // creation leaves nothing bound
}

// Blocks are chosen by usage: the second static mesh joins the first static block, while the
// dynamic mesh gets a block of its own, giving two blocks.
TEST_F(BufferManagerTest, UsageHintsNeverShareBlocks) {
    CVBOVertexBuffer* s = Make(10, GL_STATIC_DRAW_ARB);
    CVBOVertexBuffer* d = Make(10, GL_DYNAMIC_DRAW_ARB);
    CVBOVertexBuffer* s2 = Make(10, GL_STATIC_DRAW_ARB);
    EXPECT_NE(s->m_bufferName, d->m_bufferName);
    EXPECT_EQ(s->m_bufferName, s2->m_bufferName);
    EXPECT_EQ(Buffers()->GetBlockCount(), 2u);
}

// The first 10 vertices stay allocated; releasing the 20 vertices after them joins the block's
// free tail, leaving one range from 10 * V bytes to the end of the block.
TEST_F(BufferManagerTest, ReleasingBeforeAFreeRangeMergesIntoOneRange) {
    Make(10, GL_STATIC_DRAW_ARB);
    CVBOVertexBuffer* second = Make(20, GL_STATIC_DRAW_ARB);
    const GLuint name = second->m_bufferName;
    Buffers()->Release(second);
    const auto ranges = Buffers()->GetFreeRanges();
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].bufferName, name);
    EXPECT_EQ(ranges[0].offset, 10u * V);
    EXPECT_EQ(ranges[0].size, BUFFER_BLOCK_SIZE - 10u * V);
}

// After both releases the block count is 0, no ranges remain, and glIsBufferARB returning false
// shows the GL buffer name itself was deleted.
TEST_F(BufferManagerTest, ReleasingTheLastBufferDeletesTheBlockAndItsRanges) {
    CVBOVertexBuffer* a = Make(10, GL_STATIC_DRAW_ARB);
    CVBOVertexBuffer* b = Make(10, GL_STATIC_DRAW_ARB);
    const GLuint name = a->m_bufferName;
    Buffers()->Release(a);  // a new range at offset 0: b sits between two ranges
    EXPECT_EQ(Buffers()->GetFreeRanges().size(), 2u);
    Buffers()->Release(b);  // merges with one neighbour, then the block is empty
    EXPECT_EQ(Buffers()->GetBlockCount(), 0u);
    EXPECT_TRUE(Buffers()->GetFreeRanges().empty());
    EXPECT_EQ(glIsBufferARB(name), GL_FALSE);
}

// justOver vertices need more than BUFFER_BLOCK_SIZE bytes, so they get a block sized exactly to
// them with no free range; justUnder vertices fit in a normal block (not the oversized one),
// leaving BUFFER_BLOCK_SIZE - justUnder * V bytes as the only free range.
TEST_F(BufferManagerTest, LargeRequestsGetABlockOfTheirOwn) {
    const unsigned justOver = BUFFER_BLOCK_SIZE / V + 1;
    const unsigned justUnder = BUFFER_BLOCK_SIZE / V - 1;
    CVBOVertexBuffer* over = Make(justOver, GL_STATIC_DRAW_ARB);
    EXPECT_EQ(Buffers()->GetBlockSize(over->m_bufferName), justOver * V);
    EXPECT_TRUE(Buffers()->GetFreeRanges().empty());
    CVBOVertexBuffer* under = Make(justUnder, GL_STATIC_DRAW_ARB);
    EXPECT_NE(under->m_bufferName, over->m_bufferName);
    EXPECT_EQ(Buffers()->GetBlockSize(under->m_bufferName), BUFFER_BLOCK_SIZE);
    const auto ranges = Buffers()->GetFreeRanges();
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].size, BUFFER_BLOCK_SIZE - justUnder * V);
}

// Drawing before SetTriangles was ever called must write the failed condition m_tris!=0 to the
// console.
TEST_F(BufferManagerTest, DrawWithoutTrianglesIsReported) {
    CVBOVertexBuffer* b = Make(3, GL_STATIC_DRAW_ARB);
    CConsoleCapture capture;
    b->Bind();
    b->Draw(3);
    EXPECT_NE(capture.Text().find("m_tris!=0"), std::string::npos) << capture.Text();
}

// A quad covering the left half of the viewport in one colour, from each
// buffer kind; the right half keeps the clear colour.
TEST_F(BufferManagerTest, BothKindsDrawTheirVertices) {
    // Draws the same quad once through a buffer object and once from memory.
    for (bool bufferObject : {true, false}) {
        SCOPED_TRACE(bufferObject ? "buffer object" : "memory");
        std::vector<vertex_t> quad(4);
        const float corners[4][2] = {{-1, -1}, {0, -1}, {0, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i) {
            quad[i] = {};
            quad[i].position[0] = corners[i][0];
            quad[i].position[1] = corners[i][1];
            const float color[4] = {0.0f, 1.0f, 0.0f, 1.0f};
            std::copy(color, color + 4, quad[i].color);
        }
        Make(7, GL_STATIC_DRAW_ARB);  // so the quad does not start at the block's first vertex
        CVertexBuffer* b = Buffers()->Create(quad.data(), 4, bufferObject, GL_STATIC_DRAW_ARB, "quad");
        // Two triangles sharing the 0-2 diagonal cover the quad.
        const uint32_t tris[6] = {0, 1, 2, 0, 2, 3};
        ASSERT_TRUE(b->SetTriangles(tris, 2));
        // An 8 x 8 viewport with identity matrices maps x from -1 to 0 onto columns 0 to 3, the
        // left half.
        glViewport(0, 0, 8, 8);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        RS()->SetDepthTest(false);
        RS()->SetCull(false);
        RS()->EnableTexture2D(false);
        RS()->EnableClientArray(GL_VERTEX_ARRAY, true);
        RS()->EnableClientArray(GL_COLOR_ARRAY, true);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        b->Bind();
        b->Draw(6);
        b->Unbind();
        RS()->EnableClientArray(GL_COLOR_ARRAY, false);
        unsigned char pixels[8 * 8 * 4];
        glReadPixels(0, 0, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        // Index is (row * 8 + column) * 4 + channel: row 4, column 1 lies in the left half and
        // column 6 in the right; channel 1 is green and channel 0 is red.
        EXPECT_EQ(pixels[(4 * 8 + 1) * 4 + 1], 255);  // left half: green
        EXPECT_EQ(pixels[(4 * 8 + 1) * 4 + 0], 0);
        EXPECT_EQ(pixels[(4 * 8 + 6) * 4 + 1], 0);    // right half: clear colour
        // Frees both meshes so the second pass starts from an empty manager and places the quad
        // the same way.
        Buffers()->FreeAll();
    }
}

}  // namespace
