// The "Misc." page. Its editing controls are not built yet: the page
// applies the selection's enable rule only.
#include "miscpage.h"

#include "selection.h"

MiscPage* g_miscPage = nullptr;

MiscPage::MiscPage(wxWindow* parent) : PropertyPage(parent, "Misc.") {
    g_miscPage = this;
    ShowSelection();
}

MiscPage::~MiscPage() {
    if (g_miscPage == this) g_miscPage = nullptr;
}

void MiscPage::ShowSelection() { Enable(g_selectedShaderStage != nullptr); }
