// The "GLSL" page. Its controls arrive with the page's editing; for now it
// follows the selection's enable rule.
#include "glslpage.h"

#include "selection.h"

GLSLPage* g_glslPage = nullptr;

GLSLPage::GLSLPage(wxWindow* parent) : PropertyPage(parent, "GLSL") {
    g_glslPage = this;
    Refresh();
}

GLSLPage::~GLSLPage() {
    if (g_glslPage == this) g_glslPage = nullptr;
}

void GLSLPage::Refresh() { Enable(g_selectedShaderStageGLSL != nullptr); }
