// Listing a linked program's active uniforms through
// glGetObjectParameterivARB and glGetActiveUniformARB. No wx.
#include "renderer/program/programuniforms.h"

#include "renderer/program/program.h"

// Asks the driver for the active uniform count, then reads each uniform's name, size and type by
// index; a null or unlinked program gives an empty list.
std::vector<activeUniform_t> Program_GetActiveUniforms(const CProgram* program) {
    std::vector<activeUniform_t> uniforms;
    if (!program || !program->IsLinked()) return uniforms;
    const GLhandleARB handle = program->GetHandle();
    GLint count = 0;
    glGetObjectParameterivARB(handle, GL_OBJECT_ACTIVE_UNIFORMS_ARB, &count);
    // Caps the loop, so a driver reporting 5000 uniforms yields only the first 1024.
    if (count > PROGRAM_MAX_LISTED_UNIFORMS) count = PROGRAM_MAX_LISTED_UNIFORMS;
    for (GLint i = 0; i < count; ++i) {
        char name[PROGRAM_UNIFORM_NAME_BUFFER] = {};
        GLsizei length = 0;
        activeUniform_t uniform;
        glGetActiveUniformARB(handle, static_cast<GLuint>(i), PROGRAM_UNIFORM_NAME_BUFFER, &length,
                              &uniform.size, &uniform.type, name);
        // The name still ends inside the buffer when the driver fills all 64 bytes.
        name[PROGRAM_UNIFORM_NAME_BUFFER - 1] = '\0';
        uniform.name = name;
        uniforms.push_back(uniform);
    }
    return uniforms;
}
