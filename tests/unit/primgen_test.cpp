// The compiled primitive tables (generated at build time by tools/primgen)
// hold exactly the values of the tables as they were once checked in, and
// exactly what the generator writes; the generated torus and teapot have
// the stated shape, counts and winding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "primgen.h"
#include "renderer/model/primitivetables.h"

namespace {

struct tableCase_t {
    const char* name;
    const primitiveTable_t* table;
    primitiveTableData_t (*generate)();
    float scale;
    bool setW;
    unsigned vertices;    // the count the table keeps
    unsigned referenced;  // the clean tessellation's own vertices, at the front
    unsigned tris;
};

const tableCase_t TABLES[] = {
    {"torus", &g_torusTable, PrimGen_Torus, 2.5f, false, 821, 325, 576},    // 25 x 13 grid
    {"teapot", &g_teapotTable, PrimGen_Teapot, 10.0f, true, 3289, 1568, 2304},  // 32 patches of 7 x 7
};

// 64-bit FNV-1a over the table's bytes: positions, texture coordinates,
// frames (as float bit patterns) and triangle indices, in that order.
uint64_t TableChecksum(const primitiveTable_t& table) {
    uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](const void* data, size_t size) {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    add(table.positions, sizeof(float) * 3 * table.numVertices);
    add(table.texCoords, sizeof(float) * 2 * table.numVertices);
    add(table.frames, sizeof(float) * 9 * table.numVertices);
    add(table.tris, sizeof(uint16_t) * 3 * table.numTris);
    return hash;
}

// The shapes as they were when their tables were last checked in, before
// the build generated them: the generator's own output is no reference for
// itself, so another host's maths library (cos, sin, the teapot's patch
// evaluation) cannot change a shape unnoticed.
TEST(PrimitiveTables, GeneratedTablesEqualTheFormerlyCheckedInValues) {
    struct checksumCase_t {
        const char* name;
        const primitiveTable_t* table;
        uint64_t checksum;
    };
    const checksumCase_t cases[] = {
        {"torus", &g_torusTable, 0xb3113213dae65304ull},
        {"teapot", &g_teapotTable, 0x05ab20b8877c1b4aull},
    };
    for (const checksumCase_t& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TableChecksum(*c.table), c.checksum);
    }
}

// The table's source text holds every float with 9 significant digits, so
// it reads back as the same float.
TEST(PrimitiveTables, StoredTablesMatchTheirGenerator) {
    for (const tableCase_t& c : TABLES) {
        SCOPED_TRACE(c.name);
        const primitiveTableData_t data = c.generate();
        const primitiveTable_t& table = *c.table;
        ASSERT_EQ(table.numVertices, data.positions.size() / 3);
        ASSERT_EQ(data.texCoords.size(), 2u * table.numVertices);
        ASSERT_EQ(data.frames.size(), 9u * table.numVertices);
        ASSERT_EQ(table.numTris, data.tris.size() / 3);
        for (size_t i = 0; i < data.positions.size(); ++i) ASSERT_EQ(table.positions[i], data.positions[i]) << i;
        for (size_t i = 0; i < data.texCoords.size(); ++i) ASSERT_EQ(table.texCoords[i], data.texCoords[i]) << i;
        for (size_t i = 0; i < data.frames.size(); ++i) ASSERT_EQ(table.frames[i], data.frames[i]) << i;
        for (size_t i = 0; i < data.tris.size(); ++i) ASSERT_EQ(table.tris[i], data.tris[i]) << i;
        EXPECT_EQ(table.scale, c.scale);
        EXPECT_EQ(table.setW, c.setW);
    }
}

// The tables keep their customary vertex counts: the triangles use exactly
// the first `referenced` vertices, and the rest repeat the last of them.
TEST(PrimitiveTables, SpareVerticesRepeatTheLastUsedOneAndAreNeverReferenced) {
    for (const tableCase_t& c : TABLES) {
        SCOPED_TRACE(c.name);
        const primitiveTableData_t data = c.generate();
        EXPECT_EQ(data.positions.size() / 3, c.vertices);
        EXPECT_EQ(data.tris.size() / 3, c.tris);
        const std::set<uint16_t> used(data.tris.begin(), data.tris.end());
        ASSERT_EQ(used.size(), c.referenced);
        EXPECT_EQ(*used.rbegin(), c.referenced - 1);  // so they are 0 ... referenced - 1
        const unsigned last = c.referenced - 1;
        for (unsigned v = c.referenced; v < c.vertices; ++v) {
            for (int k = 0; k < 3; ++k) ASSERT_EQ(data.positions[3 * v + k], data.positions[3 * last + k]) << v;
            for (int k = 0; k < 2; ++k) ASSERT_EQ(data.texCoords[2 * v + k], data.texCoords[2 * last + k]) << v;
            for (int k = 0; k < 9; ++k) ASSERT_EQ(data.frames[9 * v + k], data.frames[9 * last + k]) << v;
        }
    }
}

// Triangles wind counter-clockwise seen from outside: the geometric normal
// of every triangle of non-zero area agrees with the stored normal of each
// of its corners. (The teapot's cells next to the knob's top and the
// bottom's centre have one corner pair in the same place.)
TEST(PrimitiveTables, TrianglesWindWithTheStoredNormals) {
    for (const tableCase_t& c : TABLES) {
        SCOPED_TRACE(c.name);
        const primitiveTableData_t data = c.generate();
        for (size_t t = 0; t < data.tris.size(); t += 3) {
            const float* p[3];
            for (int k = 0; k < 3; ++k) p[k] = &data.positions[3 * data.tris[t + k]];
            const double e1[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
            const double e2[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
            const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                 e1[0] * e2[1] - e1[1] * e2[0]};
            if (n[0] * n[0] + n[1] * n[1] + n[2] * n[2] < 1e-16) continue;
            for (int k = 0; k < 3; ++k) {
                const float* stored = &data.frames[9 * data.tris[t + k] + 6];
                EXPECT_GT(n[0] * stored[0] + n[1] * stored[1] + n[2] * stored[2], 0.0) << "triangle " << t / 3;
            }
        }
    }
}

TEST(PrimitiveTables, TorusHasItsRadiiSegmentsAndTextureRange) {
    const primitiveTableData_t data = PrimGen_Torus();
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
}

}  // namespace
