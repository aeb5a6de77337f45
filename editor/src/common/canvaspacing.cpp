// Refresh rate through wxDisplay, a steady clock, and the swap interval
// through GLX's swap-control extensions (EXT, else MESA). No engine code.
#include "common/canvaspacing.h"

#include <wx/display.h>
#include <wx/window.h>
// After the toolkit's headers: X11's macros (None, Status) would clash.
#include <GL/glx.h>

#include <chrono>
#include <cstring>

namespace {
using swapIntervalExt_t = void (*)(Display*, GLXDrawable, int);
using swapIntervalMesa_t = int (*)(unsigned);

// Whether the space-separated list names extension exactly.
bool HasExtension(const char* list, const char* extension) {
    const size_t length = std::strlen(extension);
    for (const char* at = list; at && (at = std::strstr(at, extension)) != nullptr; at += length) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) return true;
    }
    return false;
}

void* Function(const char* name) {
    return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}
}  // namespace

int Canvas_RefreshRate(const wxWindow* window) {
    const int index = window ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
    const wxVideoMode mode = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetCurrentMode();
    return mode.refresh > 0 ? mode.refresh : 0;
}

double Canvas_NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Canvas_SwapWithoutWaiting() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable) return;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (HasExtension(extensions, "GLX_EXT_swap_control")) {
        if (auto set = reinterpret_cast<swapIntervalExt_t>(Function("glXSwapIntervalEXT"))) set(display, drawable, 0);
    } else if (HasExtension(extensions, "GLX_MESA_swap_control")) {
        if (auto set = reinterpret_cast<swapIntervalMesa_t>(Function("glXSwapIntervalMESA"))) set(0);
    }
}
