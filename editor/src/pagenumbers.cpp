// Locale-independent number text of the property pages. No GL. No wx.
#include "pagenumbers.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "core/numbertext.h"
#include "shader/loaders/textnumber.h"

// Hands Text_ToFloat the whole string as a range from its first character to one past its last.
float PageNumber_ReadFloat(const std::string& text) {
    return Text_ToFloat(text.c_str(), text.c_str() + text.size());
}

// Reads a double first, then truncates toward zero; for example "-2.7" gives -2.
int PageNumber_ReadInt(const std::string& text) {
    return PageNumber_Truncate(Text_ToDouble(text.c_str(), text.c_str() + text.size()));
}

// The unsigned char cast keeps std::isspace defined for bytes above 127.
int PageNumber_ReadLeadingInt(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    // Only '-' makes the result negative. A '+' is skipped as well, and a sign with no digits
    // after it gives 0.
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    long long value = 0;
    // Each step caps value at INT_MAX + 1, so a long run of digits cannot overflow. For example,
    // "99999999999" stops at 2147483648; Truncate turns that into INT_MAX, or into INT_MIN when
    // negative.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min<long long>(value * 10 + (text[at] - '0'), 1ll + INT_MAX);
    return PageNumber_Truncate(static_cast<double>(negative ? -value : value));
}

int PageNumber_Truncate(double value) {
    // NaN is checked first because every comparison with it is false; infinities fall into the
    // clamps below.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

std::string PageNumber_FormatFloat(float value) {
    // FLT_MAX in fixed notation needs about 46 characters, well within this buffer.
    char text[512];
    return Number_FormatFixed(value, text, sizeof(text));
}

std::string PageNumber_FormatInt(int value) { return std::to_string(value); }
