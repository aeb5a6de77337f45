// The GLSL uniform type table and its three look-ups. No GL calls. No wx.
#include "renderer/program/glsltypes.h"

#include "document/system/asciifold.h"
#include "document/core/engine.h"

// Rows are searched from the top and the first match wins, so a type or name listed twice resolves
// to its earliest row. For example, "matrix 3x3" has 9 components, is float and is a matrix.
const glslType_t g_glslTypeTable[] = {
    {"float", GL_FLOAT, 1, true, false},
    {"float[2]", GL_FLOAT_VEC2_ARB, 2, true, false},
    {"float[3]", GL_FLOAT_VEC3_ARB, 3, true, false},
    {"float[4]", GL_FLOAT_VEC4_ARB, 4, true, false},
    {"int", GL_INT, 1, false, false},
    {"int[2]", GL_INT_VEC2_ARB, 2, false, false},
    {"int[3]", GL_INT_VEC3_ARB, 3, false, false},
    {"int[4]", GL_INT_VEC4_ARB, 4, false, false},
    {"bool", GL_BOOL_ARB, 1, false, false},
    {"bool[2]", GL_BOOL_VEC2_ARB, 2, false, false},
    {"bool[3]", GL_BOOL_VEC3_ARB, 3, false, false},
    {"bool[4]", GL_BOOL_VEC4_ARB, 4, false, false},
    {"matrix 2x2", GL_FLOAT_MAT2_ARB, 4, true, true},
    {"matrix 3x3", GL_FLOAT_MAT3_ARB, 9, true, true},
    {"matrix 4x4", GL_FLOAT_MAT4_ARB, 16, true, true},
    {"Tex 1D", GL_SAMPLER_1D_ARB, 1, false, false},
    {"Tex 2D", GL_SAMPLER_2D_ARB, 1, false, false},
    {"Tex 3D", GL_SAMPLER_3D_ARB, 1, false, false},
    {"Tex Cube", GL_SAMPLER_CUBE_ARB, 1, false, false},
    {"Tex 1DSh", GL_SAMPLER_1D_SHADOW_ARB, 1, false, false},
    {"Tex 2DSh", GL_SAMPLER_2D_SHADOW_ARB, 1, false, false},
    {"Rect 2D", GL_SAMPLER_2D_RECT_ARB, 1, false, false},
    {"Rect 2DSh", GL_SAMPLER_2D_RECT_SHADOW_ARB, 1, false, false},
};
// The count comes from the array size, so adding a row needs no other change here.
const int g_numGLSLTypes = static_cast<int>(sizeof(g_glslTypeTable) / sizeof(g_glslTypeTable[0]));

namespace {
// Reports a type or name the table does not hold.
void ReportUndefined() { ENGINE_ASSERT_MSG(false, "Undefined GLSL type."); }
}  // namespace

// This is a linear scan that makes no report, which lets the callers below decide when a miss is
// an error.
const glslType_t* FindGLSLType(GLenum type) {
    for (int i = 0; i < g_numGLSLTypes; ++i)
        if (g_glslTypeTable[i].type == type) return &g_glslTypeTable[i];
    return nullptr;
}

const char* GetGLSLTypeName(GLenum type) {
    const glslType_t* row = FindGLSLType(type);
    // After the report, null is still returned, so callers must handle a null name.
    if (!row) ReportUndefined();
    return row ? row->name : nullptr;
}

// A null name skips the search and is reported like a name that matched nothing. The 0 returned
// equals none of the table's GL enumerators.
GLenum GetGLSLTypeFromName(const char* name) {
    if (name)
        for (int i = 0; i < g_numGLSLTypes; ++i)
            if (Ascii_EqualIgnoringCase(g_glslTypeTable[i].name, name)) return g_glslTypeTable[i].type;
    ReportUndefined();
    return 0;
}

// For example, GL_FLOAT_VEC3_ARB gives 3 and GL_FLOAT_MAT4_ARB gives 16. A type not in the table
// gives 0 after the report.
int GetGLSLTypeSize(GLenum type) {
    const glslType_t* row = FindGLSLType(type);
    if (!row) ReportUndefined();
    return row ? row->components : 0;
}
