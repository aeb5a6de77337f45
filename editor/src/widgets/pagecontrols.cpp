// Name tables, groups of labelled rows, slider positions and the field
// bindings of the property pages. No GL; no selection globals.
#include "widgets/pagecontrols.h"

#include <wx/checkbox.h>
#include <wx/choicebk.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

#include "document/core/engine.h"

// Name tables --------------------------------------------------------------

const char* NameTable::TextOf(int value) const {
    // Scans in table order, so of two rows with the same value the first row's text is returned; a
    // value in no row gives null, which the combo binding shows as an empty box.
    for (size_t i = 0; i < m_count; ++i)
        if (m_rows[i].value == value) return m_rows[i].text;
    return nullptr;
}

// Each row's text is converted from UTF-8 and compared exactly, so "Add" does not match "add";
// when nothing matches, fallback is returned.
int NameTable::ValueOf(const wxString& text, int fallback) const {
    for (size_t i = 0; i < m_count; ++i)
        if (text == wxString::FromUTF8(m_rows[i].text)) return m_rows[i].value;
    return fallback;
}

// The texts stay in table order; a combo made sorted reorders them itself, which ValueOf does not
// depend on because it matches by text.
wxArrayString NameTable::Texts() const {
    wxArrayString texts;
    for (size_t i = 0; i < m_count; ++i) texts.Add(wxString::FromUTF8(m_rows[i].text));
    return texts;
}

// Slider positions -------------------------------------------------------------

int Page_UnitToByte(float value) {
    // Example: 0.5 gives 127.5, truncated to 127; 1.0 gives 255; -0.2 and NaN fail the test below
    // and give 0.
    const float position = value * 255.0f;
    if (!(position > 0.0f)) return 0;  // also NaN
    if (position >= 255.0f) return 255;
    return static_cast<int>(position);
}

// Example: 128 gives about 0.50196 and 255 about 1.0; positions outside 0..255 are scaled the same
// way, unclamped.
float Page_ByteToUnit(int position) { return static_cast<float>(position) * PAGE_BYTE_STEP; }

// Groups -----------------------------------------------------------------------

namespace {
// "Blend Src: " -> "Blend Src".
wxString EditName(const wxString& label) {
    // Only one trailing colon is removed; a label without one is just trimmed on the right.
    wxString name = label;
    name.Trim(true);
    if (name.EndsWith(":")) name.RemoveLast();
    return name.Trim(true);
}

constexpr int ROW_GAP = 2;             // pixels between rows and beside labels
constexpr int NARROW_CONTROL = 60;     // pixels: wide controls take the group's width,
                                       // never more, whatever their longest entry
constexpr int LIST_ROW_PADDING = 8;    // pixels a report list row adds to a line of text
}

// A vertical static-box sizer fills the panel; rows go into that sizer (m_rows), and their
// controls are created as children of its box (m_box).
PageGroup::PageGroup(wxWindow* parent, const wxString& caption) {
    m_panel = new wxPanel(parent, wxID_ANY);
    wxStaticBoxSizer* boxSizer = new wxStaticBoxSizer(wxVERTICAL, m_panel, caption);
    m_box = boxSizer->GetStaticBox();
    m_rows = boxSizer;
    wxBoxSizer* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(boxSizer, 1, wxEXPAND);
    m_panel->SetSizer(outer);
    // With a sizer on the parent, groups stack top to bottom with ROW_GAP below each; a parent
    // without one leaves the panel for the caller to place.
    if (wxSizer* stack = parent->GetSizer()) stack->Add(m_panel, 0, wxEXPAND | wxBOTTOM, ROW_GAP);
}

wxWindow* PageGroup::GetBox() const { return m_box; }

// An empty label adds no static text; the control and the alternative each take proportion 1, so
// they split the width after the label equally.
void PageGroup::AddRow(const wxString& label, wxWindow* control, wxWindow* alternative) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    if (!label.empty())
        row->Add(new wxStaticText(m_box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                 ROW_GAP);
    row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
    if (alternative) row->Add(alternative, 1, wxALIGN_CENTER_VERTICAL);
    m_rows->Add(row, 0, wxEXPAND | wxALL, ROW_GAP);
}

// The label, if any, sits on its own line above the control, which then takes the group's full
// width.
void PageGroup::AddStacked(const wxString& label, wxWindow* control) {
    if (!label.empty()) m_rows->Add(new wxStaticText(m_box, wxID_ANY, label), 0, wxLEFT | wxTOP, ROW_GAP);
    AddWide(control);
}

void PageGroup::AddWide(wxWindow* control) { m_rows->Add(control, 0, wxEXPAND | wxALL, ROW_GAP); }

void PageGroup::AddWide(wxSizer* sizer) { m_rows->Add(sizer, 0, wxEXPAND | wxALL, ROW_GAP); }

// The control keeps its own width instead of expanding to the group's.
void PageGroup::AddFixed(wxWindow* control) { m_rows->Add(control, 0, wxALL, ROW_GAP); }

// Fixed vertical space with no border.
void PageGroup::AddGap(int pixels) { m_rows->AddSpacer(pixels); }

wxCheckBox* PageGroup::AddCheckBox(int id, const wxString& label) {
    wxCheckBox* box = new wxCheckBox(m_box, id, label);
    AddWide(box);
    return box;
}

