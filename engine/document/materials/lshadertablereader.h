// CLShaderTableReader: turns the "fixed" and "glsl" lists that a .lshader
// block built into the stages of a shader, reporting every malformed entry
// by file, command and shader. Reads Lua values with raw access only, so no
// script code (metamethods) runs and no Lua error is raised. Lists are
// read only as far as their elements exist and the format's limits allow,
// tables only up to LOADER_MAX_TABLE_KEYS keys, and uniform values within a
// per-uniform cap and the file's budget. No GL. No wx.
#pragma once
#include <cstddef>

struct lua_State;
class CShader;
class CMessageLimiter;
class CValueBudget;

// Values one uniform may hold (every element's values together).
constexpr unsigned LSHADER_MAX_UNIFORM_VALUES = 16384;
// Uniform values one file may hold in all.
constexpr size_t LSHADER_MAX_FILE_VALUES = size_t{1} << 22;

class CLShaderTableReader {
public:
    // file and shaderName name the place in messages; errors go through
    // messages and uniform values are taken from values. All must outlive
    // the reader.
    CLShaderTableReader(lua_State* L, const char* file, const char* shaderName,
                        CMessageLimiter& messages, CValueBudget& values)
        : m_state(L), m_file(file), m_shaderName(shaderName), m_messages(messages),
          m_values(values) {}

    // Reads the list table at index ("fixed" or "glsl"): one stage per table
    // element, from element 1 up to the first missing one or the 16th.
    void ReadFixedList(int index, CShader* shader) const;
    void ReadGLSLList(int index, CShader* shader) const;

    lua_State* State() const { return m_state; }
    // Reports an error whose format ends with "(%s, cmd: %s, shader: %s)":
    // file, command, shader.
    void Report(const char* format, const char* command) const;
    CValueBudget& Values() const { return m_values; }

private:
    // Reads one stage table at index; kind names the list in messages
    // ("Fixed Path" or "GLSL Path").
    template <class Stage>
    void ReadStageTable(int index, Stage& stage, const char* kind) const;
    // Calls add(index of the element) for every table element of the list
    // at index and reports the others; add returns false when the shader's
    // list is full, which ends the list, as does a 17th element.
    template <class Add>
    void ReadStageList(int index, const char* listName, unsigned limit, Add&& add) const;

    lua_State* m_state;
    const char* m_file;
    const char* m_shaderName;
    CMessageLimiter& m_messages;
    CValueBudget& m_values;
};
