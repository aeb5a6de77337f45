// Property page gestures and the console capture of the GUI tests.
#include "gui/page_helpers.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/slider.h>

#include "core/console.h"
#include "core/sigslot.h"

namespace {
void SendCommandEvent(wxWindow* control, wxEventType type, int value) {
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(value);
    control->GetEventHandler()->ProcessEvent(event);
}
}  // namespace

void ChooseComboText(wxComboBox* combo, const wxString& text) {
    ASSERT_NE(combo, nullptr);
    const int index = combo->FindString(text, true);
    ASSERT_NE(index, wxNOT_FOUND) << "no entry " << text;
    combo->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
    event.SetEventObject(combo);
    event.SetInt(index);
    event.SetString(text);
    combo->GetEventHandler()->ProcessEvent(event);
}

void ClickCheckBox(wxCheckBox* box, bool checked) {
    ASSERT_NE(box, nullptr);
    box->SetValue(checked);
    SendCommandEvent(box, wxEVT_CHECKBOX, checked ? 1 : 0);
}

void MoveSlider(wxSlider* slider, int value) {
    ASSERT_NE(slider, nullptr);
    slider->SetValue(value);
    SendCommandEvent(slider, wxEVT_SLIDER, slider->GetValue());
}

void ChooseBookPage(wxBookCtrlBase* book, int page) {
    ASSERT_NE(book, nullptr);
    book->SetSelection(page);  // unlike ChangeSelection, sends the page events
}

ConsoleCapture::ConsoleCapture()
    : m_slot(new CMemberSlot<ConsoleCapture>(this, &ConsoleCapture::OnText)) {
    CConsole::GetInstance()->ConnectOutput(m_slot);
}

ConsoleCapture::~ConsoleCapture() { m_slot->Disconnect(); }
