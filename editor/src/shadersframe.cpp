// The "Shaders" dock window. No engine.
#include "shadersframe.h"

#include "frame.h"
#include "shadertree.h"

// Opens at 64, 64 with a size of 300 by 256; the client is a shader tree over the frame's document
// and image list.
ShadersFrame::ShadersFrame(EditorFrame* frame)
    : DockWindow(frame, "Shaders", wxPoint(64, 64), wxSize(300, 256), "Shaders Frame") {
    m_tree = new ShaderTree(this, frame->GetDocument(), frame->GetImageList());
    SetClient(m_tree);
}
