// COffscreenContext: a desktop OpenGL compatibility context that needs no
// display server: EGL on Mesa's surfaceless platform (or, failing that, the
// first EGL device), current on a small pbuffer that stands in for a
// window's back buffer. The renderer draws into its own framebuffer object
// and copies the finished frame there, as it does for a window. No wx.
#pragma once
#include <EGL/egl.h>

#include <string>

class COffscreenContext {
public:
    COffscreenContext() = default;
    ~COffscreenContext() { Destroy(); }
    COffscreenContext(const COffscreenContext&) = delete;
    COffscreenContext& operator=(const COffscreenContext&) = delete;

    // Makes a context current with a width x height RGBA surface (8 bits a
    // channel, 24-bit depth). False with the reason in error when none
    // can be had; nothing stays allocated then.
    bool Create(int width, int height, std::string& error);
    // Releases the context and the surface; safe to repeat.
    void Destroy();
    bool IsCurrent() const { return m_context != EGL_NO_CONTEXT; }

private:
    bool OpenDisplay(std::string& error);
    bool MakeContext(int width, int height, std::string& error);

    EGLDisplay m_display = EGL_NO_DISPLAY;  // initialised while set; never terminated
    EGLSurface m_surface = EGL_NO_SURFACE;  // owned
    EGLContext m_context = EGL_NO_CONTEXT;  // owned; current while set
};
