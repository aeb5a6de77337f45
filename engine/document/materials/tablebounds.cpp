// Bounded list lengths, the per-block message cap and the value budget of
// the script-based material readers. No GL. No wx.
#include "document/materials/tablebounds.h"

#include <lua.hpp>

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "document/script/scriptmanager.h"

// lua_absindex keeps index valid after the pushes below. The loop makes at most limit + 1 lookups.
// For example, with limit 3 and 10 elements it reads 1 to 4 and returns 4.
unsigned Table_ListLength(lua_State* L, int index, unsigned limit) {
    index = lua_absindex(L, index);
    unsigned count = 0;
    while (count <= limit) {
        const bool present = lua_rawgeti(L, index, static_cast<lua_Integer>(count) + 1) != LUA_TNIL;
        lua_pop(L, 1);
        if (!present) break;
        ++count;
    }
    return count;
}

void CMessageLimiter::Error(const char* format, ...) {
    if (m_printed >= m_limit) {
        ++m_suppressed;
        return;
    }
    ++m_printed;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first vsnprintf only measures the length and consumes a copy, so args stays usable for
    // the second call.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // On an empty or failed format, a one-byte empty string is printed.
    std::vector<char> text(length > 0 ? static_cast<size_t>(length) + 1 : 1, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    CConsole::GetInstance()->PrintError("%s", text.data());
}

void CMessageLimiter::Finish(const char* place) {
    if (m_suppressed > 0)
        CConsole::GetInstance()->PrintError("%u more error(s) not shown. ^13(%s).\n", m_suppressed,
                                            place);
    // Both counters restart, so the next block gets the full limit.
    m_printed = 0;
    m_suppressed = 0;
}

bool Loader_BuildConstants(lua_CFunction build, const char* what) {
    CScriptManager* scripts = CScriptManager::GetInstance();
    if (!scripts->IsInitialized()) return false;
    lua_State* L = scripts->GetState();
    // Needs stack room for the function and then the error message.
    if (!lua_checkstack(L, 2)) return false;
    lua_pushcfunction(L, build);
    if (lua_pcall(L, 0, 0, 0) == LUA_OK) return true;
    CConsole::GetInstance()->PrintError("Unable to build %s: %s\n", what, lua_tostring(L, -1));
    // After a failed call, pcall leaves the error message on top of the stack; it is popped once
    // printed.
    lua_pop(L, 1);
    return false;
}
