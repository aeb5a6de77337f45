// Perspective extents, the four side planes and the point/box tests.
// GL only in ApplyProjection; no wx.
#include "renderer/draw/frustum.h"

#include <GL/glew.h>

#include <cmath>

namespace {
// With fovDegrees 90 the product is a quarter turn halved to pi/4, whose tangent is 1, so m_top
// comes out equal to zNear.
constexpr double HALF_DEGREE_IN_RADIANS = 0.008726646259971648;  // pi / 360
constexpr float SIDE_PLANE_DISTANCE = 0.00001f;
constexpr int OUTCODE_MASK = 0x3f;
// The outcode bit of each plane; planes 4 and 5 are swapped on purpose.
constexpr int PLANE_BITS[FRUSTUM_PLANES] = {1 << 0, 1 << 1, 1 << 2, 1 << 3, 1 << 5, 1 << 4};

// Each side plane keeps the eye at the origin as its point and a unit-length normal, and all four
// get the same small d.
void SetSidePlane(plane_t& plane, const vec3_t& normal) {
    plane.point = {0.0f, 0.0f, 0.0f};
    plane.normal = normal;
    Normalize(plane.normal);
    plane.d = SIDE_PLANE_DISTANCE;
}
}  // namespace

// Example: 800 by 600 with zNear 1 and fov 90 gives top 1, bottom -1, right 1.333 and left -1.333,
// used by both glFrustum and the side planes.
void CFrustum::SetPerspective(float width, float height, float zNear, float zFar, float fovDegrees) {
    const float aspect = width / height;
    m_near = zNear;
    m_far = zFar;
    m_top = static_cast<float>(std::tan(fovDegrees * HALF_DEGREE_IN_RADIANS) * zNear);
    m_bottom = -m_top;
    m_left = -m_top * aspect;
    m_right = m_top * aspect;
    SetSidePlane(m_planes[0], {m_near, 0.0f, m_left});
    SetSidePlane(m_planes[1], {-m_near, 0.0f, -m_right});
    SetSidePlane(m_planes[2], {0.0f, -m_near, m_bottom});
    SetSidePlane(m_planes[3], {0.0f, m_near, -m_top});
}

void CFrustum::ApplyProjection() const { glFrustum(m_left, m_right, m_bottom, m_top, m_near, m_far); }

int CFrustum::TestPoint(const vec3_t& v) const {
    int outcode = 0;
    for (int i = 0; i < FRUSTUM_PLANES; ++i)
        if (PlaneSide(m_planes[i], v) == 0) outcode |= PLANE_BITS[i];
    return outcode;
}

int CFrustum::TestBox(const vec3_t corners[8]) const {
    // all starts with every bit set so ANDing keeps only planes every corner fails, while any
    // gathers planes some corner fails: all eight outside plane 0 leaves all at 1, OUTSIDE; one
    // corner outside plane 2 alone gives any 4, all 0, PARTIAL.
    int all = OUTCODE_MASK;
    int any = 0;
    for (int i = 0; i < 8; ++i) {
        const int outcode = TestPoint(corners[i]);
        all &= outcode;
        any |= outcode;
    }
    if (any == 0) return FRUSTUM_INSIDE;
    return (all & OUTCODE_MASK) ? FRUSTUM_OUTSIDE : FRUSTUM_PARTIAL;
}
