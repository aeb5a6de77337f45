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
    // The material file named on the command line; empty when none.
    const wxString& GetOpenPath() const { return m_openPath; }

private:
    // Reads the arguments; what it cannot use is reported once the console
    // exists (see ReportArgumentProblems).
    void ParseCommandLine();
    void ReportArgumentProblems();

    wxString m_screenshotPath;
    wxString m_openPath;
    wxArrayString m_ignoredArguments;  // unknown options and extra files
    bool m_screenshotWithoutPath = false;
};

wxDECLARE_APP(EditorApp);

// The data folder for this executable: the "data" folder beside it, else
// the installed one (see Engine_DataFolderFor); a path without a separator
// is used whole.
wxString EditorApp_DataPathFor(const wxString& executablePath);

// The text --help prints.
extern const char* const EDITOR_USAGE;
// True when the arguments ask for help ("--help" or "-h").
bool EditorApp_WantsHelp(int argc, char** argv);
