// The frustum's projection on GL: ApplyProjection multiplies the standard
// perspective matrix onto the current matrix.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include "renderer/draw/frustum.h"

TEST(FrustumGL, ApplyProjectionLoadsThePerspectiveMatrix) {
    CFrustum* frustum = CFrustum::GetInstance();
    frustum->SetPerspective(640, 480, 1.0f, 100.0f, 90.0f);  // top 1, right 4/3
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    frustum->ApplyProjection();
    float m[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // 2n/(r-l) = 0.75, 2n/(t-b) = 1, -(f+n)/(f-n) = -101/99, -2fn/(f-n) = -200/99.
    const float expected[16] = {0.75f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -101.0f / 99.0f, -1, 0, 0, -200.0f / 99.0f, 0};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], expected[i], 1e-5f) << i;
}
