// Property page scrolling and panel, and the pages' edit path. No GL.
#include "propertypage.h"

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/sizer.h>

#include "document.h"

namespace {
constexpr int PAGE_VIRTUAL_HEIGHT = 1000;  // pixels
constexpr int PAGE_PANEL_WIDTH = 200;      // pixels
}  // namespace

PropertyPage::PropertyPage(wxWindow* parent, const wxString& name)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL, name) {
    // Only vertical scrolling: no horizontal step, and one pixel per vertical scroll unit.
    SetScrollRate(0, 1);
    // The virtual size is fixed at 200 by 1000 pixels, whatever the panel holds.
    SetVirtualSize(PAGE_PANEL_WIDTH, PAGE_VIRTUAL_HEIGHT);
    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(PAGE_PANEL_WIDTH, -1),
                          wxTAB_TRAVERSAL | wxNO_BORDER);
    m_panel->SetSizer(new wxBoxSizer(wxVERTICAL));
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    // The panel keeps its own size inside a 2-pixel border on every side.
    sizer->Add(m_panel, 0, wxALL, 2);
    SetSizer(sizer);
}

void PropertyPage::ApplyEdit(const wxString& label, int mergeId, const std::function<void()>& write) {
    // While the page fills its controls from the selection, the controls' change events reach
    // here; ignoring them keeps showing a stage from being taken as an edit.
    if (m_showingSelection) return;
    if (g_document)
        g_document->EditSelectedStage(label, mergeId, write);
    else
        write();  // a page without an editor around it (none in the program)
}

void PropertyPage::ApplyControlEdit(wxWindow* control, const std::function<void()>& write) {
    const wxCheckBox* box = wxDynamicCast(control, wxCheckBox);
    // A check box is named by its visible label; any other control by its window name.
    const wxString label = box ? box->GetLabel() : control->GetName();
    // Sliders and text controls pass their own window id as the merge id; every other control
    // passes 0.
    const bool merges = wxDynamicCast(control, wxSlider) || wxDynamicCast(control, wxTextCtrl);
    ApplyEdit(label, merges ? control->GetId() : 0, write);
}
