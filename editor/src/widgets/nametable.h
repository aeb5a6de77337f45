// NameTable: a fixed list of rows pairing the text a control shows with the
// engine value a field stores (a GL enumerant, a kind), looked up both ways.
// No windows, no GL.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>

// One row of a name table.
struct nameValue_t {
    const char* text;  // what the control shows; compared exactly (case-sensitive)
    int value;         // the engine value: a GL enumerant or a kind
};

// A fixed list of rows kept as static data elsewhere (not owned).
class NameTable {
public:
    template <size_t N>
    constexpr NameTable(const nameValue_t (&rows)[N]) : m_rows(rows), m_count(N) {}

    // The text of the first row with this value; null when no row has it.
    const char* TextOf(int value) const;
    // The value of the first row with exactly this text; fallback when none.
    int ValueOf(const wxString& text, int fallback) const;
    // Every row's text, in table order.
    wxArrayString Texts() const;

private:
    const nameValue_t* m_rows;
    size_t m_count;
};
