// The common shape of the four property pages: a window that scrolls
// vertically only, holding one 200-pixel-wide panel for the page's groups.
// No engine.
#pragma once
#include <wx/scrolwin.h>

class wxPanel;

class PropertyPage : public wxScrolledWindow {
public:
    PropertyPage(wxWindow* parent, const wxString& name);

    // The panel the page's groups go into.
    wxPanel* GetPanel() const { return m_panel; }

private:
    wxPanel* m_panel;  // a child of this window
};
