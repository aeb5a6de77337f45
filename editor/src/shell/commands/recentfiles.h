// RecentFiles: File -> Open Recent, the files opened lately (most recent
// first, kept in the settings file) and Clear Recent. What opening one does
// is handed in; knows no document and no window.
#pragma once
#include <wx/string.h>

#include <functional>
#include <memory>

class wxCommandEvent;
class wxEvtHandler;
class wxFileHistory;
class wxMenu;

class RecentFiles {
public:
    // open: what choosing a recent file that exists does.
    explicit RecentFiles(std::function<void(const wxString&)> open);
    ~RecentFiles();

    // Puts the submenu into file at position.
    void InsertInto(wxMenu* file, size_t position);
    // Binds the submenu's commands on target (the main frame).
    void Bind(wxEvtHandler* target);
    // path first on the list, its folder the last one chosen.
    void Remember(const wxString& path);
    wxFileHistory* GetHistory() const { return m_history.get(); }

private:
    void Rebuild();
    void OnRecentFile(wxCommandEvent& event);
    void OnClear(wxCommandEvent& event);

    std::function<void(const wxString&)> m_open;
    std::unique_ptr<wxFileHistory> m_history;
    wxMenu* m_menu = nullptr;  // owned by the menu bar once inserted
};
