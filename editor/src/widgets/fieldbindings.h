// FieldBindings: each binding shows one field of the selection in one
// control and sends the user's changes back through the page's edit path.
// No GL; no selection globals (a page hands in accessors that find the
// field of its selection).
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "widgets/nametable.h"

class wxCheckBox;
class wxComboBox;
class wxSlider;
class wxWindow;

// A field accessor returns the bound field of the current selection, or null
// while there is none to edit.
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
