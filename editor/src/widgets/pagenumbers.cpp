// Locale-independent number text of the property pages. No GL. No wx.
#include "widgets/pagenumbers.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "document/core/numbertext.h"
#include "document/materials/textnumber.h"

namespace {
const char* SkipDigits(const char* p) {
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    return p;
}

// The end of the decimal number starting at text, or text when none does.
const char* NumberEnd(const char* text) {
    const char* p = text;
    if (*p == '+' || *p == '-') ++p;
    const char* digits = p;
    p = SkipDigits(p);
    bool any = p != digits;
    if (*p == '.') {
        const char* fraction = p + 1;
        const char* end = SkipDigits(fraction);
        if (end != fraction || any) p = end;
        any = any || end != fraction;
    }
    if (!any) return text;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        const char* end = SkipDigits(q);
        if (end != q) p = end;
    }
    return p;
}

// The leading decimal number of text without the white space before it;
// empty when none starts the text. Only the number itself is handed on to
// a converter, so "inf" or "0x10" after a sign or digits can never be read
// as more than the decimal prefix.
std::string DecimalPrefix(const std::string& text) {
    const char* start = text.c_str();
    while (std::isspace(static_cast<unsigned char>(*start))) ++start;
    return std::string(start, NumberEnd(start));
}
}  // namespace

float PageNumber_ReadFloat(const std::string& text) {
    const std::string number = DecimalPrefix(text);
    float value = 0.0f;
    if (number.empty() || !Number_ScanFloat(number.c_str(), value) || !std::isfinite(value))
        return 0.0f;
    return value;
}

int PageNumber_ReadInt(const std::string& text) {
    const std::string number = DecimalPrefix(text);
    return PageNumber_Truncate(Text_ToDouble(number.c_str(), number.c_str() + number.size()));
}

int PageNumber_ReadLeadingInt(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min<long long>(value * 10 + (text[at] - '0'), 1ll + INT_MAX);
    return PageNumber_Truncate(static_cast<double>(negative ? -value : value));
}

int PageNumber_Truncate(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

bool PageNumber_Parse(const std::string& text, float* value) {
    return Number_ScanFloat(text.c_str(), *value);
}

bool PageNumber_ParseInt(const std::string& text, int* value) {
    return Number_ScanInt(text.c_str(), *value);
}

std::string PageNumber_FormatFloat(float value) {
    char text[64];  // "%f" of the largest float: 39 digits, point, six decimals, sign
    return Number_FormatFixed(value, text, sizeof(text));
}

std::string PageNumber_FormatInt(int value) { return std::to_string(value); }
