// The settings file through wxFileConfig: its place, reading with the
// toolkit's messages turned into one console warning, and writing through a
// temporary file renamed over the old one. No engine apart from the console.
#include "shell/settings.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/file.h>
#include <wx/filehistory.h>
#include <wx/sstream.h>
#include <wx/stdpaths.h>
#include <wx/wfstream.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "document/core/console.h"

namespace {
const char* const WINDOW_GROUP = "/Window/";
const char* const RECENT_GROUP = "/RecentFiles";
const char* const LAST_FOLDER_KEY = "/Files/LastFolder";
constexpr int LARGEST_SIDE = 100000;  // pixels; anything larger is damage

// Collects what wxFileConfig would say, so the console gets one line.
class CollectLog : public wxLog {
public:
    bool failed = false;

protected:
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override {
        if (level <= wxLOG_Warning) failed = true;
    }
};

// Only well-formed lines reach wxFileConfig, which asserts on some damaged
// ones (a key without a name): blank lines, comments, "[group]" and
// "key=value". damaged tells whether any line was left out.
wxString WellFormedLines(const wxString& text, bool* damaged) {
    wxString kept;
    for (const wxString& raw : wxSplit(text, '\n', '\0')) {
        const wxString line = wxString(raw).Trim(true).Trim(false);
        const bool group = line.StartsWith("[") && line.EndsWith("]") && line.length() > 2;
        const int equals = line.Find('=');
        const bool entry = equals > 0 && !line.Left(equals).Trim().empty();
        bool printable = true;
        for (const wxUniChar c : line) printable = printable && (c >= 32 || c == '\t');
        if (printable && (line.empty() || line[0] == '#' || line[0] == ';' || group || entry))
            kept += line + "\n";
        else
            *damaged = true;
    }
    return kept;
}

std::unique_ptr<wxFileConfig> OpenFile(bool* damaged) {
    *damaged = false;
    wxString text;
    {
        wxLogNull quiet;  // a missing or unreadable file is an empty one
        wxFile file;
        if (wxFileExists(EditorSettings::FilePath()) && file.Open(EditorSettings::FilePath()))
            file.ReadAll(&text, wxConvUTF8);
    }
    wxStringInputStream stream(WellFormedLines(text, damaged));
    CollectLog collect;
    wxLog* previous = wxLog::SetActiveTarget(&collect);
    auto config = std::make_unique<wxFileConfig>(stream, wxConvUTF8);
    wxLog::SetActiveTarget(previous);
    *damaged = *damaged || collect.failed;
    return config;
}

// format names the file with its one %s.
void Warn(const char* format) {
    CConsole::GetInstance()->PrintWarning(format, EditorSettings::FilePath().utf8_str().data());
}

bool ReadSide(wxFileConfig& config, const char* key, int* value) {
    long read = 0;
    if (!config.Read(wxString(WINDOW_GROUP) + key, &read)) return false;
    if (read <= 0 || read > LARGEST_SIDE) return false;
    *value = static_cast<int>(read);
    return true;
}
// The toolkit's standard paths in the XDG layout, which reads
// XDG_CONFIG_HOME at each call. wxStandardPaths::Get() needs the application
// object, and the settings' place is asked before one exists (the tests), so
// the settings make their own; the process-wide one is left as it is.
class XdgPaths : public wxStandardPaths {
public:
    XdgPaths() { SetFileLayout(FileLayout_XDG); }
};
}  // namespace

wxString EditorSettings::FilePath() {
    const XdgPaths paths;
    wxString base = paths.GetUserConfigDir();
    // The toolkit takes a relative XDG_CONFIG_HOME as it is; the XDG rules
    // say to ignore one, and so the editor does.
    if (!wxIsAbsolutePath(base)) base = wxFileName::GetHomeDir() + "/.config";
    return base + "/vantrel/vantrel.conf";
}

