// The system services the engine's core runs on: a millisecond clock, a
// mutex and the start and stop of the library that supplies them. Programs
// that draw install SDL's (Engine_UseSdlSystem) before Engine_Initialize;
// the others (vantrel-cli) run on the C++ standard library and never load
// SDL and the display and sound libraries it brings. No GL. No wx.
#pragma once
#include <cstdint>

struct engineSystem_t {
    // Library name for the start-up banner and the shutdown note; null: the
    // standard library, which has no banner line and nothing to free.
    const char* name;
    void (*getVersion)(int& major, int& minor, int& patch);  // null without a name
    // Starts the timer; false with a reason in *error (owned by the system).
    bool (*start)(const char** error);
    void (*stop)();
    uint32_t (*ticks)();  // milliseconds since the system started, wraps at 2^32
    // A mutex, null when none could be made; the lock calls take non-null.
    void* (*createMutex)();
    void (*lockMutex)(void* mutex);
    void (*unlockMutex)(void* mutex);
    void (*destroyMutex)(void* mutex);
};

// The standard library's services; always available.
const engineSystem_t& Engine_StandardSystem();
// Installs system (not owned, must outlive the engine) for the next
// Engine_Initialize; null installs the standard library's.
void Engine_SetSystem(const engineSystem_t* system);
// The installed services (the standard library's until one is set).
const engineSystem_t& Engine_GetSystem();
