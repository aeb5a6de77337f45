// The "Properties" dock window, which holds the property notebook with its
// four pages (compact wxAUI tabs, so that all four fit 300 pixels). No engine.
#pragma once
#include "dockwindow.h"

class EditorFrame;
class wxAuiNotebook;

class PropertiesFrame : public DockWindow {
public:
    explicit PropertiesFrame(EditorFrame* frame);
    wxAuiNotebook* GetNotebook() const { return m_notebook; }

private:
    wxAuiNotebook* m_notebook;  // the client window
};
