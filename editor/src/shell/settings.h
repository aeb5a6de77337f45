// The editor's settings file, $XDG_CONFIG_HOME/vantrel/vantrel.conf (or
// ~/.config/vantrel/vantrel.conf), read and written through wxFileConfig:
// the main window's size, position and maximised state, the recent files
// and the folder of the last file chosen. A damaged file is reported and read as far as it
// goes; writing replaces the file atomically. No engine; no windows.
#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

class wxFileConfig;
class wxFileHistory;

// The main window as remembered between runs.
struct windowPlacement_t {
    wxRect rect;             // frame rectangle; empty when nothing is remembered
    bool hasPosition = false;  // the window system reported a position
    bool maximized = false;
};

class EditorSettings {
public:
    // The settings file's full path (the folder need not exist).
    static wxString FilePath();

    // Reads the file; a missing file gives the defaults, a damaged one what
    // could be read, with a warning in the console.
    static windowPlacement_t LoadWindow();
    // Writes the window's keys, keeping the file's other keys; false (with
    // a warning) when the file cannot be written.
    static bool SaveWindow(const windowPlacement_t& placement);

    // The recent files (group "RecentFiles", through the toolkit's file
    // history); a missing file or group leaves history as it is.
    static void LoadRecent(wxFileHistory& history);
    static bool SaveRecent(wxFileHistory& history);
    // The folder the last Open or Save As chose a file in; empty when none.
    static wxString LoadLastFolder();
    static bool SaveLastFolder(const wxString& folder);

    // Where the main window opens: the remembered size (or firstStart when
    // none is), never below minimum and within the work area, centred on it
    // unless a remembered position keeps the window on it.
    static wxRect PlaceWindow(const windowPlacement_t& remembered, const wxRect& workArea,
                              const wxSize& firstStart, const wxSize& minimum);

private:
    // Reads the file, lets change alter it and writes it back atomically,
    // keeping the keys change leaves alone; false (with a warning) when the
    // file cannot be written.
    static bool Update(const std::function<void(wxFileConfig&)>& change);
};
