// CProgramShader: one GLSL shader object compiled from one source file of
// the virtual file system, shared between programs by file name. Needs GL
// (GLEW, GL_ARB_shader_objects); no wx.
#pragma once
#include <GL/glew.h>

#include <string>

#include "document/core/refcount.h"

// Largest shader source file compiled.
constexpr long PROGRAM_MAX_SOURCE_BYTES = 1024 * 1024;
// Characters of one driver info log printed in the console; the rest is counted.
constexpr int PROGRAM_MAX_LOG_PRINTED = 16 * 1024;

class CProgramShader : public CRefCount {
public:
    // Reads the file and compiles it; a file that cannot be read (missing,
    // empty, not text, too large) is reported and leaves no GL object.
    CProgramShader(const char* fileName, GLenum type);
    ~CProgramShader() override;

    const std::string& GetName() const { return m_name; }
    GLhandleARB GetHandle() const { return m_handle; }
    GLenum GetType() const { return m_type; }
    bool IsCompiled() const { return m_compiled; }

private:
    // The file's text, or false with a message.
    bool ReadSource(std::string& source) const;
    void Compile(const std::string& source);

    std::string m_name;        // the file path as requested (lower case)
    GLhandleARB m_handle = 0;  // owned GL shader object; 0 when the file did not load
    GLenum m_type;             // GL_VERTEX_SHADER_ARB or GL_FRAGMENT_SHADER_ARB
    bool m_compiled = false;   // the driver reported a successful compile
};

// Prints a driver info log to the standard error, as the details of the
// error reported before it, exactly as written (colour codes
// escaped, never used as a format), at most PROGRAM_MAX_LOG_PRINTED
// characters of it, followed by the count line with the driver's length.
void Program_PrintInfoLog(GLhandleARB object);
