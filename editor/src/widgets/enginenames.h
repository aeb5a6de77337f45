// EngineNames: engine names (texture, program and file names: bytes, UTF-8
// by intent) as a page's controls show them, and back. A name that is not
// UTF-8 shows as Latin-1 (EngineText_ToWx); the text then reads back as the
// very bytes it was shown for, so choosing it names the same file. No GL.
#pragma once
#include <wx/string.h>

#include <map>
#include <string>

class EngineNames {
public:
    // The text that shows name.
    wxString Show(const std::string& name);
    // The name text was shown for; a text never shown (or one whose UTF-8
    // form is the name) gives its UTF-8 form. Of two names that show alike,
    // the one shown last.
    std::string NameOf(const wxString& text) const;

private:
    std::map<wxString, std::string> m_notUtf8;  // shown text -> the name's bytes, for names not UTF-8
};
