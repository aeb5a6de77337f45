// The render-state cache against the real GL state: after any sequence of
// requests glGet* reports what the cache holds, a repeated request issues no
// GL call, and the records of two GL contexts stay apart.
//
// Sections: the GL/cache comparison, the fixture, defaults and sequences,
// call counts, single behaviours, contexts and resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gl/gl_context.h"
#include "gl/gl_render_helpers.h"
#include "renderer/gl/renderstate.h"

namespace {

// Every test reaches the cache through this one shared instance. Whatever a test leaves in it
// carries into the next test unless the fixture resets it.
CRenderState* RS() { return CRenderState::GetInstance(); }

// The value starts at 0, so a query that GL rejects returns 0 instead of garbage. The error flag
// that such a query raises is then caught by the glGetError check at the end of
// ExpectGLMatchesCache.
GLint GetInt(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// glIsEnabled reads the enable flag of the current context. For texture targets it reads the flag
// of the currently active texture unit.
bool GetBool(GLenum name) { return glIsEnabled(name) == GL_TRUE; }

// Compares every cached field with what GL reports for the current context.
void ExpectGLMatchesCache(const glState_t& s) {
    // The capabilities decide whether cube-map texturing can be queried at all in the texture loop
    // below.
    const renderCapabilities_t& caps = RS()->GetCapabilities();
    EXPECT_EQ(GetBool(GL_LIGHTING), s.lighting);
    GLboolean depthMask = GL_FALSE, colorMask[4] = {};
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
    EXPECT_EQ(depthMask == GL_TRUE, s.depthWrite);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(colorMask[i] == GL_TRUE, s.colorMask[i]) << "colour mask " << i;
    // The cache keeps a single flag for stencil writes, so any nonzero GL write mask counts as
    // writes on.
    EXPECT_EQ(GetInt(GL_STENCIL_WRITEMASK) != 0, s.stencilWrite);
    EXPECT_EQ(GetBool(GL_STENCIL_TEST), s.stencilTest);
    EXPECT_EQ(static_cast<GLenum>(GetInt(GL_STENCIL_FUNC)), s.stencilFunc);
    // GL reports the reference clamped and the mask cut to the stencil bits
    // of the bound framebuffer.
    const GLint stencilMax = (1 << GetInt(GL_STENCIL_BITS)) - 1;
    // For example, with 8 stencil bits stencilMax is 255. A cached reference of 300 is then
    // expected back as 255, while the reference 3 used in the sequence test comes back unchanged.
    EXPECT_EQ(GetInt(GL_STENCIL_REF), std::min(s.stencilRef, stencilMax));
    const GLuint stencilBits = static_cast<GLuint>(stencilMax);
    // Masking both sides compares only the bits the framebuffer has. With 8 bits, the default mask
    // ~0u and whatever GL returns for it both reduce to 0xff.
    EXPECT_EQ(static_cast<GLuint>(GetInt(GL_STENCIL_VALUE_MASK)) & stencilBits, s.stencilFuncMask & stencilBits);
    EXPECT_EQ(static_cast<GLenum>(GetInt(GL_STENCIL_FAIL)), s.stencilFail);
    EXPECT_EQ(static_cast<GLenum>(GetInt(GL_STENCIL_PASS_DEPTH_FAIL)), s.stencilZFail);
    EXPECT_EQ(static_cast<GLenum>(GetInt(GL_STENCIL_PASS_DEPTH_PASS)), s.stencilZPass);
    EXPECT_EQ(GetBool(GL_FOG), s.fog);
    float fogColor[4] = {};
    glGetFloatv(GL_FOG_COLOR, fogColor);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(fogColor[i], s.fogColor[i]) << "fog colour " << i;
    EXPECT_EQ(GetBool(GL_DEPTH_TEST), s.depthTest);
    EXPECT_EQ(static_cast<GLenum>(GetInt(GL_DEPTH_FUNC)), s.depthFunc);
    EXPECT_EQ(GetBool(GL_ALPHA_TEST), s.alphaTest);
    EXPECT_EQ(static_cast<GLenum>(GetInt(GL_ALPHA_TEST_FUNC)), s.alphaFunc);
    float alphaRef = 0.0f;
    glGetFloatv(GL_ALPHA_TEST_REF, &alphaRef);
    EXPECT_FLOAT_EQ(alphaRef, s.alphaRef);
    EXPECT_EQ(GetBool(GL_BLEND), s.blend);
    EXPECT_EQ(static_cast<GLenum>(GetInt(GL_BLEND_SRC)), s.blendSrc);
    EXPECT_EQ(static_cast<GLenum>(GetInt(GL_BLEND_DST)), s.blendDst);
    EXPECT_EQ(GetBool(GL_CULL_FACE), s.cull);
    EXPECT_EQ(static_cast<GLenum>(GetInt(GL_CULL_FACE_MODE)), s.cullFace);

    EXPECT_EQ(GetInt(GL_UNPACK_ALIGNMENT), s.unpackAlignment);
    EXPECT_EQ(static_cast<GLenum>(GetInt(GL_ACTIVE_TEXTURE)), s.activeTexture);
    // Both the server and the client active unit are compared with the one cached activeTexture.
    // The cache changes the two together, which is why selecting a unit costs two calls in the
    // request cases.
    EXPECT_EQ(static_cast<GLenum>(GetInt(GL_CLIENT_ACTIVE_TEXTURE)), s.activeTexture);
    // currentUnit must point into textureUnits at activeTextureIndex. A pointer left on another
    // unit or another context's record fails here.
    EXPECT_EQ(s.currentUnit, &s.textureUnits[s.activeTextureIndex]);
    for (int unit = 0; unit < RENDERSTATE_MAX_TEXTURE_UNITS; ++unit) {
        const textureUnit_t& u = s.textureUnits[unit];
        // Binding queries and glIsEnabled on texture targets refer to the server's active unit, so
        // each unit must be selected before it is read. This moves GL away from the cache until
        // the restore after the loop.
        glActiveTextureARB(GL_TEXTURE0_ARB + unit);  // restored below
        // The binding checked follows the unit's recorded target. A unit recorded with the cube
        // target is compared on its cube binding; any other unit is compared on its 2D binding.
        const GLenum binding = u.target == GL_TEXTURE_CUBE_MAP_ARB ? GL_TEXTURE_BINDING_CUBE_MAP_ARB
                                                                   : GL_TEXTURE_BINDING_2D;
        EXPECT_EQ(static_cast<GLuint>(GetInt(binding)), u.boundTexture) << "unit " << unit;
        EXPECT_EQ(GetBool(GL_TEXTURE_2D), u.texture2D) << "unit " << unit;
        // Cube texturing is queried only when the capabilities report cube maps. The tests that
        // switch that capability off restore it before calling this.
        if (caps.cubeMap) {
            EXPECT_EQ(GetBool(GL_TEXTURE_CUBE_MAP_ARB), u.textureCubeMap) << "unit " << unit;
        }
    }
    // This selects the cached unit again so GL agrees with the cache once more. The loop never
    // touched the client unit.
    glActiveTextureARB(s.activeTexture);

    EXPECT_EQ(static_cast<GLuint>(GetInt(GL_ARRAY_BUFFER_BINDING_ARB)), s.arrayBuffer);
    EXPECT_EQ(static_cast<GLhandleARB>(GetInt(GL_CURRENT_PROGRAM)), s.currentProgram);
    EXPECT_EQ(static_cast<GLuint>(GetInt(GL_FRAMEBUFFER_BINDING_EXT)), s.frameBuffer);
    EXPECT_EQ(static_cast<GLuint>(GetInt(GL_RENDERBUFFER_BINDING_EXT)), s.renderBuffer);
    // GL error flags stay set until read, so this also catches errors raised by any request the
    // test made before the comparison.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Every test starts on the main context with its record reset, as the
// renderer's start-up leaves it.
class RenderStateTest : public ::testing::Test {
protected:
    CGLStateGuard m_guard;  // first: restores GL after TearDown

    // The objects are created once for the whole suite on context 0. Context 1 binds the same
    // texture names in the two-context tests. If making the context current fails, the ASSERT
    // returns before any name is generated.
    static void SetUpTestSuite() {
        ASSERT_TRUE(GLTest_MakeContextCurrent(0));
        s_caps = GLTest_DetectCapabilities();
        glGenTextures(2, s_textures2D);
        glGenTextures(1, &s_cubeTexture);
        glGenBuffersARB(1, &s_buffer);
        glGenFramebuffersEXT(1, &s_frameBuffer);
        glGenRenderbuffersEXT(1, &s_renderBuffer);
        // s_program may come back 0. TestContextOffersWhatTheseTestsNeed reports that case, and
        // TearDownTestSuite skips deleting it.
        s_program = GLTest_CreateFlatProgram();
    }
    static void TearDownTestSuite() {
        glDeleteTextures(2, s_textures2D);
        glDeleteTextures(1, &s_cubeTexture);
        glDeleteBuffersARB(1, &s_buffer);
        glDeleteFramebuffersEXT(1, &s_frameBuffer);
        glDeleteRenderbuffersEXT(1, &s_renderBuffer);
        if (s_program) glDeleteObjectARB(s_program);
    }
    // Context 0 is made current first because the resets issue GL calls on whatever context is
    // current. A test that ended on context 1 must not receive them.
    void SetUp() override {
        ASSERT_TRUE(GLTest_MakeContextCurrent(0));
        ResetContext(0);
    }
    // The multi-context tests may end with context 1 current. The return value is not asserted
    // here, so a failed switch does not stop the reset.
    void TearDown() override {
        GLTest_MakeContextCurrent(0);
        ResetContext(0);  // later tests find GL at its defaults
        // GLSL is left off between tests, overriding the true that ResetContext sets. SetUp
        // switches it back on.
        RS()->SetUseGLSL(false);
    }
    // The start-up sequence for one context.
    static void ResetContext(int index) {
        // ResetCapabilities also selects context 0 and clears the GLSL flag, as
        // ResetCapabilitiesSelectsContextZeroAndClearsFlagsAndBindings checks. The capabilities,
        // the flag and the context index therefore have to be set after it, in this order.
        RS()->ResetCapabilities();
        RS()->SetCapabilities(s_caps);
        RS()->SetUseGLSL(true);
        RS()->SetContext(index);
        RS()->ResetToDefaults();
        // ResetToDefaults leaves the texture units to this call, so every full reset in these
        // tests makes both calls.
        RS()->ResetTextureUnits();
        const float noFog[4] = {};
        RS()->SetFogColor(noFog);  // not part of the defaults
        // The bindings the resets only record are unbound on GL too.
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    }

    // The capabilities are detected once and copied into the cache on every reset. Tests that
    // alter the cache's capabilities put this copy back before comparing.
    static renderCapabilities_t s_caps;
    static GLuint s_textures2D[2];
    static GLuint s_cubeTexture;
    static GLuint s_buffer;
    static GLuint s_frameBuffer;
    static GLuint s_renderBuffer;
    static GLhandleARB s_program;
};

// Names start at 0 so TearDownTestSuite can run even if setup stopped early. The glDelete* calls
// silently ignore the name 0.
renderCapabilities_t RenderStateTest::s_caps = {};
GLuint RenderStateTest::s_textures2D[2] = {};
GLuint RenderStateTest::s_cubeTexture = 0;
GLuint RenderStateTest::s_buffer = 0;
GLuint RenderStateTest::s_frameBuffer = 0;
GLuint RenderStateTest::s_renderBuffer = 0;
GLhandleARB RenderStateTest::s_program = 0;

// Later tests assume these features. For example, they use units up to GL_TEXTURE6_ARB and bind
// cube maps, framebuffers and programs.
TEST_F(RenderStateTest, TestContextOffersWhatTheseTestsNeed) {
    EXPECT_TRUE(s_caps.multitexture);
    EXPECT_GE(s_caps.maxTextureUnits, RENDERSTATE_MAX_TEXTURE_UNITS);
    EXPECT_TRUE(s_caps.cubeMap);
    EXPECT_TRUE(s_caps.vertexBufferObject);
    EXPECT_TRUE(s_caps.frameBufferObject);
    EXPECT_TRUE(s_caps.glsl);
    EXPECT_NE(s_program, 0u);
}

// This checks the record that SetUp's reset produced, then that GL holds the same values.
TEST_F(RenderStateTest, ResetToDefaultsSetsAndRecordsTheDefaults) {
    const glState_t& s = RS()->GetState();
    EXPECT_TRUE(s.cull);
    EXPECT_EQ(s.cullFace, static_cast<GLenum>(GL_BACK));
    EXPECT_TRUE(s.depthWrite && s.depthTest);
    EXPECT_EQ(s.depthFunc, static_cast<GLenum>(GL_LEQUAL));
    EXPECT_FALSE(s.blend || s.lighting || s.fog || s.alphaTest || s.stencilTest || s.stencilWrite);
    EXPECT_EQ(s.blendSrc, static_cast<GLenum>(GL_ONE));
    EXPECT_EQ(s.blendDst, static_cast<GLenum>(GL_ZERO));
    EXPECT_EQ(s.alphaFunc, static_cast<GLenum>(GL_ALWAYS));
    EXPECT_EQ(s.stencilFunc, static_cast<GLenum>(GL_ALWAYS));
    // The default stencil function mask has every bit set.
    EXPECT_EQ(s.stencilFuncMask, ~0u);
    EXPECT_EQ(s.stencilZPass, static_cast<GLenum>(GL_KEEP));
    EXPECT_EQ(s.activeTexture, static_cast<GLenum>(GL_TEXTURE0_ARB));
    ExpectGLMatchesCache(s);
}

// The requests touch every field ExpectGLMatchesCache compares, across units 1, 2 and 5.
TEST_F(RenderStateTest, GLStateEqualsTheCacheAfterASequenceOfRequests) {
    CRenderState* rs = RS();
    const float fog[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    rs->SetLighting(true);
    rs->SetFog(true);
    rs->SetFogColor(fog);
    rs->SetDepthFunc(GL_GREATER);
    rs->SetDepthTest(false);
    rs->SetDepthWrite(false);
    rs->SetAlphaTest(true);
    rs->SetAlphaFunc(GL_GEQUAL, 0.5f);
    rs->SetCull(false);
    rs->SetCullFace(GL_FRONT);
    rs->SetColorMask(true, false, true, false);
    rs->SetStencilTest(true);
    rs->SetStencilWrite(true);
    rs->SetStencilFunc(GL_EQUAL, 3, 0x0f);
    rs->SetStencilOp(GL_REPLACE, GL_INCR, GL_DECR);
    rs->SetBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    rs->SetActiveTexture(GL_TEXTURE2_ARB);
    rs->BindTexture(GL_TEXTURE_2D, s_textures2D[0]);
    // On unit 5, 2D texturing goes off and cube texturing goes on before the cube bind. That makes
    // the unit's target the cube target, so the comparison checks the cube binding there.
    rs->SetActiveTexture(GL_TEXTURE5_ARB);
    rs->EnableTexture2D(false);
    rs->EnableTextureCubeMap(true);
    rs->BindTexture(GL_TEXTURE_CUBE_MAP_ARB, s_cubeTexture);
    // The sequence ends on unit 1, so the comparison's restore step must select unit 1 again.
    rs->SetActiveTexture(GL_TEXTURE1_ARB);
    rs->BindTexture(GL_TEXTURE_2D, s_textures2D[1]);
    rs->BindArrayBuffer(s_buffer);
    rs->BindFrameBuffer(s_frameBuffer);
    rs->BindRenderBuffer(s_renderBuffer);
    rs->UseProgram(s_program);
    ExpectGLMatchesCache(rs->GetState());

    rs->UnbindAllTextures();
    EXPECT_EQ(rs->GetState().activeTexture, static_cast<GLenum>(GL_TEXTURE1_ARB)) << "active unit is kept";
    for (const textureUnit_t& unit : rs->GetState().textureUnits) {
        EXPECT_EQ(unit.boundTexture, 0u);
        EXPECT_FALSE(unit.textureCubeMap);
    }
    ExpectGLMatchesCache(rs->GetState());

    // Resetting after all these changes must bring GL and the record back to the defaults
    // together.
    rs->ResetToDefaults();
    rs->ResetTextureUnits();
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);  // the reset records 0 without binding it
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    ExpectGLMatchesCache(rs->GetState());
}

// A request case pairs a labelled request with the number of calls the cache should count when
// that request is a change.
struct requestCase_t {
    const char* label;
    std::function<void()> request;
    int glCalls;  // issued by the first request; the repeat issues none
};

// Each case changes a value left by the cases before it, starting from the reset defaults, so the
// order sets the counts. For example, "second blend pair" costs 1 only because the first pair
// already switched blending on. "alpha reference only" keeps GL_GREATER and changes only the
// reference. Moving a case changes its expected count.
std::vector<requestCase_t> ChangingRequests(GLuint texture, GLuint cube, GLuint buffer, GLuint frameBuffer,
                                            GLuint renderBuffer, GLhandleARB program) {
    CRenderState* rs = RS();
    // Static locals are not captured; the lambdas refer to this array directly. It outlives the
    // returned vector.
    static const float FOG[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    // [=] copies rs and the object names into each lambda, so the lambdas stay valid after this
    // function returns.
    return {
        {"lighting on", [=] { rs->SetLighting(true); }, 1},
        {"fog on", [=] { rs->SetFog(true); }, 1},
        {"fog colour", [=] { rs->SetFogColor(FOG); }, 1},
        {"depth test off", [=] { rs->SetDepthTest(false); }, 1},
        {"depth function", [=] { rs->SetDepthFunc(GL_LESS); }, 1},
        {"depth writes off", [=] { rs->SetDepthWrite(false); }, 1},
        {"alpha test on", [=] { rs->SetAlphaTest(true); }, 1},
        {"alpha function", [=] { rs->SetAlphaFunc(GL_GREATER, 0.25f); }, 1},
        {"alpha reference only", [=] { rs->SetAlphaFunc(GL_GREATER, 0.75f); }, 1},
        {"culling off", [=] { rs->SetCull(false); }, 1},
        {"cull face", [=] { rs->SetCullFace(GL_FRONT_AND_BACK); }, 1},
        {"colour mask", [=] { rs->SetColorMask(false, true, true, true); }, 1},
        {"stencil test on", [=] { rs->SetStencilTest(true); }, 1},
        {"stencil writes on", [=] { rs->SetStencilWrite(true); }, 1},
        {"stencil function", [=] { rs->SetStencilFunc(GL_NOTEQUAL, 1, 0xff); }, 1},
        {"stencil operations", [=] { rs->SetStencilOp(GL_KEEP, GL_ZERO, GL_REPLACE); }, 1},
        {"unpack alignment", [=] { rs->SetUnpackAlignment(4); }, 1},
        {"blend pair switches blending on", [=] { rs->SetBlendFunc(GL_SRC_ALPHA, GL_ONE); }, 2},
        {"second blend pair", [=] { rs->SetBlendFunc(GL_ONE, GL_ONE); }, 1},
        {"active unit (client and server)", [=] { rs->SetActiveTexture(GL_TEXTURE3_ARB); }, 2},
        {"2D texturing off", [=] { rs->EnableTexture2D(false); }, 1},
        {"cube texturing on", [=] { rs->EnableTextureCubeMap(true); }, 1},
        {"cube texture", [=] { rs->BindTexture(GL_TEXTURE_CUBE_MAP_ARB, cube); }, 1},
        {"2D texture on another unit",
         [=] {
             // The previous case left unit 3 selected. Going back to unit 0 costs two calls
             // (client and server) and the bind costs one, which gives 3.
             rs->SetActiveTexture(GL_TEXTURE0_ARB);
             rs->BindTexture(GL_TEXTURE_2D, texture);
         },
         3},
        {"array buffer", [=] { rs->BindArrayBuffer(buffer); }, 1},
        {"framebuffer", [=] { rs->BindFrameBuffer(frameBuffer); }, 1},
        {"renderbuffer", [=] { rs->BindRenderBuffer(renderBuffer); }, 1},
        {"program", [=] { rs->UseProgram(program); }, 1},
    };
}

// Each request runs twice in list order. The first run must cost exactly glCalls and the repeat
// must cost nothing. Because the cases build on one another, the final GL state is then compared
// with the cache as a whole.
TEST_F(RenderStateTest, RepeatedRequestIssuesNoGLCall) {
    for (const requestCase_t& c :
         ChangingRequests(s_textures2D[0], s_cubeTexture, s_buffer, s_frameBuffer, s_renderBuffer, s_program)) {
        const uint64_t before = RS()->GetGLCallCount();
        c.request();
        // The difference is taken in uint64_t, and glCalls is cast so the comparison does not mix
        // signed and unsigned values.
        EXPECT_EQ(RS()->GetGLCallCount() - before, static_cast<uint64_t>(c.glCalls)) << c.label;
        const uint64_t afterFirst = RS()->GetGLCallCount();
        c.request();
        EXPECT_EQ(RS()->GetGLCallCount(), afterFirst) << c.label << " repeated";
    }
    ExpectGLMatchesCache(RS()->GetState());
}

// The driver-side count, taken by wrapping GLEW's entry points, agrees with
// the cache's own count for every request that uses those entry points.
TEST_F(RenderStateTest, DriverSeesOnlyTheChangingRequests) {
    CEntryPointCounter counter;
    const uint64_t before = RS()->GetGLCallCount();
    // Only the first round changes anything, so each entry point expects one call. The two later
    // rounds are pure repeats.
    for (int round = 0; round < 3; ++round) {
        RS()->SetActiveTexture(GL_TEXTURE4_ARB);
        RS()->BindFrameBuffer(s_frameBuffer);
        RS()->BindRenderBuffer(s_renderBuffer);
        RS()->BindArrayBuffer(s_buffer);
        RS()->UseProgram(s_program);
    }
    const entryPointCounts_t& counts = counter.Counts();
    EXPECT_EQ(counts.activeTexture, 1);
    EXPECT_EQ(counts.clientActiveTexture, 1);
    EXPECT_EQ(counts.bindFrameBuffer, 1);
    EXPECT_EQ(counts.bindRenderBuffer, 1);
    EXPECT_EQ(counts.bindBuffer, 1);
    EXPECT_EQ(counts.useProgram, 1);
    // Both counts agree at 6: one call for each of the six entry points.
    EXPECT_EQ(RS()->GetGLCallCount() - before, static_cast<uint64_t>(counts.Total()));
}

// Unbinding everything visits only the units that hold a texture or have
// cube texturing on; with all units clear it makes no call at all.
TEST_F(RenderStateTest, UnbindAllTexturesSelectsOnlyUnitsInUse) {
    CRenderState* rs = RS();
    // Unit 1 is selected but holds nothing, so UnbindAllTextures has no reason to visit it before
    // returning to it.
    rs->SetActiveTexture(GL_TEXTURE1_ARB);
    rs->SetActiveTexture(GL_TEXTURE2_ARB);
    rs->EnableTextureCubeMap(true);  // nothing bound
    // Unit 2 has cube texturing on with nothing bound; unit 6 gets a 2D texture. These are the two
    // units in use.
    rs->SetActiveTexture(GL_TEXTURE6_ARB);
    rs->BindTexture(GL_TEXTURE_2D, s_textures2D[0]);
    rs->SetActiveTexture(GL_TEXTURE1_ARB);
    {
        CEntryPointCounter counter;
        const uint64_t before = rs->GetGLCallCount();
        rs->UnbindAllTextures();
        // Units 2 and 6 and back to 1: three selections of both the
        // client and the server unit; one cube switch, one bind.
        EXPECT_EQ(counter.Counts().activeTexture, 3);
        EXPECT_EQ(counter.Counts().clientActiveTexture, 3);
        // The total is 3 server selections + 3 client selections + 1 cube switch + 1 bind = 8.
        EXPECT_EQ(rs->GetGLCallCount() - before, 8u);
    }
    EXPECT_EQ(rs->GetState().activeTexture, static_cast<GLenum>(GL_TEXTURE1_ARB));
    ExpectGLMatchesCache(rs->GetState());

    // On a second pass every unit is clear, so not even a unit selection is issued.
    const uint64_t before = rs->GetGLCallCount();
    rs->UnbindAllTextures();
    EXPECT_EQ(rs->GetGLCallCount(), before) << "all units clear";
}

// The pair GL_ONE, GL_ZERO switches blending off only when setting it is a change. If blending was
// switched on again afterwards, repeating the same pair keeps it on.
TEST_F(RenderStateTest, BlendPairOneZeroSwitchesBlendingOffOnlyWhenThePairChanges) {
    CRenderState* rs = RS();
    rs->SetBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(rs->GetState().blend);
    rs->SetBlendFunc(GL_ONE, GL_ZERO);
    EXPECT_FALSE(rs->GetState().blend);
    EXPECT_FALSE(GetBool(GL_BLEND));

    // Blending is switched on while the recorded pair is already GL_ONE, GL_ZERO.
    rs->SetBlend(true);
    const uint64_t before = rs->GetGLCallCount();
    rs->SetBlendFunc(GL_ONE, GL_ZERO);  // same pair: blending stays on
    EXPECT_EQ(rs->GetGLCallCount(), before);
    EXPECT_TRUE(rs->GetState().blend);
    ExpectGLMatchesCache(rs->GetState());
}

// Binding 0 to the cube target also switches cube texturing off on that unit, in GL and in the
// record. Binding 0 to the 2D target does not.
TEST_F(RenderStateTest, UnbindingTheCubeTargetSwitchesCubeTexturingOff) {
    CRenderState* rs = RS();
    rs->SetActiveTexture(GL_TEXTURE2_ARB);
    rs->EnableTextureCubeMap(true);
    rs->BindTexture(GL_TEXTURE_CUBE_MAP_ARB, s_cubeTexture);
    rs->BindTexture(GL_TEXTURE_CUBE_MAP_ARB, 0);
    EXPECT_FALSE(rs->GetState().currentUnit->textureCubeMap);
    EXPECT_FALSE(GetBool(GL_TEXTURE_CUBE_MAP_ARB));

    rs->EnableTextureCubeMap(true);
    rs->BindTexture(GL_TEXTURE_2D, s_textures2D[0]);
    rs->BindTexture(GL_TEXTURE_2D, 0);  // the 2D target leaves cube texturing alone
    EXPECT_TRUE(rs->GetState().currentUnit->textureCubeMap);
    ExpectGLMatchesCache(rs->GetState());
}

// With GLSL off, UseProgram neither calls GL nor records the program. Both the cache and GL keep
// program 0.
TEST_F(RenderStateTest, ProgramsAreLeftAloneWhileGLSLIsSwitchedOff) {
    CRenderState* rs = RS();
    rs->SetUseGLSL(false);
    const uint64_t before = rs->GetGLCallCount();
    rs->UseProgram(s_program);
    EXPECT_EQ(rs->GetGLCallCount(), before);
    EXPECT_EQ(rs->GetState().currentProgram, 0u);
    EXPECT_EQ(GetInt(GL_CURRENT_PROGRAM), 0);
}

// With cube maps, framebuffer objects and vertex buffer objects reported missing, these requests
// cost nothing. The full capabilities are restored before the comparison, so the comparison checks
// cube state again.
TEST_F(RenderStateTest, FeaturesMissingFromTheDriverIssueNoCalls) {
    CRenderState* rs = RS();
    renderCapabilities_t caps = s_caps;
    caps.cubeMap = caps.frameBufferObject = caps.vertexBufferObject = false;
    rs->SetCapabilities(caps);
    const uint64_t before = rs->GetGLCallCount();
    rs->EnableTextureCubeMap(true);
    rs->BindFrameBuffer(s_frameBuffer);
    rs->BindRenderBuffer(s_renderBuffer);
    rs->BindArrayBuffer(s_buffer);
    EXPECT_EQ(rs->GetGLCallCount(), before);
    rs->SetCapabilities(s_caps);
    ExpectGLMatchesCache(rs->GetState());
}

// The locks are set directly in the record. The requests after them are dropped without a call,
// and the record keeps its defaults.
TEST_F(RenderStateTest, WriteLocksIgnoreRequestsUntilTheResetClearsThem) {
    CRenderState* rs = RS();
    rs->GetState().depthWriteLock = true;
    rs->GetState().stencilWriteLock = true;
    const uint64_t before = rs->GetGLCallCount();
    rs->SetDepthWrite(false);
    rs->SetStencilWrite(true);
    EXPECT_EQ(rs->GetGLCallCount(), before);
    EXPECT_TRUE(rs->GetState().depthWrite);
    EXPECT_FALSE(rs->GetState().stencilWrite);

    // ResetToDefaults clears both locks, so the depth-write request that follows goes through.
    rs->ResetToDefaults();
    EXPECT_FALSE(rs->GetState().depthWriteLock);
    EXPECT_FALSE(rs->GetState().stencilWriteLock);
    rs->SetDepthWrite(false);
    EXPECT_FALSE(rs->GetState().depthWrite);
    ExpectGLMatchesCache(rs->GetState());
}

// Each switch makes the GL context current and selects the matching record together. Switching
// only one would compare or apply one context's record against the other's GL state.
TEST_F(RenderStateTest, TwoContextsKeepSeparateCaches) {
    CRenderState* rs = RS();
    ASSERT_TRUE(GLTest_MakeContextCurrent(1));
    rs->SetContext(1);
    rs->ResetToDefaults();
    rs->ResetTextureUnits();
    rs->SetDepthFunc(GL_GREATER);
    rs->SetBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    rs->SetActiveTexture(GL_TEXTURE6_ARB);
    rs->BindTexture(GL_TEXTURE_2D, s_textures2D[1]);  // textures are shared between the contexts
    ExpectGLMatchesCache(rs->GetState());

    ASSERT_TRUE(GLTest_MakeContextCurrent(0));
    rs->SetContext(0);
    // Context 1's depth function and blending requests left context 0's record untouched.
    EXPECT_EQ(rs->GetState().depthFunc, static_cast<GLenum>(GL_LEQUAL));
    EXPECT_FALSE(rs->GetState().blend);
    ExpectGLMatchesCache(rs->GetState());
    uint64_t before = rs->GetGLCallCount();
    // Context 0 already holds GL_LEQUAL, so this is free. GL_GREATER costs one call here even
    // though context 1 already holds it.
    rs->SetDepthFunc(GL_LEQUAL);  // context 0 already has it
    EXPECT_EQ(rs->GetGLCallCount(), before);
    rs->SetDepthFunc(GL_GREATER);  // context 1 has it, context 0 does not
    EXPECT_EQ(rs->GetGLCallCount(), before + 1);
    ExpectGLMatchesCache(rs->GetState());

    ASSERT_TRUE(GLTest_MakeContextCurrent(1));
    rs->SetContext(1);
    EXPECT_EQ(rs->GetContextIndex(), 1);
    EXPECT_EQ(rs->GetState().activeTexture, static_cast<GLenum>(GL_TEXTURE6_ARB));
    before = rs->GetGLCallCount();
    // Context 1's record still holds unit 6 and this texture after the round trip, so binding it
    // again is free.
    rs->BindTexture(GL_TEXTURE_2D, s_textures2D[1]);
    EXPECT_EQ(rs->GetGLCallCount(), before);
    ExpectGLMatchesCache(rs->GetState());
    // These run while context 1 is current, so both its GL state and its record return to defaults
    // before TearDown switches back to 0.
    rs->ResetToDefaults();
    rs->ResetTextureUnits();
}

// A texture deleted while another context is current stays bound in the
// first context; when its name comes back for a new texture, binding that
// name in the first context must reach GL instead of being taken as done.
TEST_F(RenderStateTest, TextureForgottenInAnotherContextIsBoundAgain) {
    CRenderState* rs = RS();
    const GLuint name = s_textures2D[0];
    rs->SetActiveTexture(GL_TEXTURE0_ARB);
    rs->BindTexture(GL_TEXTURE_2D, name);

    ASSERT_TRUE(GLTest_MakeContextCurrent(1));
    rs->SetContext(1);
    rs->ResetToDefaults();
    rs->ResetTextureUnits();
    rs->SetActiveTexture(GL_TEXTURE0_ARB);
    rs->BindTexture(GL_TEXTURE_2D, name);
    rs->ForgetTexture(name);  // what deleting the texture here does
    EXPECT_EQ(rs->GetState().currentUnit->boundTexture, 0u);  // GL unbound it in this context
    rs->BindTexture(GL_TEXTURE_2D, name);  // GL state back in line for the other tests
    ExpectGLMatchesCache(rs->GetState());
    rs->ResetToDefaults();
    rs->ResetTextureUnits();

    ASSERT_TRUE(GLTest_MakeContextCurrent(0));
    rs->SetContext(0);
    // Forgetting the name in context 1 also removed it from context 0's record, even though GL
    // still has it bound there. The next bind in context 0 is therefore issued.
    EXPECT_NE(rs->GetState().currentUnit->boundTexture, name);
    const uint64_t before = rs->GetGLCallCount();
    rs->BindTexture(GL_TEXTURE_2D, name);
    // Exactly one call is expected: the bind, with unit 0 already selected.
    EXPECT_EQ(rs->GetGLCallCount(), before + 1);
    ExpectGLMatchesCache(rs->GetState());
}

TEST_F(RenderStateTest, OutOfRangeContextOrUnitIsReportedAndIgnored) {
    CConsoleCapture console;
    CRenderState* rs = RS();
    // RENDERSTATE_MAX_CONTEXTS is one past the last valid index, and -1 is below the first. Both
    // are rejected, and context 0 stays selected.
    rs->SetContext(RENDERSTATE_MAX_CONTEXTS);
    rs->SetContext(-1);
    EXPECT_EQ(rs->GetContextIndex(), 0);
    const uint64_t before = rs->GetGLCallCount();
    // This is the first unit past the cache's texture-unit array. It is reported and ignored, with
    // no call and no change to the record.
    rs->SetActiveTexture(GL_TEXTURE0_ARB + RENDERSTATE_MAX_TEXTURE_UNITS);
    EXPECT_EQ(rs->GetGLCallCount(), before);
    EXPECT_EQ(rs->GetState().activeTexture, static_cast<GLenum>(GL_TEXTURE0_ARB));
    const std::string text = console.Text();
    EXPECT_NE(text.find("Render-state context index out of range"), std::string::npos) << text;
    EXPECT_NE(text.find("Texture unit out of range"), std::string::npos) << text;
    ExpectGLMatchesCache(rs->GetState());
}

// Context 3 gets a record-only array buffer of 5, and context 0 gets a real framebuffer binding.
// ResetCapabilities is then called with context 3 selected.
TEST_F(RenderStateTest, ResetCapabilitiesSelectsContextZeroAndClearsFlagsAndBindings) {
    CRenderState* rs = RS();
    rs->SetContext(3);
    // This writes only to the record; no GL context 3 is made current here.
    rs->GetState().arrayBuffer = 5;
    rs->SetUseAnisotropicFiltering(true);
    rs->SetUseTextureCompression(true);
    rs->GetState().frameBuffer = 0;
    rs->SetContext(0);
    rs->BindFrameBuffer(s_frameBuffer);
    rs->SetContext(3);
    rs->ResetCapabilities();
    EXPECT_EQ(rs->GetContextIndex(), 0);
    EXPECT_FALSE(rs->GetCapabilities().frameBufferObject || rs->GetCapabilities().glsl ||
                 rs->GetCapabilities().multitexture);
    EXPECT_FALSE(rs->GetUseGLSL() || rs->GetUseAnisotropicFiltering() || rs->GetUseTextureCompression());
    // Context 0's framebuffer, bound earlier in this test, is 0 in the record again, although
    // context 3 was selected when the reset was called.
    EXPECT_EQ(rs->GetState().frameBuffer, 0u);
    EXPECT_EQ(rs->GetState(3).arrayBuffer, 5u) << "only the current record's bindings are cleared";
    // Context 3's array buffer is cleared by hand, since the fixture's resets only touch context
    // 0's record.
    rs->SetContext(3);
    rs->GetState().arrayBuffer = 0;
    rs->SetContext(0);
}

}  // namespace
