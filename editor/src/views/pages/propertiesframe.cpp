// The "Properties" dock window and its notebook: "Properties", "Textures",
// "GLSL" and "Misc." pages with the frame's tab icons. No engine.
#include "views/pages/propertiesframe.h"

#include <wx/aui/auibook.h>

#include "common/editorids.h"
#include "common/icons.h"
#include "views/pages/glslpage.h"
#include "views/pages/miscpage.h"
#include "views/pages/stagepage.h"
#include "views/pages/texturepage.h"

namespace {
// The toolkit draws the front tab's caption a few pixels narrower than it
// measures it, so "GLSL" came out as "GL...": the front tab gets room for
// that.
class TabArt : public wxAuiGenericTabArt {
public:
    static constexpr int ACTIVE_SLACK = 10;  // pixels

    wxAuiTabArt* Clone() override { return new TabArt(*this); }
    wxSize GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption, const wxBitmapBundle& bitmap,
                      bool active, int closeButtonState, int* xExtent) override {
        wxSize size = wxAuiGenericTabArt::GetTabSize(dc, wnd, caption, bitmap, active, closeButtonState, xExtent);
        if (!active) return size;
        size.x += wnd->FromDIP(ACTIVE_SLACK);
        if (xExtent) *xExtent += wnd->FromDIP(ACTIVE_SLACK);
        return size;
    }
};
}  // namespace

PropertiesFrame::PropertiesFrame(wxWindow* parent, EditorDocument* document, wxImageList* tabImages,
                                 IMainGLContext* mainContext)
    : DockWindow(parent, "Properties", wxDefaultPosition, wxSize(300, 256), "Properties Frame"),
      m_document(document),
      m_mainContext(mainContext) {
    SetMinSize(wxSize(300, 256));
    m_notebook = new wxAuiNotebook(this, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize,
                                   wxAUI_NB_TOP);
    m_notebook->SetName("notebook");
    m_notebook->SetMinSize(wxSize(300, 250));
    m_notebook->SetImageList(tabImages);  // not owned

    // A slightly smaller font, the same for the selected tab, keeps the four
    // tabs within the window's 300 pixels.
    const wxFont font = m_notebook->GetFont().Smaller();
    wxAuiTabArt* art = new TabArt;
    art->SetNormalFont(font);
    art->SetSelectedFont(font);
    art->SetMeasuringFont(font);
    m_notebook->SetArtProvider(art);
    SetClient(m_notebook);
}

void PropertiesFrame::BuildPages() {
    if (m_hasPages) return;
    m_hasPages = true;
    struct page_t {
        wxWindow* page;
        const char* text;
        eIcon icon;
    };
    m_stagePage = new StagePage(m_notebook, m_document);
    m_texturePage = new TexturePage(m_notebook, m_document, m_mainContext);
    m_glslPage = new GLSLPage(m_notebook, m_document);
    m_miscPage = new MiscPage(m_notebook, m_document);
    const page_t pages[] = {{m_stagePage, "Properties", eIcon_PropertiesTab},
                            {m_texturePage, "Textures", eIcon_TexturesTab},
                            {m_glslPage, "GLSL", eIcon_GLSLTab},
                            {m_miscPage, "Misc.", eIcon_MiscTab}};
    for (const page_t& page : pages) m_notebook->AddPage(page.page, page.text, false, page.icon);
    m_notebook->SetSelection(0);
}

// The GLSL page first, then the texture page: showing them loads programs
// and textures, and what the loads print to the console comes in this
// order.
void PropertiesFrame::ShowSelection() {
    if (m_glslPage) m_glslPage->ShowSelection();
    if (m_texturePage) m_texturePage->ShowSelection();
    if (m_stagePage) m_stagePage->ShowSelection();
    if (m_miscPage) m_miscPage->ShowSelection();
}

void PropertiesFrame::PageChanged(int page) {
    if (m_glslPage && page == m_notebook->GetPageIndex(m_glslPage)) m_glslPage->ShowSelection();
}
