// Application start-up and shutdown.
#include "app.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/platinfo.h>
#include <wx/utils.h>
#include <wx/versioninfo.h>

#include <clocale>
#include <cstring>

#include "core/datafolder.h"
#include "core/engine.h"
#include "core/systemsdl.h"
#include "renderer/programmanager.h"
#include "renderer/renderer.h"
#include "shader/shadermanager.h"
#include "texture/texturemanager.h"
#include "frame.h"
#include "screenshot.h"
#include "vfs/vfs.h"

wxString EditorApp_DataPathFor(const wxString& executablePath) {
    return wxString::FromUTF8(Engine_DataFolderFor(executablePath.utf8_string()));
}

const char* const EDITOR_USAGE =
    "Usage: vantrel [FILE] [--screenshot PNG]\n"
    "  FILE              open this .lshader or .shader material file at start-up\n"
    "  --screenshot PNG  save a picture of the main window to PNG, then quit\n"
    "  --help            show this help and quit\n";

bool EditorApp_WantsHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

void EditorApp::ParseCommandLine() {
    for (int i = 1; i < argc; ++i) {
        const wxString arg = argv[i];
        if (arg == "--screenshot") {
            if (i + 1 < argc)
                m_screenshotPath = argv[++i];
            else
                m_screenshotWithoutPath = true;
        } else if (arg.StartsWith("-") || !m_openPath.empty()) {
            m_ignoredArguments.Add(arg);
        } else {
            // Shown in the title as File -> Open shows a chosen file: in full.
            wxFileName path(arg);
            path.MakeAbsolute();
            m_openPath = path.GetFullPath();
        }
    }
}

void EditorApp::ReportArgumentProblems() {
    CConsole* console = CConsole::GetInstance();
    if (m_screenshotWithoutPath)
        console->PrintWarning("--screenshot needs the name of the PNG file to write.\n");
    for (const wxString& arg : m_ignoredArguments)
        console->PrintWarning("Ignoring the argument %s (one material file at most; see --help).\n",
                              arg.utf8_str().data());
}

bool EditorApp::OnInit() {
    // The toolkit adopts the user's locale; numbers in files, scripts and
    // the log keep the full stop as their decimal point.
    std::setlocale(LC_NUMERIC, "C");
    ParseCommandLine();
    Engine_UseSdlSystem();
    Engine_Initialize();

    const wxString dataPath = EditorApp_DataPathFor(wxStandardPaths::Get().GetExecutablePath());
    vfs_startup(dataPath.fn_str());

    CConsole* console = CConsole::GetInstance();
    console->Print("\n^6==== Initializing Widgets ====\n");
    const wxString build = wxGetLibraryVersionInfo().GetVersionString() + " (" +
                           wxPlatformInfo::Get().GetPortIdName() + ", Unicode)";
    console->Print(" ^5- ^15Build: ^13%s\n", build.utf8_str().data());

    ReportArgumentProblems();

    EditorFrame* frame = new EditorFrame("Vantrel v0.03", wxDefaultPosition, wxSize(640, 480));
    SetTopWindow(frame);
    if (!m_openPath.empty()) frame->OpenFile(m_openPath);
    if (!m_screenshotPath.empty()) ScheduleScreenshot(frame, m_screenshotPath);
    return true;
}

int EditorApp::OnExit() {
    Engine_BeginShutdown();
    // Managers holding GL objects are emptied while the engine still exists;
    // the file system closes after all of them.
    CShaderManager::GetInstance()->Shutdown();
    // The stages released their programs above; the manager deletes the
    // program and shader objects while the context is still there.
    CProgramManager::GetInstance()->FreeAll();
    CTextureManager::GetInstance()->FreeAll();
    CRenderer::GetInstance()->Shutdown();
    vfs_shutdown();
    Engine_Shutdown();
    return 0;
}
