// The wheel over an unfocused slider, caught on GTK's scale before its own
// handling runs. No GL.
#include "platform/gtk/sliderwheel.h"

#include <gtk/gtk.h>
#include <wx/window.h>

#include <utility>

namespace {
struct wheelRoute_t {
    std::function<bool()> focused;
    std::function<void(double)> scroll;
};

// Runs before the scale's class handler: TRUE stops the turn there.
gboolean OnScaleScroll(GtkWidget*, GdkEventScroll* event, gpointer data) {
    const wheelRoute_t* route = static_cast<const wheelRoute_t*>(data);
    if (route->focused()) return FALSE;
    switch (event->direction) {
        case GDK_SCROLL_UP: route->scroll(1); break;
        case GDK_SCROLL_DOWN: route->scroll(-1); break;
        case GDK_SCROLL_SMOOTH: route->scroll(-event->delta_y); break;
        default: break;  // sideways: nothing to scroll, and the value stays
    }
    return TRUE;
}

void DeleteRoute(gpointer data, GClosure*) { delete static_cast<wheelRoute_t*>(data); }

// The slider's widget is the scale itself or a box holding it (and the
// labels of its value and range).
void ConnectRanges(GtkWidget* widget, const wheelRoute_t& route) {
    if (GTK_IS_RANGE(widget)) {
        g_signal_connect_data(widget, "scroll-event", G_CALLBACK(OnScaleScroll), new wheelRoute_t(route),
                              DeleteRoute, static_cast<GConnectFlags>(0));
        return;
    }
    if (!GTK_IS_CONTAINER(widget)) return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child; child = child->next)
        ConnectRanges(static_cast<GtkWidget*>(child->data), route);
    g_list_free(children);
}
}  // namespace

void SliderWheel_Route(wxWindow* slider, std::function<bool()> focused,
                       std::function<void(double notches)> scroll) {
    ConnectRanges(static_cast<GtkWidget*>(slider->GetHandle()),
                  wheelRoute_t{std::move(focused), std::move(scroll)});
}
