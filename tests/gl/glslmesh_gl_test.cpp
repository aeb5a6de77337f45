// A GLSL stage drawn on a model mesh through DrawModel: the program's
// tangent and binormal attributes are fed from the mesh's vertices (pixels
// compared with the interpolated values computed here), for both vertex
// buffer kinds, and their generic arrays are disabled after the draw.
#include <gtest/gtest.h>

#include <string>

#include "document/materials/shadermanager.h"
#include "document/script/scriptmanager.h"
#include "document/vfs/vfs.h"
#include "fixtures/temp_folder.h"
#include "gl/stage_draw_fixture.h"
#include "renderer/draw/meshinstance.h"
#include "renderer/draw/renderer.h"
#include "renderer/gl/buffermanager.h"
#include "renderer/gl/renderstate.h"
#include "renderer/program/program.h"
#include "renderer/program/programmanager.h"

namespace {

CRenderState* RS() { return CRenderState::GetInstance(); }

// Red from the tangent's x, green from the binormal's y, blue from the
// tangent's y plus the binormal's x: a swapped or missing array shows.
const char* const ATTRIBUTE_VERTEX =
    "attribute vec3 tangent;\nattribute vec3 binormal;\nvarying vec3 colour;\n"
    "void main() {\n"
    "  colour = vec3(tangent.x, binormal.y, tangent.y + binormal.x);\n"
    "  gl_Position = ftransform();\n"
    "}\n";
const char* const ATTRIBUTE_FRAGMENT =
    "varying vec3 colour;\nvoid main() { gl_FragColor = vec4(colour, 1.0); }\n";

constexpr float TANGENT_Y = 0.25f;   // every vertex
constexpr float BINORMAL_X = 0.5f;   // every vertex

// A quad over the whole view in device space; the tangent's x runs 0 ... 1
// left to right, the binormal's y 0 ... 1 bottom to top.
void FillQuad(vertex_t (&v)[4]) {
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        v[i] = vertex_t{};
        const float x = corners[i][0], y = corners[i][1];
        v[i].position[0] = x;
        v[i].position[1] = y;
        v[i].position[3] = 1.0f;
        v[i].normal[2] = 1.0f;
        v[i].tangent[0] = (x + 1.0f) * 0.5f;
        v[i].tangent[1] = TANGENT_Y;
        v[i].binormal[0] = BINORMAL_X;
        v[i].binormal[1] = (y + 1.0f) * 0.5f;
        for (float& c : v[i].color) c = 1.0f;
    }
}

class GLSLMeshTest : public StageDrawTest {
protected:
    void SetUp() override {
        StageDrawTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RS()->GetCapabilities().glsl) << "the test context offers no GLSL";
        RS()->SetUseGLSL(true);
        CScriptManager::GetInstance()->Init();
        ASSERT_EQ(vfs_startup(m_data.Path().c_str()), 1);
        m_data.Write("glsl/attr.vert", ATTRIBUTE_VERTEX);
        m_data.Write("glsl/attr.frag", ATTRIBUTE_FRAGMENT);
        m_data.Write("glsl/attr.glsl",
                     "vertexShaders = {'glsl/attr.vert'}\nfragmentShaders = {'glsl/attr.frag'}\n"
                     "attributes = { {'tangent', ATTRIBUTE_TANGENT}, {'binormal', ATTRIBUTE_BINORMAL} }\n");
    }
    void TearDown() override {
        CBufferManager::GetInstance()->FreeAll();
        CShaderManager::GetInstance()->Shutdown();  // releases the stages' programs
        CProgramManager::GetInstance()->FreeAll();
        vfs_shutdown();
        CScriptManager::GetInstance()->Shutdown();
        RS()->SetUseGLSL(false);
        StageDrawTest::TearDown();
    }
    // A shader whose only GLSL stage runs the attribute program, no depth
    // test or culling.
    CShader* AttributeShader() {
        CShader* shader = CShaderManager::GetInstance()->CreateShader("attributes");
        CShaderStageGLSL* stage = shader->AddGLSLStage();
        stage->SetProgramName("glsl/attr.glsl");
        stage->m_depthTest = false;
        stage->m_cull = false;
        shader->LoadResources();
        return shader;
    }

    TempFolder m_data;
};

TEST_F(GLSLMeshTest, TangentAndBinormalAttributesFeedTheProgramAndAreDisabledAfter) {
    CShader* shader = AttributeShader();
    ASSERT_NE(shader->m_glslStages[0]->m_program, nullptr);
    ASSERT_TRUE(shader->m_glslStages[0]->m_program->IsLinked());
    const bool bufferObjects[] = {false, true};
    for (bool bufferObject : bufferObjects) {
        SCOPED_TRACE(bufferObject ? "buffer object" : "system memory");
        ClearFrame();
        vertex_t vertices[4];
        FillQuad(vertices);
        CVertexBuffer* buffer =
            CBufferManager::GetInstance()->Create(vertices, 4, bufferObject, GL_STATIC_DRAW_ARB, "attribute quad");
        ASSERT_NE(buffer, nullptr);
        const uint32_t tris[6] = {0, 1, 2, 0, 2, 3};
        ASSERT_TRUE(buffer->SetTriangles(tris, 2));
        meshInstance_t mesh;
        mesh.vertices = vertices;
        mesh.numVertices = 4;
        mesh.numIndices = 6;
        mesh.shader = shader;
        mesh.vertexBuffer = buffer;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        CRenderer::GetInstance()->DrawModel(mesh);
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

        // Attributes are interpolated linearly over the view: at a pixel's
        // centre the tangent's x is (x + 0.5) / size, the binormal's y
        // (y + 0.5) / size.
        for (int y = 1; y < STAGE_TEST_SIZE; y += 7)
            for (int x = 2; x < STAGE_TEST_SIZE; x += 7) {
                const double u = (x + 0.5) / STAGE_TEST_SIZE, v = (y + 0.5) / STAGE_TEST_SIZE;
                const rgba_t expected = {StageTest_Byte(u), StageTest_Byte(v),
                                         StageTest_Byte(TANGENT_Y + BINORMAL_X), 255};
                const std::string where = "pixel " + std::to_string(x) + "," + std::to_string(y);
                StageTest_ExpectPixel(StageTest_ReadPixel(x, y), expected, 2, where.c_str());
            }
        const GLuint indices[] = {static_cast<GLuint>(CProgram::GenericIndex(ATTRIBUTE_BINORMAL)),
                                  static_cast<GLuint>(CProgram::GenericIndex(ATTRIBUTE_TANGENT))};
        for (GLuint index : indices) {
            GLint enabled = -1;
            glGetVertexAttribivARB(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED_ARB, &enabled);
            EXPECT_EQ(enabled, 0) << "generic array " << index << " is left enabled";
        }
        CBufferManager::GetInstance()->Release(buffer);
    }
}

}  // namespace
