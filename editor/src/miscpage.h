// The "Misc." page of the property notebook: the 2D border settings of the selected stage.
// No GL.
#pragma once
#include "propertypage.h"

class MiscPage : public PropertyPage {
public:
    explicit MiscPage(wxWindow* parent);
    ~MiscPage() override;

    // Enabled while a stage is selected.
    void ShowSelection() override;
};

// The page, while it exists; the main frame's refresh reaches it here.
extern MiscPage* g_miscPage;
