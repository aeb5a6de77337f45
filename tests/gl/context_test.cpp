// The shared context works: it reports a version and what is drawn reads back.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstring>

// The version is compared as major * 10 + minor, so 2.1 gives 21 and 3.0 gives 30.
TEST(GLContext, ReportsCompatibilityVersionAtLeast21) {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    EXPECT_GE(major * 10 + minor, 21);
    EXPECT_NE(glGetString(GL_RENDERER), nullptr);
}

// With identity matrices the quad spans x from -1 to 0, which is columns 0 to 127 of the 256-pixel
// surface; column 10 falls inside it and column 246 outside, both on row 128.
TEST(GLContext, DrawnQuadReadsBackWithItsColour) {
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1.0f, 0.0f, 0.0f);
    glBegin(GL_QUADS);  // covers the left half of the surface
    glVertex2f(-1, -1);
    glVertex2f(0, -1);
    glVertex2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
    // Waits for drawing to finish before the pixels are read back.
    glFinish();

    unsigned char left[4] = {}, right[4] = {};
    glReadPixels(10, 128, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, left);
    glReadPixels(246, 128, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, right);
    EXPECT_EQ(left[0], 255);
    EXPECT_EQ(left[2], 0);
    EXPECT_EQ(right[0], 0);
    EXPECT_EQ(right[2], 255);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
