// The console window: renders colour-coded log text into a rich text
// control. Uses the engine's colour-code parser; no GL.
#include "views/console/consoleframe.h"

#include <wx/textctrl.h>

#include <string>

#include "document/core/colorcode.h"
#include "document/core/console.h"
#include "common/enginetext.h"
#include "platform/gtk/scrollbars.h"

namespace {
constexpr int CONSOLE_WIDTH = 400;   // pixels, also the minimum
constexpr int CONSOLE_HEIGHT = 200;  // pixels, also the minimum

}  // namespace

ConsoleFrame::ConsoleFrame(wxWindow* parent, bool held)
    : DockWindow(parent, "Console", wxDefaultPosition, wxSize(CONSOLE_WIDTH, CONSOLE_HEIGHT),
                 "Console Frame"),
      m_held(held) {
    SetMinSize(wxSize(CONSOLE_WIDTH, CONSOLE_HEIGHT));
    m_text = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_NOHIDESEL,
                            wxDefaultValidator, "text");

    CConsole* console = CConsole::GetInstance();
    CSlot* slot = new CMemberSlot<ConsoleFrame>(this, &ConsoleFrame::AppendText);
    console->ConnectOutput(slot);
    // The signal drops the slot at its next message and frees it later.
    m_output = ScopedConnection([slot] { slot->Disconnect(); });

    ScrollBars_KeepShown(m_text);
    m_text->SetBackgroundColour(*wxBLACK);
    m_text->SetDefaultStyle(wxTextAttr(*wxWHITE, *wxBLACK,
                                       wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE))));
    AppendText(console->GetText());
    SetClient(m_text);
}

ConsoleFrame::~ConsoleFrame() = default;

void ConsoleFrame::SetTextColour(int code) {
    const colorRGB_t rgb = ColorCodeToRGB(code);
    wxTextAttr style = m_text->GetDefaultStyle();
    style.SetTextColour(wxColour(rgb.r, rgb.g, rgb.b));
    m_text->SetDefaultStyle(style);
}

void ConsoleFrame::ReleaseText() {
    if (!m_held) return;
    m_held = false;
    std::string text;
    text.swap(m_heldText);
    AppendText(text.c_str());
}

void ConsoleFrame::AppendText(const char* text) {
    if (!text) return;
    if (m_held) {
        m_heldText += text;
        return;
    }
    std::string run;  // ordinary characters waiting in the current colour
    auto flush = [&] {
        if (!run.empty()) m_text->AppendText(EngineText_ToWx(run));
        run.clear();
    };
    for (const char* p = text; *p;) {
        if (*p != '^') {
            run += *p++;
            continue;
        }
        if (p[1] == '*') {  // "^*" is dropped without a colour change
            p += 2;
            continue;
        }
        const colorToken_t token = ParseColorCode(p);
        if (token.type == eColorToken_Color) {
            flush();
            SetTextColour(token.code);
        } else {
            run += '^';  // "^^" stands for one caret; a lone caret is text
        }
        p += token.length;
    }
    flush();
    m_text->Refresh();
}
