// The renderer's shader drawing on a real context: a placed model drawn once
// per pass with each stage's state, lighting kept across DrawModel, panels
// as one quad or a nine-part border (texels read back and compared with
// the border equations computed here), and the reports for drawing before
// start-up and for a pass without a stage.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gl/stage_draw_fixture.h"
#include "renderer/draw/renderer.h"
#include "renderer/gl/buffermanager.h"
#include "renderer/gl/renderstate.h"
#include "renderer/model/boneinstance.h"
#include "renderer/model/modelmanager.h"

namespace {

CRenderer* Renderer() { return CRenderer::GetInstance(); }
CRenderState* RS() { return CRenderState::GetInstance(); }

class MeshDrawTest : public StageDrawTest {
protected:
    void TearDown() override {
        CModelManager::GetInstance()->FreeAll();
        CBufferManager::GetInstance()->FreeAll();
        StageDrawTest::TearDown();
    }
    // One "$quad" instance (corners at +-5 in x and y) placed as given, with
    // shader on its mesh.
    CBoneInstance* PlaceQuad(CShader* shader, const vec3_t& position, const vec3_t& angles, const vec3_t& scale) {
        CModelManager* models = CModelManager::GetInstance();
        EXPECT_NE(models->Load("$quad"), nullptr);
        CBoneInstance* instance = models->CreateInstance("$quad", position, angles, scale);
        if (instance) instance->SetShader(shader);
        return instance;
    }
    // Identity projection and modelview: model space is normalised device
    // space.
    static void UseDeviceSpace() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
};

// A window pixel column or row from a device coordinate (-1 ... 1).
double ToPixel(double device) { return (device + 1.0) * 0.5 * STAGE_TEST_SIZE; }

TEST_F(MeshDrawTest, EachPassDrawsTheModelWithItsStageState) {
    RS()->SetLighting(false);
    CShader* shader = FlatShader("twopass", 0.5f, 0.0f, 0.0f, 1.0f);
    CShaderStageFixed* second = shader->AddFixedStage();
    second->SetTexture(0, "$white");
    const float green[4] = {0.0f, 0.25f, 0.5f, 1.0f};
    second->SetColor(green);
    second->m_depthTest = false;
    second->m_cull = false;
    second->m_blendSrc = GL_ONE;
    second->m_blendDst = GL_ONE;
    second->UpdateBlendCategory();
    shader->LoadResources();
    // Scale, then a quarter turn about z, then the offset: the 10 x 10 quad
    // becomes x in -0.25 ... 0.75 and y in 0 ... 0.5.
    const vec3_t position{0.25f, 0.25f, 0.0f}, angles{0.0f, 0.0f, 90.0f}, scale{0.05f, 0.1f, 1.0f};
    CBoneInstance* instance = PlaceQuad(shader, position, angles, scale);
    ASSERT_NE(instance, nullptr);
    UseDeviceSpace();
    instance->Draw();

    // Corner (5, 5) scaled is (sx 5, sy 5); turned by 90 degrees (x, y) ->
    // (-y, x); then moved.
    const double hx = 5.0 * scale.y, hy = 5.0 * scale.x;  // half extents after the turn
    const double x0 = ToPixel(position.x - hx), x1 = ToPixel(position.x + hx);
    const double y0 = ToPixel(position.y - hy), y1 = ToPixel(position.y + hy);
    const rgba_t both = {StageTest_Byte(0.5), StageTest_Byte(0.25), StageTest_Byte(0.5), 255};
    int inside = 0;
    for (int y = 0; y < STAGE_TEST_SIZE; y += 3)
        for (int x = 0; x < STAGE_TEST_SIZE; x += 3) {
            const double cx = x + 0.5, cy = y + 0.5;
            if (std::fabs(cx - x0) < 1 || std::fabs(cx - x1) < 1 || std::fabs(cy - y0) < 1 || std::fabs(cy - y1) < 1)
                continue;  // on an edge
            const bool in = cx > x0 && cx < x1 && cy > y0 && cy < y1;
            inside += in;
            const std::string where = "pixel " + std::to_string(x) + "," + std::to_string(y);
            StageTest_ExpectPixel(StageTest_ReadPixel(x, y), in ? both : rgba_t{0, 0, 0, 0}, 2, where.c_str());
        }
    EXPECT_GT(inside, 20);
    EXPECT_FLOAT_EQ(instance->m_meshInstances[0].transform.m[12], position.x) << "the transform is kept";
}

TEST_F(MeshDrawTest, LightingAfterDrawModelIsAsBefore) {
    struct lightingCase_t {
        bool before;
        bool stageLighting;
    };
    const lightingCase_t cases[] = {{true, false}, {true, true}, {false, true}, {false, false}};
    for (const lightingCase_t& c : cases) {
        CShaderStageFixed* stage = nullptr;
        CShader* shader = NewShader("lit", &stage);
        stage->SetTexture(0, "$white");
        stage->m_lighting = c.stageLighting;
        shader->LoadResources();
        CBoneInstance* instance = PlaceQuad(shader, {0, 0, 0}, {0, 0, 0}, {0.1f, 0.1f, 1.0f});
        ASSERT_NE(instance, nullptr);
        RS()->SetLighting(c.before);
        UseDeviceSpace();
        instance->Draw();
        const std::string what = std::string("before ") + (c.before ? "on" : "off") + ", stage lighting " +
                                 (c.stageLighting ? "on" : "off");
        EXPECT_EQ(glIsEnabled(GL_LIGHTING) == GL_TRUE, c.before) << what;
        EXPECT_EQ(RS()->GetState().lighting, c.before) << what;
    }
}

TEST_F(MeshDrawTest, DrawModelBeforeInitIsReportedAndDrawsNothing) {
    CShader* shader = FlatShader("early", 1, 1, 1, 1);
    shader->LoadResources();
    CBoneInstance* instance = PlaceQuad(shader, {0, 0, 0}, {0, 0, 0}, {0.1f, 0.1f, 1.0f});
    ASSERT_NE(instance, nullptr);
    UseDeviceSpace();
    Renderer()->Shutdown();  // drawing goes to the context's own frame again
    GLint drawBuffer = GL_NONE;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    CConsoleCapture console;
    Renderer()->DrawModel(instance->m_meshInstances[0]);
    const std::string log = console.Text();
    EXPECT_NE(log.find("Assert Failed:\nRenderer not initialized!\n\nm_initialized ("), std::string::npos) << log;
    unsigned char centre[4] = {1, 1, 1, 1};
    glReadBuffer(static_cast<GLenum>(drawBuffer));
    glReadPixels(STAGE_TEST_SIZE / 2, STAGE_TEST_SIZE / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);
    EXPECT_EQ(centre[0] + centre[1] + centre[2], 0) << "nothing drawn";
}

// Panels ----------------------------------------------------------------------

constexpr int GRID = 8;  // the panel texture's side, texels

rgba_t TexelColour(int col, int row) { return {col * 30 + 15, row * 30 + 15, 100, 255}; }

// Lines of a panel along one axis: screen positions and the texture
// coordinate at each, interpolated linearly between them.
struct panelAxis_t {
    std::vector<double> at;     // screen positions, increasing
    std::vector<double> coord;  // texture coordinate at each position
};

// The texture coordinate at screen position v, or false outside the lines.
bool CoordAt(const panelAxis_t& axis, double v, double* coord) {
    for (size_t i = 0; i + 1 < axis.at.size(); ++i) {
        const double a = axis.at[i], b = axis.at[i + 1];
        if (v < a || v >= b || b <= a) continue;
        *coord = axis.coord[i] + (v - a) / (b - a) * (axis.coord[i + 1] - axis.coord[i]);
        return true;
    }
    return false;
}

// The texel index holding coord, or -1 too near a texel edge to decide.
int TexelAt(double coord) {
    const double u = coord * GRID;
    const double f = u - std::floor(u);
    if (f < 0.03 || f > 0.97) return -1;
    return std::clamp(static_cast<int>(std::floor(u)), 0, GRID - 1);
}

// Compares every decidable pixel with the texel the lines give it (in 2D
// rows run down from the top); outside the lines the frame stays clear.
// Returns the number of texels compared.
int ExpectPanel(const panelAxis_t& columns, const panelAxis_t& rows, const std::string& what) {
    int compared = 0;
    for (int row = 0; row < STAGE_TEST_SIZE; ++row)
        for (int col = 0; col < STAGE_TEST_SIZE; ++col) {
            double s = 0, t = 0;
            const bool in = CoordAt(columns, col + 0.5, &s) && CoordAt(rows, row + 0.5, &t);
            const int ts = in ? TexelAt(s) : 0, tt = in ? TexelAt(t) : 0;
            if (ts < 0 || tt < 0) continue;
            const std::string where = what + ", pixel " + std::to_string(col) + "," + std::to_string(row);
            const rgba_t pixel = StageTest_ReadPixel(col, STAGE_TEST_SIZE - 1 - row);
            StageTest_ExpectPixel(pixel, in ? TexelColour(ts, tt) : rgba_t{0, 0, 0, 0}, 1, where.c_str());
            compared += in;
            if (::testing::Test::HasFailure()) return compared;  // one pixel's report is enough
        }
    return compared;
}

struct panelCase_t {
    const char* name;
    float image[2];        // m_guiImageSize
    float imageBorder[2];  // m_guiImageBorderSize
    float border[2];       // m_guiBorderSize
    float position[2];
    float size[2];
};

class PanelDrawTest : public StageDrawTest {
protected:
    void SetUp() override {
        StageDrawTest::SetUp();
        StageTest_MakeTexture("panel_grid", GRID, GRID, StageTest_GridPixels(GRID, TexelColour));
    }
    // Draws the case's panel in 2D mode with a stage showing the grid texel
    // for texel.
    void DrawCase(const panelCase_t& c) {
        ClearFrame();
        CShaderStageFixed* stage = nullptr;
        CShader* shader = NewShader("panel", &stage);
        stage->SetTexture(0, "panel_grid");
        stage->SetFilter(0, GL_NEAREST, GL_NEAREST);
        stage->m_wrapS = stage->m_wrapT = GL_CLAMP_TO_EDGE;
        const float white[4] = {1, 1, 1, 1};
        stage->SetColor(white);
        stage->m_cull = false;
        stage->m_lighting = false;
        for (int i = 0; i < 2; ++i) {
            stage->m_guiImageSize[i] = c.image[i];
            stage->m_guiImageBorderSize[i] = c.imageBorder[i];
            stage->m_guiBorderSize[i] = c.border[i];
        }
        shader->LoadResources();
        Renderer()->Begin2D();
        Renderer()->DrawPanel(shader, c.position, c.size);
        Renderer()->End2D();
    }
};

TEST_F(PanelDrawTest, ZeroBorderValuesDrawOneQuad) {
    const panelCase_t cases[] = {
        {"defaults", {0, 0}, {0, 0}, {0, 0}, {8, 6}, {48, 50}},
        {"no image size", {0, 8}, {2, 2}, {6, 5}, {8, 6}, {48, 50}},
        {"no image height", {8, 0}, {2, 2}, {6, 5}, {4, 10}, {40, 40}},
        {"no image border", {8, 8}, {2, 0}, {6, 5}, {8, 6}, {48, 50}},
        {"no screen border", {8, 8}, {2, 2}, {0, 0}, {8, 6}, {48, 50}},
        {"zero-sized panel", {0, 0}, {0, 0}, {0, 0}, {20, 20}, {0, 0}},
    };
    for (const panelCase_t& c : cases) {
        DrawCase(c);
        const float* p = c.position;
        const float* s = c.size;
        // DrawScreenQuad: t = 1 along the top edge, 0 along the bottom.
        const panelAxis_t columns{{p[0], p[0] + s[0]}, {0, 1}};
        const panelAxis_t rows{{p[1], p[1] + s[1]}, {1, 0}};
        const int compared = ExpectPanel(columns, rows, c.name);
        if (s[0] > 0) {
            EXPECT_GT(compared, 100) << c.name;
        }
    }
}

TEST_F(PanelDrawTest, NinePartBorderFollowsTheBorderEquations) {
    const panelCase_t cases[] = {
        {"square image", {8, 8}, {2, 2}, {6, 5}, {8, 6}, {48, 50}},
        {"wide image border", {8, 16}, {3, 4}, {10, 4}, {2, 3}, {60, 44}},
        {"border across only", {8, 8}, {2, 2}, {6, 0}, {8, 6}, {48, 50}},
    };
    for (const panelCase_t& c : cases) {
        DrawCase(c);
        const float* p = c.position;
        const float* s = c.size;
        const double bw = c.border[0], bh = c.border[1];
        const double su = static_cast<double>(c.imageBorder[0]) / c.image[0];
        const double sv = 1.0 - static_cast<double>(c.imageBorder[1]) / c.image[1];
        const panelAxis_t columns{{p[0], p[0] + bw, p[0] + s[0] - bw, p[0] + s[0]}, {0, su, 1 - su, 1}};
        const panelAxis_t rows{{p[1], p[1] + bh, p[1] + s[1] - bh, p[1] + s[1]}, {1, sv, 1 - sv, 0}};
        EXPECT_GT(ExpectPanel(columns, rows, c.name), 500) << c.name;
    }
}

TEST_F(PanelDrawTest, PassWithoutStageIsReported) {
    CShaderStageFixed* stage = nullptr;
    CShader* shader = NewShader("hollow", &stage);
    shader->LoadResources();
    shader->m_fixedStages[0] = nullptr;  // a pass with no stage
    const float position[2] = {0, 0}, size[2] = {16, 16};
    CConsoleCapture console;
    Renderer()->Begin2D();
    Renderer()->DrawPanel(shader, position, size);
    Renderer()->End2D();
    shader->m_fixedStages[0] = stage;  // the shader still owns it
    const std::string log = console.Text();
    EXPECT_NE(log.find("Assert Failed:\npass ("), std::string::npos) << log;
    StageTest_ExpectPixel(StageTest_ReadPixel(8, STAGE_TEST_SIZE - 8), {0, 0, 0, 0}, 0, "nothing drawn");
}

}  // namespace
