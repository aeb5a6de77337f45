// Engine text to and from wxString. No GL.
#include "common/enginetext.h"

wxString EngineText_ToWx(const std::string& bytes) {
    // Invalid UTF-8 gives an empty result; for non-empty bytes that triggers the Latin-1 fallback,
    // which maps each byte to one character.
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!text.empty() || bytes.empty()) return text;
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

wxString EngineText_ToWx(const char* bytes) { return EngineText_ToWx(std::string(bytes ? bytes : "")); }

std::string EngineText_FromWx(const wxString& text, bool latin1) {
    if (!latin1) return std::string(text.utf8_str());
    // The buffer is null when a character has no Latin-1 form, and the result is then empty.
    const wxCharBuffer buffer = text.mb_str(wxConvISO8859_1);
    return std::string(buffer.data() ? buffer.data() : "");
}
