// Console variables: named, typed values owned by engine code that a command
// line can show ("name") and set ("name value"). The command registry keeps
// them; this record only knows how to show, set and flip its value.
// No GL. No wx.
#pragma once
#include <string>

#include "document/core/sigslot.h"

enum eCVarFlag {
    eCVarFlag_None = 0,
    eCVarFlag_ReadOnly = 1,  // cannot be set from the command line
    eCVarFlag_Locked = 2,    // may only change at load time (listed only)
};

// What code passes to CCommandRegistry::AddVariable.
struct cvarInfo_t {
    const char* name = nullptr;
    char type = 0;                // b/B boolean byte, f/F float, i/I int, s/S string
    void* value = nullptr;        // the storage; owned by the caller
    unsigned flags = eCVarFlag_None;
    int minimum = 0;              // integer range, both ends allowed
    int maximum = 0;
    unsigned capacity = 0;        // string storage in bytes, terminator included
    CVarSlot* callback = nullptr; // optional; called after every change
};

class CVar {
public:
    explicit CVar(const cvarInfo_t& info);

    // Logs "name = "value"".
    void Show() const;
    // Sets the value from the first argument of a command line; refusals are
    // logged whatever echo is, the new value is shown only with echo. Calls
    // the callback after a change.
    void Set(const char* argument, bool echo);
    // Flips a lower-case 'b' variable between 0 and 1; false for any other type.
    bool Toggle();

    // Folds the type letter: 'b', 'f', 'i' or 's'.
    char GetKind() const;

    bool m_readOnly;
    bool m_locked;
    std::string m_name;      // as registered
    char m_type;             // letter as registered
    void* m_value;           // not owned
    int m_minimum;
    int m_maximum;
    unsigned m_capacity;     // bytes of string storage
    CVarSlot* m_callback;    // counted reference, or null

private:
    bool SetBoolean(const char* argument);
    bool SetInteger(const char* argument);
    bool SetFloat(const char* argument);
    void SetString(const char* argument);
};
