// Tool tips of the property pages' controls. No GL.
#include "widgets/pagetooltips.h"

#include <wx/choicebk.h>
#include <wx/window.h>

#include "document/core/engine.h"

void Page_SetToolTips(wxWindow* page, const pageToolTip_t* rows, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        wxWindow* control = page->FindWindow(rows[i].id);
        // The assertion reports the missing control. The loop then skips that row and goes on with
        // the rest.
        ENGINE_ASSERT_MSG(control, "A tool tip names a control the page does not have.");
        if (!control) continue;
        // The tip text is read as UTF-8.
        const wxString tip = wxString::FromUTF8(rows[i].text);
        control->SetToolTip(tip);
        // A choice book's choice control is a window of its own, so it is given the same tip as
        // the book.
        if (wxChoicebook* book = wxDynamicCast(control, wxChoicebook))
            book->GetChoiceCtrl()->SetToolTip(tip);
    }
}
