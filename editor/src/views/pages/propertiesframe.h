// The "Properties" dock window, which holds the property notebook with its
// four pages (compact wxAUI tabs, so that all four fit 300 pixels). No
// engine. Knows no main frame: it is handed the document, the tab icons and
// the preview's GL context.
#pragma once
#include "common/dockwindow.h"

class EditorDocument;
class GLSLPage;
class IMainGLContext;
class MiscPage;
class StagePage;
class TexturePage;
class wxAuiNotebook;
class wxImageList;

class PropertiesFrame : public DockWindow {
public:
    // The notebook starts empty: the pages come with BuildPages.
    // document: what the pages show and edit (not owned). tabImages: the
    // tab icons (eIcon), not owned, kept until the notebook lets go of them.
    // mainContext: the preview's GL context, which the texture page's canvas
    // shares (null without OpenGL).
    PropertiesFrame(wxWindow* parent, EditorDocument* document, wxImageList* tabImages,
                    IMainGLContext* mainContext);
    wxAuiNotebook* GetNotebook() const { return m_notebook; }
    // Makes the four pages (once; each shows the selection as it is made).
    // The editor calls it after the preview's first frame: the pages cost
    // more to make than everything else the window shows at start.
    void BuildPages();
    bool HasPages() const { return m_hasPages; }

    // Brings every page in line with the selection (GLSL, texture, stage,
    // then misc.); none before it is built.
    void ShowSelection();
    // The notebook turned to page (an index): the GLSL page shows the
    // selection again.
    void PageChanged(int page);

    // The pages, null before BuildPages.
    StagePage* GetStagePage() const { return m_stagePage; }
    TexturePage* GetTexturePage() const { return m_texturePage; }
    GLSLPage* GetGLSLPage() const { return m_glslPage; }
    MiscPage* GetMiscPage() const { return m_miscPage; }

private:
    wxAuiNotebook* m_notebook;        // the client window
    EditorDocument* m_document;       // not owned
    IMainGLContext* m_mainContext;    // not owned; may be null
    bool m_hasPages = false;
    // Children of the notebook, owned by the toolkit.
    StagePage* m_stagePage = nullptr;
    TexturePage* m_texturePage = nullptr;
    GLSLPage* m_glslPage = nullptr;
    MiscPage* m_miscPage = nullptr;
};
