// Shared set-up of the stage drawing tests: a started renderer drawing into
// its off-screen target at a fixed clock time, a screen quad in normalised
// device coordinates drawn through a shader's passes, pixel read-back, and
// small textures made by the tests.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "document/shader/shader.h"
#include "gl/gl_render_helpers.h"

class CTexture;

constexpr int STAGE_TEST_SIZE = 64;  // the render target's side, pixels

struct rgba_t {
    int r, g, b, a;  // 0 ... 255
};

// A quad in normalised device coordinates (x, y in -1 ... 1, z in -1 ... 1
// maps to depth 0 ... 1), texture coordinates (0, 0) at (x0, y0) and (1, 1)
// at (x1, y1), normal (0, 0, 1). Counter-clockwise on screen unless
// clockwise is set.
struct screenQuad_t {
    float x0 = -1.0f, y0 = -1.0f, x1 = 1.0f, y1 = 1.0f;
    float z = 0.0f;
    bool clockwise = false;
};

// Draws the quad with identity projection and modelview; sets no colour.
void StageTest_DrawQuad(const screenQuad_t& quad);
// The drawing protocol: LoadResources, BeginDraw, and for every pass Apply
// then the quad.
void StageTest_DrawShader(CShader* shader, const screenQuad_t& quad = screenQuad_t());
// A pixel of the render target receiving the frame, y from the bottom.
rgba_t StageTest_ReadPixel(int x, int y);
// An 8-bit channel from a colour value in 0 ... 1 (clamped, rounded).
int StageTest_Byte(double value);
// EXPECTs each channel within tolerance.
void StageTest_ExpectPixel(const rgba_t& actual, const rgba_t& expected, int tolerance, const char* what);

// RGBA pixels of a side x side texture (bottom row first) whose texel at
// (col, row) has colour(col, row).
std::vector<uint8_t> StageTest_GridPixels(int side, rgba_t (*colour)(int col, int row));

// Registers name with the texture manager and gives it these RGBA pixels
// (bottom row first), uploaded.
CTexture* StageTest_MakeTexture(const char* name, int width, int height, const std::vector<uint8_t>& rgba);

class StageDrawTest : public ::testing::Test {
protected:
    CGLStateGuard m_guard;  // first: restores GL after TearDown

    void SetUp() override;
    void TearDown() override;

    // A shader with one fixed stage (reset), registered by the manager
    // under name and a number of its own.
    CShader* NewShader(const char* name, CShaderStageFixed** stage);
    // Clears colour (to 0, 0, 0, 0) and depth between the cases of a table,
    // with the fog off again.
    void ClearFrame();
    // A shader whose stage paints a flat colour: "$white" modulated by a
    // constant colour, no depth test or writes, no culling.
    CShader* FlatShader(const char* name, float r, float g, float b, float a);
    // Fills a quad with a flat colour through FlatShader.
    void Fill(float r, float g, float b, float a, const screenQuad_t& quad = screenQuad_t());
    // The left half of the frame red, the right half blue.
    void FillRedLeftBlueRight();
    // A shader whose stage samples "$framebuffer" with filter (both ways),
    // shifted along s by shift (a tcMod translate), with no depth test.
    CShader* FramebufferShader(const char* name, GLenum filter, float shift, CShaderStageFixed** stage);

    int m_shaderCount = 0;  // numbers the shaders' names
};
