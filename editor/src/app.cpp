// Application start-up and shutdown.
#include "app.h"

#include <wx/stdpaths.h>
#include <wx/platinfo.h>
#include <wx/utils.h>
#include <wx/versioninfo.h>

#include "core/engine.h"
#include "frame.h"
#include "screenshot.h"
#include "vfs/vfs.h"

wxString EditorApp_DataPathFor(const wxString& executablePath) {
    const int cut = executablePath.Find('/', true);
    wxString directory = cut == wxNOT_FOUND ? executablePath : executablePath.Left(cut);
    return directory + "/data";
}

void EditorApp::ParseCommandLine() {
    for (int i = 1; i < argc; ++i) {
        const wxString arg = argv[i];
        if (arg == "--screenshot" && i + 1 < argc)
            m_screenshotPath = argv[++i];
    }
}

bool EditorApp::OnInit() {
    ParseCommandLine();
    Engine_Initialize();

    const wxString dataPath = EditorApp_DataPathFor(wxStandardPaths::Get().GetExecutablePath());
    vfs_startup(dataPath.fn_str());

    CConsole* console = CConsole::GetInstance();
    console->Print("\n^6==== Initializing Widgets ====\n");
    const wxString build = wxGetLibraryVersionInfo().GetVersionString() + " (" +
                           wxPlatformInfo::Get().GetPortIdName() + ", Unicode)";
    console->Print(" ^5- ^15Build: ^13%s\n", build.utf8_str().data());

    EditorFrame* frame = new EditorFrame("Vantrel v0.03", wxDefaultPosition, wxSize(640, 480));
    SetTopWindow(frame);
    if (!m_screenshotPath.empty()) ScheduleScreenshot(frame, m_screenshotPath);
    return true;
}

int EditorApp::OnExit() {
    Engine_BeginShutdown();
    vfs_shutdown();
    Engine_Shutdown();
    return 0;
}
