// The "Properties" page of the property notebook: the render state of the selected stage.
// No GL.
#pragma once
#include "propertypage.h"

class StagePage : public PropertyPage {
public:
    explicit StagePage(wxWindow* parent);
    ~StagePage() override;

    // Enabled while a stage is selected.
    void ShowSelection() override;
};

// The page, while it exists; the main frame's refresh reaches it here.
extern StagePage* g_stagePage;
