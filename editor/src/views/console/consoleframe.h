// The "Console" dock window: everything the engine and the editor log, in
// colour, from the first start-up line on. Output only; nothing typed here
// reaches the engine.
#pragma once
#include <string>

#include "common/dockwindow.h"
#include "common/scopedconnection.h"

class wxTextCtrl;

class ConsoleFrame : public DockWindow {
public:
    // A held window keeps what is logged until ReleaseText.
    explicit ConsoleFrame(wxWindow* parent, bool held = false);
    // Stops listening before the window goes, so nothing is logged into it.
    ~ConsoleFrame() override;

    // The console listener: appends text, switching colour at each colour
    // code; the last colour stays in effect for the next text.
    void AppendText(const char* text);

    wxTextCtrl* GetTextControl() const { return m_text; }

    // Writes the text kept while held in one piece, then appends as it
    // comes. The editor holds the start-up log until the preview's first
    // frame is on screen: the renderer's start logs inside that frame, and
    // the long extension list costs the text control a while.
    void ReleaseText();
    bool IsHeld() const { return m_held; }

private:
    void SetTextColour(int code);

    wxTextCtrl* m_text;           // the client window
    ScopedConnection m_output;    // the console's output, followed while the window lives
    bool m_held;                  // see ReleaseText
    std::string m_heldText;       // logged while held, colour codes and all
};
