// PageGroup: a captioned box of a property page in a sub-panel of its own,
// appended to its parent's sizer, holding rows of a label and a control top
// to bottom. Builds controls only: binds none to a field. No GL; no
// selection globals.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

class wxCheckBox;
class wxComboBox;
class wxListCtrl;
class wxPanel;
class wxSizer;
class wxSlider;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

class PageGroup {
public:
    // parent must have a vertical sizer (a page's panel, a book page).
    PageGroup(wxWindow* parent, const wxString& caption);

    wxPanel* GetPanel() const { return m_panel; }
    // The window the group's controls are children of (the box).
    wxWindow* GetBox() const;

    // Adds a row: the label (none when empty) and control side by side,
    // the control taking the rest of the width. An alternative shares the
    // control's place; the caller shows one of the two.
    void AddRow(const wxString& label, wxWindow* control, wxWindow* alternative = nullptr);
    // Adds the label (none when empty) on a line of its own over the
    // control, which takes the whole width: for controls too wide to share
    // a row of the 200-pixel page with their label.
    void AddStacked(const wxString& label, wxWindow* control);
    // Adds a control across the whole width.
    void AddWide(wxWindow* control);
    // Adds a sizer (a row built by the caller) across the whole width.
    void AddWide(wxSizer* sizer);
    // Adds a control at its own size, not stretched to the group's width
    // (a canvas whose size is fixed).
    void AddFixed(wxWindow* control);
    // Adds empty space of this many pixels between two rows.
    void AddGap(int pixels);

    wxCheckBox* AddCheckBox(int id, const wxString& label);
    // Combo boxes, sliders and text fields are named after their label
    // (without ": "): the name of their edits ("Undo Blend Dst").
    // A read-only combo box showing initial, under its label; sorted keeps
    // the entries in alphabetical order, otherwise in the order given.
    wxComboBox* AddCombo(int id, const wxString& label, const wxArrayString& choices, bool sorted,
                         const wxString& initial);
    // A horizontal slider that shows its value and limits, under its label.
    wxSlider* AddSlider(int id, const wxString& label, int minimum, int maximum, int value);
    // A report list with single selection, high enough for its header and
    // this many rows, across the whole width; its columns are the caller's.
    wxListCtrl* AddList(int id, int rows);
    // A plain single-line text field beside its label.
    wxTextCtrl* AddTextField(int id, const wxString& label, const wxString& initial);
    wxStaticText* AddText(const wxString& text);

private:
    wxPanel* m_panel;      // child of the parent given
    wxStaticBox* m_box;    // child of m_panel
    wxSizer* m_rows;       // the box's sizer
};
