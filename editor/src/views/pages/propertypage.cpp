// Property page scrolling, wheel and panel, and the pages' edit path. No GL.
#include "views/pages/propertypage.h"

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/sizer.h>

#include <algorithm>

#include "doc/document.h"
#include "platform/gtk/sliderwheel.h"

namespace {
constexpr int PAGE_VIRTUAL_HEIGHT = 1000;  // pixels
constexpr int PAGE_PANEL_WIDTH = 200;      // pixels, the least the panel is given
constexpr int PAGE_MARGIN = 2;             // pixels around the panel
}  // namespace

PropertyPage::PropertyPage(wxWindow* parent, const wxString& name, EditorDocument* document)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL, name),
      m_document(document) {
    SetScrollRate(0, 1);
    SetVirtualSize(PAGE_PANEL_WIDTH, PAGE_VIRTUAL_HEIGHT);
    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxTAB_TRAVERSAL | wxNO_BORDER);
    m_panel->SetMinSize(wxSize(PAGE_PANEL_WIDTH, -1));
    m_panel->SetSizer(new wxBoxSizer(wxVERTICAL));
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_panel, 0, wxEXPAND | wxALL, PAGE_MARGIN);
    SetSizer(sizer);
    Bind(wxEVT_MOUSEWHEEL, &PropertyPage::OnWheel, this);
}

void PropertyPage::FinishControls() {
    RouteWheel(m_panel);
    Relayout();
}

// Wheel events go to the window under the pointer and do not travel to its
// parents, so every control of the page gets the page's handler.
// GTK's sliders take the wheel in their own handling, before the toolkit
// reports it: theirs is caught on the scale.
void PropertyPage::RouteWheel(wxWindow* window) {
    window->Bind(wxEVT_MOUSEWHEEL, &PropertyPage::OnWheel, this);
    if (wxDynamicCast(window, wxSlider))
        SliderWheel_Route(
            window, [window] { return HasFocusWithin(window); },
            [this](double notches) { ScrollByWheel(notches); });
    for (wxWindow* child : window->GetChildren()) RouteWheel(child);
}

bool PropertyPage::HasFocusWithin(wxWindow* control) {
    wxWindow* focus = wxWindow::FindFocus();
    return focus && (focus == control || control->IsDescendant(focus));
}

void PropertyPage::ScrollByWheel(double notches) {
    int x = 0, y = 0;
    GetViewStart(&x, &y);
    Scroll(x, std::max(0, y - static_cast<int>(notches * WHEEL_STEP)));
}

void PropertyPage::OnWheel(wxMouseEvent& event) {
    wxWindow* target = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (target && target != this && target != m_panel && HasFocusWithin(target)) {
        event.Skip();  // the focused control's own wheel handling
        return;
    }
    // Not skipped: the toolkit's handling of the control under the pointer
    // does not run.
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) return;
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    ScrollByWheel(static_cast<double>(event.GetWheelRotation()) / delta);
}

// The panel takes the page's width (at least its minimum) and the height
// its groups need; the page scrolls over that height.
void PropertyPage::Relayout() {
    m_panel->InvalidateBestSize();
    m_panel->Layout();
    FitInside();
    Layout();
}

void PropertyPage::ApplyEdit(const wxString& label, int mergeId, const std::function<void()>& write) {
    if (m_showingSelection) return;
    if (m_document)
        m_document->EditSelectedStage(label, mergeId, write);
    else
        write();  // a page without an editor around it (none in the program)
}

void PropertyPage::ApplyControlEdit(wxWindow* control, const std::function<void()>& write) {
    const wxCheckBox* box = wxDynamicCast(control, wxCheckBox);
    const wxString label = box ? box->GetLabel() : control->GetName();
    const bool merges = wxDynamicCast(control, wxSlider) || wxDynamicCast(control, wxTextCtrl);
    ApplyEdit(label, merges ? control->GetId() : 0, write);
}
