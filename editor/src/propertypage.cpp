// Property page scrolling and panel, and the pages' edit path. No GL.
#include "propertypage.h"

#include <wx/panel.h>
#include <wx/sizer.h>

#include "frame.h"

namespace {
constexpr int PAGE_VIRTUAL_HEIGHT = 1000;  // pixels
constexpr int PAGE_PANEL_WIDTH = 200;      // pixels
}  // namespace

PropertyPage::PropertyPage(wxWindow* parent, const wxString& name)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL, name) {
    SetScrollRate(0, 1);
    SetVirtualSize(PAGE_PANEL_WIDTH, PAGE_VIRTUAL_HEIGHT);
    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(PAGE_PANEL_WIDTH, -1),
                          wxTAB_TRAVERSAL | wxNO_BORDER);
    m_panel->SetSizer(new wxBoxSizer(wxVERTICAL));
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_panel, 0, wxALL, 2);
    SetSizer(sizer);
}

void PropertyPage::ApplyEdit(const std::function<void()>& write) {
    if (m_showingSelection) return;
    write();
    if (g_editorFrame) g_editorFrame->DocumentEdited();
}
