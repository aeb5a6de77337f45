// The active uniforms of a linked GLSL program as the driver reports them
// (name, array size, GL type), for callers outside the renderer such as the
// editor's GLSL page. Needs GL with a current context; no wx.
#pragma once
#include <GL/glew.h>

#include <string>
#include <vector>

class CProgram;

// Characters of an active uniform's name read from the driver, the
// terminating zero included.
constexpr int PROGRAM_UNIFORM_NAME_BUFFER = 64;
// The most active uniforms listed; a driver reporting more is not believed
// beyond this.
constexpr int PROGRAM_MAX_LISTED_UNIFORMS = 1024;

struct activeUniform_t {
    std::string name;  // at most PROGRAM_UNIFORM_NAME_BUFFER - 1 characters
    int size = 0;      // array size (1 for a plain uniform)
    GLenum type = 0;   // GL type, e.g. GL_FLOAT_VEC3_ARB
};

// The active uniforms in the driver's index order; empty without a program
// or when the program is not linked.
std::vector<activeUniform_t> Program_GetActiveUniforms(const CProgram* program);
