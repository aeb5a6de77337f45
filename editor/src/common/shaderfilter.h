// ShaderFilter: the shaders' list filter the shader tree and the gallery
// share: a shader passes when its name contains the text, letter case
// aside. No engine objects. No GL.
#pragma once
#include <wx/string.h>

#include <string>

class ShaderFilter {
public:
    // false when text, folded to lower case, is the filter already.
    bool Set(const wxString& text);
    // Lower case; empty lets every shader pass.
    const wxString& GetText() const { return m_text; }
    bool IsEmpty() const { return m_bytes.empty(); }
    // name as the engine keeps it (folded, bytes).
    bool Passes(const std::string& name) const;

private:
    wxString m_text;      // lower case
    std::string m_bytes;  // m_text as the engine's names are kept
};
