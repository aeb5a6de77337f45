// The editor's main window: menus, toolbar, status bar, the docked shader
// list, property notebook and console, the preview pane, every menu and
// toolbar command, and the refresh protocol that brings menus, pages and
// status bar in line with the selection (see selection.h).
#pragma once
#include <wx/arrstr.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <memory>
#include <vector>

#include "common/mainglcontext.h"
#include "common/scopedconnection.h"

#include "doc/selection.h"

class ConsoleFrame;
class FileWatch;
class GalleryFrame;
struct fileChanges_t;
class wxFileHistory;
class RecoveryKeeper;
struct recoveryCopy_t;
class EditorDocument;
class LayoutManager;
class PreviewCanvas;
class PropertiesFrame;
class ShadersFrame;
class ShaderTree;
class wxAuiNotebook;
class wxAuiToolBar;
class wxBookCtrlEvent;
class wxImageList;
class wxMenu;
class wxMenuItem;

class EditorFrame : public wxFrame {
public:
    EditorFrame(const wxString& title, const wxPoint& position, const wxSize& size);
    // Saves the window layout, then lets the children go.
    ~EditorFrame() override;

    // Menus, then the pages (GLSL, texture, stage, misc), then the status
    // bar; the preview draws the selection at its next refresh.
    void RefreshAll();
    // Remove Selected Shader follows g_selectedShader; then RefreshAll.
    void UpdateRemoveShader();
    // Names the document's file and titles the window (UpdateTitle).
    void SetCurrentFile(const wxString& path);
    // "Vantrel v0.03", or "Vantrel v0.03 - path" with a "*" before the path
    // while the document has unsaved changes (IsModified).
    void UpdateTitle();
    const wxString& GetCurrentFile() const;
    // "FPS: %.2f" in status field 2.
    void SetFps(float fps);
    // The selected shader's name, or "[No shader selected]", in status field
    // 1; which of its stage lists the preview draws ("GLSL stages" or
    // "fixed stages") in field 3.
    void UpdateStatusShader();
    // Whether the property pages exist yet: they are made once the
    // preview's first frame is on screen (or after PAGES_LATEST_MS), when
    // the console also gets the start-up log it held until then.
    bool HasPages() const;
    // Makes them now (once), and releases the console's text.
    void BuildPages();

    // The Shader menu's commands, enabled as they are in the menu bar (the
    // shader tree's context menu).
    void AppendShaderCommands(wxMenu* menu) const;

    // Open without the file dialog: what File -> Open does with its answer;
    // then offers a recovery copy of that file left by a process that ended.
    void OpenFile(const wxString& path);
    // Opens each material file of files (the first .lshader or .shader
    // file, after asking to save as Open does); other files are refused
    // with a status bar message. What a drop on the main window does.
    bool DropFiles(const wxArrayString& files);
    // The recent files, most recent first (File -> Open Recent).
    wxFileHistory* GetRecentFiles() const { return m_recentFiles.get(); }
    // Follows the files the document depends on (filewatch.h).
    FileWatch* GetFileWatch() const { return m_fileWatch.get(); }
    // Where Open and Save As start: the open document's folder, else the
    // folder of the last file chosen, else empty.
    wxString DialogFolder() const;
    // At start: offers the recovery copies of untitled documents and of
    // files that no longer exist (frame_recovery.cpp).
    void OfferStartupRecovery();
    RecoveryKeeper* GetRecoveryKeeper() const { return m_recovery.get(); }

    // Writes every shader to path as an .lshader file; true when written.
    using materialWriter_t = bool (*)(const char* path);
    // The .lshader writer Save and Save As use: CLShaderLoader::SaveFile
    // unless a test puts another in its place; null makes them report that
    // nothing can be written.
    static void SetMaterialWriter(materialWriter_t writer) { s_writeMaterialFile = writer; }
    static materialWriter_t GetMaterialWriter() { return s_writeMaterialFile; }

    // The document's modified flag (shaders added, removed, renamed or
    // changed since the last New, Open or Save): New, Open, Exit and closing
    // the window ask to save them first. SetModified(false) makes the current
    // state the save point; SetModified(true) leaves no state saved.
    void SetModified(bool modified = true);
    bool IsModified() const;
    // The open document: every edit goes through it (document.h).
    EditorDocument* GetDocument() const { return m_document.get(); }

