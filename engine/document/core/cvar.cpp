// Console variables: showing, setting and flipping one value. Numbers are
// read and written independently of the process locale. No GL. No wx.
#include "document/core/cvar.h"

#include <cstring>

#include "document/core/console.h"
#include "document/core/numbertext.h"
#include "document/system/asciifold.h"

CVar::CVar(const cvarInfo_t& info)
    : m_readOnly((info.flags & eCVarFlag_ReadOnly) != 0),
      m_locked((info.flags & eCVarFlag_Locked) != 0),
      m_name(info.name ? info.name : ""),
      m_type(info.type),
      m_value(info.value),
      m_minimum(info.minimum),
      m_maximum(info.maximum),
      m_capacity(info.capacity),
      m_callback(info.callback) {}

// Lower-cases the registered letter, so 'B' and 'b' both dispatch as booleans here; Toggle
// compares m_type itself and so flips only a lower-case 'b'.
char CVar::GetKind() const {
    return Ascii_Lower(m_type);
}

void CVar::Show() const {
    CConsole* console = CConsole::GetInstance();
    const char* name = m_name.c_str();
    switch (GetKind()) {
    case 'b':
        // Any nonzero byte shows as 1, so a stored 7 prints "1".
        console->Print("^15%s = \"%i\"\n", name, *static_cast<const unsigned char*>(m_value) ? 1 : 0);
        break;
    case 'f': {
        char number[64];
        const double value = *static_cast<const float*>(m_value);
        console->Print("^15%s = \"%s\"\n", name, Number_FormatFixed(value, number, sizeof(number)));
        break;
    }
    case 'i':
        console->Print("^15%s = \"%i\"\n", name, *static_cast<const int*>(m_value));
        break;
    case 's':
        // The "^15" after the value resets the colour, so colour codes inside the string do not
        // tint the closing quote.
        console->Print("^15%s = \"%s^15\"\n", name, static_cast<const char*>(m_value));
        break;
    default:
        break;
    }
}

void CVar::Set(const char* argument, bool echo) {
    if (m_readOnly) {
        CConsole::GetInstance()->Print("^1*Error: %s is read only.\n^15", m_name.c_str());
        return;
    }
    // A null argument counts as empty text, so setting a string variable with no argument empties
    // it.
    if (!argument) argument = "";
    // Starts true because SetString cannot refuse; an unknown kind sets it false, so nothing is
    // shown and no callback runs.
    bool changed = true;
    switch (GetKind()) {
    case 'b': changed = SetBoolean(argument); break;
    case 'f': changed = SetFloat(argument); break;
    case 'i': changed = SetInteger(argument); break;
    case 's': SetString(argument); break;
    default: changed = false; break;
    }
    // A refused value leaves the storage as it was, with no echo and no callback.
    if (!changed) return;
    if (echo) Show();
    if (m_callback) {
        // The callback may remove this variable; keep what it is given.
        const std::string name = m_name;
        m_callback->Invoke(name.c_str(), m_value);
    }
}

bool CVar::Toggle() {
    if (m_type != 'b') return false;
    unsigned char* byte = static_cast<unsigned char*>(m_value);
    *byte = *byte ? 0 : 1;
    return true;
}

bool CVar::SetBoolean(const char* argument) {
    int value = 0;
    // Only exactly 0 or 1 passes; "2" scans as a number but is still refused.
    if (!Number_ScanInt(argument, value) || (value != 0 && value != 1)) {
        CConsole::GetInstance()->Print("^1*Invalid value for %s, Must be 0 or 1.^15\n", m_name.c_str());
        return false;
    }
    *static_cast<unsigned char*>(m_value) = static_cast<unsigned char>(value);
    return true;
}

bool CVar::SetInteger(const char* argument) {
    int value = 0;
    // Both ends are allowed: with minimum 0 and maximum 10, "10" is stored and "11" is refused.
    if (!Number_ScanInt(argument, value) || value < m_minimum || value > m_maximum) {
        CConsole::GetInstance()->Print("^1*Error: %s can only be %i to %i.\n^15", m_name.c_str(),
                                       m_minimum, m_maximum);
        return false;
    }
    *static_cast<int*>(m_value) = value;
    return true;
}

bool CVar::SetFloat(const char* argument) {
    float value = 0.0f;
    // Floats get no range check; any number that scans is stored.
    if (!Number_ScanFloat(argument, value)) {
        CConsole::GetInstance()->Print("^1*Invalid value for %s, Must be a number.^15\n",
                                       m_name.c_str());
        return false;
    }
    *static_cast<float*>(m_value) = value;
    return true;
}

void CVar::SetString(const char* argument) {
    // The storage always keeps its terminator; longer text is cut.
    char* storage = static_cast<char*>(m_value);
    // One byte is kept for the terminator: with capacity 8, "abcdefghij" is stored as "abcdefg".
    const size_t room = m_capacity - 1;
    size_t length = std::strlen(argument);
    if (length > room) length = room;
    std::memcpy(storage, argument, length);
    storage[length] = '\0';
}
