// Generators of the stored primitive tables: positions, texture
// coordinates, tangent frames and triangles of the built-in shapes that are
// compiled in as tables rather than built at start-up. Plain C++; no GL, no
// wx, nothing from the engine.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

struct primitiveTableData_t {
    std::vector<float> positions;  // 3 per vertex, before the build-time scale
    std::vector<float> texCoords;  // 2 per vertex
    std::vector<float> frames;     // 9 per vertex: tangent, binormal, normal (unit)
    std::vector<uint16_t> tris;    // 3 per triangle
};

// The vertex counts the built-in shapes are known by: each table holds its
// clean tessellation (1568 and 325 vertices) followed by copies of its last
// vertex up to this count, which no triangle refers to.
constexpr size_t PRIMGEN_TEAPOT_VERTICES = 3289;
constexpr size_t PRIMGEN_TORUS_VERTICES = 821;

constexpr int PRIMGEN_TEAPOT_PATCH_STEPS = 6;  // quads along each side of a patch

constexpr int PRIMGEN_TORUS_RING_SEGMENTS = 24;  // around the y axis
constexpr int PRIMGEN_TORUS_TUBE_SEGMENTS = 12;  // around the tube
constexpr float PRIMGEN_TORUS_RING_RADIUS = 0.8f;  // table units (x 2.5 when built)
constexpr float PRIMGEN_TORUS_TUBE_RADIUS = 0.2f;

// A torus around the y axis: s = 0 ... 0.5 around the ring, t = 0 ... 0.5
// around the tube; the seams repeat their first row and column so texture
// coordinates do not wrap. Triangles wind counter-clockwise seen from outside.
primitiveTableData_t PrimGen_Torus();

// The teapot: y up, spout towards +x, 32 patches of 6 x 6 quads (2304
// triangles); tangent along s, binormal along t, normal outwards; texture
// coordinates within 0 ... 1. Table units: x 10 when built.
primitiveTableData_t PrimGen_Teapot();

// Fills the vertex arrays up to count vertices with copies of the last one
// (triangles untouched); nothing when there are already count or more.
void PrimGen_PadVertices(primitiveTableData_t& data, size_t count);

// Appends the values to out as floats.
void PrimGen_Push(std::vector<float>& out, std::initializer_list<double> values);

// The C++ source of a table: arrays named prefix + "Positions" ... and a
// primitiveTable_t named tableName.
std::string PrimGen_WriteTable(const primitiveTableData_t& data, const char* prefix, const char* tableName,
                               float scale, bool setW);
