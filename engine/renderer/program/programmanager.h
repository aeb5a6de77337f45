// CProgramManager: the registry of linked GLSL programs by lower-cased .glsl
// name and of compiled shader objects by lower-cased source file name. Owns
// both. Needs GL (GLEW); does nothing without GLSL. No wx.
#pragma once
#include <GL/glew.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/core/singleton.h"

class CProgram;
class CProgramShader;

class CProgramManager : public CSingleton<CProgramManager> {
    friend class CSingleton<CProgramManager>;

public:
    // The program of a description, loaded and linked on first use; one
    // reference taken. Null when GLSL is not available.
    CProgram* LoadProgram(const char* name);
    // Drops one reference; the last one deletes the program. A program this
    // manager does not hold (deleted by FreeAll) is ignored.
    void ReleaseProgram(CProgram* program);
    // The shader object of a file and type, compiled on first use (no
    // reference taken: attaching counts). Null when GLSL is not available.
    CProgramShader* LoadShader(const char* fileName, GLenum type);
    // Called after LoadProgram makes a program, for whoever follows the
    // files in use (the editor's file watching); none by default.
    void SetLoadListener(std::function<void()> listener) { m_loadListener = std::move(listener); }
    // Deletes every program and shader object.
    void FreeAll();

    // Deletes the shader object of a file (folded name) so that the next
    // LoadShader reads it again; kept (false) while a program attaches it.
    bool ForgetShader(const std::string& foldedName);

    CProgram* FindProgram(const char* name) const;
    // By load order; null when out of range.
    CProgram* GetProgram(size_t index) const {
        return index < m_programList.size() ? m_programList[index] : nullptr;
    }
    CProgramShader* GetShader(size_t index) const {
        return index < m_shaderList.size() ? m_shaderList[index] : nullptr;
    }
    size_t GetNumPrograms() const { return m_programList.size(); }
    size_t GetNumShaders() const { return m_shaderList.size(); }

private:
    CProgramManager() = default;
    ~CProgramManager();

    // h = h * 5 + byte over the name's bytes.
    struct nameHash_t {
        size_t operator()(const std::string& name) const;
    };
    static bool GLSLAvailable();

    std::unordered_map<std::string, CProgram*, nameHash_t> m_programs;  // by lower-cased name
    std::vector<CProgram*> m_programList;                                // owned, load order
    std::unordered_map<std::string, CProgramShader*, nameHash_t> m_shaders;  // by lower-cased file
    std::vector<CProgramShader*> m_shaderList;                               // owned, load order
    std::function<void()> m_loadListener;                                    // see SetLoadListener
};
