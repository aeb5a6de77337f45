// Application start-up and shutdown.
#include "app/app.h"

#include <wx/event.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/apptrait.h>
#include <wx/platinfo.h>
#include <wx/utils.h>
#include <wx/version.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <iterator>

#include "document/core/datafolder.h"
#include "document/enginestart.h"
#include "document/materials/shadermanager.h"
#include "document/shader/shader.h"
#include "document/vfs/vfs.h"
#include "doc/engineresources.h"
#include "shell/frame.h"
#include "shell/commands/previewchoices.h"
#include "shell/editortitle.h"
#include "views/gallery/galleryframe.h"
#include "app/previewmeasure.h"
#include "renderer/system/systemsdl.h"
#include "platform/gtk/screenshot.h"
#include "views/tree/shadertree.h"

wxString EditorApp_DataPathFor(const wxString& executablePath) {
    return wxString::FromUTF8(Engine_DataFolderFor(executablePath.utf8_string()));
}

namespace {
const char* const MEASURE_NEEDS_SECONDS = "--measure needs a number of seconds above 0 and at most 3600.\n";
}  // namespace

const char* const EDITOR_USAGE =
    "Usage: vantrel [FILE] [--select SHADER] [--shape SHAPE] [--screenshot PNG]\n"
    "               [--measure SECONDS]\n"
    "  FILE              open this .lshader or .shader material file at start-up\n"
    "  --select SHADER   make SHADER of FILE the edited one, its first stage selected\n"
    "  --shape SHAPE     preview on quad, cube, sphere, torus, teapot or 2d\n"
    "  --screenshot PNG  save a picture of the main window to PNG, then quit\n"
    "  --measure SECONDS count the preview's frames and processor time for\n"
    "                    SECONDS after its first frame, print them, then quit\n"
    "  --help            show this help and quit\n";

bool EditorApp_WantsHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

void EditorApp::ParseCommandLine() {
    // The options that take a value, and what is said when it is missing.
    const struct {
        const char* name;
        wxString* value;
        const char* missing;
    } options[] = {
        {"--screenshot", &m_screenshotPath, "--screenshot needs the name of the PNG file to write.\n"},
        {"--select", &m_selectName, "--select needs the name of a shader.\n"},
        {"--shape", &m_shapeName, "--shape needs one of quad, cube, sphere, torus, teapot, 2d.\n"},
        {"--measure", &m_measureText, MEASURE_NEEDS_SECONDS},
    };
    for (int i = 1; i < argc; ++i) {
        const wxString arg = argv[i];
        const auto option = std::find_if(std::begin(options), std::end(options),
                                         [&arg](const auto& o) { return arg == o.name; });
        if (option != std::end(options)) {
            if (i + 1 < argc)
                *option->value = argv[++i];
            else
                m_missingValues.push_back(option->missing);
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
    for (const char* missing : m_missingValues) console->PrintWarning("%s", missing);
    for (const wxString& arg : m_ignoredArguments)
        console->PrintWarning("Ignoring the argument %s (one material file at most; see --help).\n",
                              arg.utf8_str().data());
}

// Chooses the preview shape as its View menu item would.
void EditorApp::ChooseNamedShape(EditorFrame* frame) {
    for (const previewChoice_t& choice : PRIMITIVE_CHOICES) {
        const wxString name = *choice.primitive ? wxString(choice.primitive + 1) : wxString("2d");
        if (m_shapeName != name) continue;
        wxCommandEvent command(wxEVT_MENU, choice.id);
        frame->ProcessWindowEvent(command);
        return;
    }
    CConsole::GetInstance()->PrintWarning(
        "--shape: unknown shape %s (quad, cube, sphere, torus, teapot or 2d).\n",
        m_shapeName.utf8_str().data());
}

// The shader manager folds the name as it stores it; the tree's items carry
// the stored names.
void EditorApp::SelectNamedShader(EditorFrame* frame) {
    const CShader* shader = CShaderManager::GetInstance()->FindShader(m_selectName.utf8_str());
    ShaderTree* tree = frame->GetShaderTree();
    if (!shader || !tree || !tree->ShowShader(shader->GetName()))
        CConsole::GetInstance()->PrintWarning("--select: no shader named %s is open.\n",
                                              m_selectName.utf8_str().data());
}

void EditorApp::ScheduleMeasure(EditorFrame* frame) {
    const double seconds = PreviewMeasure_ParseSeconds(m_measureText);
    if (seconds > 0)
        PreviewMeasure_Schedule(frame, frame->GetPreviewCanvas(), seconds, [frame] { return frame->HasPages(); });
    else
        CConsole::GetInstance()->PrintWarning("%s", MEASURE_NEEDS_SECONDS);
}

bool EditorApp::OnInit() {
    // The toolkit adopts the user's locale; numbers in files, scripts and
    // the log keep the full stop as their decimal point.
    std::setlocale(LC_NUMERIC, "C");
    // No window here handles update-UI events: menus and tools are set when
    // the document changes. The toolkit would otherwise send one to every
    // window after each event (each preview frame among them); menus still
    // get theirs as they open.
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
    // Likewise idle events go only to the windows that ask for them with
    // wxWS_EX_PROCESS_IDLE (the tool bar and the floating dock frames,
    // whose toolkit code works at idle time), not to every window after
    // each preview frame.
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    ParseCommandLine();
    Engine_UseSdlSystem();
    Engine_Initialize();

    const wxString dataPath = EditorApp_DataPathFor(wxStandardPaths::Get().GetExecutablePath());
    vfs_startup(dataPath.fn_str());

    CConsole* console = CConsole::GetInstance();
    console->Print("\n^6==== Initializing Widgets ====\n");
    // The version built against and the port's name from the toolkit's
    // traits: wxGetLibraryVersionInfo() and wxPlatformInfo::Get() would also
    // describe the system, running lsb_release and uname nine times.
    const wxString build = wxString(wxVERSION_STRING) + " (" +
                           wxPlatformInfo::GetPortIdName(GetTraits()->GetToolkitVersion(), false) + ", Unicode)";
    console->Print(" ^5- ^15Build: ^13%s\n", build.utf8_str().data());

    ReportArgumentProblems();

    EditorFrame* frame = new EditorFrame(EDITOR_TITLE, wxDefaultPosition, wxSize(640, 480));
    SetTopWindow(frame);
    if (!m_openPath.empty()) frame->OpenFile(m_openPath);
    frame->OfferStartupRecovery();
    if (!m_shapeName.empty()) ChooseNamedShape(frame);
    if (!m_selectName.empty()) SelectNamedShader(frame);
    if (!m_screenshotPath.empty()) ScheduleScreenshot(frame, m_screenshotPath, [frame] {
        return frame->HasPages() && frame->GetGalleryFrame()->IsSettled();
    });
    if (!m_measureText.empty()) ScheduleMeasure(frame);
    return true;
}

int EditorApp::OnExit() {
    Engine_BeginShutdown();
    // Managers holding GL objects are emptied while the engine still exists
    // (the preview canvas has done so already, while its context existed);
    // the file system closes after all of them.
    EngineResources_Release();
    vfs_shutdown();
    Engine_Shutdown();
    return 0;
}
