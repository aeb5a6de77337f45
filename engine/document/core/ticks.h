// The millisecond clock that animated drawing reads (stage tcMods, colour
// waves, the GLSL frame time): the system's tick count (SDL's in the
// programs that draw, see system/system.h), unless a fixed time has been
// set, which tests and batch rendering do to draw one chosen moment.
// No GL. No wx.
#pragma once
#include <cstdint>

// Milliseconds: the system's count (a 32-bit unsigned count read as signed), or the
// fixed time while one is set.
int32_t Engine_GetTicks();
// Every later Engine_GetTicks returns ms until Engine_ClearFixedTicks.
void Engine_SetFixedTicks(int32_t ms);
// Back to the system's tick count.
void Engine_ClearFixedTicks();
// True, with ms set, while a fixed time is set: whoever draws one moment
// for a while puts the clock back as it found it.
bool Engine_GetFixedTicks(int32_t* ms);
