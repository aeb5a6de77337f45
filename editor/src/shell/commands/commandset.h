// CommandSet: one menu's commands as a table (id, label, help, kind, keys,
// handler, how the enabled state is kept) and its tools; the main frame
// builds its menu bar and tool bar from the sets and binds them on itself.
// Knows no document and no other window. No engine.
#pragma once
#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/menuitem.h>
#include <wx/string.h>

#include <functional>
#include <vector>

#include "common/editorids.h"

class wxAuiToolBar;
class wxCommandEvent;
class wxEvtHandler;
class wxMenu;
class wxMenuBar;

// One item of a set's menu and what choosing it does.
struct command_t {
    int id = 0;                        // 0: a separator
    const char* label = nullptr;       // with its mnemonic and the key shown
    const char* help = nullptr;
    wxItemKind kind = wxITEM_NORMAL;
    bool checked = false;              // a check item's state at the start
    const char* extraAccel = nullptr;  // a second key for the command, not shown
    std::function<void(wxCommandEvent&)> run;  // bound on the frame for id
    std::function<bool()> enabled;     // asked by UpdateState; null: always enabled
    const char* submenu = nullptr;     // the submenu (by title) it goes in; null: the menu itself
};

// One tool of the tool bar; it sends its id, as the menu item does.
struct tool_t {
    tool_t() = default;  // a separator
    // A tool drawn from the editor's icons.
    tool_t(int id_, const char* label_, const char* help_, eIcon icon_, wxItemKind kind_ = wxITEM_NORMAL,
           bool toggled_ = false)
        : id(id_), label(label_), help(help_), icon(icon_), kind(kind_), toggled(toggled_) {}
    // A tool with the toolkit's stock art.
    tool_t(int id_, const char* label_, const char* help_, const wxArtID& art_,
           const wxArtClient& client_ = wxART_OTHER)
        : id(id_), label(label_), help(help_), art(art_), client(client_) {}

    int id = 0;  // 0: a separator
    const char* label = nullptr;
    const char* help = nullptr;
    eIcon icon = eIcon_Count;  // eIcon_Count: the stock art below
    wxArtID art = wxART_OTHER;
    wxArtClient client = wxART_OTHER;  // where the stock art is asked for
    wxItemKind kind = wxITEM_NORMAL;
    bool toggled = false;      // a check tool's state at the start
};

class CommandSet {
public:
    explicit CommandSet(const char* title) : m_title(title) {}
    virtual ~CommandSet() = default;
    CommandSet(const CommandSet&) = delete;
    CommandSet& operator=(const CommandSet&) = delete;

    // The menu's title in the menu bar, with its mnemonic.
    const char* GetTitle() const { return m_title; }
    // Fills the set's menu from its table, submenus where their first item is.
    virtual void FillMenu(wxMenu* menu);
    // Adds the set's tools; false when it has none.
    bool AddTools(wxAuiToolBar* toolbar) const;
    // Binds each command's handler on target (the main frame).
    virtual void Bind(wxEvtHandler* target);
    // The menu bar and tool bar the set's states are kept in (not owned);
    // then UpdateState.
    void Attach(wxMenuBar* bar, wxAuiToolBar* tools);
    // Each command with an enabled rule enabled or not, in the menu bar and
    // on its tool.
    virtual void UpdateState();

protected:
    void Add(command_t command) { m_commands.push_back(std::move(command)); }
    void AddSeparator(const char* submenu = nullptr);
    void AddTool(tool_t tool) { m_tools.push_back(tool); }
    // Appends the table's items to menu (no submenus), as the menu bar has them.
    void AppendCommands(wxMenu* menu) const;
    // Exactly one of ids (count of them) checked in the menu bar and toggled
    // on the tool bar: the one at chosen.
    void ShowChoice(const int* ids, int count, int chosen);
    wxMenuBar* GetMenuBar() const { return m_bar; }
    wxAuiToolBar* GetToolBar() const { return m_toolbar; }

private:
    const char* m_title;
    std::vector<command_t> m_commands;  // in menu order
    std::vector<tool_t> m_tools;        // in tool bar order
    wxMenuBar* m_bar = nullptr;          // set by Attach; owned by the frame
    wxAuiToolBar* m_toolbar = nullptr;   // set by Attach; a child of the frame
};
