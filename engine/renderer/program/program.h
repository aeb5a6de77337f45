// CProgram: one linked GLSL program made from a .glsl description: its
// shader objects, its declared vertex attributes with their generic indices,
// and the attribute bound to each kind for the mesh drawing. Needs GL (GLEW,
// GL_ARB_shader_objects); no wx.
#pragma once
#include <GL/glew.h>

#include <string>
#include <vector>

#include "document/core/refcount.h"
#include "renderer/gl/vertexbuffer.h"  // the attribute kinds (ATTRIBUTE_BINORMAL ...)

class CProgramShader;

constexpr int PROGRAM_MAX_SHADERS = 8;     // shader objects per program
constexpr int PROGRAM_MAX_ATTRIBUTES = 4;  // declared attributes per program

struct programAttribute_t {
    std::string name;   // the attribute's name in the program
    int kind = 0;       // ATTRIBUTE_BINORMAL, ATTRIBUTE_TANGENT or ATTRIBUTE_WEIGHT
    int location = -1;  // -1: not active in the linked program
    int index = 0;      // generic attribute index the name is bound to
};

class CProgram : public CRefCount {
public:
    // Creates the program object, reads the description at path into it,
    // binds the attributes, links, makes it current (when GLSL is usable)
    // and resolves the attributes.
    explicit CProgram(const char* path);
    ~CProgram() override;

    // Attaches a shader object; the slot index. A shader already attached
    // gives its slot; a ninth is reported and refused (-1).
    int AddShader(CProgramShader* shader);
    // Records a shader file the description lists (folded), attached or not.
    void AddSourceFile(const std::string& foldedName) { m_sourceFiles.push_back(foldedName); }
    // The program is made from this file (folded): its description or a
    // shader file the description lists.
    bool UsesFile(const std::string& foldedName) const;
    const std::vector<std::string>& GetSourceFiles() const { return m_sourceFiles; }
    // Declares an attribute; a fifth is reported and refused.
    void AddAttribute(const char* name, int kind);
    // Links when needed and reports the driver's log on failure.
    void Link();
    void ResolveAttributes();
    // Disables the generic arrays of the bound attributes (after a draw).
    void DisableAttributes();

    const std::string& GetName() const { return m_name; }
    GLhandleARB GetHandle() const { return m_handle; }
    bool IsLinked() const { return m_linked; }
    int GetNumShaders() const { return m_numProgramShaders; }
    CProgramShader* GetShader(int slot) const;
    int GetNumAttributes() const { return m_numAttributes; }
    const programAttribute_t& GetAttribute(int i) const { return m_attributes[i]; }
    // The attribute record bound to a kind, or null; kind below eAttribute_Count.
    const programAttribute_t* GetBoundAttribute(int kind) const;

    // Generic attribute index of a kind: binormal 6, tangent 7, weight 1.
    static int GenericIndex(int kind);

private:
    struct shaderSlot_t {
        std::string name;                  // the shader's file name
        CProgramShader* shader = nullptr;  // not owned (the manager owns shaders)
    };

    std::string m_name;             // the .glsl path (lower case)
    std::vector<std::string> m_sourceFiles;  // every file the description lists, folded
    GLhandleARB m_handle = 0;       // owned GL program object
    bool m_needsLink = true;        // set at creation and by every attach
    bool m_linked = false;          // the last link succeeded
    shaderSlot_t m_shaders[PROGRAM_MAX_SHADERS];
    int m_numProgramShaders = 0;
    programAttribute_t m_attributes[PROGRAM_MAX_ATTRIBUTES];
    int m_numAttributes = 0;
    // Per kind: the record fed from that kind's vertex data; points into m_attributes.
    programAttribute_t* m_boundAttributes[eAttribute_Count] = {};
};
