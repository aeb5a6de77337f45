// The engine's millisecond clock: the system's tick count or a fixed time. No GL. No wx.
#include "document/core/ticks.h"

#include "document/system/system.h"

namespace {
bool g_ticksFixed = false;  // true: g_fixedTicks is returned instead of the system's count
int32_t g_fixedTicks = 0;   // milliseconds
}  // namespace

int32_t Engine_GetTicks() {
    if (g_ticksFixed) return g_fixedTicks;
    return static_cast<int32_t>(Engine_GetSystem().ticks());
}

void Engine_SetFixedTicks(int32_t ms) {
    g_ticksFixed = true;
    g_fixedTicks = ms;
}

void Engine_ClearFixedTicks() { g_ticksFixed = false; }

bool Engine_GetFixedTicks(int32_t* ms) {
    if (g_ticksFixed && ms) *ms = g_fixedTicks;
    return g_ticksFixed;
}
