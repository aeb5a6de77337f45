// Every modal dialog of the editor (file choosers, message boxes, the
// unsaved-changes question) goes through this one interface, so that tests
// can install scripted answers and never block on a dialog. No engine.
#pragma once
#include <wx/string.h>

class wxMenu;
class wxWindow;

enum eSaveAnswer { eSaveAnswer_Save, eSaveAnswer_Discard, eSaveAnswer_Cancel };
// Saving .lshader text over a file of another format.
enum eFormatAnswer { eFormatAnswer_SaveAnyway, eFormatAnswer_SaveAs, eFormatAnswer_Cancel };
// A recovery copy found after a crash.
enum eRecoverAnswer { eRecoverAnswer_Recover, eRecoverAnswer_Discard };
// The material file changed on disk while the document has unsaved changes.
enum eReloadAnswer { eReloadAnswer_Reload, eReloadAnswer_KeepMine };

class EditorDialogs {
public:
    virtual ~EditorDialogs() = default;
    // A file to open, the chooser starting in folder (empty: the toolkit's
    // choice); empty when the user cancels.
    virtual wxString OpenFile(wxWindow* parent, const wxString& message, const wxString& wildcard,
                              const wxString& folder) = 0;
    // A file to write (the user confirmed overwriting); empty on cancel.
    virtual wxString SaveFile(wxWindow* parent, const wxString& message, const wxString& wildcard,
                              const wxString& folder) = 0;
    // A message box with an OK button; style carries the wxICON_* flag.
    virtual void Message(wxWindow* parent, const wxString& text, const wxString& caption,
                         long style) = 0;
    // Save, Discard or Cancel for unsaved changes.
    virtual eSaveAnswer AskSave(wxWindow* parent, const wxString& text) = 0;
    // Save anyway, Save As... or Cancel before Save changes a file's format.
    virtual eFormatAnswer AskFormatChange(wxWindow* parent, const wxString& text) = 0;
    // A context menu at the pointer; the id of the chosen item, or
    // wxID_NONE when the menu is closed without a choice.
    virtual int PopupMenu(wxWindow* window, wxMenu& menu) = 0;
    // Recover or Discard, titled "Recover Unsaved Changes".
    virtual eRecoverAnswer AskRecover(wxWindow* parent, const wxString& text) = 0;
    // "Reload" or "Keep Mine", titled "File Changed on Disk".
    virtual eReloadAnswer AskReload(wxWindow* parent, const wxString& text) = 0;
    // Opens path in the desktop's default program for it; false when none
    // could be started.
    virtual bool OpenInDefaultProgram(const wxString& path) = 0;
};

// The dialogs in use: the toolkit's own unless replaced.
EditorDialogs& Dialogs();
// Replaces the dialogs (not owned); null restores the toolkit's dialogs.
void Dialogs_Set(EditorDialogs* dialogs);
