// Field bindings of the property pages: showing a field in its control and
// writing the user's change through the edit path. No GL; no selection
// globals.
#include "widgets/fieldbindings.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/slider.h>

#include "document/core/engine.h"
#include "widgets/byteslider.h"

// Write and the combo handler call this when an accessor or read finds no selection, so a control
// left enabled with nothing selected is reported instead of writing through a null field.
void Page_ReportNoSelection() {
    ENGINE_FAIL_MSG("A property page control changed while nothing was selected to edit.");
}

template <class T>
bool FieldBindings::Write(wxWindow* control, T* field, T value) {
    if (!field) {
        Page_ReportNoSelection();
        return false;
    }
    // An equal value makes no edit, so a control event that only repeats the stored value adds
    // nothing through m_edit.
    if (*field == value) return false;
    // The lambda copies the field pointer and the value; the page's m_edit is given the control
    // and this write as one edit.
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
    // The show step only reads, and with no selection the box and its dependents keep whatever
    // state they had.
    m_show.push_back([box, field, dependents] {
        if (const bool* value = field()) {
            box->SetValue(*value);
            EnableAll(dependents, *value);
        }
    });
    box->Bind(wxEVT_CHECKBOX, [this, box, field, dependents](wxCommandEvent&) {
        const bool checked = box->GetValue();
        Write(box, field(), checked);
        // The dependents follow the box even when Write wrote nothing, as on an unchanged value or
        // a missing selection.
        EnableAll(dependents, checked);
    });
}

void FieldBindings::BindComboValue(wxComboBox* combo, const NameTable& table, readInt_t read,
                                   writeInt_t write, int fallback, lookupCheck_t check,
                                   std::function<void()> after) {
    m_show.push_back([combo, table, read, check] {
        int value = 0;
        if (!read(&value)) return;
        const char* text = table.TextOf(value);
        // check sees the looked-up text, null included, before the box is changed.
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
    combo->Bind(wxEVT_COMBOBOX, [this, combo, table, read, write, fallback,
                                 after](wxCommandEvent&) {
        // A text matching no row gives fallback.
        const int chosen = table.ValueOf(combo->GetValue(), fallback);
        int current = 0;
        if (!read(&current)) {
            Page_ReportNoSelection();
            return;
        }
        if (current == chosen) return;
        // write and after are the handler's own copies, taken by reference; after runs inside the
        // same edit, right after the write.
        m_edit(combo, [&write, &after, chosen] {
            write(chosen);
            if (after) after();
        });
    });
}

void FieldBindings::BindByteSlider(wxSlider* slider, fieldAccess_t<float> field) {
    m_show.push_back([slider, field] {
        // Page_UnitToByte holds the position to 0..255, so an out-of-range or NaN field still
        // places the slider.
        if (const float* value = field()) slider->SetValue(Page_UnitToByte(*value));
    });
    slider->Bind(wxEVT_SLIDER, [this, slider, field](wxCommandEvent&) {
        // Example: position 128 writes about 0.50196; the slider showed a truncated value, so the
        // written value may differ from the one read.
        Write(slider, field(), Page_ByteToUnit(slider->GetValue()));
    });
}

// Each step calls its accessor anew, so running this after the selection changes brings every
// control up to date without calling m_edit.
void FieldBindings::ShowAll() const {
    for (const std::function<void()>& show : m_show) show();
}