wxComboBox* PageGroup::AddCombo(int id, const wxString& label, const wxArrayString& choices,
                                bool sorted, const wxString& initial) {
    // Read-only, so the user can only pick a table text, and ValueOf only sees those texts.
    const long style = wxCB_READONLY | (sorted ? wxCB_SORT : 0);
    wxComboBox* combo =
        new wxComboBox(m_box, id, initial, wxDefaultPosition, wxDefaultSize, choices, style);
    combo->SetValue(initial);
    // The small minimum width lets the expanded combo shrink with the group instead of widening it
    // to its longest entry.
    combo->SetMinSize(wxSize(NARROW_CONTROL, -1));
    // For example, the label "Blend Src: " names the box "Blend Src".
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

// rows is the number of list rows the minimum height leaves room for, besides the header.
wxListCtrl* PageGroup::AddList(int id, int rows) {
    wxListCtrl* list = new wxListCtrl(m_box, id, wxDefaultPosition, wxDefaultSize,
                                      wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    // A row of the toolkit's report list is a line of text and a few
    // pixels; the header is about one more; the border a few pixels more.
    const int line = list->GetCharHeight() + LIST_ROW_PADDING;
    // Example: with a character height of 13, line is 21, and rows 4 gives 21 × 5 + 8 = 113
    // pixels: four rows, the header and the border.
    list->SetMinSize(wxSize(-1, line * (rows + 1) + LIST_ROW_PADDING));
    AddWide(list);
    return list;
}

wxTextCtrl* PageGroup::AddTextField(int id, const wxString& label, const wxString& initial) {
    wxTextCtrl* field = new wxTextCtrl(m_box, id, initial);
    field->SetName(EditName(label));
    // Unlike combos and sliders, a text field sits beside its label on one row.
    AddRow(label, field);
    return field;
}

wxStaticText* PageGroup::AddText(const wxString& text) {
    wxStaticText* line = new wxStaticText(m_box, wxID_ANY, text);
    AddWide(line);
    return line;
}

// Bindings -------------------------------------------------------------------------

void Page_SetToolTips(wxWindow* page, const pageToolTip_t* rows, size_t count) {
    // rows is a plain array of count entries; each id is searched for among the page and its
    // children.
    for (size_t i = 0; i < count; ++i) {
        wxWindow* control = page->FindWindow(rows[i].id);
        ENGINE_ASSERT_MSG(control, "A tool tip names a control the page does not have.");
        // After the assertion a missing control is skipped, so the remaining rows are still
        // applied.
        if (!control) continue;
        const wxString tip = wxString::FromUTF8(rows[i].text);
        control->SetToolTip(tip);
        // A choicebook's choice control is a separate child window, so it gets the same tip to
        // show it where the user points.
        if (wxChoicebook* book = wxDynamicCast(control, wxChoicebook))
            book->GetChoiceCtrl()->SetToolTip(tip);
    }
}

void Page_ReportNoSelection() {
    ENGINE_FAIL_MSG("A property page control changed while nothing was selected to edit.");
}

template <class T>
bool FieldBindings::Write(wxWindow* control, T* field, T value) {
    // With a null field nothing is written and false is returned, and the caller carries on; the
    // check box handler still sets its dependents.
    if (!field) {
        Page_ReportNoSelection();
        return false;
    }
    // An unchanged value makes no edit and returns false.
    if (*field == value) return false;
    m_edit(control, [field, value] { *field = value; });
    return true;
}

namespace {
void EnableAll(const std::vector<wxWindow*>& windows, bool enable) {
    for (wxWindow* window : windows) window->Enable(enable);
}
}  // namespace

void FieldBindings::BindCheckBox(wxCheckBox* box, fieldAccess_t<bool> field,
                                 std::vector<wxWindow*> dependents) {
    // A null field leaves the box and its dependents as they were.
    m_show.push_back([box, field, dependents] {
        if (const bool* value = field()) {
            box->SetValue(*value);
            EnableAll(dependents, *value);
        }
    });
    box->Bind(wxEVT_CHECKBOX, [this, box, field, dependents](wxCommandEvent&) {
        const bool checked = box->GetValue();
        Write(box, field(), checked);
        EnableAll(dependents, checked);
    });
}

void FieldBindings::BindComboValue(wxComboBox* combo, const NameTable& table, readInt_t read,
                                   writeInt_t write, int fallback, lookupCheck_t check,
                                   std::function<void()> after) {
    m_show.push_back([combo, table, read, check] {
        int value = 0;
        // With no selection the box keeps what it last showed.
        if (!read(&value)) return;
        const char* text = table.TextOf(value);
        if (check) check(text);
        if (text) {
            combo->SetValue(wxString::FromUTF8(text));
        } else {
            // A read-only box's SetValue only selects entries; empty the
            // text itself.
            combo->SetSelection(wxNOT_FOUND);
            combo->ChangeValue(wxString());
        }
    });
    // table is a copy of the NameTable, which only points at rows kept elsewhere, so the handler
    // does not depend on the caller's table object.
    combo->Bind(wxEVT_COMBOBOX, [this, combo, table, read, write, fallback,
                                 after](wxCommandEvent&) {
        const int chosen = table.ValueOf(combo->GetValue(), fallback);
        int current = 0;
        if (!read(&current)) {
            Page_ReportNoSelection();
            return;
        }
        // Choosing the text already shown makes no edit.
        if (current == chosen) return;
        m_edit(combo, [&write, &after, chosen] {
            write(chosen);
            if (after) after();
        });
    });
}

void FieldBindings::BindByteSlider(wxSlider* slider, fieldAccess_t<float> field) {
    // The field is shown truncated to a whole position, so a stored value between two steps shows
    // at the lower one.
    m_show.push_back([slider, field] {
        if (const float* value = field()) slider->SetValue(Page_UnitToByte(*value));
    });
    slider->Bind(wxEVT_SLIDER, [this, slider, field](wxCommandEvent&) {
        Write(slider, field(), Page_ByteToUnit(slider->GetValue()));
    });
}

// Runs every show step in the order the bindings were made.
void FieldBindings::ShowAll() const {
    for (const std::function<void()>& show : m_show) show();
}
