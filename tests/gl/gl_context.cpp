// Hidden GLX context for the GL tests: a double-buffered window that is never
// mapped. Drawing goes to its back buffer and is read back from there (a
// pbuffer would make Mesa's software rasteriser push images through MIT-SHM,
// which Xvfb refuses for pbuffers).
#include "gl/gl_context.h"

#include "fixtures/x_display.h"

#include <GL/glew.h>
#include <GL/glx.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {
// Set by GLTest_CreateContext and cleared by GLTest_DestroyContext; zero or null means the object
// was not created.
Display* g_display = nullptr;
Window g_window = 0;
Colormap g_colormap = 0;
GLXWindow g_glxWindow = 0;
GLXContext g_context = nullptr;
GLXContext g_secondContext = nullptr;  // shares objects with g_context
// Kept so the second context can be created with the same configuration as the first.
GLXFBConfig g_config = nullptr;        // owned by the display
constexpr int SURFACE_SIZE = 256;  // pixels; tests draw into this surface
}  // namespace

bool GLTest_CreateContext() {
    g_display = Fixture_OpenDisplay();
    if (!g_display) {
        std::fprintf(stderr, "GL tests need an X display (run them under xvfb-run).\n");
        return false;
    }
    // A None-terminated list asking for a double-buffered window drawable with 8 bits per RGBA
    // channel, a 24-bit depth buffer and an 8-bit stencil buffer.
    const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_DOUBLEBUFFER, True, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                              GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
                              GLX_ALPHA_SIZE, 8, GLX_DEPTH_SIZE, 24, GLX_STENCIL_SIZE, 8,
                              None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(g_display, DefaultScreen(g_display), attributes, &count);
    if (!configs || count == 0) {
        std::fprintf(stderr, "No GLX window configuration with RGBA8, depth and stencil.\n");
        return false;
    }
    // The first matching configuration is used; its X visual supplies the depth and visual for the
    // window.
    XVisualInfo* visual = glXGetVisualFromFBConfig(g_display, configs[0]);
    if (!visual) {
        XFree(configs);
        std::fprintf(stderr, "The GLX configuration has no X visual.\n");
        return false;
    }
    const Window root = RootWindow(g_display, visual->screen);
    // The window gets its own colormap for that visual, passed through CWColormap, because the
    // visual need not be the root window's default.
    g_colormap = XCreateColormap(g_display, root, visual->visual, AllocNone);
    XSetWindowAttributes windowAttributes = {};
    windowAttributes.colormap = g_colormap;
    g_window = XCreateWindow(g_display, root, 0, 0, SURFACE_SIZE, SURFACE_SIZE, 0, visual->depth,
                             InputOutput, visual->visual, CWColormap, &windowAttributes);
    XFree(visual);
    g_config = configs[0];
    // The window is never mapped; GL draws into its back buffer.
    g_glxWindow = glXCreateWindow(g_display, configs[0], g_window, nullptr);
    // True asks for direct rendering; null means this context shares objects with no other.
    g_context = glXCreateNewContext(g_display, configs[0], GLX_RGBA_TYPE, nullptr, True);
    XFree(configs);
    if (!g_glxWindow || !g_context ||
        !glXMakeContextCurrent(g_display, g_glxWindow, g_glxWindow, g_context)) {
        std::fprintf(stderr, "Unable to create and bind a hidden GLX context.\n");
        return false;
    }
    // Must be set before glewInit so GLEW loads entry points even for extensions the driver does
    // not list.
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    if (status != GLEW_OK) {
        std::fprintf(stderr, "glewInit failed: %s\n",
                     reinterpret_cast<const char*>(glewGetErrorString(status)));
        return false;
    }
    // The viewport matches SURFACE_SIZE, the size the tests assume when they read pixels back.
    glViewport(0, 0, SURFACE_SIZE, SURFACE_SIZE);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    return true;
}

bool GLTest_MakeContextCurrent(int index) {
    // Fails when GLTest_CreateContext has not run or did not succeed.
    if (!g_display || !g_context) return false;
    if (index == 1 && !g_secondContext) {
        // Created on the first request for index 1, sharing g_context's objects; any index other
        // than 1 selects the main context.
        g_secondContext = glXCreateNewContext(g_display, g_config, GLX_RGBA_TYPE, g_context, True);
        if (!g_secondContext) return false;
    }
    GLXContext context = index == 1 ? g_secondContext : g_context;
    return glXMakeContextCurrent(g_display, g_glxWindow, g_glxWindow, context);
}

void GLTest_DestroyContext() {
    if (!g_display) return;
    // Releases the current context first so that neither context is current when it is destroyed.
    glXMakeContextCurrent(g_display, None, None, nullptr);
    if (g_secondContext) glXDestroyContext(g_display, g_secondContext);
    if (g_context) glXDestroyContext(g_display, g_context);
    if (g_glxWindow) glXDestroyWindow(g_display, g_glxWindow);
    if (g_window) XDestroyWindow(g_display, g_window);
    if (g_colormap) XFreeColormap(g_display, g_colormap);
    XCloseDisplay(g_display);
    g_display = nullptr;
    g_context = nullptr;
    g_secondContext = nullptr;
    g_config = nullptr;
    g_glxWindow = 0;
    g_window = 0;
    g_colormap = 0;
}
