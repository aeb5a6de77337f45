// EditorDocument: the open material file as the editor edits it: its path
// and format, the modified flag with its save point, the undo history, and
// the one path every edit takes (tree, menus, pages). Views follow it
// through its signals; besides the selection code it is the only writer of
// the selection globals. No GL. No dialogs: the frame asks the user.
#pragma once
#include <wx/string.h>

#include <functional>
#include <string>

#include "doc/docsignal.h"
#include "document/edit/undohistory.h"

class CShader;

enum eDocumentFormat {
    eDocumentFormat_LShader,  // read (or to be written) as .lshader text
    eDocumentFormat_Ascii     // read as an ASCII .shader file
};

class EditorDocument {
public:
    EditorDocument();
    ~EditorDocument();
    EditorDocument(const EditorDocument&) = delete;
    EditorDocument& operator=(const EditorDocument&) = delete;

    // ---- the file ----
    // New and Open: the shader manager's content is the document now, read
    // from path (empty: untitled). The history is emptied; unmodified.
    void Reset(const wxString& path);
    // Save and Save As wrote the document to path: the save point.
    void Saved(const wxString& path);
    // Save As named a file (written or not): .lshader from now on.
    void SetPath(const wxString& path);
    const wxString& GetPath() const { return m_path; }
    eDocumentFormat GetFormat() const { return m_format; }
    // A recovered document keeps the format it was first read in.
    void SetReadFormat(eDocumentFormat format) {
        m_format = format;
        m_confirmFormat = format == eDocumentFormat_Ascii;
    }
    // The first Save over a file read as ASCII asks the user once.
    bool NeedsFormatConfirmation() const { return m_confirmFormat; }
    void FormatConfirmed() { m_confirmFormat = false; }

    // ---- the modified flag ----
    bool IsModified() const { return !m_history.IsAtSavePoint(); }
    // The file no longer holds any state of the history (changed on disk
    // by another program): modified until the next save.
    void InvalidateSavePoint();

    // ---- edits ----
    // A page edit of the selected stage: write changes it (and perhaps the
    // selected shader's flags). Edits with the same non-zero mergeId of one
    // stage in a row are one step. label names the edit ("Blend Dst").
    void EditSelectedStage(const wxString& label, int mergeId, const std::function<void()>& write);
    // Adds "shader<n>" (the smallest free n below 9999), selects it; null
    // when every name is taken.
    CShader* AddShader();
    void RemoveShader(CShader* shader);
    // Appends a stage to the selected shader; false when its list is full.
    bool AddStage(bool glsl);
    void RemoveSelectedStage();
    // false when the manager refuses newName (taken).
    bool RenameShader(CShader* shader, const std::string& newName);
    // Edits made between BeginGroup and EndGroup are one step named label.
    void BeginGroup(const wxString& label);
    void EndGroup();

    // ---- undo and redo ----
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    // The name of the edit Undo / Redo would take; empty when none.
    wxString GetUndoLabel() const;
    wxString GetRedoLabel() const;
    void Undo();
    void Redo();
    const CUndoHistory& GetHistory() const { return m_history; }

    // ---- selection ----
    // Views call this after changing the selection (selection.h).
    void SelectionChanged() { selectionChanged.Emit(); }
    // What the views show now (selection, page, tree), as a step records it.
    editView_t CaptureViewNow() { return CaptureView(); }
    // Selects what view names, as far as it still exists, and the views
    // show it, as after an undo (the file read again keeps what was shown).
    void ShowView(const editView_t& view) { SelectView(view); }

    // ---- signals ----
    DocSignal<editView_t*> captureView;            // views fill in what they show
    DocSignal<const editView_t&> restoreView;      // after undo/redo; selection already set
    DocSignal<bool> modifiedChanged;               // the new state
    DocSignal<CShader*> shaderChanged;             // an edit changed this shader's data
    DocSignal<> dataChanged;                       // any edit, undo or redo
    DocSignal<> historyChanged;                    // what Undo and Redo would take
    DocSignal<> selectionChanged;
    DocSignal<> pathChanged;
    DocSignal<> contentReplaced;                   // New, Open, reload: every shader is another object
    DocSignal<CShader*, unsigned> shaderAdded;     // registered at that place of the list
    DocSignal<CShader*, const std::string&> shaderRemoved;  // with its name
    DocSignal<CShader*, const std::string&> shaderRenamed;  // with its old name
    DocSignal<CShader*> stagesChanged;             // stages added or removed
    DocSignal<> resourcesReleasing;                // the engine's resources are about to be freed
                                                   // (New, Open, Reload Resources, the window
                                                   // closing): views let go of what they hold
    DocSignal<> resourcesReplaced;                 // textures, programs or shaders reset or read again
    DocSignal<> resourcesReloaded;                 // Reload Resources read the data folder again
                                                   // (after resourcesReplaced): lists of files

private:
    void Begin(const wxString& label, int mergeId, const void* target);
    void End();
    editView_t CaptureView();
    // Selects what view names, as far as it still exists.
    void SelectView(const editView_t& view);
    // Tells the views what a step's records changed.
    void EmitEffects(const editStep_t& step);
    // After every change of the data or the history.
    void Changed();

    wxString m_path;                               // empty: untitled
    eDocumentFormat m_format = eDocumentFormat_LShader;
    bool m_confirmFormat = false;                  // see NeedsFormatConfirmation
    bool m_wasModified = false;                    // last state modifiedChanged told
    int m_groupDepth = 0;                          // BeginGroup nesting
    CUndoHistory m_history;
};
