// Property page gestures, the console capture and the preview's pixels of
// the GUI tests.
#include <GL/glew.h>

#include "gui/page_helpers.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/slider.h>

#include "document/core/console.h"
#include "document/core/sigslot.h"
#include "gui/editor_helpers.h"
#include "gui/gui_session.h"
#include "views/preview/previewcanvas.h"
#include "doc/selection.h"

namespace {
// Runs the handlers at once through the control's own handler, so by the time this returns they
// have seen the event. Callers change the control first, so a handler that reads the control back
// finds the new state, as it does after a real gesture.
void SendCommandEvent(wxWindow* control, wxEventType type, int value) {
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(value);
    control->GetEventHandler()->ProcessEvent(event);
}
}  // namespace

// FindString with true matches case exactly, and a failed ASSERT returns from this function before
// anything is sent. The selection is set before the event so a handler that reads GetSelection or
// GetValue sees the entry. The event carries both the index and the text, as wxEVT_COMBOBOX does.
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

// The event's integer is 1 or 0, the form a checkbox handler reads with IsChecked.
void ClickCheckBox(wxCheckBox* box, bool checked) {
    ASSERT_NE(box, nullptr);
    box->SetValue(checked);
    SendCommandEvent(box, wxEVT_CHECKBOX, checked ? 1 : 0);
}

// The event carries the value the slider holds after SetValue, not the requested one, so the two
// can never disagree.
void MoveSlider(wxSlider* slider, int value) {
    ASSERT_NE(slider, nullptr);
    slider->SetValue(value);
    SendCommandEvent(slider, wxEVT_SLIDER, slider->GetValue());
}

void ChooseBookPage(wxBookCtrlBase* book, int page) {
    ASSERT_NE(book, nullptr);
    book->SetSelection(page);  // unlike ChangeSelection, sends the page events
}

// From here until the destructor disconnects the slot, each text the console outputs is appended
// through OnText.
ConsoleCapture::ConsoleCapture()
    : m_slot(new CMemberSlot<ConsoleCapture>(this, &ConsoleCapture::OnText)) {
    CConsole::GetInstance()->ConnectOutput(m_slot);
}

ConsoleCapture::~ConsoleCapture() { m_slot->Disconnect(); }

// The frame count is taken first only so that a failure can say how many frames the wait saw.
bool PreviewNextFramePixel(GuiSession& session, int x, int y, unsigned char rgb[4]) {
    PreviewCanvas* preview = PreviewOrNull();
    const unsigned frames = preview->GetFramesDrawn();
    if (!PreviewCaughtUp(session)) {
        ADD_FAILURE() << "the preview drew " << preview->GetFramesDrawn() - frames
                      << " frame(s) and still wants one";
        return false;
    }
    // Reading the window's buffer needs the preview's own context to be current; without one
    // nothing can be read.
    if (!preview->GetContext() || !preview->SetCurrent(*preview->GetContext())) return false;
    // An error left by the frame is the frame's, not the reading's.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    // The frame just swapped stays in the back buffer of the window (Mesa
    // copies it to the window on a swap).
    GLint readBinding = 0;
    // The read framebuffer binding is saved and restored afterwards so the renderer's next frame
    // reads from where it expects.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    const int height = preview->GetClientSize().y;
    // GL rows count up from the bottom, so y is flipped: with a client height of 200, y = 0 reads
    // row 199.
    glReadPixels(x, height - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    glReadBuffer(GL_BACK);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readBinding));
    // Errors were drained before the read, so any error here comes from the read itself.
    return glGetError() == GL_NO_ERROR;
}