    wxImageList* GetImageList() const { return m_imageList.get(); }
    ShaderTree* GetShaderTree() const;
    wxAuiNotebook* GetNotebook() const;
    wxAuiToolBar* GetTools() const { return m_tools; }
    ShadersFrame* GetShadersFrame() const { return m_shadersFrame; }
    PropertiesFrame* GetPropertiesFrame() const { return m_propertiesFrame; }
    ConsoleFrame* GetConsoleFrame() const { return m_consoleFrame; }
    GalleryFrame* GetGalleryFrame() const { return m_galleryFrame; }
    LayoutManager* GetLayoutManager() const { return m_layout.get(); }

    // The "Shader Preview" pane's window: the preview canvas, or a plain
    // panel when the display offers no OpenGL.
    wxWindow* GetPreviewPane() const { return m_previewPane; }
    // The preview canvas; null when the display offers no OpenGL.
    PreviewCanvas* GetPreviewCanvas() const { return m_previewCanvas; }

private:
    // Construction (frame.cpp, frame_menus.cpp).
    void CreateMenus();
    void CreateTools();
    void CreateStatusFields();
    void CreateDocking();
    void BindCommands();
    void LoadLayout();
    void SaveLayout();
    // The window's size, position and maximised state from the settings
    // file (or the first-start size), and back into it.
    void RestorePlacement();
    void SavePlacement();
    // Warns, once per run, that the layout file cannot be written.
    void ReportLayoutNotSaved();

