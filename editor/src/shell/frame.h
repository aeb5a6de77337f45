// The editor's main window: menu bar and toolbar built from the command
// sets (shell/commands/), the dock windows around the preview, title, status
// bar and the refresh protocol that follows the selection (selection.h). It
// handles no command itself.
#pragma once
#include <wx/arrstr.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <memory>
#include <vector>

#include "common/mainglcontext.h"
#include "common/scopedconnection.h"
#include "shell/commands/commandwindow.h"
#include "shell/commands/filecommands.h"

#include "doc/selection.h"

class CommandSet;
class ConsoleFrame;
class EditCommands;
class FileWatch;
class GalleryFrame;
class HelpCommands;
class wxFileHistory;
class RecoveryKeeper;
class EditorDocument;
class LayoutManager;
class PreviewCanvas;
class PreviewResources;
class PropertiesFrame;
class ShaderCommands;
class ShadersFrame;
class ShaderTree;
class ViewCommands;
class wxAuiNotebook;
class wxAuiToolBar;
class wxBookCtrlEvent;
class wxImageList;
class wxMenu;

class EditorFrame : public wxFrame, public ICommandWindow, public IDockWindows {
public:
    EditorFrame(const wxString& title, const wxPoint& position, const wxSize& size);
    // Saves the window layout, then lets the children go.
    ~EditorFrame() override;

    // Menus, then the pages (GLSL, texture, stage, misc), then the status
    // bar; the preview draws the selection at its next refresh.
    void RefreshAll() override;
    // Names the document's file and titles the window (UpdateTitle).
    void SetCurrentFile(const wxString& path) override;
    // EDITOR_TITLE, or "EDITOR_TITLE - path" with a "*" before the path
    // while the document has unsaved changes (IsModified).
    void UpdateTitle();
    const wxString& GetCurrentFile() const;
    // "FPS: %.2f" in status field 2.
    void SetFps(float fps);
    // The selected shader's name, or "[No shader selected]", in status field
    // 1; which of its stage lists the preview draws ("GLSL stages" or
    // "fixed stages") in field 3.
    void UpdateStatusShader() override;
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
    void OpenFile(const wxString& path) { m_fileCommands->OpenFile(path); }
    // Opens the first material file of files as a drop on the main window
    // does (filecommands.h).
    bool DropFiles(const wxArrayString& files) { return m_fileCommands->DropFiles(files); }
    // The recent files, most recent first (File -> Open Recent).
    wxFileHistory* GetRecentFiles() const { return m_fileCommands->GetRecentFiles(); }
    // Follows the files the document depends on (filewatch.h).
    FileWatch* GetFileWatch() const { return m_fileWatch.get(); }
    // Where Open and Save As start (filecommands.h).
    wxString DialogFolder() const { return m_fileCommands->DialogFolder(); }
    // At start: offers the recovery copies of untitled documents and of
    // files that no longer exist.
    void OfferStartupRecovery() { m_fileCommands->OfferStartupRecovery(); }
    RecoveryKeeper* GetRecoveryKeeper() const { return m_recovery.get(); }

    // The .lshader writer Save and Save As use (filecommands.h).
    using materialWriter_t = FileCommands::materialWriter_t;
    static void SetMaterialWriter(materialWriter_t writer) { FileCommands::SetMaterialWriter(writer); }
    static materialWriter_t GetMaterialWriter() { return FileCommands::GetMaterialWriter(); }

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
    GalleryFrame* GetGalleryFrame() const override { return m_galleryFrame; }
    LayoutManager* GetLayoutManager() const override { return m_layout.get(); }
    // The window View -> Show/Hide switches for a toggle id; null for others.
    DockWindow* GetToggledWindow(int id) const override;

    // The "Shader Preview" pane's window: the preview canvas, or a plain
    // panel when the display offers no OpenGL.
    wxWindow* GetPreviewPane() const { return m_previewPane; }
    // The preview canvas; null when the display offers no OpenGL.
    PreviewCanvas* GetPreviewCanvas() const override { return m_previewCanvas; }

    // What the command sets use of the window (commandwindow.h).
    wxWindow* GetWindow() override { return this; }
    void ShowStatusMessage(const wxString& text) override;
    void RebuildShaderList() override;

private:
    // Construction (frame.cpp, frame_menus.cpp).
    void CreateCommands();
    void CreateMenus();
    void CreateTools();
    void CreateStatusFields();
    void CreateDocking();
    void BindCommands();
    // The command sets in menu bar order.
    std::vector<CommandSet*> CommandSets() const;
    // The preview pane: the canvas, or a placeholder without OpenGL.
    void CreatePreviewPane();
    // The frame's side of the document's signals.
    void ConnectDocument();
    void OnNotebookPageChanged(wxBookCtrlEvent& event);

    // Window placement and the layout file (frame_layout.cpp).
    void LoadLayout();
    void SaveLayout();
    // The window's size, position and maximised state from the settings
    // file (or the first-start size), and back into it.
    void RestorePlacement();
    void SavePlacement();
    // The console floats below the frame, or over the preview's corner.
    void PlaceConsole();
    // Warns, once per run, that the layout file cannot be written.
    void ReportLayoutNotSaved();

    // The document outlives the child windows and command sets that follow
    // it (the destructor destroys them first).
    std::unique_ptr<EditorDocument> m_document;
    std::vector<ScopedConnection> m_connections;  // the document's signals the frame follows
    std::unique_ptr<RecoveryKeeper> m_recovery;  // follows m_document
    std::unique_ptr<FileWatch> m_fileWatch;      // follows m_document
    std::unique_ptr<wxImageList> m_imageList;  // 16 x 16; the tree and notebook use it
    std::unique_ptr<LayoutManager> m_layout;
    // The command sets, made before the menus; gone before the document.
    std::unique_ptr<PreviewResources> m_resources;
    std::unique_ptr<FileCommands> m_fileCommands;
    std::unique_ptr<EditCommands> m_editCommands;
    std::unique_ptr<ViewCommands> m_viewCommands;
    std::unique_ptr<ShaderCommands> m_shaderCommands;
    std::unique_ptr<HelpCommands> m_helpCommands;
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
};

// The text of the status field without a shader.
extern const char* const EDITOR_NO_SHADER;     // "[No shader selected]"
// The main window's size at the first start (fitted to the screen's work
// area) and its least size.
extern const wxSize EDITOR_FIRST_START_SIZE;
extern const wxSize EDITOR_MIN_SIZE;
// Status bar fields.
enum eStatusField { eStatusField_Message, eStatusField_Shader, eStatusField_Fps, eStatusField_Stages,
                    eStatusField_Count };
