// SDL as the engine's system services (timer subsystem, tick count, mutex).
// No GL. No wx.
#include "renderer/system/systemsdl.h"

#include <SDL.h>

#include "document/system/system.h"

namespace {

// Reports the version of the SDL library linked at run time, not the version of the headers used
// at build time.
void SdlVersion(int& major, int& minor, int& patch) {
    SDL_version linked;
    SDL_GetVersion(&linked);
    major = linked.major;
    minor = linked.minor;
    patch = linked.patch;
}

// SDL_Init returns 0 on success. On failure, *error receives SDL's message, so the caller must
// pass a non-null pointer.
bool SdlStart(const char** error) {
    if (SDL_Init(SDL_INIT_TIMER) == 0) return true;
    *error = SDL_GetError();
    return false;
}

void SdlStop() { SDL_Quit(); }
uint32_t SdlTicks() { return SDL_GetTicks(); }
void* SdlCreateMutex() { return SDL_CreateMutex(); }
void SdlLock(void* mutex) { SDL_LockMutex(static_cast<SDL_mutex*>(mutex)); }
void SdlUnlock(void* mutex) { SDL_UnlockMutex(static_cast<SDL_mutex*>(mutex)); }
void SdlDestroyMutex(void* mutex) { SDL_DestroyMutex(static_cast<SDL_mutex*>(mutex)); }

// The functions are listed in the field order of engineSystem_t, so each member receives the
// function meant for it.
const engineSystem_t SDL_SYSTEM = {"SDL",      &SdlVersion,     &SdlStart, &SdlStop,
                                   &SdlTicks,  &SdlCreateMutex, &SdlLock,  &SdlUnlock,
                                   &SdlDestroyMutex};

}  // namespace

// The table is a namespace-scope constant, so the pointer handed over stays valid for the whole
// run.
void Engine_UseSdlSystem() { Engine_SetSystem(&SDL_SYSTEM); }
