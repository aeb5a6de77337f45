// The GUI test program runs the editor many times in one process. The GTK
// renderer draws list headers with GTK widgets it creates once and keeps in
// statics, which the toolkit's clean-up at the end of the first run
// destroys; a report list's header in a later run then paints through a
// dead widget and crashes. The test program therefore draws list headers
// as plain boxes (everything else stays native). One editor run per process, as
// in real use, never meets this.
#include "gui/header_renderer.h"

#include <wx/wx.h>
#include <wx/renderer.h>

namespace {
constexpr int HEADER_HEIGHT = 24;  // pixels
constexpr int HEADER_MARGIN = 5;   // pixels

// Native everywhere but list headers, which are a plain box with the label.
class PlainHeaderRenderer : public wxDelegateRendererNative {
public:
    PlainHeaderRenderer() : wxDelegateRendererNative(wxRendererNative::GetDefault()) {}

    int DrawHeaderButton(wxWindow* win, wxDC& dc, const wxRect& rect, int flags,
                         wxHeaderSortIconType sortArrow, wxHeaderButtonParams* params) override {
        dc.SetBrush(wxBrush(wxColour(236, 236, 236)));
        dc.SetPen(wxPen(wxColour(180, 180, 180)));
        dc.DrawRectangle(rect);
        return DrawHeaderButtonContents(win, dc, rect, flags, sortArrow, params);
    }
    int DrawHeaderButtonContents(wxWindow*, wxDC& dc, const wxRect& rect, int,
                                 wxHeaderSortIconType, wxHeaderButtonParams* params) override {
        if (!params) return 0;
        dc.SetTextForeground(*wxBLACK);
        dc.DrawLabel(params->m_labelText, rect.Deflate(HEADER_MARGIN, 0),
                     wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
        return dc.GetTextExtent(params->m_labelText).x + 2 * HEADER_MARGIN;
    }
    int GetHeaderButtonHeight(wxWindow*) override { return HEADER_HEIGHT; }
    int GetHeaderButtonMargin(wxWindow*) override { return HEADER_MARGIN; }
};
}  // namespace

void UseGenericListHeaders() {
    if (dynamic_cast<PlainHeaderRenderer*>(&wxRendererNative::Get())) return;
    delete wxRendererNative::Set(new PlainHeaderRenderer);
}
