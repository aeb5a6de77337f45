// Test harness around EditorApp.
#include "gui/gui_session.h"

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/toplevel.h>
#include <wx/init.h>

#include "app/app.h"
#include "shell/frame.h"
#include "fixtures/x_display.h"  // X names last: Xlib defines macros

namespace {
// gtk_init_check of GTK 3, which the toolkit brings into the process (found
// at run time: only the toolkit links GTK). Once GTK is initialised, a later
// call only tries to open the display again.
using gtkInitCheck_t = int (*)(int* argc, char*** argv);

// Xvfb now and then refuses a connection while other test programs connect
// at the same moment, and the toolkit gives up at the first refusal. GTK is
// initialised here first, tried again until the display accepts it.
void OpenToolkitDisplay() {
    if (Display* display = Fixture_OpenDisplay()) XCloseDisplay(display);
    else return;  // no display at all: the toolkit reports it
    constexpr auto LIMIT = std::chrono::seconds(20);
    constexpr useconds_t RETRY_SPACING_US = 20 * 1000;  // no event to wait for
    const auto initCheck = reinterpret_cast<gtkInitCheck_t>(dlsym(RTLD_DEFAULT, "gtk_init_check"));
    if (!initCheck) return;
    const auto end = std::chrono::steady_clock::now() + LIMIT;
    while (!initCheck(nullptr, nullptr) && std::chrono::steady_clock::now() < end)
        usleep(RETRY_SPACING_US);
}
}  // namespace

GuiSession::GuiSession(const std::vector<std::string>& arguments) {
    m_storage.push_back(VANTREL_BIN_DIR "/vantrel");
    m_storage.insert(m_storage.end(), arguments.begin(), arguments.end());
    for (std::string& s : m_storage) m_argv.push_back(s.data());
    m_argv.push_back(nullptr);
    m_argc = static_cast<int>(m_storage.size());

    // The toolkit does not start without a display connection.
    OpenToolkitDisplay();
    m_app = new EditorApp;
    wxApp::SetInstance(m_app);
    if (!wxEntryStart(m_argc, m_argv.data())) {
        m_app = nullptr;  // the toolkit deleted it: no display, most likely
        return;
    }
    m_started = m_app->CallOnInit();
    // Started: the main window is on the screen with its property pages
    // (--help and the like end before there is one).
    if (m_started) PumpUntil([this] {
        const EditorFrame* editor = dynamic_cast<EditorFrame*>(Frame());
        return !Frame() || (Frame()->IsShownOnScreen() && (!editor || editor->HasPages()));
    });
    PumpPending();
}

GuiSession::~GuiSession() {
    if (m_started && !m_closed) Close();
    wxEntryCleanup();
}

wxFrame* GuiSession::Frame() const {
    return wxDynamicCast(m_app ? m_app->GetTopWindow() : nullptr, wxFrame);
}

namespace {
// The event loop to dispatch with: the running one, or one made active for
// the scope's lifetime.
class ActiveLoop {
public:
    ActiveLoop() : m_loop(wxEventLoopBase::GetActive()) {
        if (m_loop) return;
        m_own = std::make_unique<wxEventLoop>();
        wxEventLoopBase::SetActive(m_own.get());
        m_loop = m_own.get();
    }
    ~ActiveLoop() {
        if (m_own) wxEventLoopBase::SetActive(nullptr);
    }
    wxEventLoopBase* operator->() const { return m_loop; }

private:
    wxEventLoopBase* m_loop;
    std::unique_ptr<wxEventLoop> m_own;
};

constexpr int DISPATCH_SLICE_MS = 10;  // longest block while waiting for an event
// Longest stretch of dispatching before the caller looks again: the preview
// redraws continuously, so there is nearly always an event pending.
constexpr auto PENDING_SLICE = std::chrono::milliseconds(100);

void DispatchPending(ActiveLoop& loop) {
    const auto end = std::chrono::steady_clock::now() + PENDING_SLICE;
    while (loop->Pending() && std::chrono::steady_clock::now() < end) loop->Dispatch();
}
}  // namespace

void GuiSession::PumpPending() {
    ActiveLoop loop;
    DispatchPending(loop);
    m_app->ProcessPendingEvents();
    m_app->ProcessIdle();
}

bool GuiSession::PumpUntil(const std::function<bool()>& done, int limitMilliseconds) {
    ActiveLoop loop;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMilliseconds);
    for (;;) {
        DispatchPending(loop);
        m_app->ProcessPendingEvents();
        m_app->ProcessIdle();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        loop->DispatchTimeout(DISPATCH_SLICE_MS);
    }
}

int GuiSession::Close() {
    m_closed = true;
    if (wxFrame* frame = Frame()) {
        frame->Close(true);
        // The closed window is deleted while idle.
        PumpUntil([frame] { return !wxTopLevelWindows.Find(frame); });
    }
    return m_app->OnExit();
}

commandResult_t RunCommand(const std::string& command) {
    commandResult_t result;
    char errTemplate[] = "/tmp/vantrel-stderr-XXXXXX";
    const int errFd = mkstemp(errTemplate);
    if (errFd < 0) return result;
    close(errFd);
    const std::string errPath = errTemplate;
    FILE* pipe = popen((command + " 2>" + errPath).c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) result.out.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errPath);
    std::stringstream text;
    text << err.rdbuf();
    result.err = text.str();
    std::remove(errPath.c_str());
    return result;
}
