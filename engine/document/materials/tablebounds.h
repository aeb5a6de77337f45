// Bounded reading of the Lua tables that material scripts leave behind,
// shared by the script-based material readers: list lengths that count only
// elements that exist, up to a limit; a cap on the messages of one block;
// a budget of values one file may copy; building a reader's constants table.
// Raw Lua access only. No GL. No wx.
#pragma once
#include <cstddef>

#include "document/core/console.h"

struct lua_State;
typedef int (*lua_CFunction)(lua_State* L);

// Errors printed per block before the rest are only counted.
constexpr unsigned LOADER_MAX_BLOCK_MESSAGES = 100;
// Keys visited in one table at most; every table of the formats needs far
// fewer, so only a table full of unknown keys reaches it.
constexpr unsigned LOADER_MAX_TABLE_KEYS = 64;

// The number of elements 1, 2, ... of the table at index before the first
// missing one, counting no further than limit + 1: a result above limit
// means the list is longer than limit. Unlike the length operator, the cost
// never exceeds limit + 1 lookups, whatever the table claims. Raw access;
// the stack is left as it was.
unsigned Table_ListLength(lua_State* L, int index, unsigned limit);

// Prints the errors of one block until limit were printed, then only counts
// them; Finish prints one line saying how many were left out.
class CMessageLimiter {
public:
    explicit CMessageLimiter(unsigned limit = LOADER_MAX_BLOCK_MESSAGES) : m_limit(limit) {}
    void Error(const char* format, ...) VANTREL_PRINTF(2, 3);
    // When errors were held back: "%u more error(s) not shown. ^13(%s).\n"
    // with place (e.g. "file, shader: name"). Then counts from zero again.
    void Finish(const char* place);
    unsigned Printed() const { return m_printed; }
    unsigned Suppressed() const { return m_suppressed; }

private:
    unsigned m_limit;
    unsigned m_printed = 0;     // errors printed since the last Finish
    unsigned m_suppressed = 0;  // errors counted, not printed, since the last Finish
};

// Values a file may still copy out of its tables.
class CValueBudget {
public:
    explicit CValueBudget(size_t total) : m_left(total) {}
    // True, and the values are taken, when count more values fit.
    bool Take(size_t count) {
        if (count > m_left) return false;
        m_left -= count;
        return true;
    }
    size_t Left() const { return m_left; }

private:
    size_t m_left;
};

// Runs build, a function that makes a reader's constants table and keeps it
// in the registry, protected in the script host's state. False, with a
// message naming what ("the .lshader constants"), when the host is not
// running or build failed.
bool Loader_BuildConstants(lua_CFunction build, const char* what);
