// The toolkit's modal dialogs behind the EditorDialogs interface. No engine.
#include "common/dialogs.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace {
// A warning with three buttons; 0, 1 or 2 for the button pressed (2 also
// when the dialog is closed).
int AskThreeWay(wxWindow* parent, const wxString& text, const wxString& caption, const wxString& yes,
                const wxString& no, const wxString& cancel) {
    // AskThreeWay maps Yes to 0, No to 1 and anything else to 2, so Cancel is the default button
    // and also the answer when the dialog is closed.
    wxMessageDialog dialog(parent, text, caption,
                           wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING | wxCENTRE);
    dialog.SetYesNoCancelLabels(yes, no, cancel);
    // Every result other than Yes or No falls to the default case, so the value is always 0, 1 or
    // 2 and can safely index the three-entry answer tables below.
    switch (dialog.ShowModal()) {
        case wxID_YES: return 0;
        case wxID_NO: return 1;
        default: return 2;
    }
}

class ToolkitDialogs : public EditorDialogs {
public:
    wxString OpenFile(wxWindow* parent, const wxString& message, const wxString& wildcard,
                      const wxString& folder) override {
        // The empty default name opens the chooser with no file name filled in.
        wxFileDialog dialog(parent, message, folder, "", wildcard, wxFD_OPEN);
        return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
    }

    wxString SaveFile(wxWindow* parent, const wxString& message, const wxString& wildcard,
                      const wxString& folder) override {
        // wxFD_OVERWRITE_PROMPT has the chooser itself confirm replacing an existing file, so a
        // path returned here is already confirmed.
        wxFileDialog dialog(parent, message, folder, "", wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
    }

    void Message(wxWindow* parent, const wxString& text, const wxString& caption, long style) override {
        // The caller's style is OR-ed onto wxOK | wxCENTRE, so callers pass only the icon flag.
        wxMessageBox(text, caption, wxOK | wxCENTRE | style, parent);
    }

    eSaveAnswer AskSave(wxWindow* parent, const wxString& text) override {
        // The table follows AskThreeWay's order; for example, closing the dialog returns 2, which
        // gives eSaveAnswer_Cancel.
        static const eSaveAnswer answers[3] = {eSaveAnswer_Save, eSaveAnswer_Discard, eSaveAnswer_Cancel};
        return answers[AskThreeWay(parent, text, "Unsaved Changes", "&Save", "&Discard", "&Cancel")];
    }

    eFormatAnswer AskFormatChange(wxWindow* parent, const wxString& text) override {
        // "Save Anyway" is the Yes button (0), "Save As..." is No (1), and Cancel or closing the
        // dialog gives 2.
        static const eFormatAnswer answers[3] = {eFormatAnswer_SaveAnyway, eFormatAnswer_SaveAs,
                                                 eFormatAnswer_Cancel};
        return answers[AskThreeWay(parent, text, "Save Changes the File Format", "Save &Anyway",
                                   "Save &As...", "&Cancel")];
    }

    int PopupMenu(wxWindow* window, wxMenu& menu) override {
        return window->GetPopupMenuSelectionFromUser(menu);
    }

    eRecoverAnswer AskRecover(wxWindow* parent, const wxString& text) override {
        // Any result but Yes counts as Discard.
        wxMessageDialog dialog(parent, text, "Recover Unsaved Changes",
                               wxYES_NO | wxYES_DEFAULT | wxICON_QUESTION | wxCENTRE);
        dialog.SetYesNoLabels("&Recover", "&Discard");
        return dialog.ShowModal() == wxID_YES ? eRecoverAnswer_Recover : eRecoverAnswer_Discard;
    }

    eReloadAnswer AskReload(wxWindow* parent, const wxString& text) override {
        // wxNO_DEFAULT makes "Keep Mine" the default button, and any result but Yes keeps the
        // document's own changes.
        wxMessageDialog dialog(parent, text, "File Changed on Disk",
                               wxYES_NO | wxNO_DEFAULT | wxICON_WARNING | wxCENTRE);
        dialog.SetYesNoLabels("Reload", "Keep Mine");
        return dialog.ShowModal() == wxID_YES ? eReloadAnswer_Reload : eReloadAnswer_KeepMine;
    }

    bool OpenInDefaultProgram(const wxString& path) override {
        return wxLaunchDefaultApplication(path);
    }
};

ToolkitDialogs g_toolkitDialogs;
// This starts at the static toolkit instance, so Dialogs() works before any call to Dialogs_Set.
EditorDialogs* g_dialogs = &g_toolkitDialogs;  // not owned
}  // namespace

EditorDialogs& Dialogs() { return *g_dialogs; }

// Null falls back to the toolkit's dialogs, so g_dialogs is never null and Dialogs() can
// dereference it without a check.
void Dialogs_Set(EditorDialogs* dialogs) { g_dialogs = dialogs ? dialogs : &g_toolkitDialogs; }
