// The "Shaders" dock window: a filter box over the shader tree (typing
// narrows the list, Escape clears it). No engine.
#pragma once
#include "common/dockwindow.h"

class EditorFrame;
class ShaderTree;
class wxKeyEvent;
class wxTextCtrl;

class ShadersFrame : public DockWindow {
public:
    explicit ShadersFrame(EditorFrame* frame);
    ShaderTree* GetTree() const { return m_tree; }
    wxTextCtrl* GetFilterBox() const { return m_filter; }

private:
    void OnFilterKey(wxKeyEvent& event);

    ShaderTree* m_tree;    // the client window
    wxTextCtrl* m_filter;  // above the tree
};
