// The GLSL samples shipped in data/: every sample material reads without a
// message, every GLSL stage's program compiles and links, its textures load
// and every uniform it sets finds its active uniform.
#include <gtest/gtest.h>

#include "document/materials/shadermanager.h"
#include "document/shader/shader.h"
#include "gl/glsl_fixture.h"
#include "renderer/program/program.h"

namespace {

// Swaps the temporary data folder of the base fixture for the shipped data directory, so the
// sample materials find their real program descriptions, shader files and textures.
class GLSLSamplesTest : public GLSLTest {
protected:
    void SetUp() override {
        GLSLTest::SetUp();
        // The base SetUp already started the file system on the temporary folder; it is shut down
        // first so it can be started again on the data directory.
        vfs_shutdown();
        ASSERT_EQ(vfs_startup(VANTREL_DATA_DIR), 1);
        // Restarted after the file system switch, so the manager starts from Init with the shipped
        // data mounted.
        CShaderManager::GetInstance()->Shutdown();
        CShaderManager::GetInstance()->Init();
        // Set-up messages are dropped so that only what loading the samples logs is checked for
        // "Error".
        ClearLog();
    }
    void TearDown() override {
        // Goes before the base TearDown, which frees every program and texture and then shuts the
        // file system down.
        CShaderManager::GetInstance()->Shutdown();
        GLSLTest::TearDown();
    }
};

TEST_F(GLSLSamplesTest, EverySampleLinksAndResolvesAllItsUniforms) {
    const std::string file = std::string(VANTREL_DATA_DIR) + "/materials/glsl_samples.lshader";
    ASSERT_TRUE(CShaderManager::GetInstance()->LoadFile(file.c_str()));
    EXPECT_FALSE(LogHas("Error")) << Log();
    const char* const names[] = {"glsl/textured", "glsl/normalmap", "glsl/rimlight", "glsl/distort",
                                 "glsl/invert"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        CShader* shader = CShaderManager::GetInstance()->FindShader(name);
        ASSERT_NE(shader, nullptr);
        ASSERT_EQ(shader->m_numGLSLStages, 1u);
        ASSERT_EQ(shader->m_numFixedStages, 1u);  // drawn with GLSL switched off
        CShaderStageGLSL* stage = shader->m_glslStages[0];
        // Cleared for each sample, so a message in the log belongs to the sample named by
        // SCOPED_TRACE.
        ClearLog();
        stage->LoadResources(name, 0);
        ASSERT_NE(stage->m_program, nullptr);
        EXPECT_TRUE(stage->m_program->IsLinked()) << Log();
        EXPECT_FALSE(LogHas("Error")) << Log();
        EXPECT_FALSE(LogHas("Could not load texture")) << Log();
        // A location of -1 means the uniform was matched with no active uniform of the linked
        // program.
        for (unsigned u = 0; u < stage->m_numUniforms; ++u)
            EXPECT_NE(stage->m_uniforms[u].location, -1) << stage->m_uniforms[u].name;
        // Unloaded before the next sample, so each sample's load is checked on its own.
        stage->UnloadResources();
    }
    // Tangent-space normal mapping binds both of its attributes.
    CProgram* normalMap = Programs()->LoadProgram("glsl/normalmap.glsl");
    ASSERT_NE(normalMap, nullptr);
    ASSERT_NE(normalMap->GetBoundAttribute(ATTRIBUTE_TANGENT), nullptr);
    ASSERT_NE(normalMap->GetBoundAttribute(ATTRIBUTE_BINORMAL), nullptr);
    EXPECT_EQ(normalMap->GetBoundAttribute(ATTRIBUTE_TANGENT)->location, 7);
    EXPECT_EQ(normalMap->GetBoundAttribute(ATTRIBUTE_BINORMAL)->location, 6);
    // Balances LoadProgram, so TearDown's FreeAll finds no reference this test still holds.
    Programs()->ReleaseProgram(normalMap);
}

}  // namespace
