// The "Properties" dock window, which holds the property notebook with its
// four pages (compact wxAUI tabs, so that all four fit 300 pixels). No engine.
#pragma once
#include "common/dockwindow.h"

class EditorFrame;
class IMainGLContext;
class wxAuiNotebook;

class PropertiesFrame : public DockWindow {
public:
    // The notebook starts empty: the pages come with BuildPages.
    // mainContext: the preview's GL context, which the texture page's canvas
    // shares (null without OpenGL).
    PropertiesFrame(EditorFrame* frame, IMainGLContext* mainContext);
    wxAuiNotebook* GetNotebook() const { return m_notebook; }
    // Makes the four pages (once; each shows the selection as it is made).
    // The editor calls it after the preview's first frame: the pages cost
    // more to make than everything else the window shows at start.
    void BuildPages();
    bool HasPages() const { return m_hasPages; }

private:
    wxAuiNotebook* m_notebook;  // the client window
    IMainGLContext* m_mainContext;  // not owned; may be null
    bool m_hasPages = false;
};
