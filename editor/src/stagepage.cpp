// The "Properties" page. Its editing controls are not built yet: the page
// applies the selection's enable rule only.
#include "stagepage.h"

#include "selection.h"

StagePage* g_stagePage = nullptr;

StagePage::StagePage(wxWindow* parent) : PropertyPage(parent, "Properties") {
    g_stagePage = this;
    ShowSelection();
}

StagePage::~StagePage() {
    if (g_stagePage == this) g_stagePage = nullptr;
}

void StagePage::ShowSelection() { Enable(g_selectedShaderStage != nullptr); }
