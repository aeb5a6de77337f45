// The shaders' list filter. No engine objects. No GL.
#include "common/shaderfilter.h"

#include "common/enginetext.h"

bool ShaderFilter::Set(const wxString& text) {
    const wxString folded = text.Lower();
    if (folded == m_text) return false;
    m_text = folded;
    m_bytes = EngineText_FromWx(folded);
    return true;
}

// Names are stored folded to lower case (ASCII); the filter is folded the
// same way, so a byte search is the case-insensitive one.
bool ShaderFilter::Passes(const std::string& name) const {
    return m_bytes.empty() || name.find(m_bytes) != std::string::npos;
}
