// Math routines: matrix products, translation, scale and rotations against
// hand-computed matrices, vectors and planes, and the processor dispatch
// (portable and SSE routines agree).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "document/math/mathdispatch.h"
#include "document/math/mathlib.h"
#include "document/math/vertex.h"

namespace {

// Absolute tolerance shared by the matrix and vector checks unless a test passes its own.
constexpr float TOLERANCE = 1e-5f;

// Column-major, from the row-major matrices
// A = [1 2 0 1; 0 1 3 2; 2 0 1 0; 0 0 0 1], B = [0 1 0 4; 1 0 2 0; 3 0 1 1; 0 0 0 1].
const matrix_t MATRIX_A = {{1, 0, 2, 0, 2, 1, 0, 0, 0, 3, 1, 0, 1, 2, 0, 1}};
// Worked entry: element 0 of PRODUCT_AB is row 0 of A dotted with column 0 of B, 1*0 + 2*1 + 0*3 +
// 1*0 = 2; PRODUCT_BA differs, so a routine that swaps its operands fails.
const matrix_t MATRIX_B = {{0, 1, 3, 0, 1, 0, 0, 0, 0, 2, 1, 0, 4, 0, 1, 1}};
const matrix_t PRODUCT_AB = {{2, 10, 3, 0, 1, 0, 2, 0, 4, 5, 1, 0, 5, 5, 9, 1}};
const matrix_t PRODUCT_BA = {{0, 5, 5, 0, 1, 2, 6, 0, 3, 2, 1, 0, 6, 1, 4, 1}};

// Compares all 16 floats and reports the failing index; a tolerance of 0 demands exact equality.
void ExpectMatrixNear(const float* actual, const float* expected, float tolerance = TOLERANCE) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

void ExpectVecNear(const vec3_t& actual, const vec3_t& expected) {
    EXPECT_NEAR(actual.x, expected.x, TOLERANCE);
    EXPECT_NEAR(actual.y, expected.y, TOLERANCE);
    EXPECT_NEAR(actual.z, expected.z, TOLERANCE);
}

// Walks the enum in order and keeps only the sets Math_GetRoutines returns non-null for, so
// sets[0] in later tests is the lowest-numbered available set and serves as their reference.
std::vector<const mathRoutines_t*> AvailableRoutines() {
    std::vector<const mathRoutines_t*> sets;
    for (int i = 0; i < eMathRoutines_Count; ++i)
        if (const mathRoutines_t* set = Math_GetRoutines(static_cast<eMathRoutines>(i))) sets.push_back(set);
    return sets;
}

// Restores the routines chosen at start-up after a test switched them.
class MathRoutinesTest : public ::testing::Test {
protected:
    // g_math is copied by value here and written back in TearDown, so a test that selects other
    // routines leaves later tests with the start-up choice.
    void SetUp() override { m_saved = g_math; }
    void TearDown() override { g_math = m_saved; }
    mathRoutines_t m_saved = {};
};

// Multiply(m, x) leaves m = m x x: starting from A gives A x B, and starting from B gives the
// different B x A.
TEST(MathMatrix, MultiplyRightMultipliesLikeGlMultMatrix) {
    matrix_t m = MATRIX_A;
    Multiply(m, MATRIX_B);
    ExpectMatrixNear(m.m, PRODUCT_AB.m);
    m = MATRIX_B;
    Multiply(m, MATRIX_A);
    ExpectMatrixNear(m.m, PRODUCT_BA.m);
}

TEST(MathMatrix, EveryProductRoutineComputesBTimesAAndToleratesAliasing) {
    for (const mathRoutines_t* set : AvailableRoutines()) {
        SCOPED_TRACE(set->name);
        float out[16];
        // The raw routine takes its operands in the opposite order to Multiply: passing B then A
        // yields A x B.
        set->matrixMultiply(out, MATRIX_B.m, MATRIX_A.m);  // out = A x B
        ExpectMatrixNear(out, PRODUCT_AB.m);

        matrix_t a = MATRIX_B, b = MATRIX_A;
        // With out equal to an input, the routine must not overwrite entries it still has to read;
        // the expected result stays A x B.
        set->matrixMultiply(a.m, a.m, b.m);  // out aliases its first argument
        ExpectMatrixNear(a.m, PRODUCT_AB.m);
        a = MATRIX_B;
        set->matrixMultiply(b.m, a.m, b.m);  // out aliases its second argument
        ExpectMatrixNear(b.m, PRODUCT_AB.m);
    }
}

// Each call multiplies on the right, so Scale then Translate gives S x T, and the translation
// column becomes (2*1, 3*1, 4*1) = (2, 3, 4).
TEST(MathMatrix, TranslateAndScaleApplyBeforeTheExistingTransform) {
    matrix_t m = matrix_t::Identity();
    Scale(m, {2, 3, 4});
    Translate(m, {1, 1, 1});  // M = S x T: the translation is scaled too
    const float expected[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 2, 3, 4, 1};
    ExpectMatrixNear(m.m, expected);

    // T x S scales first: point (1, 1, 1) becomes (2, 2, 2), then moves by (1, 2, 3) to (3, 4, 5);
    // TransformVector skips the translation and stays at (2, 2, 2).
    m = matrix_t::Identity();
    Translate(m, {1, 2, 3});
    Scale(m, {2, 2, 2});  // M = T x S
    ExpectVecNear(TransformPoint(m, {1, 1, 1}), {3, 4, 5});
    ExpectVecNear(TransformVector(m, {1, 1, 1}), {2, 2, 2});
}

struct rotationCase_t {
    const char* label;
    vec3_t angles;  // degrees
    vec3_t input;
    vec3_t expected;
};

// The expected results fit a matrix Rx x Ry x Rz, so on a vector the z rotation acts first and the
// x rotation last, each counter-clockwise about its axis.
TEST(MathMatrix, RotateEulerIsRxThenRyThenRzRightHanded) {
    const rotationCase_t cases[] = {
        {"x 90 maps y onto z", {90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"y 90 maps z onto x", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {"z 90 maps x onto y", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        // Rx(90) x Ry(90): x goes to -z first, then to y.
        {"x 90 y 90 maps x onto y", {90, 90, 0}, {1, 0, 0}, {0, 1, 0}},
        // Ry(90) x Rz(90): z acts first (x to y), and y is on the y axis.
        {"y 90 z 90 maps x onto y", {0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
        {"z 180 negates x", {0, 0, 180}, {1, 0, 0}, {-1, 0, 0}},
    };
    for (const rotationCase_t& c : cases) {
        SCOPED_TRACE(c.label);
        matrix_t m = matrix_t::Identity();
        RotateEuler(m, c.angles);
        ExpectVecNear(TransformVector(m, c.input), c.expected);
    }
}

struct axisCase_t {
    const char* label;
    vec3_t axis;
    float angle;  // degrees
    vec3_t input;
    vec3_t expected;
};

// An axis of (0, 0, 5) must behave like (0, 0, 1); turning 120 degrees about (1, 1, 1) sends x to
// y, y to z and z to x.
TEST(MathMatrix, RotateAxisNormalisesTheAxisAndMatchesEulerRotations) {
    const axisCase_t cases[] = {
        {"long z axis", {0, 0, 5}, 90, {1, 0, 0}, {0, 1, 0}},
        {"x axis", {3, 0, 0}, 90, {0, 1, 0}, {0, 0, 1}},
        {"negative y axis", {0, -1, 0}, 90, {0, 0, 1}, {-1, 0, 0}},
        {"diagonal axis cycles x, y, z", {1, 1, 1}, 120, {1, 0, 0}, {0, 1, 0}},
    };
    for (const axisCase_t& c : cases) {
        SCOPED_TRACE(c.label);
        matrix_t m = matrix_t::Identity();
        RotateAxis(m, c.axis, c.angle);
        ExpectVecNear(TransformVector(m, c.input), c.expected);
    }
    // Starting from MATRIX_A rather than identity checks that both rotations combine with an
    // existing matrix in the same order, not just that their rotation parts match.
    matrix_t axis = MATRIX_A, euler = MATRIX_A;
    RotateAxis(axis, {0, 1, 0}, 37.0f);
    RotateEuler(euler, {0, 37, 0});
    ExpectMatrixNear(axis.m, euler.m);
}

// Tolerance 0: a zero angle, a zero axis and an axis only about 7.07e-5 long must leave every
// element bit-for-bit unchanged.
TEST(MathMatrix, RotateAxisWithZeroAngleOrTinyAxisLeavesTheMatrix) {
    const vec3_t axes[] = {{0, 0, 1}, {0, 0, 0}, {0.00005f, 0, 0.00005f}};
    const float angles[] = {0.0f, 45.0f, 45.0f};
    for (int i = 0; i < 3; ++i) {
        matrix_t m = MATRIX_A;
        RotateAxis(m, axes[i], angles[i]);
        ExpectMatrixNear(m.m, MATRIX_A.m, 0.0f);
    }
}

// (3, 4, 0) has length 5, giving (0.6, 0.8, 0); vectors of length 1e-4, 0 and about 7.07e-4 must
// come back byte-identical.
TEST(MathVector, NormalizeScalesToUnitLengthAndLeavesTinyVectors) {
    vec3_t v = {3, 4, 0};
    Normalize(v);
    ExpectVecNear(v, {0.6f, 0.8f, 0});
    for (vec3_t tiny : {vec3_t{0, 0, 0.0001f}, vec3_t{0, 0, 0}, vec3_t{0.0005f, 0.0005f, 0}}) {
        const vec3_t before = tiny;
        Normalize(tiny);
        EXPECT_EQ(std::memcmp(&before, &tiny, sizeof(tiny)), 0);
    }
}

// The edges (2, 0, 0) and (0, 3, 0) from the first point give normal (0, 0, 1) and d = 1;
// PlaneSide answers 2 in front, 1 on the plane and 0 behind.
TEST(MathPlane, PlaneFromPointsAndPlaneSide) {
    plane_t plane = {};
    PlaneFromPoints(plane, {0, 0, 1}, {2, 0, 1}, {0, 3, 1});
    ExpectVecNear(plane.normal, {0, 0, 1});
    EXPECT_FLOAT_EQ(plane.d, 1.0f);
    ExpectVecNear(plane.point, {0, 3, 1});
    EXPECT_EQ(PlaneSide(plane, {0, 0, 2}), 2);
    EXPECT_EQ(PlaneSide(plane, {5, -7, 1}), 1);
    EXPECT_EQ(PlaneSide(plane, {0, 0, 0}), 0);

    // Swapping the first and third points flips the winding, so both the normal and d change sign.
    PlaneFromPoints(plane, {0, 3, 1}, {2, 0, 1}, {0, 0, 1});  // reversed winding
    ExpectVecNear(plane.normal, {0, 0, -1});
    EXPECT_FLOAT_EQ(plane.d, -1.0f);
}

struct dispatchCase_t {
    uint32_t standardFeatures;
    uint32_t extendedFeatures;
    eMathRoutines expected;
};

TEST(MathDispatch, ChoosesByProcessorFeatures) {
    // Bit 25 of the standard feature word, and bits 31 and 22 of the extended word, are the
    // feature flags the chooser reads.
    const uint32_t SSE = 1u << 25, THREE_DNOW = 1u << 31, AMD_MMX = 1u << 22;
    const dispatchCase_t cases[] = {
        {0, 0, eMathRoutines_Portable},
        {SSE, 0, eMathRoutines_SSE},
        {SSE | 1u, AMD_MMX, eMathRoutines_SSE},
        {0, THREE_DNOW, eMathRoutines_Portable},          // 3DNow! comes first ...
        {SSE, THREE_DNOW | AMD_MMX, eMathRoutines_Portable},  // ... even with SSE
        {~SSE, ~THREE_DNOW, eMathRoutines_Portable},
    };
    // The 3DNow! bit forces the portable set even when SSE is present, and with every other bit
    // set but those two the choice is still portable.
    for (const dispatchCase_t& c : cases)
        EXPECT_EQ(Math_ChooseRoutines(c.standardFeatures, c.extendedFeatures), c.expected)
            << std::hex << c.standardFeatures << " " << c.extendedFeatures;
}

// Repeats the start-up decision from the processor's real feature words, falling back to the
// portable set when the chosen set has no routines, and expects g_math to match by name and
// function pointer.
TEST_F(MathRoutinesTest, StartUpSelectedTheRoutinesThisProcessorSupports) {
    uint32_t standardFeatures = 0, extendedFeatures = 0;
    Math_ReadProcessorFeatures(standardFeatures, extendedFeatures);
    const mathRoutines_t* expected = Math_GetRoutines(Math_ChooseRoutines(standardFeatures, extendedFeatures));
    if (!expected) expected = Math_GetRoutines(eMathRoutines_Portable);
    EXPECT_STREQ(g_math.name, expected->name);
    EXPECT_EQ(g_math.matrixMultiply, expected->matrixMultiply);
}

TEST_F(MathRoutinesTest, NormalizeAndMultiplyWorkWithEverySelectableSet) {
    for (int i = 0; i < eMathRoutines_Count; ++i) {
        const eMathRoutines which = static_cast<eMathRoutines>(i);
        // Selection must succeed exactly when the set is available; Normalize and Multiply then
        // run through whichever set is active.
        ASSERT_EQ(Math_SelectRoutines(which), Math_GetRoutines(which) != nullptr);
        SCOPED_TRACE(g_math.name);
        vec3_t v = {0, -2, 0};
        Normalize(v);
        ExpectVecNear(v, {0, -1, 0});
        matrix_t m = MATRIX_A;
        Multiply(m, MATRIX_B);
        ExpectMatrixNear(m.m, PRODUCT_AB.m);
    }
}

// Square roots must match a double reference within a relative 1e-6 and reciprocal roots within a
// relative 1e-5; for 100 that is 10 +/- 1e-5 and 0.1 +/- 1e-6.
TEST(MathDispatch, SquareRootsAgreeAcrossRoutineSets) {
    const std::vector<const mathRoutines_t*> sets = AvailableRoutines();
    for (float x : {1e-6f, 0.25f, 1.0f, 2.0f, 3.0f, 100.0f, 12345.678f, 1e8f}) {
        const double root = std::sqrt(static_cast<double>(x));
        for (const mathRoutines_t* set : sets) {
            EXPECT_NEAR(set->sqrt(x), root, root * 1e-6) << set->name << " " << x;
            EXPECT_NEAR(set->rsqrt(x), 1.0 / root, 1e-5 / root) << set->name << " " << x;
        }
    }
}

TEST(MathDispatch, ProductRoutinesAgreeOnRandomMatrices) {
    const std::vector<const mathRoutines_t*> sets = AvailableRoutines();
    // A fixed seed makes the 50 trials repeat exactly between runs.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-10.0f, 10.0f);
    for (int trial = 0; trial < 50; ++trial) {
        float a[16], b[16], reference[16], out[16];
        for (int i = 0; i < 16; ++i) {
            a[i] = value(random);
            b[i] = value(random);
        }
        sets[0]->matrixMultiply(reference, a, b);
        for (const mathRoutines_t* set : sets) {
            set->matrixMultiply(out, a, b);
            // Entries lie in -10..10, so each product term is at most 100 and a sum of four at
            // most 400; 1e-3 allows for float rounding at that size.
            ExpectMatrixNear(out, reference, 1e-3f);
        }
    }
}

// Treats the vertex as 24 consecutive floats and numbers them seed, seed + 1, ..., so a misplaced
// or uncopied field shows up as a wrong value.
vertex_t MakeVertex(float seed) {
    vertex_t v = {};
    float* fields = reinterpret_cast<float*>(&v);
    for (int i = 0; i < 24; ++i) fields[i] = seed + static_cast<float>(i);
    return v;
}

TEST(MathDispatch, SkinningTransformsPositionsAndDirectionsAndCopiesTheRest) {
    // Rotation by 90 degrees about z, then a translation by (1, 2, 3).
    matrix_t m = matrix_t::Identity();
    // Translate then RotateEuler gives T x Rz: (1, 0, 0) turns to (0, 1, 0), then w = 1 adds (1,
    // 2, 3) to reach (1, 3, 3), while w = 0 skips the translation.
    Translate(m, {1, 2, 3});
    RotateEuler(m, {0, 0, 90});
    for (const mathRoutines_t* set : AvailableRoutines()) {
        SCOPED_TRACE(set->name);
        alignas(16) vertex_t src[2] = {MakeVertex(0.5f), MakeVertex(-3.0f)};
        src[0].position[0] = 1; src[0].position[1] = 0; src[0].position[2] = 0; src[0].position[3] = 1;
        src[1].position[0] = 1; src[1].position[1] = 0; src[1].position[2] = 0; src[1].position[3] = 0;
        src[0].normal[0] = 1; src[0].normal[1] = 0; src[0].normal[2] = 0; src[0].normal[3] = 7;
        alignas(16) vertex_t dst[2] = {};
        set->skinVertices(dst, src, 2, m.m);

        const float point[4] = {1, 3, 3, 1}, direction[4] = {0, 1, 0, 0}, normal[4] = {0, 1, 0, 7};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(dst[0].position[i], point[i], TOLERANCE) << i;  // w = 1: translated
            EXPECT_NEAR(dst[1].position[i], direction[i], TOLERANCE) << i;  // w = 0: not translated
            EXPECT_NEAR(dst[0].normal[i], normal[i], TOLERANCE) << i;  // w kept
        }
        for (int v = 0; v < 2; ++v) {
            // The 32 bytes from texCoord onward and the w entries of tangent and binormal must be
            // copied unchanged.
            EXPECT_EQ(std::memcmp(src[v].texCoord, dst[v].texCoord, 32), 0) << "vertex " << v;
            EXPECT_EQ(src[v].tangent[3], dst[v].tangent[3]);
            EXPECT_EQ(src[v].binormal[3], dst[v].binormal[3]);
        }
    }
}

// Every set, writing over its own input, must match sets[0] writing to a separate array, across
// all 24 floats of each of 37 vertices.
TEST(MathDispatch, SkinningRoutinesAgreeAndWorkInPlace) {
    const std::vector<const mathRoutines_t*> sets = AvailableRoutines();
    matrix_t m = MATRIX_A;
    RotateAxis(m, {1, 2, 3}, 33.0f);
    constexpr int COUNT = 37;
    std::vector<vertex_t> src(COUNT), reference(COUNT);
    for (int i = 0; i < COUNT; ++i) src[i] = MakeVertex(static_cast<float>(i) * 0.25f - 4.0f);
    sets[0]->skinVertices(reference.data(), src.data(), COUNT, m.m);
    for (const mathRoutines_t* set : sets) {
        SCOPED_TRACE(set->name);
        std::vector<vertex_t> inPlace = src;
        set->skinVertices(inPlace.data(), inPlace.data(), COUNT, m.m);
        for (int i = 0; i < COUNT; ++i) {
            const float* expected = reinterpret_cast<const float*>(&reference[i]);
            const float* actual = reinterpret_cast<const float*>(&inPlace[i]);
            for (int f = 0; f < 24; ++f) EXPECT_NEAR(actual[f], expected[f], 1e-3f) << i << ":" << f;
        }
    }
}

}  // namespace
