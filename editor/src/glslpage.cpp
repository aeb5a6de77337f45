// The "GLSL" page. Its editing controls are not built yet: the page
// applies the selection's enable rule only.
#include "glslpage.h"

#include "selection.h"

GLSLPage* g_glslPage = nullptr;

GLSLPage::GLSLPage(wxWindow* parent) : PropertyPage(parent, "GLSL") {
    g_glslPage = this;
    ShowSelection();
}

GLSLPage::~GLSLPage() {
    if (g_glslPage == this) g_glslPage = nullptr;
}

void GLSLPage::ShowSelection() { Enable(g_selectedShaderStageGLSL != nullptr); }
