// GUI test helpers.
#include "gui/editor_helpers.h"

#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "frame.h"
#include "gui/gui_session.h"
#include "layoutfile.h"

wxString ScriptedDialogs::OpenFile(wxWindow*, const wxString& message, const wxString& wildcard) {
    fileDialogMessages.push_back(message);
    fileDialogWildcards.push_back(wildcard);
    if (openAnswers.empty()) return wxString();
    const wxString answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
}

wxString ScriptedDialogs::SaveFile(wxWindow*, const wxString& message, const wxString& wildcard) {
    fileDialogMessages.push_back(message);
    fileDialogWildcards.push_back(wildcard);
    if (saveAnswers.empty()) return wxString();
    const wxString answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

void ScriptedDialogs::Message(wxWindow*, const wxString& text, const wxString& caption, long style) {
    messages.push_back({text, caption, style});
}

eSaveAnswer ScriptedDialogs::AskSave(wxWindow*, const wxString& text) {
    saveQuestions.push_back(text);
    if (saveQuestionAnswers.empty()) return eSaveAnswer_Cancel;
    const eSaveAnswer answer = saveQuestionAnswers.front();
    saveQuestionAnswers.pop_front();
    return answer;
}

EditorFrame* EditorOf(const GuiSession& session) { return wxDynamicCast(session.Frame(), EditorFrame); }

void SendCommand(EditorFrame* frame, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    if (wxMenuItem* item = frame->GetMenuBar()->FindItem(id); item && item->IsCheckable()) {
        item->Check(!item->IsChecked());
        event.SetInt(item->IsChecked() ? 1 : 0);
    }
    frame->GetEventHandler()->ProcessEvent(event);
}

bool MenuEnabled(EditorFrame* frame, int id) { return frame->GetMenuBar()->IsEnabled(id); }
bool MenuChecked(EditorFrame* frame, int id) { return frame->GetMenuBar()->IsChecked(id); }
bool ToolEnabled(EditorFrame* frame, int id) { return frame->GetTools()->GetToolEnabled(id); }
bool ToolToggled(EditorFrame* frame, int id) { return frame->GetTools()->GetToolToggled(id); }
wxString StatusField(EditorFrame* frame, int field) { return frame->GetStatusBar()->GetStatusText(field); }

void RemoveLayoutFile() { std::remove(LAYOUT_FILE_NAME); }

void WriteLayoutFile(const std::string& text) {
    std::ofstream file(LAYOUT_FILE_NAME, std::ios::binary | std::ios::trunc);
    file << text;
}

std::string ReadLayoutFile() {
    std::ifstream file(LAYOUT_FILE_NAME, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
