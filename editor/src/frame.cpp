// The main window.
#include "frame.h"

// Creates a parentless top-level frame and shows it before returning.
EditorFrame::EditorFrame(const wxString& title, const wxPoint& position, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, position, size) {
    Show(true);
}
