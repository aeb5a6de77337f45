// The EGL off-screen context of vantrel-cli-render. No wx.
#include "offscreencontext.h"

#include <EGL/eglext.h>

#include <cstdio>

namespace {

// Built right after the failing call so that eglGetError still returns that call's code; snprintf
// cuts any text longer than the 96 bytes.
std::string EglErrorText(const char* what) {
    char text[96];
    std::snprintf(text, sizeof(text), "%s failed (EGL error 0x%04x)", what, static_cast<unsigned>(eglGetError()));
    return text;
}

// The first EGL device, for the device platform; null when none is offered.
void* FirstDevice() {
    // eglQueryDevicesEXT is an extension entry point and must be looked up at run time; when the
    // implementation does not offer it, the device candidate gets no device and is skipped.
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    if (!queryDevices) return nullptr;
    EGLDeviceEXT device = EGL_NO_DEVICE_EXT;
    EGLint count = 0;
    // Asks for one device at most; a call that succeeds but finds no device counts as none.
    if (!queryDevices(1, &device, &count) || count < 1) return nullptr;
    return device;
}

}  // namespace

bool COffscreenContext::OpenDisplay(std::string& error) {
    // Without eglGetPlatformDisplayEXT neither candidate platform can be named, so there is
    // nothing to fall back to.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error = "EGL offers no platform displays (EGL_EXT_platform_base is missing)";
        return false;
    }
    // Surfaceless first; a device display where that platform is missing.
    const struct {
        EGLenum platform;
        void* native;
    } candidates[] = {{EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY},
                      {EGL_PLATFORM_DEVICE_EXT, FirstDevice()}};
    for (const auto& candidate : candidates) {
        // A device entry with no device is skipped rather than passed on as a null native display.
        if (candidate.platform == EGL_PLATFORM_DEVICE_EXT && !candidate.native) continue;
        EGLDisplay display = getPlatformDisplay(candidate.platform, candidate.native, nullptr);
        if (display == EGL_NO_DISPLAY) continue;
        EGLint major = 0, minor = 0;
        // The first candidate that initialises is kept; one that fails is left and the next is
        // tried.
        if (eglInitialize(display, &major, &minor)) {
            m_display = display;
            return true;
        }
    }
    error = "neither the surfaceless nor the device EGL platform could be started";
    return false;
}

bool COffscreenContext::MakeContext(int width, int height, std::string& error) {
    // EGL binds the API per thread; desktop OpenGL must be bound before choosing an EGL_OPENGL_BIT
    // config and creating the context.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = EglErrorText("Binding desktop OpenGL");
        return false;
    }
    // The pbuffer bit is needed because the context is made current on a pbuffer, not a window.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_DEPTH_SIZE, 24, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Only the first matching configuration is asked for and used.
    if (!eglChooseConfig(m_display, configAttributes, &config, 1, &count) || count < 1) {
        error = "no RGBA pbuffer configuration with a depth buffer for desktop OpenGL";
        return false;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    m_surface = eglCreatePbufferSurface(m_display, config, surfaceAttributes);
    if (m_surface == EGL_NO_SURFACE) {
        error = EglErrorText("Creating the off-screen surface");
        return false;
    }
    // The compatibility profile keeps the fixed-function calls the preview scene makes (glBegin,
    // glLightfv, the matrix stack).
    const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, contextAttributes);
    if (m_context == EGL_NO_CONTEXT) {
        error = EglErrorText("Creating a compatibility-profile context");
        return false;
    }
    // The one pbuffer serves as both draw and read surface, so a read of the frame comes from it.
    if (!eglMakeCurrent(m_display, m_surface, m_surface, m_context)) {
        error = EglErrorText("Making the context current");
        return false;
    }
    return true;
}

bool COffscreenContext::Create(int width, int height, std::string& error) {
    // Releases a context from an earlier Create before making a new one.
    Destroy();
    // MakeContext runs only after OpenDisplay has set m_display; error keeps the reason of
    // whichever step failed.
    if (OpenDisplay(error) && MakeContext(width, height, error)) return true;
    // Frees whatever MakeContext made before it failed, such as a surface without a context, so
    // nothing stays allocated.
    Destroy();
    return false;
}

// The display is not terminated: it is one per process (a later Create
// gets it back, already initialised), and Mesa's eglTerminate unloads its
// driver while a few of the driver's own allocations are still unfreed,
// which leak checkers then report without naming where they came from.
void COffscreenContext::Destroy() {
    // With no display nothing was made, so repeated calls stop here.
    if (m_display == EGL_NO_DISPLAY) return;
    // The context is released from the thread before it and the surface are destroyed.
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context != EGL_NO_CONTEXT) eglDestroyContext(m_display, m_context);
    if (m_surface != EGL_NO_SURFACE) eglDestroySurface(m_display, m_surface);
    eglReleaseThread();
    m_context = EGL_NO_CONTEXT;
    m_surface = EGL_NO_SURFACE;
    // Only the handle is forgotten; the display stays initialised in EGL.
    m_display = EGL_NO_DISPLAY;
}
