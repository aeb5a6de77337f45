// Builds the stored primitive tables and writes them as C++ source.
// Plain C++; no GL, no wx, nothing from the engine.
#include "primgen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr double PI = 3.14159265358979323846;

void AddTorusVertex(primitiveTableData_t& data, int i, int j) {
    const double theta = 2.0 * PI * i / PRIMGEN_TORUS_RING_SEGMENTS;
    const double phi = 2.0 * PI * j / PRIMGEN_TORUS_TUBE_SEGMENTS;
    const double R = PRIMGEN_TORUS_RING_RADIUS, r = PRIMGEN_TORUS_TUBE_RADIUS;
    const double ring = R + r * std::cos(phi);
    PrimGen_Push(data.positions, {ring * std::cos(theta), r * std::sin(phi), -ring * std::sin(theta)});
    PrimGen_Push(data.texCoords, {0.5 * i / PRIMGEN_TORUS_RING_SEGMENTS, 0.5 * j / PRIMGEN_TORUS_TUBE_SEGMENTS});
    // Tangent along s (around the ring), binormal along t (around the tube),
    // normal outward = tangent x binormal.
    PrimGen_Push(data.frames, {-std::sin(theta), 0.0, -std::cos(theta)});
    PrimGen_Push(data.frames, {-std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)});
    PrimGen_Push(data.frames, {std::cos(phi) * std::cos(theta), std::sin(phi), -std::cos(phi) * std::sin(theta)});
}

// A C++ float literal that reads back as exactly value (9 significant
// digits). The program never sets a locale, so the decimal point is '.'.
std::string FloatLiteral(float value) {
    char number[32];
    std::snprintf(number, sizeof(number), "%.9g", static_cast<double>(value));
    std::string text = number;
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";  // a float literal needs it
    return text + "f";
}

void AppendArray(std::string& out, const char* type, const std::string& name, const std::vector<float>& values,
                 int perLine) {
    out += "const " + std::string(type) + " " + name + "[] = {\n";
    for (size_t i = 0; i < values.size(); ++i) {
        out += (i % perLine == 0 ? "    " : " ") + FloatLiteral(values[i]) + ",";
        if (i % perLine == static_cast<size_t>(perLine - 1) || i + 1 == values.size()) out += "\n";
    }
    out += "};\n\n";
}
}  // namespace

void PrimGen_Push(std::vector<float>& out, std::initializer_list<double> values) {
    for (double v : values) out.push_back(static_cast<float>(v));
}

// The built-in shapes keep the vertex counts they have always been listed
// with, while their clean tessellations need fewer vertices. The spare ones
// repeat the last vertex and no triangle names them, so the bounds and the
// drawn shape (which see only referenced vertices) do not change.
void PrimGen_PadVertices(primitiveTableData_t& data, size_t count) {
    const size_t have = data.positions.size() / 3;
    if (have == 0) return;
    for (size_t i = have; i < count; ++i) {
        for (int k = 0; k < 3; ++k) data.positions.push_back(data.positions[3 * (have - 1) + k]);
        for (int k = 0; k < 2; ++k) data.texCoords.push_back(data.texCoords[2 * (have - 1) + k]);
        for (int k = 0; k < 9; ++k) data.frames.push_back(data.frames[9 * (have - 1) + k]);
    }
}

primitiveTableData_t PrimGen_Torus() {
    primitiveTableData_t data;
    const int columns = PRIMGEN_TORUS_RING_SEGMENTS + 1;
    for (int j = 0; j <= PRIMGEN_TORUS_TUBE_SEGMENTS; ++j)
        for (int i = 0; i < columns; ++i) AddTorusVertex(data, i, j);
    for (int j = 0; j < PRIMGEN_TORUS_TUBE_SEGMENTS; ++j) {
        for (int i = 0; i < PRIMGEN_TORUS_RING_SEGMENTS; ++i) {
            const uint16_t a = static_cast<uint16_t>(j * columns + i);
            const uint16_t b = static_cast<uint16_t>(a + 1), c = static_cast<uint16_t>(a + columns);
            const uint16_t d = static_cast<uint16_t>(c + 1);
            data.tris.insert(data.tris.end(), {a, b, c, b, d, c});
        }
    }
    PrimGen_PadVertices(data, PRIMGEN_TORUS_VERTICES);
    return data;
}

std::string PrimGen_WriteTable(const primitiveTableData_t& data, const char* prefix, const char* tableName,
                               float scale, bool setW) {
    std::string out;
    const std::string p = prefix;
    unsigned referenced = 0;
    for (uint16_t index : data.tris) referenced = std::max(referenced, index + 1u);
    const size_t vertices = data.positions.size() / 3;
    if (referenced > 0 && referenced < vertices)
        out += "// Vertices " + std::to_string(referenced) + " ... " + std::to_string(vertices - 1) + " repeat vertex " +
               std::to_string(referenced - 1) + " and no triangle refers to them: they only keep the\n"
               "// shape's customary vertex count.\n\n";
    AppendArray(out, "float", p + "Positions", data.positions, 3);
    AppendArray(out, "float", p + "TexCoords", data.texCoords, 2);
    AppendArray(out, "float", p + "Frames", data.frames, 9);
    out += "const uint16_t " + p + "Tris[] = {\n";
    for (size_t i = 0; i < data.tris.size(); i += 3)
        out += "    " + std::to_string(data.tris[i]) + ", " + std::to_string(data.tris[i + 1]) + ", " +
               std::to_string(data.tris[i + 2]) + ",\n";
    out += "};\n\n";
    return out + "const primitiveTable_t " + tableName + " = {" + p + "Positions, " + p + "TexCoords, " + p + "Frames, " +
           p + "Tris, " + std::to_string(vertices) + ", " + std::to_string(data.tris.size() / 3) + ", " +
           FloatLiteral(scale) + ", " + (setW ? "true" : "false") + "};\n";
}
