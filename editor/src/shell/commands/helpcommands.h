// HelpCommands: the Help menu's About box and its tool. Reaches the window
// only as the dialog's parent; the dialog goes through Dialogs().
#pragma once
#include "shell/commands/commandset.h"

class wxWindow;

class HelpCommands : public CommandSet {
public:
    // parent: the About box's window; not owned, outlives this.
    explicit HelpCommands(wxWindow* parent);

private:
    wxWindow* m_parent;
};
