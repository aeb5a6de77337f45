// The "Properties" dock window and its notebook: "Properties", "Textures",
// "GLSL" and "Misc." pages with the frame's tab icons. No engine.
#include "views/pages/propertiesframe.h"

#include <wx/aui/auibook.h>

#include "common/editorids.h"
#include "shell/frame.h"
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

PropertiesFrame::PropertiesFrame(EditorFrame* frame, IMainGLContext* mainContext)
    : DockWindow(frame, "Properties", wxDefaultPosition, wxSize(300, 256), "Properties Frame"),
      m_mainContext(mainContext) {
    SetMinSize(wxSize(300, 256));
    m_notebook = new wxAuiNotebook(this, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize,
                                   wxAUI_NB_TOP);
    m_notebook->SetName("notebook");
    m_notebook->SetMinSize(wxSize(300, 250));
    m_notebook->SetImageList(frame->GetImageList());  // not owned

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
    const page_t pages[] = {{new StagePage(m_notebook), "Properties", eIcon_PropertiesTab},
                            {new TexturePage(m_notebook, m_mainContext), "Textures", eIcon_TexturesTab},
                            {new GLSLPage(m_notebook), "GLSL", eIcon_GLSLTab},
                            {new MiscPage(m_notebook), "Misc.", eIcon_MiscTab}};
    for (const page_t& page : pages) m_notebook->AddPage(page.page, page.text, false, page.icon);
    m_notebook->SetSelection(0);
}
