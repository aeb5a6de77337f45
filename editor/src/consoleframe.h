// The "Console" dock window: everything the engine and the editor log, in
// colour, from the first start-up line on. Output only; nothing typed here
// reaches the engine.
#pragma once
#include "dockwindow.h"

class CSlot;
class EditorFrame;
class wxTextCtrl;

class ConsoleFrame : public DockWindow {
public:
    explicit ConsoleFrame(EditorFrame* frame);
    // Stops listening before the window goes, so nothing is logged into it.
    ~ConsoleFrame() override;

    // The console listener: appends text, switching colour at each colour
    // code; the last colour stays in effect for the next text.
    void AppendText(const char* text);

    wxTextCtrl* GetTextControl() const { return m_text; }

private:
    void SetTextColour(int code);

    EditorFrame* m_frame;         // the main frame, not owned
    wxTextCtrl* m_text;           // the client window
    CSlot* m_slot = nullptr;      // connected to the console's output
};