windowPlacement_t EditorSettings::LoadWindow() {
    windowPlacement_t placement;
    if (!wxFileExists(FilePath())) return placement;
    bool damaged = false;
    std::unique_ptr<wxFileConfig> config = OpenFile(&damaged);
    if (damaged) Warn("Settings file %s is damaged: the lines that could not be read are left out.\n");
    int width = 0, height = 0;
    if (!ReadSide(*config, "Width", &width) || !ReadSide(*config, "Height", &height)) return placement;
    placement.rect = wxRect(0, 0, width, height);
    long x = 0, y = 0;
    placement.hasPosition = config->Read(wxString(WINDOW_GROUP) + "X", &x) &&
                            config->Read(wxString(WINDOW_GROUP) + "Y", &y) &&
                            std::labs(x) <= LARGEST_SIDE && std::labs(y) <= LARGEST_SIDE;
    if (placement.hasPosition) placement.rect.SetPosition(wxPoint(int(x), int(y)));
    bool maximized = false;
    placement.maximized = config->Read(wxString(WINDOW_GROUP) + "Maximized", &maximized) && maximized;
    return placement;
}

bool EditorSettings::Update(const std::function<void(wxFileConfig&)>& change) {
    const wxFileName file(FilePath());
    {
        wxLogNull quiet;
        if (!file.DirExists() && !wxFileName::Mkdir(file.GetPath(), 0755, wxPATH_MKDIR_FULL)) {
            Warn("Unable to write settings file %s.  The settings will not be kept.\n");
            return false;
        }
    }
    bool damaged = false;
    std::unique_ptr<wxFileConfig> config = OpenFile(&damaged);
    change(*config);
    // A temporary file beside the old one, renamed over it once complete.
    bool written = false;
    {
        wxLogNull quiet;  // reported below
        wxTempFileOutputStream out(FilePath());
        written = out.IsOk() && config->Save(out, wxConvUTF8) && out.Commit();
    }
    if (!written) Warn("Unable to write settings file %s.  The settings will not be kept.\n");
    return written;
}

bool EditorSettings::SaveWindow(const windowPlacement_t& placement) {
    return Update([&](wxFileConfig& config) {
        const wxString group(WINDOW_GROUP);
        config.Write(group + "Width", placement.rect.width);
        config.Write(group + "Height", placement.rect.height);
        if (placement.hasPosition) {
            config.Write(group + "X", placement.rect.x);
            config.Write(group + "Y", placement.rect.y);
        }
        config.Write(group + "Maximized", placement.maximized);
    });
}

void EditorSettings::LoadRecent(wxFileHistory& history) {
    if (!wxFileExists(FilePath())) return;
    bool damaged = false;
    std::unique_ptr<wxFileConfig> config = OpenFile(&damaged);
    config->SetPath(RECENT_GROUP);
    history.Load(*config);
    config->SetPath("/");
}

bool EditorSettings::SaveRecent(wxFileHistory& history) {
    return Update([&](wxFileConfig& config) {
        config.DeleteGroup(RECENT_GROUP);
        config.SetPath(RECENT_GROUP);
        history.Save(config);
        config.SetPath("/");
    });
}

wxString EditorSettings::LoadLastFolder() {
    if (!wxFileExists(FilePath())) return wxString();
    bool damaged = false;
    return OpenFile(&damaged)->Read(LAST_FOLDER_KEY, wxString());
}

bool EditorSettings::SaveLastFolder(const wxString& folder) {
    return Update([&](wxFileConfig& config) { config.Write(LAST_FOLDER_KEY, folder); });
}

wxRect EditorSettings::PlaceWindow(const windowPlacement_t& remembered, const wxRect& workArea,
                                   const wxSize& firstStart, const wxSize& minimum) {
    wxSize size = remembered.rect.IsEmpty() ? firstStart : remembered.rect.GetSize();
    size.x = std::max(minimum.x, std::min(size.x, workArea.width));
    size.y = std::max(minimum.y, std::min(size.y, workArea.height));
    wxRect placed(workArea.x + (workArea.width - size.x) / 2,
                  workArea.y + (workArea.height - size.y) / 2, size.x, size.y);
    // A remembered position is kept while the window stays on the work area.
    if (remembered.hasPosition && workArea.Contains(wxRect(remembered.rect.GetPosition(), size)))
        placed.SetPosition(remembered.rect.GetPosition());
    return placed;
}
