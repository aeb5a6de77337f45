// The one ASCII case fold: A to Z become a to z, every other byte (UTF-8
// included) is kept, whatever the process locale. It sits at the bottom of
// the document library so every folder, the file system too, can use it.
// Header only. No GL. No wx.
#pragma once
#include <string>
#include <string_view>

constexpr char Ascii_Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline void Ascii_LowerInPlace(std::string& text) {
    for (char& c : text) c = Ascii_Lower(c);
}

inline std::string Ascii_Lowered(std::string text) {
    Ascii_LowerInPlace(text);
    return text;
}

// Whether a and b are equal once both are folded.
inline bool Ascii_EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Ascii_Lower(a[i]) != Ascii_Lower(b[i])) return false;
    return true;
}
