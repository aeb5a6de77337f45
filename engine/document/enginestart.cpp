// The document library's start: core first, then the script host, which
// prints its own start-up lines after the engine's. No GL. No wx.
#include "document/enginestart.h"

#include "document/script/scriptmanager.h"

void Engine_Initialize() {
    Engine_InitializeCore();
    CScriptManager::GetInstance()->Init();
}
