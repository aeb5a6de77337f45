// The "Textures" page. Its controls arrive with the page's editing; for now it
// follows the selection's enable rule.
#include "texturepage.h"

#include "selection.h"

TexturePage* g_texturePage = nullptr;

TexturePage::TexturePage(wxWindow* parent) : PropertyPage(parent, "Textures") {
    g_texturePage = this;
    Refresh();
}

TexturePage::~TexturePage() {
    if (g_texturePage == this) g_texturePage = nullptr;
}

void TexturePage::Refresh() { Enable(g_selectedShaderStage != nullptr); }
