// SDL as the engine's system services: the timer subsystem, SDL_GetTicks
// and SDL's mutex. Only programs that call Engine_UseSdlSystem link SDL.
// No GL. No wx.
#pragma once

// Installs SDL's services; call before Engine_Initialize.
void Engine_UseSdlSystem();
