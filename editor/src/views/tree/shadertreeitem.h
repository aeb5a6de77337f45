// What an item of the shader tree stands for, kept with the item: its kind,
// the shader's name as the engine stores it (bytes, for shader items) and a
// stage's index. The tree finds items through it, never through their
// labels, which are only what the user sees. No engine.
#pragma once
#include <wx/treebase.h>

#include <string>

enum eShaderTreeItem {
    eShaderTreeItem_Shader,
    eShaderTreeItem_FixedGroup,  // "Fixed Path Stages"
    eShaderTreeItem_GLSLGroup,   // "GLSL Path Stages"
    eShaderTreeItem_FixedStage,
    eShaderTreeItem_GLSLStage,
};

class ShaderTreeItem : public wxTreeItemData {
public:
    // A shader's item; name as CShader::GetName gives it.
    explicit ShaderTreeItem(const std::string& name) : m_kind(eShaderTreeItem_Shader), m_name(name) {}
    // A group or stage item; index counts the shader's stages of that path.
    explicit ShaderTreeItem(eShaderTreeItem kind, unsigned index = 0) : m_kind(kind), m_index(index) {}

    eShaderTreeItem GetKind() const { return m_kind; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }  // the shader was renamed
    unsigned GetIndex() const { return m_index; }

private:
    eShaderTreeItem m_kind;
    std::string m_name;    // shader items only: the stored name, bytes as they are
    unsigned m_index = 0;  // stage items only
};
