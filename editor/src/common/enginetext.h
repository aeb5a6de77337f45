// Text crossing between the engine (bytes, UTF-8 by intent) and the
// toolkit (wxString). Bytes that are not valid UTF-8, such as names read
// from a Latin-1 file, are shown byte for byte as Latin-1 instead of being
// lost. No GL.
#pragma once
#include <wx/string.h>

#include <string>

wxString EngineText_ToWx(const char* bytes);
wxString EngineText_ToWx(const std::string& bytes);

// The bytes a text shown by EngineText_ToWx came from: its UTF-8 form, or
// with latin1 its Latin-1 form (meaningful only for characters up to U+00FF).
std::string EngineText_FromWx(const wxString& text, bool latin1 = false);
