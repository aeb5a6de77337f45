// Locale-independent number reading and writing for command text.
// No GL. No wx.
#include "document/core/numbertext.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <system_error>

namespace {

// White space as the C locale's isspace sees it.
const char* SkipSpace(const char* p) {
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    return p;
}

// Plain ASCII ranges, the same in every locale.
bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

bool Number_ScanInt(const char* text, int& value) {
    if (!text) return false;
    const char* p = SkipSpace(text);
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    int base = 10;
    // 0x counts as a prefix only when a hex digit follows. Otherwise the leading 0 is read as
    // octal and parsing stops at the x, so "0x" gives 0 and "0x1F" gives 31.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && IsHexDigit(p[2])) {
        base = 16;
        p += 2;
    } else if (p[0] == '0') {
        base = 8;
    }
    unsigned long long magnitude = 0;
    const char* end = p + std::strlen(p);
    // The sign was already taken above, so a second sign makes from_chars fail. An unsigned long
    // long overflow also fails.
    const auto result = std::from_chars(p, end, magnitude, base);
    if (result.ec != std::errc()) return false;
    const unsigned long long limit =
        negative ? static_cast<unsigned long long>(INT_MAX) + 1 : static_cast<unsigned long long>(INT_MAX);
    if (magnitude > limit) return false;
    value = negative ? static_cast<int>(-static_cast<long long>(magnitude)) : static_cast<int>(magnitude);
    return true;
}

bool Number_ScanFloat(const char* text, float& value) {
    if (!text) return false;
    const char* p = SkipSpace(text);
    // from_chars takes a minus sign but no plus sign.
    if (*p == '+' && p[1] != '-') ++p;
    const char* end = p + std::strlen(p);
    float parsed = 0.0f;
    const auto result = std::from_chars(p, end, parsed, std::chars_format::general);
    if (result.ec != std::errc()) return false;
    value = parsed;
    return true;
}

const char* Number_FormatFixed(double value, char* buffer, size_t size) {
    if (!buffer || size == 0) return "";
    // The last byte is kept for the terminator, and text that does not fit leaves the buffer
    // empty. For example, 0.5 needs 9 bytes: 0.500000 and its terminator.
    const auto result = std::to_chars(buffer, buffer + size - 1, value, std::chars_format::fixed, 6);
    *(result.ec == std::errc() ? result.ptr : buffer) = '\0';
    return buffer;
}
