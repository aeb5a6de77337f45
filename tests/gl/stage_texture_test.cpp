// Fixed stages' texture coordinates and colours drawn for real: every tcMod
// kind at fixed clock times, colour generation (base, translate, waves), and
// sphere-map coordinate generation on and off. The expected texel of each
// sampled pixel comes from the tcMod equations, computed here in double
// precision; pixels that land too near a texel edge to decide are skipped.
#include <cmath>
#include <string>
#include <vector>

#include "document/core/ticks.h"
#include "gl/stage_draw_fixture.h"

namespace {

constexpr int GRID = 4;  // the test texture's side, texels
constexpr int MID = STAGE_TEST_SIZE / 2;

rgba_t TexelColour(int col, int row) {
    return {col * 60 + 20, row * 60 + 20, (col + row * GRID) * 15, 255};
}

// A 2D affine map (s, t) -> (a s + b t + c, d s + e t + f), composed the way
// GL multiplies the texture matrix: each step applies to coordinates before
// the steps already there.
struct affine_t {
    double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
    void Then(const affine_t& m) {  // this = this * m
        const affine_t r = {a * m.a + b * m.d, a * m.b + b * m.e, a * m.c + b * m.f + c,
                            d * m.a + e * m.d, d * m.b + e * m.e, d * m.c + e * m.f + f};
        *this = r;
    }
    void Translate(double x, double y) { Then({1, 0, x, 0, 1, y}); }
    void Scale(double x, double y) { Then({x, 0, 0, 0, y, 0}); }
    void Rotate(double degrees) {
        const double r = degrees * M_PI / 180.0;
        Then({std::cos(r), -std::sin(r), 0, std::sin(r), std::cos(r), 0});
    }
};

// The wave function from its definition, with phase and frequency as given
// (both are kept times 0.001: the frequency becomes per millisecond and the
// phase is added to the time in milliseconds).
double Wave(int form, double base, double amp, double phase, double freq, double ms) {
    const double x = (ms + 0.001 * phase) * (0.001 * freq);
    const double f = x - std::floor(x);
    double v = f;
    switch (form) {
        case WAVE_SINE:
            v = std::sin(2 * M_PI * f);
            break;
        case WAVE_TRIANGLE:
            v = f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
            break;
        case WAVE_SQUARE:
            v = f < 0.5 ? 1 : -1;
            break;
        case WAVE_SAWTOOTH:
            v = 2 * f - 1;
            break;
        case WAVE_ISAWTOOTH:
            v = 1 - 2 * f;
            break;
    }
    return base + amp * v;
}

struct tcModCase_t {
    const char* name;
    std::vector<std::pair<int, std::vector<float>>> mods;  // kind, six given parameters
    int ms;
    affine_t expected;  // built from the given parameters by the case
    double margin;      // texcoord distance from a texel edge that counts as undecided
};

affine_t ScrollAt(double s, double t, double ms) {
    affine_t m;
    m.Translate(-s / 1000 * ms, -t / 1000 * ms);
    return m;
}

affine_t RotateAround(double cs, double ct, double degreesPerSecond, double ms) {
    affine_t m;
    m.Translate(cs, ct);
    m.Rotate(-degreesPerSecond / 1000 * ms);
    m.Translate(-0.5, -0.5);
    return m;
}

affine_t StretchBy(double s) {
    affine_t m;
    m.Translate(0.5, 0.5);
    m.Scale(1 / s, 1 / s);
    m.Translate(-0.5, -0.5);
    return m;
}

std::vector<tcModCase_t> TCModCases() {
    std::vector<tcModCase_t> cases;
    cases.push_back({"scroll at 0 ms", {{TCMOD_SCROLL, {1, 0.5f, 0, 0, 0, 0}}}, 0, ScrollAt(1, 0.5, 0), 0.01});
    cases.push_back({"scroll at 250 ms", {{TCMOD_SCROLL, {1, 0.5f, 0, 0, 0, 0}}}, 250, ScrollAt(1, 0.5, 250), 0.01});
    cases.push_back(
        {"scroll at 1100 ms", {{TCMOD_SCROLL, {-0.3f, 2, 0, 0, 0, 0}}}, 1100, ScrollAt(-0.3, 2, 1100), 0.01});
    cases.push_back(
        {"rotate 90 at 500 ms", {{TCMOD_ROTATE, {90, 0, 0, 0, 0, 0}}}, 500, RotateAround(0.5, 0.5, 90, 500), 0.01});
    affine_t scale;
    scale.Scale(2, 3);
    cases.push_back({"scale", {{TCMOD_SCALE, {2, 3, 0, 0, 0, 0}}}, 0, scale, 0.01});
    affine_t scaleRotate = scale;
    scaleRotate.Then(RotateAround(0.25, 1.0 / 6, 30, 1000));
    cases.push_back({"scale then rotate about the scaled centre",
                     {{TCMOD_SCALE, {2, 3, 0, 0, 0, 0}}, {TCMOD_ROTATE, {30, 0, 0, 0, 0, 0}}},
                     1000,
                     scaleRotate,
                     0.01});
    // A scale of 0 before a rotate: the limit of ever smaller scales s, whose
    // centre 0.5 / s the scale brings back to 0.5, so S(0, 1) T(c) =
    // T(0.5, 0.5) S(0, 1) and every s lands on the centre line. A translate
    // listed first moves that line off the texel edge at 0.5.
    affine_t zeroScaleRotate;
    zeroScaleRotate.Translate(0.125, 0);
    zeroScaleRotate.Translate(0.5, 0.5);
    zeroScaleRotate.Scale(0, 1);
    zeroScaleRotate.Rotate(-45);
    zeroScaleRotate.Translate(-0.5, -0.5);
    cases.push_back({"scale of zero then rotate collapses to the centre line",
                     {{TCMOD_TRANSLATE, {-0.125f, 0, 0, 0, 0, 0}},
                      {TCMOD_SCALE, {0, 1, 0, 0, 0, 0}},
                      {TCMOD_ROTATE, {90, 0, 0, 0, 0, 0}}},
                     500,
                     zeroScaleRotate,
                     0.01});
    affine_t translate;
    translate.Translate(-0.25, -0.5);
    cases.push_back({"translate", {{TCMOD_TRANSLATE, {0.25f, 0.5f, 0, 0, 0, 0}}}, 0, translate, 0.01});
    const double u = 250 * 0.001 + 0;  // turb frequency 1 per second, phase 0
    affine_t turb;
    turb.Scale(1 + 0.2 * (0.1 + 0.2 * std::sin(2 * M_PI * u)), 1 + 0.2 * (0.1 + 0.2 * std::sin(2 * M_PI * (u + 0.25))));
    cases.push_back({"turb at 250 ms", {{TCMOD_TURB, {0.1f, 0.2f, 0, 1, 0, 0}}}, 250, turb, 0.01});
    cases.push_back({"stretch triangle at 300 ms",
                     {{TCMOD_STRETCH, {WAVE_TRIANGLE, 1, 0.5f, 0, 1, 0}}},
                     300,
                     StretchBy(Wave(WAVE_TRIANGLE, 1, 0.5, 0, 1, 300)),
                     0.01});
    cases.push_back({"stretch sine with phase at 100 ms",
                     {{TCMOD_STRETCH, {WAVE_SINE, 0.8f, 0.3f, 50, 2, 0}}},
                     100,
                     StretchBy(Wave(WAVE_SINE, 0.8, 0.3, 50, 2, 100)),
                     0.01});
    // A wave of exactly 0 scales by 1/0.00001: coordinates grow 100000-fold
    // (about 0.01 of GL's single-precision error there). The pixel centres
    // then land on texel edges, so a translate listed first (applied last)
    // moves them to texel centres.
    affine_t zeroStretch;
    zeroStretch.Translate(0.125, 0.125);
    zeroStretch.Then(StretchBy(0.00001));
    cases.push_back({"stretch of exactly zero",
                     {{TCMOD_TRANSLATE, {-0.125f, -0.125f, 0, 0, 0, 0}}, {TCMOD_STRETCH, {WAVE_SINE, 0, 0, 0, 1, 0}}},
                     400,
                     zeroStretch,
                     0.06});
    affine_t transform;
    transform.Translate(16.0 / 64, (64 - 32 - 8) / 64.0);
    transform.Scale(32.0 / 64, 32.0 / 64);
    cases.push_back({"transform", {{TCMOD_TRANSFORM, {64, 64, 16, 8, 32, 32}}}, 0, transform, 0.01});
    return cases;
}

// Whether x lies within margin of a multiple of 1/GRID (a texel edge).
bool NearEdge(double x, double margin) {
    const double cells = x * GRID;
    return std::fabs(cells - std::round(cells)) < margin * GRID;
}

int TexelIndex(double x) {
    const double f = x - std::floor(x);
    return std::min(GRID - 1, static_cast<int>(f * GRID));
}

class StageTCModTest : public StageDrawTest {
protected:
    // Draws the grid through the case's tcMods and compares the sampled
    // pixels; stops at the first wrong pixel.
    void CheckCase(const tcModCase_t& c);
};

TEST_F(StageTCModTest, TextureMatrixMovesTheTexelsAsTheEquationsSay) {
    StageTest_MakeTexture("grid_test", GRID, GRID, StageTest_GridPixels(GRID, TexelColour));
    for (const tcModCase_t& c : TCModCases()) {
        SCOPED_TRACE(c.name);
        ClearFrame();
        CheckCase(c);
    }
}

void StageTCModTest::CheckCase(const tcModCase_t& c) {
    CShaderStageFixed* stage = nullptr;
    CShader* shader = NewShader("tcmod", &stage);
    stage->SetTexture(0, "grid_test");
    stage->SetFilter(0, GL_NEAREST, GL_NEAREST);
    for (const auto& mod : c.mods) stage->AddTCMod(0, static_cast<unsigned>(mod.first), mod.second.data());
    Engine_SetFixedTicks(c.ms);
    StageTest_DrawShader(shader);

    int checked = 0;
    for (int y = 1; y < STAGE_TEST_SIZE; y += 3)
        for (int x = 1; x < STAGE_TEST_SIZE; x += 3) {
            const double s = (x + 0.5) / STAGE_TEST_SIZE, t = (y + 0.5) / STAGE_TEST_SIZE;
            const affine_t& m = c.expected;
            const double s2 = m.a * s + m.b * t + m.c, t2 = m.d * s + m.e * t + m.f;
            if (NearEdge(s2, c.margin) || NearEdge(t2, c.margin)) continue;
            const std::string where = std::string(c.name) + " at pixel " + std::to_string(x) + "," + std::to_string(y);
            StageTest_ExpectPixel(StageTest_ReadPixel(x, y), TexelColour(TexelIndex(s2), TexelIndex(t2)), 0,
                                  where.c_str());
            if (HasFailure()) return;
            ++checked;
        }
    EXPECT_GT(checked, 100) << "too few pixels away from texel edges to judge";
}

struct colourCase_t {
    const char* name;
    int kind;
    std::vector<float> params;  // as given to SetRGBGen
    int ms;
    double expected[4];
};

double SineAt125() {
    return Wave(WAVE_SINE, 0.5, 0.5, 0, 1, 125);
}
double SawtoothAt200() {
    return Wave(WAVE_SAWTOOTH, 0.5, 0.25, 300, 1, 200);
}

const colourCase_t COLOUR_CASES[] = {
    {"base", RGBGEN_BASE, {}, 0, {1, 1, 1, 1}},
    {"translate", RGBGEN_TRANSLATE, {0.25f, 0.5f, 0.75f, 0.5f}, 0, {0.25, 0.5, 0.75, 0.5}},
    {"sine at 125 ms", RGBGEN_WAVE, {WAVE_SINE, 0.5f, 0.5f, 0, 1}, 125, {SineAt125(), SineAt125(), SineAt125(), 1}},
    {"square high", RGBGEN_WAVE, {WAVE_SQUARE, 0.5f, 0.5f, 0, 1}, 250, {1, 1, 1, 1}},
    {"square low", RGBGEN_WAVE, {WAVE_SQUARE, 0.5f, 0.5f, 0, 1}, 750, {0, 0, 0, 1}},
    {"triangle peak", RGBGEN_WAVE, {WAVE_TRIANGLE, 0.5f, 0.5f, 0, 2}, 250, {1, 1, 1, 1}},
    {"sawtooth with phase",
     RGBGEN_WAVE,
     {WAVE_SAWTOOTH, 0.5f, 0.25f, 300, 1},
     200,
     {SawtoothAt200(), SawtoothAt200(), SawtoothAt200(), 1}},
    {"inverse sawtooth", RGBGEN_WAVE, {WAVE_ISAWTOOTH, 0, 1, 0, 1}, 1200, {0.6, 0.6, 0.6, 1}}};

TEST_F(StageDrawTest, ColourGenerationModulatesTheTexture) {
    std::vector<uint8_t> grey(2 * 2 * 4, 200);  // texels (200, 200, 200, 200)
    StageTest_MakeTexture("grey_test", 2, 2, grey);
    for (const colourCase_t& c : COLOUR_CASES) {
        SCOPED_TRACE(c.name);
        ClearFrame();
        CShaderStageFixed* stage = nullptr;
        CShader* shader = NewShader("colour", &stage);
        stage->SetTexture(0, "grey_test");
        stage->SetRGBGen(c.kind, c.params.empty() ? nullptr : c.params.data());
        Engine_SetFixedTicks(c.ms);
        StageTest_DrawShader(shader);
        rgba_t expected;
        int* channels[4] = {&expected.r, &expected.g, &expected.b, &expected.a};
        for (int i = 0; i < 4; ++i) *channels[i] = StageTest_Byte(200 / 255.0 * c.expected[i]);
        StageTest_ExpectPixel(StageTest_ReadPixel(MID, MID), expected, 1, c.name);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(stage->m_currentColor[i], c.expected[i], 1e-5) << c.name;
    }
}

// Sphere-map coordinates of a quad facing the viewer at z = 0 with identity
// matrices: the eye vector of a corner (x, y, 0) reflects to itself, so
// s = x / (2 sqrt 2 |(x, y)|) + 0.5 per corner, 0.25 or 0.75, interpolated
// across the quad: s = 0.5 + 0.25 x. Without generation s = (x + 1) / 2.
TEST_F(StageDrawTest, CoordinateGenerationReplacesTheQuadsCoordinates) {
    StageTest_MakeTexture("grid_test", GRID, GRID, StageTest_GridPixels(GRID, TexelColour));
    for (int tcGen : {0, 1}) {
        CShaderStageFixed* stage = nullptr;
        CShader* shader = NewShader("coordinates", &stage);
        stage->SetTexture(0, "grid_test");
        stage->SetFilter(0, GL_NEAREST, GL_NEAREST);
        stage->m_tcGen = tcGen;
        StageTest_DrawShader(shader);
        for (int x : {5, 20, 40, 58})
            for (int y : {7, 30, 50}) {
                const double nx = (x + 0.5) / MID - 1, ny = (y + 0.5) / MID - 1;
                const double s = tcGen ? 0.5 + 0.25 * nx : (nx + 1) / 2;
                const double t = tcGen ? 0.5 + 0.25 * ny : (ny + 1) / 2;
                if (NearEdge(s, 0.01) || NearEdge(t, 0.01)) continue;
                StageTest_ExpectPixel(StageTest_ReadPixel(x, y), TexelColour(TexelIndex(s), TexelIndex(t)), 0,
                                      tcGen ? "generated" : "given");
            }
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S) || glIsEnabled(GL_TEXTURE_GEN_T)) << "switched off after the passes";
    }
}

}  // namespace
