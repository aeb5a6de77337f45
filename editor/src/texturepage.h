// The "Textures" page of the property notebook: the texture maps and tcMods of the selected stage.
// No GL.
#pragma once
#include "propertypage.h"

class TexturePage : public PropertyPage {
public:
    explicit TexturePage(wxWindow* parent);
    ~TexturePage() override;

    using PropertyPage::Refresh;
    // Brings the page up to date with the selection globals: enabled
    // while a stage is selected.
    void Refresh();
};

// The page, while it exists; the main frame's refresh reaches it here.
extern TexturePage* g_texturePage;
