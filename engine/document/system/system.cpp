// The engine's system services on the C++ standard library (steady clock,
// std::mutex) and the choice of the installed ones. No SDL. No GL. No wx.
#include "document/system/system.h"

#include <chrono>
#include <mutex>

namespace {

using clock_t_ = std::chrono::steady_clock;

// Taken at the first use, so the count starts near zero as SDL's does.
clock_t_::time_point StartTime() {
    static const clock_t_::time_point start = clock_t_::now();
    return start;
}

bool StandardStart(const char** /*error*/) {
    StartTime();
    return true;
}

void StandardStop() {}

uint32_t StandardTicks() {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(clock_t_::now() -
                                                                               StartTime());
    return static_cast<uint32_t>(elapsed.count());
}

void* StandardCreateMutex() { return new (std::nothrow) std::mutex; }
void StandardLock(void* mutex) { static_cast<std::mutex*>(mutex)->lock(); }
void StandardUnlock(void* mutex) { static_cast<std::mutex*>(mutex)->unlock(); }
void StandardDestroyMutex(void* mutex) { delete static_cast<std::mutex*>(mutex); }

const engineSystem_t STANDARD_SYSTEM = {
    nullptr,       nullptr,           &StandardStart,          &StandardStop,
    &StandardTicks, &StandardCreateMutex, &StandardLock, &StandardUnlock,
    &StandardDestroyMutex};

const engineSystem_t* g_system = &STANDARD_SYSTEM;  // not owned, never null

}  // namespace

const engineSystem_t& Engine_StandardSystem() { return STANDARD_SYSTEM; }

void Engine_SetSystem(const engineSystem_t* system) {
    g_system = system ? system : &STANDARD_SYSTEM;
}

const engineSystem_t& Engine_GetSystem() { return *g_system; }
