// EditCommands: the Edit menu, Undo and Redo, named after the edit they
// take and enabled as the document's history allows; Ctrl-Z and Ctrl-Y
// leave the document alone while a text field has the keyboard focus.
// Reaches nothing but the document.
#pragma once
#include <vector>

#include "common/scopedconnection.h"
#include "shell/commands/commandset.h"

class EditorDocument;

class EditCommands : public CommandSet {
public:
    // Follows document's history; document is not owned and outlives this.
    explicit EditCommands(EditorDocument* document);

    void Bind(wxEvtHandler* target) override;
    // Enabled states, and each label names the edit it takes.
    void UpdateState() override;

private:
    EditorDocument* m_document;
    std::vector<ScopedConnection> m_connections;  // historyChanged
};
