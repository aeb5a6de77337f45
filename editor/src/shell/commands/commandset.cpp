// CommandSet: menus, tools and bindings from a set's tables, and the
// enabled states its rules give. No engine.
#include "shell/commands/commandset.h"

#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/aui/auibar.h>

#include <map>
#include <string>

#include "common/icons.h"

namespace {
// Builds the item without appending it. An extraAccel string that wxAcceleratorEntry::FromString
// cannot parse is dropped without a message, so the command keeps only the key named in its label.
wxMenuItem* MakeItem(wxMenu* menu, const command_t& command) {
    wxMenuItem* item = new wxMenuItem(menu, command.id, command.label, command.help, command.kind);
    if (command.extraAccel) {
        wxAcceleratorEntry accel;
        if (accel.FromString(command.extraAccel)) item->AddExtraAccel(accel);
    }
    return item;
}

// A separator entry carries only its kind (id 0), so it becomes a menu separator and skips the
// checked flag. The check state is set once the item is in the menu.
void AppendItem(wxMenu* menu, const command_t& command) {
    if (command.kind == wxITEM_SEPARATOR) {
        menu->AppendSeparator();
        return;
    }
    wxMenuItem* item = menu->Append(MakeItem(menu, command));
    if (command.checked) item->Check(true);
}
}  // namespace

// The optional submenu title puts the separator inside that submenu rather than in the top-level
// menu.
void CommandSet::AddSeparator(const char* submenu) {
    command_t separator;
    separator.kind = wxITEM_SEPARATOR;
    separator.submenu = submenu;
    Add(std::move(separator));
}

void CommandSet::FillMenu(wxMenu* menu) {
    std::map<std::string, wxMenu*> submenus;
    for (const command_t& command : m_commands) {
        wxMenu* target = menu;
        if (command.submenu) {
            // Submenus are keyed by their title. The first command naming a title creates the
            // submenu and appends it at that spot, and later commands with that title go into it
            // wherever they sit. For example, the table A, B(X), C, D(X) gives A, X{B, D}, C.
            wxMenu*& submenu = submenus[command.submenu];
            if (!submenu) {
                submenu = new wxMenu;
                menu->AppendSubMenu(submenu, command.submenu);
            }
            target = submenu;
        }
        AppendItem(target, command);
    }
}

void CommandSet::AppendCommands(wxMenu* menu) const {
    for (const command_t& command : m_commands) {
        AppendItem(menu, command);
        // Separators (id 0) are skipped. Before Attach (m_bar null) every item stays enabled. The
        // submenu field is ignored, so all items land flat in menu.
        if (command.id != 0 && m_bar) menu->Enable(command.id, m_bar->IsEnabled(command.id));
    }
}

bool CommandSet::AddTools(wxAuiToolBar* toolbar) const {
    for (const tool_t& tool : m_tools) {
        if (tool.id == 0) {
            toolbar->AddSeparator();
            continue;
        }
        // An icon of eIcon_Count means the tool has no editor icon, so it takes the stock art at
        // 16x16 instead.
        const wxBitmap bitmap = tool.icon == eIcon_Count
                                    ? wxArtProvider::GetBitmap(tool.art, tool.client, wxSize(16, 16))
                                    : Icons_Draw(tool.icon, 16);
        toolbar->AddTool(tool.id, tool.label, bitmap, tool.help, tool.kind);
        if (tool.kind == wxITEM_CHECK) toolbar->ToggleTool(tool.id, tool.toggled);
    }
    // Separators count, so a set with only separators still returns true.
    return !m_tools.empty();
}

void CommandSet::Bind(wxEvtHandler* target) {
    // Commands without a handler (separators) bind nothing. Each handler is bound for its own id
    // only.
    for (const command_t& command : m_commands)
        if (command.run) target->Bind(wxEVT_MENU, command.run, command.id);
}

void CommandSet::Attach(wxMenuBar* bar, wxAuiToolBar* tools) {
    m_bar = bar;
    m_toolbar = tools;
    UpdateState();
}

void CommandSet::UpdateState() {
    bool toolsChanged = false;
    for (const command_t& command : m_commands) {
        // Commands without an enabled rule are never touched here and keep whatever state they
        // were built with. FindItem and FindTool skip ids that this bar does not hold.
        if (!command.enabled) continue;
        const bool enabled = command.enabled();
        if (m_bar && m_bar->FindItem(command.id)) m_bar->Enable(command.id, enabled);
        if (m_toolbar && m_toolbar->FindTool(command.id)) {
            m_toolbar->EnableTool(command.id, enabled);
            toolsChanged = true;
        }
    }
    // The tool bar is repainted once after the loop, and only if one of the set's tools had its
    // state set.
    if (toolsChanged) m_toolbar->Refresh();
}

void CommandSet::ShowChoice(const int* ids, int count, int chosen) {
    for (int i = 0; i < count; ++i) {
        // Only the entry at chosen is checked. For ids {A, B, C} and chosen 1, B is checked and A
        // and C are cleared. A chosen outside 0..count-1 clears all of them.
        if (m_bar) m_bar->Check(ids[i], i == chosen);
        if (m_toolbar) m_toolbar->ToggleTool(ids[i], i == chosen);
    }
    if (m_toolbar) m_toolbar->Refresh();
}
