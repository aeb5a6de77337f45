// Folding of resource names for lookup. No GL. No wx.
#include "document/core/namefold.h"

void Name_FoldInPlace(std::string& name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

std::string Name_Fold(const char* name) {
    std::string folded = name ? name : "";
    Name_FoldInPlace(folded);
    return folded;
}

std::string_view Name_FoldInto(const char* name, char* buffer, size_t size) {
    size_t length = 0;
    if (name)
        for (; length + 1 < size && name[length]; ++length) {
            const char c = name[length];
            buffer[length] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    buffer[length] = '\0';
    return std::string_view(buffer, length);
}
