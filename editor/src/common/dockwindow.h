// A window that the layout manager docks along an edge of the main frame or
// floats: a title for its caption, a window name for the layout file, and
// one client window filling it. No engine.
#pragma once
#include <wx/panel.h>

class DockWindow : public wxPanel {
public:
    DockWindow(wxWindow* parent, const wxString& title, const wxPoint& position,
               const wxSize& size, const wxString& name);

    const wxString& GetTitle() const { return m_title; }
    // Makes the window fill this dock window.
    void SetClient(wxWindow* client);
    wxWindow* GetClient() const { return m_client; }

private:
    wxString m_title;
    wxWindow* m_client = nullptr;  // a child of this window
};
