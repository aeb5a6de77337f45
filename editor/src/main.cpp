// The editor's entry point: hands the arguments to wxWidgets.
#include <cstdlib>

#include <wx/app.h>

#include "app.h"

wxIMPLEMENT_APP_NO_MAIN(EditorApp);

int main(int argc, char** argv) {
    // Debian's wx GL canvas needs GLX; on Wayland desktops run through XWayland.
    setenv("GDK_BACKEND", "x11", 0);
    return wxEntry(argc, argv);
}
