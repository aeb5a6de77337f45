// Locale-independent atof for the shader readers, on std::from_chars: the
// value of the number text rounded once to the type asked for.
// No GL. No wx.
#include "document/materials/textnumber.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

constexpr long EXPONENT_LIMIT = 1000000;  // far beyond any double's exponent

bool IsDigit(char c, bool hex) {
    if (c >= '0' && c <= '9') return true;
    const char lower = static_cast<char>(c | 0x20);
    return hex && lower >= 'a' && lower <= 'f';
}

// The exponent after 'e' (or 'p' for hexadecimal), saturated; 0 when absent.
long ReadExponent(const char* p, const char* last, bool hex) {
    if (p == last || (*p | 0x20) != (hex ? 'p' : 'e')) return 0;
    ++p;
    bool negative = false;
    if (p != last && (*p == '+' || *p == '-')) negative = *p++ == '-';
    long exponent = 0;
    for (; p != last && *p >= '0' && *p <= '9'; ++p)
        if (exponent < EXPONENT_LIMIT) exponent = exponent * 10 + (*p - '0');
    return negative ? -exponent : exponent;
}

// For a number that does not fit a double: whether it is too large (rather
// than too small). The place of its first significant digit relative to the
// point, plus its exponent, decides.
bool IsTooLarge(const char* p, const char* last, bool hex) {
    long scale = 0;  // digits (hexadecimal: 4 bits each) above the point
    bool significant = false;
    bool point = false;
    for (; p != last; ++p) {
        if (*p == '.' && !point) {
            point = true;
            continue;
        }
        if (!IsDigit(*p, hex)) break;
        if (*p != '0') significant = true;
        if (!point && significant) ++scale;
        else if (point && !significant) --scale;
        if (scale > EXPONENT_LIMIT || scale < -EXPONENT_LIMIT) break;
    }
    return scale * (hex ? 4 : 1) + ReadExponent(p, last, hex) > 0;
}

// Short plain decimals ("0.25", "-3", "12.") are most numbers of a file:
// with at most 15 digits and a point, the digits make an exact integer and
// dividing it by an exact power of ten rounds once, to the same double that
// from_chars gives. False for anything else (exponents, other characters,
// longer digit strings), which from_chars then reads.
bool ReadShortDecimal(const char* p, const char* last, double& value) {
    static const double POWERS_OF_TEN[] = {1e0, 1e1, 1e2, 1e3, 1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr ptrdiff_t MAX_DIGITS = 15;  // below 2^53, exact in a double
    if (last - p > MAX_DIGITS + 1) return false;
    uint64_t digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (; p != last; ++p) {
        if (*p >= '0' && *p <= '9') {
            digits = digits * 10 + static_cast<uint64_t>(*p - '0');
            ++count;
            decimals += point;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0 || count > MAX_DIGITS) return false;
    value = static_cast<double>(digits) / POWERS_OF_TEN[decimals];
    return true;
}

// Where the number of a text begins: its sign, then hexadecimal digits
// after "0x" when a digit (or a point and a digit) follows; "0x" followed by
// anything else is the number 0 that stops before the 'x'.
struct numberStart_t {
    const char* digits;     // first character after the sign (and "0x")
    bool negative = false;
    bool hex = false;
    bool zeroBeforeX = false;  // "0x" without digits: the value is 0
    bool none = false;         // a second sign or nothing: no number at all
};

numberStart_t ReadStart(const char* first, const char* last) {
    numberStart_t start;
    if (first != last && (*first == '+' || *first == '-')) start.negative = *first++ == '-';
    start.digits = first;
    // A second sign ends the number; from_chars alone would accept a '-'.
    if (first == last || *first == '+' || *first == '-') {
        start.none = true;
        return start;
    }
    if (last - first >= 2 && first[0] == '0' && (first[1] | 0x20) == 'x') {
        const char* p = first + 2;
        const bool digit = p != last && (IsDigit(*p, true) || (*p == '.' && p + 1 != last && IsDigit(p[1], true)));
        start.hex = digit;
        start.zeroBeforeX = !digit;
        if (digit) start.digits = p;
    }
    return start;
}

// A double already rounded from the text, rounded again to float; false
// when it lies exactly between two floats, where rounding twice could pick
// the other one than rounding the text once.
bool RoundOnceToFloat(double value, float& out) {
    if (!(std::fabs(value) <= FLT_MAX)) return false;
    const float nearest = static_cast<float>(value);
    if (static_cast<double>(nearest) != value) {
        const float other = std::nextafter(nearest, value > nearest ? INFINITY : -INFINITY);
        if (std::fabs(value - nearest) == std::fabs(static_cast<double>(other) - value)) return false;
    }
    out = nearest;
    return true;
}

// from_chars of T over the digits, as atof would end: no number gives +0
// whatever the sign, a number too large infinity, too small 0.
template <typename T>
T ReadWithFromChars(const numberStart_t& start, const char* last) {
    T value = 0;
    const std::chars_format format = start.hex ? std::chars_format::hex : std::chars_format::general;
    const std::from_chars_result result = std::from_chars(start.digits, last, value, format);
    if (result.ec == std::errc::invalid_argument) return 0;
    if (result.ec == std::errc::result_out_of_range)
        value = IsTooLarge(start.digits, last, start.hex) ? std::numeric_limits<T>::infinity() : T(0);
    else if (result.ec != std::errc())
        return 0;
    return start.negative ? -value : value;
}

}  // namespace

double Text_ToDouble(const char* first, const char* last) {
    const numberStart_t start = ReadStart(first, last);
    if (start.none) return 0.0;
    if (start.zeroBeforeX) return start.negative ? -0.0 : 0.0;
    double decimal = 0.0;
    if (!start.hex && ReadShortDecimal(start.digits, last, decimal)) return start.negative ? -decimal : decimal;
    return ReadWithFromChars<double>(start, last);
}

float Text_ToFloat(const char* first, const char* last) {
    const numberStart_t start = ReadStart(first, last);
    if (start.none) return 0.0f;
    if (start.zeroBeforeX) return start.negative ? -0.0f : 0.0f;
    double decimal = 0.0;
    float value = 0.0f;
    if (!start.hex && ReadShortDecimal(start.digits, last, decimal) && RoundOnceToFloat(decimal, value))
        return start.negative ? -value : value;
    return ReadWithFromChars<float>(start, last);
}
