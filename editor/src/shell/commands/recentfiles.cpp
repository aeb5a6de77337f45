// RecentFiles: the Open Recent submenu built from the file history, which
// the settings file keeps. No document, no engine beyond the console.
#include "shell/commands/recentfiles.h"

#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include "common/editorids.h"
#include "document/core/console.h"
#include "shell/settings.h"

namespace {
// The history is built with this limit, and Bind covers exactly wxID_FILE1 to wxID_FILE1 + 8.
// Raising one without the other leaves entries whose command has no handler.
constexpr int RECENT_FILES = 9;  // File -> Open Recent holds at most this many
}  // namespace

// The list comes from the settings file here, before any menu exists; m_menu is still null, so the
// submenu is only filled once InsertInto runs.
RecentFiles::RecentFiles(std::function<void(const wxString&)> open)
    : m_open(std::move(open)), m_history(std::make_unique<wxFileHistory>(RECENT_FILES, wxID_FILE1)) {
    EditorSettings::LoadRecent(*m_history);
}

RecentFiles::~RecentFiles() = default;

void RecentFiles::InsertInto(wxMenu* file, size_t position) {
    // The file menu takes the new submenu and owns it from then on; only the pointer is kept for
    // later rebuilds.
    m_menu = new wxMenu;
    file->Insert(position, wxID_ANY, "Open &Recent", m_menu, "Open a material file opened lately");
    Rebuild();
}

void RecentFiles::Bind(wxEvtHandler* target) {
    // One handler serves the whole id range; OnRecentFile recovers the history index from the id.
    target->Bind(wxEVT_MENU, &RecentFiles::OnRecentFile, this, wxID_FILE1, wxID_FILE1 + RECENT_FILES - 1);
    target->Bind(wxEVT_MENU, &RecentFiles::OnClear, this, ID_CLEAR_RECENT);
}

void RecentFiles::Rebuild() {
    // Remember can run before InsertInto; then there is no submenu to fill yet.
    if (!m_menu) return;
    while (m_menu->GetMenuItemCount() > 0) m_menu->Destroy(m_menu->FindItemByPosition(0));
    const size_t count = m_history->GetCount();
    for (size_t i = 0; i < count; ++i) {
        wxString path = m_history->GetHistoryFile(i);
        // A single & would make the next character a mnemonic and vanish from the label; doubled,
        // "a&b" shows as a&b.
        path.Replace("&", "&&");
        // The id is wxID_FILE1 + i, matching the history index, and the label starts "&1", "&2", …
        // so digits pick entries.
        m_menu->Append(wxID_FILE1 + static_cast<int>(i), wxString::Format("&%zu %s", i + 1, path),
                       "Open this material file");
    }
    if (count > 0) m_menu->AppendSeparator();
    m_menu->Append(ID_CLEAR_RECENT, "Clear Recent", "Empty the list of recent files");
    // Clear Recent stays in the menu but is disabled when the list is empty.
    m_menu->Enable(ID_CLEAR_RECENT, count > 0);
}

void RecentFiles::Remember(const wxString& path) {
    // An empty path names no file, such as an untitled document, so nothing is added.
    if (path.empty()) return;
    const wxFileName name(path);
    // AddFileToHistory puts the path first; the list and the file's folder are then saved, and the
    // submenu is rebuilt.
    m_history->AddFileToHistory(name.GetFullPath());
    EditorSettings::SaveRecent(*m_history);
    EditorSettings::SaveLastFolder(name.GetPath());
    Rebuild();
}

void RecentFiles::OnRecentFile(wxCommandEvent& event) {
    // For example, the id wxID_FILE1 + 2 gives index 2, the entry labelled "&3".
    const size_t index = static_cast<size_t>(event.GetId() - wxID_FILE1);
    if (index >= m_history->GetCount()) return;
    const wxString path = m_history->GetHistoryFile(index);
    // A vanished file is dropped from the list and from the settings, and m_open is not called.
    if (!wxFileExists(path)) {
        CConsole::GetInstance()->PrintWarning(
            "The recent file %s no longer exists: it is taken off the list.\n", path.utf8_str().data());
        m_history->RemoveFileFromHistory(index);
        EditorSettings::SaveRecent(*m_history);
        Rebuild();
        return;
    }
    m_open(path);
}

void RecentFiles::OnClear(wxCommandEvent&) {
    while (m_history->GetCount() > 0) m_history->RemoveFileFromHistory(0);
    EditorSettings::SaveRecent(*m_history);
    Rebuild();
}
