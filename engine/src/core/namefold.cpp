// Folding of resource names for lookup. No GL. No wx.
#include "core/namefold.h"

void Name_FoldInPlace(std::string& name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

std::string Name_Fold(const char* name) {
    std::string folded = name ? name : "";
    Name_FoldInPlace(folded);
    return folded;
}
