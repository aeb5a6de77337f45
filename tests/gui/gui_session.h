// Starts the real application object in the test process (no modal dialogs),
// pumps its events and shuts it down through the normal exit path.
#pragma once
#include <functional>
#include <string>
#include <vector>

class EditorApp;
class wxFrame;

class GuiSession {
public:
    explicit GuiSession(const std::vector<std::string>& arguments = {});
    ~GuiSession();

    EditorApp* App() const { return m_app; }
    wxFrame* Frame() const;
    // Handles events until done() holds; false when it still does not after
    // the limit, which is generous because a loaded machine can be slow.
    bool PumpUntil(const std::function<bool()>& done, int limitMilliseconds = 20000);
    // Handles the events pending now, idle processing included (windows
    // closed are deleted there), without waiting for more.
    void PumpPending();
    // Closes the main window and runs the exit handler; returns its result.
    int Close();
    bool Started() const { return m_started; }

private:
    std::vector<std::string> m_storage;
    std::vector<char*> m_argv;
    int m_argc = 0;
    EditorApp* m_app = nullptr;  // owned by wxWidgets
    bool m_started = false;
    bool m_closed = false;
};

// Runs a command, returning its exit status and what it wrote to each stream.
struct commandResult_t {
    int status = -1;
    std::string out, err;
};
commandResult_t RunCommand(const std::string& command);