    // File and help commands (frame_commands.cpp).
    void OnNew(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    // Recent files, drops and the files on disk (frame_files.cpp).
    void CreateRecentMenu(wxMenu* file);
    void RebuildRecentMenu();
    void RememberFile(const wxString& path);
    void OnRecentFile(wxCommandEvent& event);
    void OnClearRecent(wxCommandEvent& event);
    void InstallDropTargets(wxWindow* window);
    void ConnectFileWatch();
    void ReloadChangedFiles(const fileChanges_t& changes);
    void OnMaterialChanged(int change);
    // Reads the material file again, keeping the selection and the view
    // (by shader name and stage place); the history is cleared.
    void ReloadMaterialFile();
    void OnClose(wxCloseEvent& event);
    // Edit menu (frame_commands.cpp): Ctrl-Z and Ctrl-Y leave the document
    // alone while a text field has the keyboard focus.
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void UpdateEditMenu();
    static bool TextFieldHasFocus();
    // The frame's side of the document's signals (frame.cpp).
    void ConnectDocument();
    // Asks about unsaved changes; false when the user cancels (or a save
    // asked for did not happen).
    bool ConfirmDiscardChanges(const wxString& action);
    // Writes the current file, asking for a name when there is none.
    bool SaveCurrentFile();
    bool SaveAs();
    // Asks before the first Save writes .lshader text over a file that was
    // read as ASCII; false when the save is not to go on here (cancelled,
    // or Save As ran instead: *saved then holds its result).
    bool ConfirmFormatChange(bool* saved);
    // The engine side of Open and Save (frame_shaders.cpp).
    void LoadMaterialFile(const wxString& path);
    // Writes every shader to path; true only when every shader was written.
    // Shaders left out are named in a message box.
    bool WriteFile(const wxString& path);
    // One line per shader the writer would leave out ("name: reason"), at
    // most a screenful, then how many more; empty when none is.
    static wxString UnwritableShaderLines();
    // New and Open: selection cleared, every shader, texture and program
    // freed, the built-in ones made again (through the preview canvas).
    void ResetResources();
    // The engine's resources reset (false) or reloaded (true) through the
    // canvas, or without GL when there is none.
    void ReplacePreviewResources(bool reload);
    // Frees the preview's model; LoadPreviewModel makes it again.
    void ReleasePreviewModel();
    void LoadPreviewModel();
    // The preview pane: the canvas, or a placeholder without OpenGL.
    void CreatePreviewPane();
    void FinishDocumentChange(const wxString& path);
    // Recovery (frame_recovery.cpp): asks about each orphan copy that
    // matches (of path, or at start of untitled and vanished documents);
    // Discard deletes the copy; Recover loads it and stops.
    void OfferRecovery(const wxString& path, bool atStart);
    void RecoverFrom(const recoveryCopy_t& copy);

    // Shader commands (frame_shaders.cpp).
    void OnAddShader(wxCommandEvent& event);
    void OnRemoveShader(wxCommandEvent& event);
    void OnAddStage(wxCommandEvent& event);
    void OnRemoveStage(wxCommandEvent& event);
    void OnReloadResources(wxCommandEvent& event);
    void UpdateStageCommands();

    // View commands (frame_view.cpp).
    void OnPrimitive(wxCommandEvent& event);
    void OnBackground(wxCommandEvent& event);
    void OnLighting(wxCommandEvent& event);
    void OnEnableGLSL(wxCommandEvent& event);
    void OnToggleWindow(wxCommandEvent& event);
    void OnResetView(wxCommandEvent& event);
    void OnAnimateGallery(wxCommandEvent& event);
    // The gallery's pictures follow the preview's shape, lighting and GLSL.
    void UpdateGallerySettings();
    void OnNotebookPageChanged(wxBookCtrlEvent& event);

    // The document outlives the child windows that follow it (the
    // destructor destroys them first).
    std::unique_ptr<EditorDocument> m_document;
    std::vector<ScopedConnection> m_connections;  // the document's signals the frame follows
    std::unique_ptr<RecoveryKeeper> m_recovery;  // follows m_document
    std::unique_ptr<FileWatch> m_fileWatch;      // follows m_document
    std::unique_ptr<wxFileHistory> m_recentFiles;
    wxMenu* m_recentMenu = nullptr;              // File -> Open Recent; owned by the menu bar
    std::unique_ptr<wxImageList> m_imageList;  // 16 x 16; the tree and notebook use it
    std::unique_ptr<LayoutManager> m_layout;
    wxAuiToolBar* m_tools = nullptr;               // child windows, owned by the toolkit
    ShadersFrame* m_shadersFrame = nullptr;
    PropertiesFrame* m_propertiesFrame = nullptr;
    ConsoleFrame* m_consoleFrame = nullptr;
    GalleryFrame* m_galleryFrame = nullptr;
    wxWindow* m_previewPane = nullptr;             // the "Shader Preview" pane's window
    PreviewCanvas* m_previewCanvas = nullptr;      // that window when the display offers OpenGL
    MainGLContextLink m_mainContext;               // handed to the windows sharing its context
    bool m_layoutNotSavedReported = false;         // set by ReportLayoutNotSaved
    bool m_startMaximized = false;                 // remembered; applied once shown
    wxTimer m_pagesTimer;                          // makes the property pages
    wxRect m_normalRect;                           // as placed at the start; kept while maximised
    static materialWriter_t s_writeMaterialFile;

    // Menu items changed after construction.
    wxMenuItem* m_undoItem = nullptr;
    wxMenuItem* m_redoItem = nullptr;
    wxMenuItem* m_removeShaderItem = nullptr;
    wxMenuItem* m_addFixedStageItem = nullptr;
    wxMenuItem* m_addGLSLStageItem = nullptr;
    wxMenuItem* m_removeStageItem = nullptr;
    wxMenuItem* m_reloadResourcesItem = nullptr;
};

// The main frame, set at the start of its constructor; null once it is gone.
extern EditorFrame* g_editorFrame;

// The text of the title without a file, and of the status field without a
// shader.
extern const char* const EDITOR_TITLE;         // "Vantrel v0.03"
extern const char* const EDITOR_NO_SHADER;     // "[No shader selected]"
// The main window's size at the first start (fitted to the screen's work
// area) and its least size.
extern const wxSize EDITOR_FIRST_START_SIZE;
extern const wxSize EDITOR_MIN_SIZE;
// Status bar fields.
enum eStatusField { eStatusField_Message, eStatusField_Shader, eStatusField_Fps, eStatusField_Stages,
                    eStatusField_Count };
