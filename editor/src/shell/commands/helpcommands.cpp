// HelpCommands: the About box's text (the editor's title on its first line)
// and the Help menu's table. No engine.
#include "shell/commands/helpcommands.h"

#include <wx/icon.h>

#include "common/dialogs.h"
#include "shell/editortitle.h"

namespace {
const char* const ABOUT_LINES =
    "A material editor for a small OpenGL engine.\n"
    "Built with wxWidgets, Lua, SDL, GLEW, libpng, libjpeg and zlib.";
}  // namespace

HelpCommands::HelpCommands(wxWindow* parent) : CommandSet("&Help"), m_parent(parent) {
    Add({wxID_ABOUT, "&About...\tF1", "Show about dialog", wxITEM_NORMAL, false, nullptr,
         [this](wxCommandEvent&) {
             Dialogs().Message(m_parent, wxString(EDITOR_TITLE) + "\n" + ABOUT_LINES, "About",
                               wxICON_INFORMATION);
         }, nullptr, nullptr});
    AddTool({wxID_ABOUT, "About", "About Vantrel", wxART_HELP, wxART_TOOLBAR});
}
