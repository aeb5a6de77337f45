// Engine names shown in page controls and read back. No GL.
#include "widgets/enginenames.h"

#include "common/enginetext.h"

wxString EngineNames::Show(const std::string& name) {
    const wxString text = EngineText_ToWx(name);
    if (EngineText_FromWx(text) != name)
        m_notUtf8[text] = name;
    else
        m_notUtf8.erase(text);
    return text;
}

std::string EngineNames::NameOf(const wxString& text) const {
    const auto shown = m_notUtf8.find(text);
    return shown != m_notUtf8.end() ? shown->second : EngineText_FromWx(text);
}
