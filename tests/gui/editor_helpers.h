// Helpers for driving the real main frame in the GUI tests: scripted
// answers for every dialog, menu commands sent the way the toolkit sends
// them, and readers for what the frame shows.
#pragma once
#include <wx/string.h>

#include <deque>
#include <string>
#include <vector>

#include "dialogs.h"

class EditorFrame;
class GuiSession;

// Answers dialogs from queues; an empty queue answers Cancel.
class ScriptedDialogs : public EditorDialogs {
public:
    struct message_t {
        wxString text, caption;
        long style;
    };

    wxString OpenFile(wxWindow*, const wxString& message, const wxString& wildcard) override;
    wxString SaveFile(wxWindow*, const wxString& message, const wxString& wildcard) override;
    void Message(wxWindow*, const wxString& text, const wxString& caption, long style) override;
    eSaveAnswer AskSave(wxWindow*, const wxString& text) override;

    std::deque<wxString> openAnswers;     // paths; empty text = Cancel
    std::deque<wxString> saveAnswers;
    std::deque<eSaveAnswer> saveQuestionAnswers;

    std::vector<wxString> fileDialogMessages;  // message of every file dialog, in order
    std::vector<wxString> fileDialogWildcards;
    std::vector<message_t> messages;
    std::vector<wxString> saveQuestions;
};

// Installs scripted dialogs for its lifetime.
class ScopedDialogs {
public:
    ScopedDialogs() { Dialogs_Set(&dialogs); }
    ~ScopedDialogs() { Dialogs_Set(nullptr); }
    ScriptedDialogs dialogs;
};

EditorFrame* EditorOf(const GuiSession& session);

// Sends a menu command as the toolkit does: a check item flips first and
// the event carries its new state.
void SendCommand(EditorFrame* frame, int id);

bool MenuEnabled(EditorFrame* frame, int id);
bool MenuChecked(EditorFrame* frame, int id);
bool ToolEnabled(EditorFrame* frame, int id);
bool ToolToggled(EditorFrame* frame, int id);
wxString StatusField(EditorFrame* frame, int field);

// The layout file in the working directory.
void RemoveLayoutFile();
void WriteLayoutFile(const std::string& text);
std::string ReadLayoutFile();
