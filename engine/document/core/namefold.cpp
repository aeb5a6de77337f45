// Folding of resource names for lookup. No GL. No wx.
#include "document/core/namefold.h"

#include "document/system/asciifold.h"

void Name_FoldInPlace(std::string& name) {
    Ascii_LowerInPlace(name);
}

std::string Name_Fold(const char* name) {
    // Null becomes the empty name.
    std::string folded = name ? name : "";
    Name_FoldInPlace(folded);
    return folded;
}

std::string_view Name_FoldInto(const char* name, char* buffer, size_t size) {
    size_t length = 0;
    if (name)
        for (; length + 1 < size && name[length]; ++length) buffer[length] = Ascii_Lower(name[length]);
    buffer[length] = '\0';
    return std::string_view(buffer, length);
}
