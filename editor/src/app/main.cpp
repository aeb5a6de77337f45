// The editor's entry point: hands the arguments to wxWidgets.
#include <cstdio>
#include <cstdlib>

#include <wx/app.h>

#include "app/app.h"

wxIMPLEMENT_APP_NO_MAIN(EditorApp);

int main(int argc, char** argv) {
    // Answered before the toolkit starts, so that it needs no display.
    if (EditorApp_WantsHelp(argc, argv)) {
        std::fputs(EDITOR_USAGE, stdout);
        return 0;
    }
    // Debian's wx GL canvas needs GLX; on Wayland desktops run through XWayland.
    setenv("GDK_BACKEND", "x11", 0);
    return wxEntry(argc, argv);
}
