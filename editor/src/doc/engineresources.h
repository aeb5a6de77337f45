// The engine resources the editor starts, resets and releases: shaders,
// textures, GLSL programs, models and vertex buffers. The one place that
// starts the shader manager (the renderer's start-up re-makes only its
// built-in shaders). Below the views and the shell, which both reset them
// through it. No wx.
#pragma once

// New and Open (reload false): every shader, texture and program freed, the
// built-in textures and shaders made again. Reload Resources (reload true):
// textures and programs freed and every shader's resources unloaded; the
// shaders stay. With gl (the main context current) the render state is
// reset and the render targets rebuilt at width x height as well.
void EngineResources_Replace(bool reload, bool gl, int width, int height);

// At exit: models, shaders, programs, textures and vertex buffers freed
// and the renderer shut down, in that order. Once GL has run this belongs
// while the main context is current.
void EngineResources_Release();
