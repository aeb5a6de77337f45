// Captioned groups of labelled rows on the property pages. No GL.
#include "widgets/pagegroup.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
// "Blend Src: " -> "Blend Src".
wxString EditName(const wxString& label) {
    wxString name = label;
    // Trailing blanks go first so that the colon is the last character: "Blend Src: " becomes
    // "Blend Src:", then "Blend Src"; the second trim drops a blank left before the colon.
    name.Trim(true);
    if (name.EndsWith(":")) name.RemoveLast();
    return name.Trim(true);
}

// Used as the border around every row, the space right of a row's label and the space below each
// group in its parent.
constexpr int ROW_GAP = 2;             // pixels between rows and beside labels
constexpr int NARROW_CONTROL = 60;     // pixels: wide controls take the group's width,
                                       // never more, whatever their longest entry
constexpr int LIST_ROW_PADDING = 8;    // pixels a report list row adds to a line of text
}

PageGroup::PageGroup(wxWindow* parent, const wxString& caption) {
    m_panel = new wxPanel(parent, wxID_ANY);
    // The box sizer creates the static box as a child of m_panel; every control the group adds is
    // then created as a child of that box.
    wxStaticBoxSizer* boxSizer = new wxStaticBoxSizer(wxVERTICAL, m_panel, caption);
    m_box = boxSizer->GetStaticBox();
    m_rows = boxSizer;
    wxBoxSizer* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(boxSizer, 1, wxEXPAND);
    m_panel->SetSizer(outer);
    // A parent without a sizer gets nothing appended, so its caller must place the panel itself.
    if (wxSizer* stack = parent->GetSizer()) stack->Add(m_panel, 0, wxEXPAND | wxBOTTOM, ROW_GAP);
}

wxWindow* PageGroup::GetBox() const { return m_box; }

void PageGroup::AddRow(const wxString& label, wxWindow* control, wxWindow* alternative) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    if (!label.empty())
        row->Add(new wxStaticText(m_box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                 ROW_GAP);
    // Proportion 1 lets the control take whatever width the label leaves.
    row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
    // The alternative also takes proportion 1 in the same row; a hidden window takes no space in a
    // sizer, so the shown one of the two gets the width.
    if (alternative) row->Add(alternative, 1, wxALIGN_CENTER_VERTICAL);
    m_rows->Add(row, 0, wxEXPAND | wxALL, ROW_GAP);
}

void PageGroup::AddStacked(const wxString& label, wxWindow* control) {
    // Only left and top borders, so the label sits close above the control, which AddWide
    // surrounds with its own border.
    if (!label.empty()) m_rows->Add(new wxStaticText(m_box, wxID_ANY, label), 0, wxLEFT | wxTOP, ROW_GAP);
    AddWide(control);
}

void PageGroup::AddWide(wxWindow* control) { m_rows->Add(control, 0, wxEXPAND | wxALL, ROW_GAP); }

void PageGroup::AddWide(wxSizer* sizer) { m_rows->Add(sizer, 0, wxEXPAND | wxALL, ROW_GAP); }

void PageGroup::AddFixed(wxWindow* control) { m_rows->Add(control, 0, wxALL, ROW_GAP); }

void PageGroup::AddGap(int pixels) { m_rows->AddSpacer(pixels); }

wxCheckBox* PageGroup::AddCheckBox(int id, const wxString& label) {
    wxCheckBox* box = new wxCheckBox(m_box, id, label);
    AddWide(box);
    return box;
}

wxComboBox* PageGroup::AddCombo(int id, const wxString& label, const wxArrayString& choices,
                                bool sorted, const wxString& initial) {
    const long style = wxCB_READONLY | (sorted ? wxCB_SORT : 0);
    wxComboBox* combo =
        new wxComboBox(m_box, id, initial, wxDefaultPosition, wxDefaultSize, choices, style);
    combo->SetValue(initial);
    // The -1 height keeps the toolkit's own height; only the width is bounded.
    combo->SetMinSize(wxSize(NARROW_CONTROL, -1));
    // The name comes from the label; for example, "Blend Src: " gives "Blend Src".
    combo->SetName(EditName(label));
    AddStacked(label, combo);
    return combo;
}

wxSlider* PageGroup::AddSlider(int id, const wxString& label, int minimum, int maximum,
                               int value) {
    wxSlider* slider = new wxSlider(m_box, id, value, minimum, maximum, wxDefaultPosition,
                                    wxDefaultSize, wxSL_HORIZONTAL | wxSL_LABELS);
    slider->SetMinSize(wxSize(NARROW_CONTROL, -1));
    slider->SetName(EditName(label));
    AddStacked(label, slider);
    return slider;
}

wxListCtrl* PageGroup::AddList(int id, int rows) {
    wxListCtrl* list = new wxListCtrl(m_box, id, wxDefaultPosition, wxDefaultSize,
                                      wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    // A row of the toolkit's report list is a line of text and a few
    // pixels; the header is about one more; the border a few pixels more.
    const int line = list->GetCharHeight() + LIST_ROW_PADDING;
    // Worked example: with a character height of 13, line is 21, so 5 rows give 21 × 6 + 8 = 134
    // pixels. The -1 width leaves the width to the sizer.
    list->SetMinSize(wxSize(-1, line * (rows + 1) + LIST_ROW_PADDING));
    AddWide(list);
    return list;
}

wxTextCtrl* PageGroup::AddTextField(int id, const wxString& label, const wxString& initial) {
    wxTextCtrl* field = new wxTextCtrl(m_box, id, initial);
    field->SetName(EditName(label));
    // A text field is narrow enough to share its row with its label, unlike combo boxes and
    // sliders, which are stacked.
    AddRow(label, field);
    return field;
}

wxStaticText* PageGroup::AddText(const wxString& text) {
    wxStaticText* line = new wxStaticText(m_box, wxID_ANY, text);
    AddWide(line);
    return line;
}
