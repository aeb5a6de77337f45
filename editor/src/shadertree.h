// The shader tree: every shader of the open file with its fixed and GLSL
// stages. Activating an item makes its shader the one being edited (shown
// bold); selecting a stage item of that shader selects the stage; the
// active shader is renamed in place. Writes the selection globals, then
// asks the main frame to refresh.
#pragma once
#include <wx/treectrl.h>

class EditorFrame;

class ShaderTree : public wxTreeCtrl {
public:
    ShaderTree(wxWindow* parent, EditorFrame* frame);

    // Deletes every item and lists the shader manager's shaders again; no
    // shader is active afterwards.
    void Rebuild();

private:
    EditorFrame* m_frame;             // not owned
    wxTreeItemId m_rootItem;          // "Shaders", hidden
    wxTreeItemId m_selectedShaderItem;  // the active shader's item, bold; may be empty
};
