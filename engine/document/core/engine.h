// Engine start-up and shutdown, the singleton registry, fatal errors and
// assertion reports. No GL. No wx.
#pragma once
#include "document/core/console.h"
#include "document/core/singleton.h"

struct engineSystem_t;

// Starts the console, the built-in commands and the system timer (SDL's
// once Engine_UseSdlSystem is called, see system/system.h). Programs call
// Engine_Initialize (enginestart.h), which also starts the script host.
void Engine_InitializeCore();
// Marks the start of shutdown; the application then empties its managers.
void Engine_BeginShutdown();
// Ends the engine and destroys every singleton, newest first.
void Engine_Shutdown();
// Reports a fatal error (console and standard error) and returns.
void Engine_FatalError(int code, const char* format, ...) VANTREL_PRINTF(2, 3);

bool Engine_IsInitialized();
bool Engine_IsShuttingDown();

// The longest fatal-error text; longer texts are cut.
constexpr int ENGINE_FATAL_ERROR_LENGTH = 1023;

#define ENGINE_ASSERT(condition)                                                    \
    do {                                                                            \
        if (!(condition))                                                           \
            Engine_FatalError(1, "Assert Failed:\n%s (%s:%i)\n", #condition, __FILE__, \
                              __LINE__);                                            \
    } while (0)

#define ENGINE_ASSERT_MSG(condition, message)                                             \
    do {                                                                                  \
        if (!(condition))                                                                 \
            Engine_FatalError(1, "Assert Failed:\n%s\n\n%s (%s:%i)\n", message, #condition, \
                              __FILE__, __LINE__);                                        \
    } while (0)

// Reports an unconditional failure (condition text "0").
#define ENGINE_FAIL_MSG(message) \
    Engine_FatalError(1, "Assert Failed:\n%s\n\n%s (%s:%i)\n", message, "0", __FILE__, __LINE__)

class CEngine : public CSingleton<CEngine> {
    friend class CSingleton<CEngine>;

public:
    void Init();
    void Shutdown();
    bool IsInitialized() const { return m_initialized; }

private:
    CEngine() = default;
    ~CEngine() { Shutdown(); }
    bool m_initialized = false;
    // The system services Init started and Shutdown stops; not owned, null
    // while not initialised.
    const engineSystem_t* m_system = nullptr;
};
