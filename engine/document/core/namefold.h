// Folding of resource names (shaders, textures, programs) for lookup: ASCII
// A to Z become a to z, every other byte is kept. No GL. No wx.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Folds a zero-terminated name; null gives the empty name.
std::string Name_Fold(const char* name);
// Folds a name in place.
void Name_FoldInPlace(std::string& name);
// Folds a zero-terminated name into buffer (size bytes, at least 1), cut to
// size - 1 characters and terminated; returns the folded text. Null gives
// the empty name.
std::string_view Name_FoldInto(const char* name, char* buffer, size_t size);
