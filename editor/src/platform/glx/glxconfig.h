// Picks the GLX frame-buffer configuration for the preview's window: the one
// whose buffers are the renderer's off-screen target's (8 bits for each of
// red, green, blue and alpha, depth 24, no stencil, no multisampling), so a
// frame drawn straight into the window is the target's picture. GLX only;
// no wx, no GL calls.
#pragma once

// The attributes that select that configuration by its id (GLX_FBCONFIG_ID
// and the id), for a display (an X11 Display*); false when the display is
// null or offers no such configuration. glXChooseFBConfig prefers deeper
// buffers than asked for, so the exact one is named.
bool GlxConfig_TargetLikeAttributes(void* display, int attributes[2]);

// The calling thread's current GLX context (null when none) and drawable
// (0 when none): asking costs no request to the X server.
void* GlxConfig_CurrentContext();
unsigned long GlxConfig_CurrentDrawable();
