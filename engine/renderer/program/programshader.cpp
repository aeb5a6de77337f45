// CProgramShader: reading a shader source through the file system, compiling
// it, and printing driver info logs bounded and verbatim. Needs GL; no wx.
#include "renderer/program/programshader.h"

#include <vector>

#include "document/core/console.h"
#include "document/core/fileobject.h"

namespace {
CConsole* Console() { return CConsole::GetInstance(); }

// Text: no zero byte and no control byte other than tab, line ends, vertical
// tab and form feed (a compiler would stop at the first zero).
bool IsText(const std::string& bytes) {
    for (unsigned char c : bytes)
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    return true;
}

// Prints text with every "^" doubled, so the log shows as the driver wrote it.
void PrintVerbatim(const char* text, size_t length) {
    std::string piece;
    piece.reserve(4096);
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == '^') piece.push_back('^');
        piece.push_back(text[i]);
        if (piece.size() >= 4000) {
            Console()->PrintErrorDetail("%s", piece.c_str());
            piece.clear();
        }
    }
    if (!piece.empty()) Console()->PrintErrorDetail("%s", piece.c_str());
}
}  // namespace

void Program_PrintInfoLog(GLhandleARB object) {
    GLint length = 0;
    glGetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
    if (length < 0) length = 0;
    // Only the part that is printed is fetched: a log of megabytes costs
    // neither the memory nor the console.
    const GLint fetched = length < PROGRAM_MAX_LOG_PRINTED ? length : PROGRAM_MAX_LOG_PRINTED;
    std::vector<char> log(static_cast<size_t>(fetched) + 1, '\0');
    GLsizei written = 0;
    glGetInfoLogARB(object, fetched + 1, &written, log.data());
    if (written < 0 || written > fetched) written = fetched;
    Console()->PrintErrorDetail("-------------------------------------------------\n");
    PrintVerbatim(log.data(), static_cast<size_t>(written));
    const GLint characters = length > 0 ? length - 1 : 0;  // the length counts the final zero
    if (characters > written)
        Console()->PrintErrorDetail("\n... (%i more character(s) not shown)", characters - written);
    Console()->PrintErrorDetail("\n(%i character(s) printed)\n\n", static_cast<int>(length));
}

CProgramShader::CProgramShader(const char* fileName, GLenum type)
    : m_name(fileName ? fileName : ""), m_type(type) {
    std::string source;
    if (ReadSource(source)) Compile(source);
}

CProgramShader::~CProgramShader() {
    if (m_handle) glDeleteObjectARB(m_handle);
}

bool CProgramShader::ReadSource(std::string& source) const {
    const char* path = m_name.c_str();
    CFileObject file(eFileType_VFS);
    if (!file.Open(path, "rb")) {
        Console()->Print("^1Error: Unable to open GLSL shader file %s.\n", path);
        return false;
    }
    const long size = file.GetFileSize(path);
    if (size > PROGRAM_MAX_SOURCE_BYTES) {
        Console()->Print("^1Error: GLSL shader file %s is too large (%li bytes, at most %li).\n",
                         path, size, PROGRAM_MAX_SOURCE_BYTES);
        return false;
    }
    source.assign(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    const int read = size > 0 ? file.Read(source.data(), source.size()) : 0;
    source.resize(read > 0 ? static_cast<size_t>(read) : 0);
    if (source.empty()) {
        Console()->Print("^1Error: GLSL shader file %s is empty.\n", path);
        return false;
    }
    if (!IsText(source)) {
        Console()->Print("^1Error: GLSL shader file %s is not text.\n", path);
        return false;
    }
    return true;
}

void CProgramShader::Compile(const std::string& source) {
    m_handle = glCreateShaderObjectARB(m_type);
    if (!m_handle) return;
    const GLcharARB* text = source.c_str();
    glShaderSourceARB(m_handle, 1, &text, nullptr);
    glCompileShaderARB(m_handle);
    GLint status = 0;
    glGetObjectParameterivARB(m_handle, GL_OBJECT_COMPILE_STATUS_ARB, &status);
    m_compiled = status == 1;
    if (m_compiled) return;
    Console()->Print("\n^1Error: A problem occured while compiling a program shader.\n");
    Console()->PrintErrorDetail("Program Shader: ^13%s^15\n", m_name.c_str());
    Program_PrintInfoLog(m_handle);
}
