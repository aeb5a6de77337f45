// Folding of resource names (shaders, textures, programs) for lookup: ASCII
// A to Z become a to z, every other byte is kept. No GL. No wx.
#pragma once
#include <string>

// Folds a zero-terminated name; null gives the empty name.
std::string Name_Fold(const char* name);
// Folds a name in place.
void Name_FoldInPlace(std::string& name);
