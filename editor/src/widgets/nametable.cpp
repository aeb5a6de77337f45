// Name table look-ups between a control's texts and engine values. No GL.
#include "widgets/nametable.h"

const char* NameTable::TextOf(int value) const {
    for (size_t i = 0; i < m_count; ++i)
        if (m_rows[i].value == value) return m_rows[i].text;
    return nullptr;
}

int NameTable::ValueOf(const wxString& text, int fallback) const {
    for (size_t i = 0; i < m_count; ++i)
        if (text == wxString::FromUTF8(m_rows[i].text)) return m_rows[i].value;
    return fallback;
}

wxArrayString NameTable::Texts() const {
    wxArrayString texts;
    for (size_t i = 0; i < m_count; ++i) texts.Add(wxString::FromUTF8(m_rows[i].text));
    return texts;
}
