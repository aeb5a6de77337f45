// The application object: starts the engine and the file system, opens the
// main window, and shuts everything down in order when the window is gone.
#pragma once
#include <wx/app.h>
#include <wx/string.h>

#include <vector>

class EditorFrame;

class EditorApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

    // Where --screenshot writes its PNG; empty when not asked for.
    const wxString& GetScreenshotPath() const { return m_screenshotPath; }
    // The material file named on the command line; empty when none.
    const wxString& GetOpenPath() const { return m_openPath; }
    // The shader --select names; empty when none.
    const wxString& GetSelectName() const { return m_selectName; }

private:
    // Reads the arguments; what it cannot use is reported once the console
    // exists (see ReportArgumentProblems).
    void ParseCommandLine();
    void ReportArgumentProblems();
    // Shows the shader --select names in the tree, or warns that it is not open.
    void SelectNamedShader(EditorFrame* frame);
    // Chooses the preview shape --shape names, or warns that there is none.
    void ChooseNamedShape(EditorFrame* frame);
    // Starts --measure's count, or warns that its seconds are unusable.
    void ScheduleMeasure(EditorFrame* frame);

    wxString m_screenshotPath;
    wxString m_openPath;
    wxString m_selectName;  // --select's shader name as given (folded when looked up)
    wxString m_shapeName;   // --shape's shape as given
    wxString m_measureText; // --measure's seconds as given
    wxArrayString m_ignoredArguments;  // unknown options and extra files
    std::vector<const char*> m_missingValues;  // warnings for options given without a value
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
