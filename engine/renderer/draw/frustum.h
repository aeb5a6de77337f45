// CFrustum: the perspective view volume used for the projection matrix and
// for culling boxes. Planes 0 to 3 (left, right, top, bottom) pass through
// the eye with inward normals; planes 4 and 5 stay zero and reject nothing.
// GL only in ApplyProjection; no wx.
#pragma once
#include "document/core/singleton.h"
#include "document/math/mathlib.h"

constexpr int FRUSTUM_PLANES = 6;

// TestBox results.
constexpr int FRUSTUM_OUTSIDE = 0;  // every corner outside one plane: cull
constexpr int FRUSTUM_PARTIAL = 1;
constexpr int FRUSTUM_INSIDE = 2;

class CFrustum : public CSingleton<CFrustum> {
    friend class CSingleton<CFrustum>;

public:
    // width and height give the aspect; fov is the vertical field of view in degrees.
    void SetPerspective(float width, float height, float zNear, float zFar, float fovDegrees);
    // glFrustum with the stored extents on the current matrix.
    void ApplyProjection() const;
    // Outcode: bit 0 plane 0 outside, bit 1 plane 1, bit 2 plane 2, bit 3
    // plane 3, bit 5 plane 4, bit 4 plane 5.
    int TestPoint(const vec3_t& v) const;
    // FRUSTUM_INSIDE, FRUSTUM_PARTIAL or FRUSTUM_OUTSIDE for eight corners.
    int TestBox(const vec3_t corners[8]) const;

    const plane_t& GetPlane(int index) const { return m_planes[index]; }

    float m_bottom = 0.0f, m_top = 0.0f, m_left = 0.0f, m_right = 0.0f;
    float m_near = 0.0f, m_far = 0.0f;
    plane_t m_planes[FRUSTUM_PLANES] = {};

private:
    CFrustum() = default;
    ~CFrustum() = default;
};
