// Builds the stored primitive tables and writes them as C++ source.
// Plain C++; no GL, no wx, nothing from the engine.
#include "primgen.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr double PI = 3.14159265358979323846;

void Push(std::vector<float>& out, std::initializer_list<double> values) {
    for (double v : values) out.push_back(static_cast<float>(v));
}

void AddTorusVertex(primitiveTableData_t& data, int i, int j) {
    const double theta = 2.0 * PI * i / PRIMGEN_TORUS_RING_SEGMENTS;
    const double phi = 2.0 * PI * j / PRIMGEN_TORUS_TUBE_SEGMENTS;
    const double R = PRIMGEN_TORUS_RING_RADIUS, r = PRIMGEN_TORUS_TUBE_RADIUS;
    const double ring = R + r * std::cos(phi);
    Push(data.positions, {ring * std::cos(theta), r * std::sin(phi), -ring * std::sin(theta)});
    Push(data.texCoords, {0.5 * i / PRIMGEN_TORUS_RING_SEGMENTS, 0.5 * j / PRIMGEN_TORUS_TUBE_SEGMENTS});
    // Tangent along s (around the ring), binormal along t (around the tube),
    // normal outward = tangent x binormal.
    Push(data.frames, {-std::sin(theta), 0.0, -std::cos(theta)});
    Push(data.frames, {-std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)});
    Push(data.frames, {std::cos(phi) * std::cos(theta), std::sin(phi), -std::cos(phi) * std::sin(theta)});
}

void AppendArray(std::string& out, const char* type, const std::string& name, const std::vector<float>& values,
                 int perLine) {
    out += "const " + std::string(type) + " " + name + "[] = {\n";
    char number[32];
    for (size_t i = 0; i < values.size(); ++i) {
        std::snprintf(number, sizeof(number), "%.9g", static_cast<double>(values[i]));
        std::string text = number;
        if (text.find_first_of(".eEn") == std::string::npos) text += ".0";  // a float literal needs it
        text += "f,";
        std::snprintf(number, sizeof(number), "%s", text.c_str());
        out += (i % perLine == 0 ? "    " : " ") + std::string(number);
        if (i % perLine == static_cast<size_t>(perLine - 1) || i + 1 == values.size()) out += "\n";
    }
    out += "};\n\n";
}
}  // namespace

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
    return data;
}

std::string PrimGen_WriteTable(const primitiveTableData_t& data, const char* prefix, const char* tableName,
                               float scale, bool setW) {
    std::string out;
    const std::string p = prefix;
    AppendArray(out, "float", p + "Positions", data.positions, 3);
    AppendArray(out, "float", p + "TexCoords", data.texCoords, 2);
    AppendArray(out, "float", p + "Frames", data.frames, 9);
    out += "const uint16_t " + p + "Tris[] = {\n";
    for (size_t i = 0; i < data.tris.size(); i += 3)
        out += "    " + std::to_string(data.tris[i]) + ", " + std::to_string(data.tris[i + 1]) + ", " +
               std::to_string(data.tris[i + 2]) + ",\n";
    out += "};\n\n";
    char line[256];
    std::snprintf(line, sizeof(line), "const primitiveTable_t %s = {%sPositions, %sTexCoords, %sFrames, %sTris, %zu, %zu, %.9gf, %s};\n",
                  tableName, prefix, prefix, prefix, prefix, data.positions.size() / 3, data.tris.size() / 3,
                  static_cast<double>(scale), setW ? "true" : "false");
    return out + line;
}
