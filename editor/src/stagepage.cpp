// The "Properties" page. Its controls arrive with the page's editing; for now it
// follows the selection's enable rule.
#include "stagepage.h"

#include "selection.h"

StagePage* g_stagePage = nullptr;

StagePage::StagePage(wxWindow* parent) : PropertyPage(parent, "Properties") {
    g_stagePage = this;
    Refresh();
}

StagePage::~StagePage() {
    if (g_stagePage == this) g_stagePage = nullptr;
}

void StagePage::Refresh() { Enable(g_selectedShaderStage != nullptr); }
