// The application object: starts the engine and the file system, opens the
// main window, and shuts everything down in order when the window is gone.
#pragma once
#include <wx/app.h>
#include <wx/string.h>

class EditorApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

    // Where --screenshot writes its PNG; empty when not asked for.
    const wxString& GetScreenshotPath() const { return m_screenshotPath; }

private:
    void ParseCommandLine();

    wxString m_screenshotPath;
};

wxDECLARE_APP(EditorApp);

// The executable's directory (the path cut at its last separator) followed
// by "/data"; a path without a separator is used whole.
wxString EditorApp_DataPathFor(const wxString& executablePath);
