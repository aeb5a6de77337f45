// Docking for the main frame on top of wxAUI: four dock hosts along the
// frame's edges ("LeftHost", "RightHost", "TopHost", "BottomHost"), dock
// windows that dock into a host or float, one central pane, and the
// capture and restore of the arrangement as a layout_t. No engine.
#pragma once
#include <wx/aui/framemanager.h>

#include <vector>

#include "shell/layoutfile.h"

class DockWindow;
class wxFrame;

class LayoutManager : public wxAuiManager {
public:
    explicit LayoutManager(wxFrame* frame);

    // Adds the four hosts, in the order the layout file lists them.
    void AddDefaultHosts();
    // Registers a dock window, floating at its own position and size, shown
    // when the window is shown.
    void AddDockWindow(DockWindow* window);
    // The window that takes the space the hosts leave free; no caption.
    void SetCentralPane(wxWindow* pane, const wxString& title);

    // Host index by name, or -1.
    int FindHost(const wxString& name) const;
    // Docks a window at the end of a host's row.
    void DockInto(DockWindow* window, int host, int row = 0);
    void FloatWindow(DockWindow* window, const wxPoint& position);
    // Pixels across the host: the docked size when the host holds windows
    // (the user may have dragged it), else the size set last.
    int GetHostArea(int host);
    void SetHostArea(int host, int pixels);

    void ShowWindow(DockWindow* window, bool show);
    bool IsWindowShown(DockWindow* window);
    bool IsWindowDocked(DockWindow* window);
    // The host a window is docked in, or -1 when it floats.
    int GetWindowHost(DockWindow* window);

    // Lays the frame out after changes (sizes the hosts first).
    void Apply();

    layout_t Capture();
    // Takes over a layout read from a file (names without a window or host
    // are skipped); Apply shows it.
    void Restore(const layout_t& layout);

protected:
    // wxAUI's floating frame, with the idle events it watches the end of a
    // move by (the application sends them only to windows that ask).
    wxAuiFloatingFrame* CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane) override;

private:
    struct dockHost_t {
        const char* name;
        int direction;       // wxAUI_DOCK_*
        int area = 0;        // pixels across, used when the host has no dock yet
        int panelArea = 0;   // pixels along, as last read or measured
    };

    DockWindow* FindDockWindow(const wxString& name) const;
    std::vector<wxAuiPaneInfo*> Panes();
    std::vector<wxAuiDockInfo*> Docks();
    int HostOfDirection(int direction) const;
    void CreateMissingDocks();
    layoutWindow_t CaptureWindow(DockWindow* window);
    void RestoreWindow(const layoutWindow_t& saved);
    void RestoreHost(const layoutHost_t& saved);

    std::vector<dockHost_t> m_hosts;
    std::vector<DockWindow*> m_windows;  // registration order; children of the frame
};
