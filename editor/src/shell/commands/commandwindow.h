// What the command sets need of the main window, and nothing more: the
// window itself (dialogs, closing, drops), the preview canvas, the status
// bar, the title and the refresh of what follows the selection (ICommandWindow);
// the dock windows the View menu shows and hides (IDockWindows). No engine.
#pragma once
#include <wx/string.h>

class DockWindow;
class GalleryFrame;
class LayoutManager;
class PreviewCanvas;
class wxWindow;

class ICommandWindow {
public:
    // The main window: parent of every dialog, closed by Exit.
    virtual wxWindow* GetWindow() = 0;
    // The preview canvas; null when the display offers no OpenGL.
    virtual PreviewCanvas* GetPreviewCanvas() const = 0;
    // Text in the status bar's message field.
    virtual void ShowStatusMessage(const wxString& text) = 0;
    // Names the document's file and titles the window.
    virtual void SetCurrentFile(const wxString& path) = 0;
    // Menus, pages, status bar and preview brought in line with the selection.
    virtual void RefreshAll() = 0;
    // The status bar's shader name and drawn stage list.
    virtual void UpdateStatusShader() = 0;
    // The shader list shows the document's shaders anew (New, Open, reload).
    virtual void RebuildShaderList() = 0;

protected:
    ~ICommandWindow() = default;
};

// The dock windows of View -> Show/Hide, and the gallery the preview
// settings and Animate Gallery reach.
class IDockWindows {
public:
    virtual LayoutManager* GetLayoutManager() const = 0;
    // The window a Show/Hide command (ID_TOGGLE_...) switches; null for other ids.
    virtual DockWindow* GetToggledWindow(int id) const = 0;
    // Null before the dock windows are made.
    virtual GalleryFrame* GetGalleryFrame() const = 0;

protected:
    ~IDockWindows() = default;
};
