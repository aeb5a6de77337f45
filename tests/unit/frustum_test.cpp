// The perspective frustum: extents, side planes and the point and box tests
// on hand-computed cases (90 degree vertical view, 4:3, near 1).
#include <gtest/gtest.h>

#include <cmath>

#include "renderer/draw/frustum.h"

namespace {

// The tolerance is absolute, which works because every value compared here is close to 1.
constexpr float TOLERANCE = 1e-5f;
constexpr float INV_SQRT2 = 0.70710678f;

class FrustumTest : public ::testing::Test {
protected:
    // 640 x 480 gives the aspect 4:3, and the 90 degree vertical view gives top = tan(45) x near =
    // 1 and right = top x 4/3.
    void SetUp() override { frustum()->SetPerspective(640, 480, 1.0f, 100.0f, 90.0f); }
    // The frustum is one shared instance, so SetUp has to restore the standard perspective after a
    // test changes it.
    static CFrustum* frustum() { return CFrustum::GetInstance(); }
};

// A box from its minimum and maximum corners, in the engine's corner order.
struct box_t {
    vec3_t corners[8];
};
// Corners 0 to 3 go round the face at minimum z starting from the minimum corner, and corners 4 to
// 7 lie on the face at maximum z.
box_t MakeBox(const vec3_t& m, const vec3_t& M) {
    return {{{m.x, m.y, m.z}, {M.x, m.y, m.z}, {M.x, M.y, m.z}, {m.x, M.y, m.z},
             {m.x, M.y, M.z}, {m.x, m.y, M.z}, {M.x, m.y, M.z}, {M.x, M.y, M.z}}};
}

TEST_F(FrustumTest, SetPerspectiveStoresTheExtents) {
    const CFrustum& f = *frustum();
    EXPECT_NEAR(f.m_top, 1.0f, TOLERANCE);  // tan(45 degrees) x near
    EXPECT_NEAR(f.m_bottom, -1.0f, TOLERANCE);
    EXPECT_NEAR(f.m_right, 4.0f / 3.0f, TOLERANCE);
    EXPECT_NEAR(f.m_left, -4.0f / 3.0f, TOLERANCE);
    EXPECT_FLOAT_EQ(f.m_near, 1.0f);
    EXPECT_FLOAT_EQ(f.m_far, 100.0f);

    // A square 100 x 100 view has aspect 1, so right equals top; a 60 degree view gives top = 2 x
    // tan(30) = 2 x 0.57735 = 1.1547.
    frustum()->SetPerspective(100, 100, 2.0f, 50.0f, 60.0f);
    EXPECT_NEAR(f.m_top, 2.0f * std::tan(30.0 * M_PI / 180.0), TOLERANCE);
    EXPECT_NEAR(f.m_right, f.m_top, TOLERANCE);
}

// For example, plane 0 has the normal (1, 0, -4/3), whose length is 5/3, so it normalises to (0.6,
// 0, -0.8); top and bottom use near 1 and extent 1, which gives components of 1/sqrt(2).
TEST_F(FrustumTest, SidePlanesPassThroughTheEyeWithInwardUnitNormals) {
    // Normals (near, 0, left), (-near, 0, -right), (0, -near, bottom), (0, near, -top), normalised.
    const vec3_t expected[4] = {{0.6f, 0, -0.8f}, {-0.6f, 0, -0.8f}, {0, -INV_SQRT2, -INV_SQRT2},
                                {0, INV_SQRT2, -INV_SQRT2}};
    for (int i = 0; i < 4; ++i) {
        const plane_t& plane = frustum()->GetPlane(i);
        EXPECT_NEAR(plane.normal.x, expected[i].x, TOLERANCE) << i;
        EXPECT_NEAR(plane.normal.y, expected[i].y, TOLERANCE) << i;
        EXPECT_NEAR(plane.normal.z, expected[i].z, TOLERANCE) << i;
        // Every side plane has d = 0.00001 and not 0, which is why the eye itself tests as outside
        // all four planes.
        EXPECT_FLOAT_EQ(plane.d, 0.00001f) << i;
    }
    // Planes 4 and up stay zero, so nothing is culled by a near or far distance.
    for (int i = 4; i < FRUSTUM_PLANES; ++i) {
        const plane_t& plane = frustum()->GetPlane(i);
        EXPECT_EQ(plane.normal.x, 0.0f);
        EXPECT_EQ(plane.normal.y, 0.0f);
        EXPECT_EQ(plane.normal.z, 0.0f);
        EXPECT_EQ(plane.d, 0.0f);
    }
}

struct pointCase_t {
    const char* label;
    vec3_t point;
    int outcode;
};

TEST_F(FrustumTest, TestPointSetsOneBitPerPlaneOutside) {
    // At z = -10 the view reaches x = 10 x 4/3 = 13.33 and y = 10, so 13 is inside, while 14 and
    // 11 fall outside one plane each.
    const pointCase_t cases[] = {
        {"straight ahead", {0, 0, -10}, 0},
        {"just inside the right edge", {13.0f, 0, -10}, 0},
        {"left of the view", {-14.0f, 0, -10}, 1 << 0},
        {"right of the view", {14.0f, 0, -10}, 1 << 1},
        {"above the view", {0, 11, -10}, 1 << 2},
        {"below the view", {0, -11, -10}, 1 << 3},
        {"above and right", {50, 50, -10}, (1 << 1) | (1 << 2)},
        {"behind the eye", {0, 0, 10}, 0xf},
        {"the eye itself (d pushes it outside)", {0, 0, 0}, 0xf},
        {"beyond the far distance (no far plane)", {0, 0, -1000}, 0},
    };
    for (const pointCase_t& c : cases) EXPECT_EQ(frustum()->TestPoint(c.point), c.outcode) << c.label;
}

struct boxCase_t {
    const char* label;
    vec3_t minimum, maximum;
    int expected;
};

// TestBox returns OUTSIDE only when all eight corners are outside the same plane; corners outside
// different planes still give PARTIAL.
TEST_F(FrustumTest, TestBoxCullsOnlyBoxesWhollyOutsideOnePlane) {
    const boxCase_t cases[] = {
        {"small box ahead", {-1, -1, -12}, {1, 1, -10}, FRUSTUM_INSIDE},
        {"box right of the view", {50, -1, -12}, {52, 1, -10}, FRUSTUM_OUTSIDE},
        {"box below the view", {-1, -60, -12}, {1, -50, -10}, FRUSTUM_OUTSIDE},
        {"box behind the eye", {-1, -1, 5}, {1, 1, 8}, FRUSTUM_OUTSIDE},
        {"box across the right edge", {12, -1, -10}, {14, 1, -10}, FRUSTUM_PARTIAL},
        {"box around the eye", {-1, -1, -1}, {1, 1, 1}, FRUSTUM_PARTIAL},
        // Every corner is outside some plane, but not all outside the same one.
        {"box larger than the view", {-1000, -1000, -20}, {1000, 1000, -10}, FRUSTUM_PARTIAL},
    };
    for (const boxCase_t& c : cases) {
        const box_t box = MakeBox(c.minimum, c.maximum);
        EXPECT_EQ(frustum()->TestBox(box.corners), c.expected) << c.label;
    }
}

}  // namespace
