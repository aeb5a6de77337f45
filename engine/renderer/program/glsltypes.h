// The table of GLSL uniform types: the name the editor shows for a GL type,
// its component count and whether its values are floats. GL enumerator
// values only; no GL calls, no GL context needed. No wx.
#pragma once
#include <GL/glew.h>

struct glslType_t {
    const char* name;     // as shown in the editor ("float[3]", "Tex 2D")
    GLenum type;          // what the driver reports for an active uniform
    int components;       // values per element
    bool isFloat;         // false: values are uploaded as integers
    bool isMatrix;        // a matrix: no vector upload call fits it
};

// The 23 rows, in search order.
extern const glslType_t g_glslTypeTable[];
extern const int g_numGLSLTypes;

// The row of a GL type, or null (no report).
const glslType_t* FindGLSLType(GLenum type);
// The name of a GL type; an assertion report and null for a type not in the table.
const char* GetGLSLTypeName(GLenum type);
// The GL type of a name matched ignoring ASCII case; an assertion report and 0 when none.
GLenum GetGLSLTypeFromName(const char* name);
// The component count of a GL type; an assertion report and 0 when none.
int GetGLSLTypeSize(GLenum type);
