// CGLSLLoader: reads a .glsl program description, Lua code that assigns
// "vertexShaders", "fragmentShaders" and "attributes", run in the script
// host's sandbox over the attribute-kind constants. Reading the description
// needs no GL; LoadFile (renderer/program/glslloader_program.cpp, renderer
// library) hands what it read to a program object. No wx.
#pragma once
#include <string>
#include <vector>

class CProgram;

// Limits of one description.
constexpr unsigned GLSL_MAX_SHADER_FILES = 8;   // names per shader list
constexpr unsigned GLSL_MAX_ATTRIBUTES = 16;    // entries of "attributes"
// Largest description file read; a description is a few lines.
constexpr long GLSL_MAX_DESCRIPTION_BYTES = 256 * 1024;
// Messages printed for one file before the rest are only counted.
constexpr int GLSL_MAX_MESSAGES = 16;

struct glslAttribute_t {
    std::string name;  // the attribute's name in the program
    int kind;          // ATTRIBUTE_BINORMAL, ATTRIBUTE_TANGENT or ATTRIBUTE_WEIGHT (0 to 2)
};

// What a description lists, in file order.
struct glslDescription_t {
    std::vector<std::string> vertexShaders;    // at most GLSL_MAX_SHADER_FILES
    std::vector<std::string> fragmentShaders;  // at most GLSL_MAX_SHADER_FILES
    std::vector<glslAttribute_t> attributes;   // at most GLSL_MAX_ATTRIBUTES
};

class CGLSLLoader {
public:
    // Builds the constants table once per Lua state and keeps it in the
    // registry. Requires an initialised script manager; false when it is not.
    static bool Init();

    // Reads the description at path (through the virtual file system) and
    // hands it to program: each shader file to the program manager and the
    // program, each attribute to the program. Problems are reported.
    static void LoadFile(const char* path, CProgram* program);

    // Reads the description at path into description (emptied first).
    // Problems are reported by file and command; nothing is returned.
    static void ReadDescription(const char* path, glslDescription_t& description);
    // As ReadDescription, over text already in memory; name names it in messages.
    static void ReadText(const char* name, const char* text, size_t length,
                         glslDescription_t& description);
};
