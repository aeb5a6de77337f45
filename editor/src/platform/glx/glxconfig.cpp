// Finds the GLX configuration that matches the off-screen target exactly.
// Includes no wx header: Xlib's macros would clash with the toolkit's names.
#include "platform/glx/glxconfig.h"

#include <GL/glx.h>

namespace {
// Accepts a config only when every listed attribute reads back exactly. A query that does not
// return Success rejects the config, as does any value that differs.
bool MatchesTarget(Display* display, GLXFBConfig config) {
    struct wanted_t {
        int attribute;
        int value;
    };
    // Stencil 0, samples 0 and caveat GLX_NONE must match exactly, and so must the colour and
    // depth sizes, unlike the minimums the chooser applies.
    static const wanted_t WANTED[] = {{GLX_RED_SIZE, 8},   {GLX_GREEN_SIZE, 8},   {GLX_BLUE_SIZE, 8},
                                      {GLX_ALPHA_SIZE, 8}, {GLX_DEPTH_SIZE, 24},  {GLX_STENCIL_SIZE, 0},
                                      {GLX_SAMPLES, 0},    {GLX_CONFIG_CAVEAT, GLX_NONE}};
    for (const wanted_t& w : WANTED) {
        int value = -1;
        if (glXGetFBConfigAttrib(display, config, w.attribute, &value) != Success || value != w.value) return false;
    }
    return true;
}
}  // namespace

bool GlxConfig_TargetLikeAttributes(void* display, int attributes[2]) {
    Display* x = static_cast<Display*>(display);
    if (!x) return false;
    // The request: X-renderable, drawable to a window, RGBA, double-buffered, and at least these
    // colour and depth sizes. Configs with larger buffers also satisfy it, so the exact check
    // follows.
    const int minimum[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                           GLX_DOUBLEBUFFER, True, GLX_RED_SIZE,      8,              GLX_GREEN_SIZE,  8,
                           GLX_BLUE_SIZE,    8,    GLX_ALPHA_SIZE,    8,              GLX_DEPTH_SIZE,  24,
                           None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(x, DefaultScreen(x), minimum, &count);
    int id = 0;
    // Stops at the first exact match in the chooser's order; id stays 0 when nothing matches.
    for (int i = 0; configs && i < count && id == 0; ++i)
        if (MatchesTarget(x, configs[i])) glXGetFBConfigAttrib(x, configs[i], GLX_FBCONFIG_ID, &id);
    // The list is freed whether or not a config matched. When the list is null, the loop above
    // never runs.
    if (configs) XFree(configs);
    if (id == 0) return false;
    // Writes only these two slots, so attributes must hold at least two ints.
    attributes[0] = GLX_FBCONFIG_ID;
    attributes[1] = id;
    return true;
}

void* GlxConfig_CurrentContext() { return glXGetCurrentContext(); }

unsigned long GlxConfig_CurrentDrawable() { return glXGetCurrentDrawable(); }
