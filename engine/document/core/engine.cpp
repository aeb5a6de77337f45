// Engine lifecycle, singleton registry and fatal-error reports. The timer
// and mutex come from the installed system services (system/system.h). No GL. No wx.
#include "document/core/engine.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "document/core/commandregistry.h"
#include "document/core/garbagecollector.h"
#include "document/core/sigslot.h"
#include "document/system/system.h"

namespace {
bool g_engineInitialized = false;
bool g_engineShutdownBegun = false;

// The screen size the console's display metrics are derived from; the
// renderer owns the real screen settings and starts from the same values.
constexpr unsigned DEFAULT_SCREEN_WIDTH = 640;
constexpr unsigned DEFAULT_SCREEN_HEIGHT = 480;

// One entry in a singly linked list of destroy functions, linked newest first.
struct singletonNode_t {
    void (*destroyInstance)();
    singletonNode_t* next;
};
// Newest first. Constant-initialised, so singletons created during static
// initialisation can register in any order.
singletonNode_t* g_singletons = nullptr;

#ifdef VANTREL_DEBUG_BUILD
const char* const COMPILE_TYPE = "Debug Build";
#else
const char* const COMPILE_TYPE = "Release Build";
#endif
}  // namespace

void Engine_RegisterSingleton(void (*destroyInstance)()) {
    // Pushes at the head, so Engine_DestroySingletons runs the destroy functions newest first;
    // each node is heap-allocated and deleted there.
    g_singletons = new singletonNode_t{destroyInstance, g_singletons};
}

void Engine_DestroySingletons() {
    while (g_singletons) {
        singletonNode_t* node = g_singletons;
        // The head moves on before the destroy function runs, so the list stays consistent while
        // it runs, and an entry registered during it is destroyed next.
        g_singletons = node->next;
        node->destroyInstance();
        delete node;
    }
}

void Engine_InitializeCore() {
    g_engineInitialized = true;
    g_engineShutdownBegun = false;
    CEngine::GetInstance()->Init();
}

void Engine_BeginShutdown() {
    // Only warns; shutdown goes ahead regardless.
    if (!g_engineInitialized) std::fputs("WARNING: Engine_Initialize NOT called!\n", stderr);
    g_engineShutdownBegun = true;
}

void Engine_Shutdown() {
    if (!g_engineShutdownBegun) std::fputs("WARNING: Engine_BeginShutdown NOT called!\n", stderr);
    // The engine's services stop before any singleton is destroyed; a later CEngine::Shutdown
    // returns at once because m_initialized is cleared.
    CEngine::GetInstance()->Shutdown();
    Engine_DestroySingletons();
    g_engineInitialized = false;
    g_engineShutdownBegun = false;
}

bool Engine_IsInitialized() { return g_engineInitialized; }
bool Engine_IsShuttingDown() { return g_engineShutdownBegun; }

void Engine_FatalError(int /*code*/, const char* format, ...) {
    // A static buffer shared by every call; text past 1023 characters is cut by vsnprintf.
    static char message[ENGINE_FATAL_ERROR_LENGTH + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof(message), format, args);
    va_end(args);

    CConsole* console = CConsole::GetInstance();
    // Before Init the console's Log drops every message, so the report goes straight to standard
    // error instead.
    if (console->IsInitialized()) {
        console->PrintError("==== Fatal Error ====\n");
        // Passed through "%s" so percent signs in the message are not read as format directives.
        console->PrintError("%s", message);
    } else {
        std::fputs("==== Fatal Error ====\n", stderr);
        std::fputs(message, stderr);
    }
}

void CEngine::Init() {
    CConsole* console = CConsole::GetInstance();
    console->Init(65535, 255, static_cast<unsigned>(DEFAULT_SCREEN_HEIGHT * 0.05),
                  static_cast<unsigned>(DEFAULT_SCREEN_WIDTH * 0.1), 32);
    CCommandRegistry::GetInstance()->RegisterBuiltInCommands();

    console->Print("^6==== Engine Initialization ====\n");
    console->Print(" ^5- ^15Compile Time: ^13%s - %s\n", __TIME__, __DATE__);
    console->Print(" ^5- ^15Compile Type: ^13%s\n", COMPILE_TYPE);
    m_system = &Engine_GetSystem();
    if (m_system->name) {
        int major = 0, minor = 0, patch = 0;
        m_system->getVersion(major, minor, patch);
        console->Print(" ^5- ^15%s Version: ^13%d.%d.%d\n", m_system->name, major, minor, patch);
    }
    // Starts as an empty text, so a failed start that sets no error still prints a valid string.
    const char* error = "";
    if (!m_system->start(&error))
        console->PrintError("Unable to start the %s timer: %s\n",
                            m_system->name ? m_system->name : "system", error);
    // Seeds rand from the system tick count.
    std::srand(m_system->ticks());

    // Hands the slot module's deferred freeing to the garbage collector under this label.
    CGarbageCollector::GetInstance()->Register(&Slot_FreeDeferred, "Slot Callbacks");
    m_initialized = true;
}

void CEngine::Shutdown() {
    // A second call, or a call without Init, does nothing.
    if (!m_initialized) return;
    CConsole::GetInstance()->Release();
    CCommandRegistry::GetInstance()->Clear();
    CGarbageCollector::GetInstance()->Shutdown();
    // Printed straight to standard output because the console was already released above.
    if (m_system->name) std::printf("- Freeing %s...", m_system->name);
    m_system->stop();
    if (m_system->name) std::fputs("Done\n", stdout);
    std::fflush(stdout);
    m_system = nullptr;
    m_initialized = false;
}
