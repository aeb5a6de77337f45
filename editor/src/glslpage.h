// The "GLSL" page of the property notebook: the program and uniforms of the selected GLSL stage.
// No GL.
#pragma once
#include "propertypage.h"

class GLSLPage : public PropertyPage {
public:
    explicit GLSLPage(wxWindow* parent);
    ~GLSLPage() override;

    // Enabled while a GLSL stage is selected.
    void ShowSelection() override;
};

// The page, while it exists; the main frame's refresh reaches it here.
extern GLSLPage* g_glslPage;
