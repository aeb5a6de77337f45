// The main window.
#pragma once
#include <wx/frame.h>

// A parentless wxFrame that is on screen once constructed.
class EditorFrame : public wxFrame {
public:
    EditorFrame(const wxString& title, const wxPoint& position, const wxSize& size);
};
