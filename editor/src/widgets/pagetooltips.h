// The property pages' tool tips: a table naming, by window id, what each
// control changes and the .lshader key it is saved under, given to the
// page's controls in one call. No GL; no selection globals.
#pragma once
#include <cstddef>

class wxWindow;

struct pageToolTip_t {
    int id;            // the control's window id
    const char* text;
};
// Gives each control of page named in the table its tip (a choice book's
// own list as well); a row whose control is missing is reported.
void Page_SetToolTips(wxWindow* page, const pageToolTip_t* rows, size_t count);
template <size_t N>
void Page_SetToolTips(wxWindow* page, const pageToolTip_t (&rows)[N]) {
    Page_SetToolTips(page, rows, N);
}
