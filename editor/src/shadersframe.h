// The "Shaders" dock window, which holds the shader tree. No engine.
#pragma once
#include "dockwindow.h"

class EditorFrame;
class ShaderTree;

class ShadersFrame : public DockWindow {
public:
    explicit ShadersFrame(EditorFrame* frame);
    ShaderTree* GetTree() const { return m_tree; }

private:
    ShaderTree* m_tree;  // the client window
};
