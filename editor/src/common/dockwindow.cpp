// Dock windows: a captioned container with one client. No engine.
#include "common/dockwindow.h"

#include <wx/sizer.h>

DockWindow::DockWindow(wxWindow* parent, const wxString& title, const wxPoint& position,
                       const wxSize& size, const wxString& name)
    : wxPanel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL | wxNO_BORDER, name),
      m_title(title) {
    // The size given is where the window starts, not a minimum: that is
    // set explicitly by the windows that have one.
    SetMinSize(wxDefaultSize);
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void DockWindow::SetClient(wxWindow* client) {
    if (m_client) GetSizer()->Detach(m_client);
    m_client = client;
    if (client) GetSizer()->Add(client, 1, wxEXPAND);
    Layout();
}
