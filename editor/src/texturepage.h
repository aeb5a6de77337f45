// The "Textures" page of the property notebook: the texture maps and tcMods of the selected stage.
// No GL.
#pragma once
#include "propertypage.h"

class TexturePage : public PropertyPage {
public:
    explicit TexturePage(wxWindow* parent);
    ~TexturePage() override;

    // Enabled while a stage is selected.
    void ShowSelection() override;
};

// The page, while it exists; the main frame's refresh reaches it here.
extern TexturePage* g_texturePage;
