// The toolkit's modal dialogs behind the EditorDialogs interface. No engine.
#include "dialogs.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace {
// Each method shows a wx modal dialog on the stack and turns its result into the interface's plain
// answer.
class ToolkitDialogs : public EditorDialogs {
public:
    wxString OpenFile(wxWindow* parent, const wxString& message, const wxString& wildcard) override {
        wxFileDialog dialog(parent, message, "", "", wildcard, wxFD_OPEN);
        // A cancelled dialog gives an empty string, which callers read as no file chosen.
        return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
    }

    wxString SaveFile(wxWindow* parent, const wxString& message, const wxString& wildcard) override {
        // The toolkit asks for confirmation before an existing file's path is returned.
        wxFileDialog dialog(parent, message, "", "", wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
    }

    void Message(wxWindow* parent, const wxString& text, const wxString& caption, long style) override {
        wxMessageBox(text, caption, wxOK | wxCENTRE | style, parent);
    }

    eSaveAnswer AskSave(wxWindow* parent, const wxString& text) override {
        wxMessageDialog dialog(parent, text, "Unsaved Changes",
                               wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING | wxCENTRE);
        dialog.SetYesNoCancelLabels("&Save", "&Discard", "&Cancel");
        // Yes and No carry the relabelled Save and Discard; Cancel or any other result falls to
        // the default, Cancel.
        switch (dialog.ShowModal()) {
            case wxID_YES: return eSaveAnswer_Save;
            case wxID_NO: return eSaveAnswer_Discard;
            default: return eSaveAnswer_Cancel;
        }
    }
};

ToolkitDialogs g_toolkitDialogs;
EditorDialogs* g_dialogs = &g_toolkitDialogs;  // not owned
}  // namespace

EditorDialogs& Dialogs() { return *g_dialogs; }

// Null restores the toolkit dialogs, so Dialogs always has an object to return.
void Dialogs_Set(EditorDialogs* dialogs) { g_dialogs = dialogs ? dialogs : &g_toolkitDialogs; }
