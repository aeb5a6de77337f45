// The wheel through XTest, found at run time (the toolkit's action
// simulator moves the pointer and clicks, but has no wheel). Test code only.
#include "gui/real_input.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <wx/uiaction.h>
#include <wx/window.h>

namespace {
using fakeButton_t = int (*)(Display*, unsigned int button, Bool press, unsigned long delay);

fakeButton_t FakeButton() {
    static void* library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    static fakeButton_t fake =
        library ? reinterpret_cast<fakeButton_t>(dlsym(library, "XTestFakeButtonEvent")) : nullptr;
    return fake;
}
}  // namespace

bool Pointer_MoveOver(wxWindow* window) {
    const wxRect rect = window->GetScreenRect();
    wxUIActionSimulator sim;
    return sim.MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

bool Wheel_Turn(int notches) {
    fakeButton_t fake = FakeButton();
    Display* display = fake ? XOpenDisplay(nullptr) : nullptr;
    if (!display) return false;
    const unsigned int button = notches > 0 ? 4 : 5;
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
        fake(display, button, True, 0);
        fake(display, button, False, 0);
    }
    XCloseDisplay(display);  // flushes the requests
    return true;
}
