// What the GLSL page shows and keeps in step, without any control or GL
// call: the uniform list's rows made from a program's active uniforms, the
// constant choices offered per uniform type and the values a new stage
// uniform starts with. No GL calls. No wx.
#pragma once
#include <GL/glew.h>

#include <string>
#include <vector>

#include "renderer/program/programuniforms.h"

class CShaderStageGLSL;
struct stageUniform_t;

// One row of the "Active Uniforms:" list.
struct uniformRow_t {
    std::string name;      // as the program reports it ("colours[0]" for an array)
    std::string typeName;  // from the GLSL type table, or "0x%04X" for a type it lacks
    int size = 0;          // the program's array size
    GLenum type = 0;       // the program's GL type
};

// The rows for a program's active uniforms, in order; names containing
// "gl_" are the driver's own and are left out.
std::vector<uniformRow_t> GLSLUniforms_Rows(const std::vector<activeUniform_t>& active);

// The stage uniform a row stands for: the reported name up to any "[" (a
// program reports the array "colours" as "colours[0]", and the stage
// resolves its uniform "colours" against it).
std::string GLSLUniforms_StageName(const std::string& reported);

// The values and constant a uniform new to the stage starts with: a 4x4
// matrix is bound to the object matrix and stores nothing; any other type
// stores components x array size zeros (at most the readers' limit).
struct newUniform_t {
    unsigned numValues = 0;
    int constant = 0;  // an eConstantUniform
};
newUniform_t GLSLUniforms_NewUniform(GLenum type, int size);

// Removes every stage uniform no row stands for, keeping the others'
// order, then adds every row's uniform the stage lacks
// (GLSLUniforms_NewUniform) while there is room. Clears the special slots
// (ResolveUniforms fills them again). True when the stage changed.
bool GLSLUniforms_SyncStage(CShaderStageGLSL& stage, const std::vector<uniformRow_t>& rows);

// A constant offered for a uniform: the text shown and the constant id.
struct constantChoice_t {
    const char* text;
    int id;  // an eConstantUniform; 0 = the values are given
};
// The choices for a float uniform type (GL_FLOAT to GL_FLOAT_VEC4); empty
// for any other type.
std::vector<constantChoice_t> GLSLUniforms_FloatChoices(GLenum type);
// The matrix choices ("Object Matrix").
std::vector<constantChoice_t> GLSLUniforms_MatrixChoices();
// The id of the first choice with exactly this text; 0 when none has it.
int GLSLUniforms_IdOfText(const std::vector<constantChoice_t>& choices, const std::string& text);
// The text of the first choice with this id; null when none has it.
const char* GLSLUniforms_TextOfId(const std::vector<constantChoice_t>& choices, int id);
