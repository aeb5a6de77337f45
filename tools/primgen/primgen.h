// Generators of the stored primitive tables: positions, texture
// coordinates, tangent frames and triangles of the built-in shapes that are
// compiled in as tables rather than built at start-up. Plain C++; no GL, no
// wx, nothing from the engine.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct primitiveTableData_t {
    std::vector<float> positions;  // 3 per vertex, before the build-time scale
    std::vector<float> texCoords;  // 2 per vertex
    std::vector<float> frames;     // 9 per vertex: tangent, binormal, normal (unit)
    std::vector<uint16_t> tris;    // 3 per triangle
};

constexpr int PRIMGEN_TORUS_RING_SEGMENTS = 24;  // around the y axis
constexpr int PRIMGEN_TORUS_TUBE_SEGMENTS = 12;  // around the tube
constexpr float PRIMGEN_TORUS_RING_RADIUS = 0.8f;  // table units (x 2.5 when built)
constexpr float PRIMGEN_TORUS_TUBE_RADIUS = 0.2f;

// A torus around the y axis: s = 0 ... 0.5 around the ring, t = 0 ... 0.5
// around the tube; the seams repeat their first row and column so texture
// coordinates do not wrap. Triangles wind counter-clockwise seen from outside.
primitiveTableData_t PrimGen_Torus();

// The C++ source of a table: arrays named prefix + "Positions" ... and a
// primitiveTable_t named tableName.
std::string PrimGen_WriteTable(const primitiveTableData_t& data, const char* prefix, const char* tableName,
                               float scale, bool setW);
