// The user's gestures on property page controls, sent the way the toolkit
// reports them (the control changes, then its event), a listener that
// collects what the console prints while it lives, and the preview's pixels.
#pragma once
#include <wx/string.h>
#include <wx/window.h>

#include <string>

class CSlot;
class GuiSession;
class wxBookCtrlBase;
class wxCheckBox;
class wxComboBox;
class wxSlider;

// The page's control with this identifier and type, or null.
template <class T>
T* PageControl(wxWindow* page, int id) {
    return dynamic_cast<T*>(page->FindWindow(id));
}

// Picks the entry with this text, as a click in the open list does.
void ChooseComboText(wxComboBox* combo, const wxString& text);
void ClickCheckBox(wxCheckBox* box, bool checked);
void MoveSlider(wxSlider* slider, int value);
// Chooses a page of a choice book, with its page-changed event.
void ChooseBookPage(wxBookCtrlBase* book, int page);

// Waits until the main preview has drawn two more frames (so one whole
// frame began after whatever was done before), then reads the pixel at
// (x, y) from the top left of what it shows (rgb[3] is not written); false
// when it could not.
bool PreviewNextFramePixel(GuiSession& session, int x, int y, unsigned char rgb[4]);

// Collects the console's output from construction to destruction.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::string& Text() const { return m_text; }
    bool Has(const std::string& what) const { return m_text.find(what) != std::string::npos; }
    void Clear() { m_text.clear(); }
    void OnText(const char* text) { m_text += text; }

private:
    std::string m_text;
    CSlot* m_slot;  // held by the console's signal; disconnected here
};
