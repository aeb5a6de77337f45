// The shader tree.
#include "shadertree.h"

#include "editorids.h"
#include "frame.h"

ShaderTree::ShaderTree(wxWindow* parent, EditorFrame* frame)
    : wxTreeCtrl(parent, ID_SHADER_TREE, wxDefaultPosition, wxSize(-1, 150),
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxTR_HIDE_ROOT,
                 wxDefaultValidator, "treeCtrl"),
      m_frame(frame) {
    SetMinSize(wxSize(-1, 150));
    m_rootItem = AddRoot("Shaders");
    g_selectedShader = nullptr;
    m_frame->UpdateRemoveShader();
    SetImageList(frame->GetImageList());  // not owned
}

void ShaderTree::Rebuild() {
    DeleteAllItems();
    m_rootItem = AddRoot("Shaders");
    m_selectedShaderItem = wxTreeItemId();
}
