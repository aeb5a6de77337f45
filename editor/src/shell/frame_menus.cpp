// The main frame's menu bar and toolbar, built from the command sets'
// tables in their order, and the sets' handlers bound on the frame. The
// frame keeps no handler of its own. No engine.
#include <wx/menu.h>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>

#include "shell/commands/editcommands.h"
#include "shell/commands/helpcommands.h"
#include "shell/commands/shadercommands.h"
#include "shell/commands/viewcommands.h"
#include "shell/frame.h"
#include "shell/layoutmanager.h"

std::vector<CommandSet*> EditorFrame::CommandSets() const {
    return {m_fileCommands.get(), m_editCommands.get(), m_viewCommands.get(), m_shaderCommands.get(),
            m_helpCommands.get()};
}

void EditorFrame::CreateMenus() {
    // Alt-S is Save's: the toolkit would give it to a menu title's mnemonic
    // first, so the Shader menu opens with Alt-A.
    wxMenuBar* bar = new wxMenuBar;
    for (CommandSet* set : CommandSets()) {
        wxMenu* menu = new wxMenu;
        set->FillMenu(menu);
        bar->Append(menu, set->GetTitle());
    }
    SetMenuBar(bar);
}

void EditorFrame::CreateTools() {
    // Icons only (no text style); docked above everything else.
    wxAuiToolBar* toolbar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                             wxAUI_TB_HORIZONTAL);
    toolbar->SetName("toolbar");
    // wxAUI's tool bar follows its dock's orientation at idle time; the
    // application sends idle events only to windows that ask.
    toolbar->SetExtraStyle(toolbar->GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    toolbar->SetToolBitmapSize(wxSize(16, 16));
    // File, Shader, View and Help tools, a separator between two sets.
    const CommandSet* sets[] = {m_fileCommands.get(), m_shaderCommands.get(), m_viewCommands.get(),
                                m_helpCommands.get()};
    for (const CommandSet* set : sets) {
        if (toolbar->GetToolCount() > 0) toolbar->AddSeparator();
        set->AddTools(toolbar);
    }
    toolbar->Realize();
    m_tools = toolbar;
    m_layout->AddPane(toolbar, wxAuiPaneInfo()
                                   .Name("toolbar")
                                   .ToolbarPane()
                                   .Top()
                                   .Gripper(false)
                                   .Floatable(false)
                                   .Movable(false)
                                   .Dockable(false));
}

// Each set's commands on the frame, where menu items, tools, keys and the
// shader tree's context menu send them; then their states as they start.
void EditorFrame::BindCommands() {
    for (CommandSet* set : CommandSets()) {
        set->Bind(this);
        set->Attach(GetMenuBar(), m_tools);
    }
    // Bound on the notebook itself: its events stop at a floating window.
    GetNotebook()->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &EditorFrame::OnNotebookPageChanged, this);
}
