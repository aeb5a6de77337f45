/*
 * Turns off GTK overlay scrolling when the window's handle is a scrolled window; null or other
 * windows are left alone.
 */
#include "platform/gtk/scrollbars.h"

#include <gtk/gtk.h>
#include <wx/window.h>

void ScrollBars_KeepShown(wxWindow* window) {
    GtkWidget* widget = window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
    if (widget && GTK_IS_SCROLLED_WINDOW(widget))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
}
