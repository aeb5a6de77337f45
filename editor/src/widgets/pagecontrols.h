// Building blocks of the property pages: name tables between the texts a
// control shows and the engine values a field stores, captioned groups of
// labelled rows, 0..1 values on 0..255 sliders, and bindings
// that show one field of the selection in one control and send the user's
// changes back through the page's edit path. No GL; no selection globals
// (a page hands in accessors that find the field of its selection).
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <vector>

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

// One row of a name table.
struct nameValue_t {
    const char* text;  // what the control shows; compared exactly (case-sensitive)
    int value;         // the engine value: a GL enumerant or a kind
};

// A fixed list of rows kept as static data elsewhere (not owned).
class NameTable {
public:
    template <size_t N>
    constexpr NameTable(const nameValue_t (&rows)[N]) : m_rows(rows), m_count(N) {}

    // The text of the first row with this value; null when no row has it.
    const char* TextOf(int value) const;
    // The value of the first row with exactly this text; fallback when none.
    int ValueOf(const wxString& text, int fallback) const;
    // Every row's text, in table order.
    wxArrayString Texts() const;

private:
    const nameValue_t* m_rows;
    size_t m_count;
};

// 0..1 values on 0..255 sliders ------------------------------------------------
// The single-precision value of 1/255: one slider step.
constexpr float PAGE_BYTE_STEP = 0.003921569f;
// value × 255 in single precision truncated toward zero, held to 0..255
// (NaN gives 0) so that a value read from a file always has a position.
int Page_UnitToByte(float value);
// position × PAGE_BYTE_STEP.
float Page_ByteToUnit(int position);

// A captioned box in a sub-panel of its own, appended to its parent's
// sizer; rows of a label and a control, top to bottom ---------------------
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

// Bindings: a field accessor returns the bound field of the current
// selection, or null while there is none to edit ----------------------------
template <class T>
using fieldAccess_t = std::function<T*()>;
// Called with a combo box's lookup of the shown field's text (null when no
// row has the value) each time the field is shown; reports a null text.
using lookupCheck_t = void (*)(const char* text);

class FieldBindings {
public:
    // Runs one write by a control through the page's edit path
    // (PropertyPage::ApplyControlEdit).
    using edit_t = std::function<void(wxWindow*, const std::function<void()>&)>;
    explicit FieldBindings(edit_t edit) : m_edit(std::move(edit)) {}

    // A check box for a switch. The dependents are enabled exactly while
    // the box is checked, when shown and when the user changes it.
    void BindCheckBox(wxCheckBox* box, fieldAccess_t<bool> field,
                      std::vector<wxWindow*> dependents = {});

    // A read-only combo box of table's texts for an enumerated field. Shown:
    // the field's text, empty when no row has the value (check reports it);
    // the field keeps its value. Changed by the user: the value of the
    // chosen text (fallback when none), then after() inside the same edit.
    template <class T>
    void BindCombo(wxComboBox* combo, const NameTable& table, fieldAccess_t<T> field, T fallback,
                   lookupCheck_t check, std::function<void()> after = {}) {
        BindComboValue(
            combo, table,
            [field](int* value) {
                const T* target = field();
                if (target) *value = static_cast<int>(*target);
                return target != nullptr;
            },
            [field](int value) {
                T* target = field();
                if (target) *target = static_cast<T>(value);
            },
            static_cast<int>(fallback), check, std::move(after));
    }

    // A 0..255 slider for a 0..1 value: shown as Page_UnitToByte, written
    // as Page_ByteToUnit of the position.
    void BindByteSlider(wxSlider* slider, fieldAccess_t<float> field);

    // Brings every bound control in line with its field, in binding order;
    // writes nothing. A control whose field has no selection is left as is.
    void ShowAll() const;

private:
    using readInt_t = std::function<bool(int*)>;
    using writeInt_t = std::function<void(int)>;
    void BindComboValue(wxComboBox* combo, const NameTable& table, readInt_t read,
                        writeInt_t write, int fallback, lookupCheck_t check,
                        std::function<void()> after);
    // Writes through the edit path when the value changes; reports an edit
    // made with nothing selected. True when something was written.
    template <class T>
    bool Write(wxWindow* control, T* field, T value);

    edit_t m_edit;
    std::vector<std::function<void()>> m_show;  // one per binding, in order
};

// Reports a control change that found nothing selected to edit (an
// assertion: the page should have been disabled).
void Page_ReportNoSelection();

// Tool tips: what a control changes and the .lshader key it is saved under.
struct pageToolTip_t {
    int id;            // the control's window id
    const char* text;
};
// Gives each control of page named in the table its tip (a choice book's
// own list as well); a row whose control is missing is reported.
void Page_SetToolTips(wxWindow* page, const pageToolTip_t* rows, size_t count);
template <size_t N>
void Page_SetToolTips(wxWindow* page, const pageToolTip_t (&rows)[N]) {
    Page_SetToolTips(page, rows, N);
}
