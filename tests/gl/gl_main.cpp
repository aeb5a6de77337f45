// Entry point of the GL tests: one hidden context shared by every test.
#include <gtest/gtest.h>

#include "gl/gl_context.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest's discovery) needs no context.
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    if (!GLTest_CreateContext()) return 1;
    const int result = RUN_ALL_TESTS();
    GLTest_DestroyContext();
    return result;
}
