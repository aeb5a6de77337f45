// The document library's start: the core's services, then the script host
// above them. Programs call Engine_Initialize once before using the engine
// and end with Engine_BeginShutdown / Engine_Shutdown (core/engine.h, included here).
// No GL. No wx.
#pragma once
#include "document/core/engine.h"

// Starts the console, the built-in commands, the system timer (SDL's once
// Engine_UseSdlSystem is called, see system/system.h) and the script host.
void Engine_Initialize();
