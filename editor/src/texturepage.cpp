// The "Textures" page. Its editing controls are not built yet: the page
// applies the selection's enable rule only.
#include "texturepage.h"

#include "selection.h"

TexturePage* g_texturePage = nullptr;

TexturePage::TexturePage(wxWindow* parent) : PropertyPage(parent, "Textures") {
    g_texturePage = this;
    ShowSelection();
}

TexturePage::~TexturePage() {
    if (g_texturePage == this) g_texturePage = nullptr;
}

void TexturePage::ShowSelection() { Enable(g_selectedShaderStage != nullptr); }
