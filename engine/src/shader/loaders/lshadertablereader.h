// CLShaderTableReader: turns the "fixed" and "glsl" lists that a .lshader
// block built into the stages of a shader, reporting every malformed entry
// by file, command and shader. Reads Lua values with raw access only, so no
// script code (metamethods) runs and no Lua error is raised. No GL. No wx.
#pragma once

struct lua_State;
class CShader;

class CLShaderTableReader {
public:
    // file and shaderName name the place in messages; both must outlive
    // the reader.
    CLShaderTableReader(lua_State* L, const char* file, const char* shaderName)
        : m_state(L), m_file(file), m_shaderName(shaderName) {}

    // Reads the list table at index ("fixed" or "glsl"): one stage per table
    // element, elements 1 to the list's raw length in order.
    void ReadFixedList(int index, CShader* shader) const;
    void ReadGLSLList(int index, CShader* shader) const;

    lua_State* State() const { return m_state; }
    // Reports an error whose format ends with "(%s, cmd: %s, shader: %s)":
    // file, command, shader.
    void Report(const char* format, const char* command) const;

private:
    // Reads one stage table at index; kind names the list in messages
    // ("Fixed Path" or "GLSL Path").
    template <class Stage>
    void ReadStageTable(int index, Stage& stage, const char* kind) const;
    // Calls add(index of the element) for every table element of the list
    // at index and reports the others; add returns false when the shader's
    // list is full, which ends the list.
    template <class Add>
    void ReadStageList(int index, const char* listName, Add&& add) const;

    lua_State* m_state;
    const char* m_file;
    const char* m_shaderName;
};
