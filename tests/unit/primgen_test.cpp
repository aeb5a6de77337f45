// The stored primitive tables are exactly what the generator in
// tools/primgen writes, and the generated torus has the stated shape.
#include <gtest/gtest.h>

#include <cmath>

#include "model/primitivetables.h"
#include "primgen.h"

namespace {

// The table's source text holds every float with 9 significant digits, so
// it reads back as the same float.
TEST(PrimitiveTables, TorusTableMatchesItsGenerator) {
    const primitiveTableData_t data = PrimGen_Torus();
    const primitiveTable_t& table = g_torusTable;
    ASSERT_EQ(table.numVertices, data.positions.size() / 3);
    ASSERT_EQ(table.numTris, data.tris.size() / 3);
    for (size_t i = 0; i < data.positions.size(); ++i) ASSERT_EQ(table.positions[i], data.positions[i]) << i;
    for (size_t i = 0; i < data.texCoords.size(); ++i) ASSERT_EQ(table.texCoords[i], data.texCoords[i]) << i;
    for (size_t i = 0; i < data.frames.size(); ++i) ASSERT_EQ(table.frames[i], data.frames[i]) << i;
    for (size_t i = 0; i < data.tris.size(); ++i) ASSERT_EQ(table.tris[i], data.tris[i]) << i;
    EXPECT_EQ(table.scale, 2.5f);
    EXPECT_FALSE(table.setW);
}

TEST(PrimitiveTables, TorusHasItsRadiiSegmentsAndTextureRange) {
    const primitiveTableData_t data = PrimGen_Torus();
    EXPECT_EQ(data.tris.size() / 3, 576u);  // 24 x 12 quads
    for (size_t v = 0; v < data.positions.size() / 3; ++v) {
        const float x = data.positions[3 * v] * 2.5f, y = data.positions[3 * v + 1] * 2.5f;
        const float z = data.positions[3 * v + 2] * 2.5f;
        const float fromAxis = std::sqrt(x * x + z * z);
        EXPECT_GE(fromAxis, 1.5f - 1e-5f);
        EXPECT_LE(fromAxis, 2.5f + 1e-5f);
        // On the tube: distance 0.5 from the ring of radius 2.
        EXPECT_NEAR(std::hypot(fromAxis - 2.0f, y), 0.5f, 1e-5f);
        for (int k = 0; k < 2; ++k) {
            EXPECT_GE(data.texCoords[2 * v + k], 0.0f);
            EXPECT_LE(data.texCoords[2 * v + k], 0.5f);
        }
    }
    // Triangles wind counter-clockwise seen from outside: their geometric
    // normal agrees with the stored normal of their first corner.
    for (size_t t = 0; t < data.tris.size(); t += 3) {
        const float* p[3];
        for (int c = 0; c < 3; ++c) p[c] = &data.positions[3 * data.tris[t + c]];
        const float e1[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
        const float e2[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
        const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                            e1[0] * e2[1] - e1[1] * e2[0]};
        const float* stored = &data.frames[9 * data.tris[t] + 6];
        EXPECT_GT(n[0] * stored[0] + n[1] * stored[1] + n[2] * stored[2], 0.0f) << t / 3;
    }
}

}  // namespace
