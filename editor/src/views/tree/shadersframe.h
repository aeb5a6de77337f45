// The "Shaders" dock window: a filter box over the shader tree (typing
// narrows the list, Escape clears it). No engine.
#pragma once
#include <functional>

#include "common/dockwindow.h"

class EditorDocument;
class ShaderTree;
class wxImageList;
class wxKeyEvent;
class wxMenu;
class wxTextCtrl;

class ShadersFrame : public DockWindow {
public:
    // document outlives the window; images: the tree's 16 x 16 icons (not
    // owned); appendShaderCommands adds the Shader menu's commands to the
    // tree's context menu.
    ShadersFrame(wxWindow* parent, EditorDocument* document, wxImageList* images,
                 std::function<void(wxMenu*)> appendShaderCommands);
    ShaderTree* GetTree() const { return m_tree; }
    wxTextCtrl* GetFilterBox() const { return m_filter; }

private:
    void OnFilterKey(wxKeyEvent& event);

    ShaderTree* m_tree;    // the client window
    wxTextCtrl* m_filter;  // above the tree
};
