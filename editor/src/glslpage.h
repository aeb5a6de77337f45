// The "GLSL" page of the property notebook: the program and uniforms of the selected GLSL stage.
// No GL.
#pragma once
#include "propertypage.h"

class GLSLPage : public PropertyPage {
public:
    explicit GLSLPage(wxWindow* parent);
    ~GLSLPage() override;

    using PropertyPage::Refresh;
    // Brings the page up to date with the selection globals: enabled
    // while a GLSL stage is selected.
    void Refresh();
};

// The page, while it exists; the main frame's refresh reaches it here.
extern GLSLPage* g_glslPage;
