// Tables and number reading of the texture page. No wx, no GL calls.
#include "texturetables.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>

#include "core/numbertext.h"
#include "shader/shaderstage.h"

namespace {
struct tcModRow_t {
    const char* text;
    int kind;
};
// Both directions use the first matching row; turb and stretch have none.
const tcModRow_t TCMOD_ROWS[] = {{"Scroll", TCMOD_SCROLL},
                                 {"Rotate", TCMOD_ROTATE},
                                 {"Scale", TCMOD_SCALE},
                                 {"Translate", TCMOD_TRANSLATE},
                                 {"Transform", TCMOD_TRANSFORM}};

// The cast keeps isdigit defined for chars with the high bit set.
const char* SkipDigits(const char* p) {
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    return p;
}

// The end of the decimal number starting at text, or text when none does.
const char* NumberEnd(const char* text) {
    // For example, "-.5e3x" ends after the 3, "5." after the dot, and "1e" after the 1, since an
    // exponent without digits is not taken. A lone "+" or "." gives text itself.
    const char* p = text;
    if (*p == '+' || *p == '-') ++p;
    const char* digits = p;
    p = SkipDigits(p);
    bool any = p != digits;
    if (*p == '.') {
        const char* fraction = p + 1;
        const char* end = SkipDigits(fraction);
        // A dot is taken only when a digit stands on at least one side of it.
        if (end != fraction || any) p = end;
        any = any || end != fraction;
    }
    // Without a digit, no exponent is looked at.
    if (!any) return text;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        const char* end = SkipDigits(q);
        if (end != q) p = end;
    }
    return p;
}
}  // namespace

// Index 0 of each table is the fallback the readers below give for unknown values.
const char* const WRAP_TEXTS[3] = {"Repeat", "Clamp", "Clamp To Edge"};
const char* const FILTER_TEXTS[3] = {"Nearest", "Bilinear", "Trilinear"};

const char* TCMod_PageText(int kind) {
    for (const tcModRow_t& row : TCMOD_ROWS)
        if (row.kind == kind) return row.text;
    return nullptr;
}

// The match is exact and case-sensitive; any other text gives -1.
int TCMod_KindOfText(const std::string& text) {
    for (const tcModRow_t& row : TCMOD_ROWS)
        if (text == row.text) return row.kind;
    return -1;
}

// Any wrap value other than GL_CLAMP or GL_CLAMP_TO_EDGE shows "Repeat".
const char* Wrap_Text(GLenum wrap) {
    if (wrap == GL_CLAMP) return WRAP_TEXTS[1];
    if (wrap == GL_CLAMP_TO_EDGE) return WRAP_TEXTS[2];
    return WRAP_TEXTS[0];
}

GLenum Wrap_OfText(const std::string& text) {
    if (text == WRAP_TEXTS[1]) return GL_CLAMP;
    if (text == WRAP_TEXTS[2]) return GL_CLAMP_TO_EDGE;
    return GL_REPEAT;
}

// Only the first value depends on mipmaps. Without mipmaps, "Bilinear" and unknown text both give
// GL_LINEAR twice. Any unknown text reads as "Trilinear".
filterPair_t Filter_OfText(const std::string& text, bool mipmaps) {
    if (text == FILTER_TEXTS[0])
        return {mipmaps ? GLenum(GL_NEAREST_MIPMAP_NEAREST) : GLenum(GL_NEAREST), GL_NEAREST};
    if (text == FILTER_TEXTS[1])
        return {mipmaps ? GLenum(GL_LINEAR_MIPMAP_NEAREST) : GLenum(GL_LINEAR), GL_LINEAR};
    return {mipmaps ? GLenum(GL_LINEAR_MIPMAP_LINEAR) : GLenum(GL_LINEAR), GL_LINEAR};
}

// This is the reverse of Filter_OfText, and the flag is true for mipmap filters. Plain GL_LINEAR
// shows "Trilinear", matching what that text reads back as without mipmaps.
filterShown_t Filter_Shown(GLenum minFilter) {
    switch (minFilter) {
        case GL_NEAREST: return {FILTER_TEXTS[0], false};
        case GL_LINEAR: return {FILTER_TEXTS[2], false};
        case GL_NEAREST_MIPMAP_NEAREST: return {FILTER_TEXTS[0], true};
        case GL_LINEAR_MIPMAP_NEAREST:
        case GL_NEAREST_MIPMAP_LINEAR: return {FILTER_TEXTS[1], true};
        default: return {FILTER_TEXTS[2], true};
    }
}

float Field_ReadNumber(const char* text) {
    if (!text) return 0.0f;
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    const char* end = NumberEnd(text);
    if (end == text) return 0.0f;
    // Only the number itself is handed on, so "inf" or "0x10" after a sign
    // or digits can never be read as more than the decimal prefix.
    const std::string number(text, static_cast<size_t>(end - text));
    float value = 0.0f;
    // A scan failure or a value that is not finite, such as "1e999", gives 0.
    if (!Number_ScanFloat(number.c_str(), value) || !std::isfinite(value)) return 0.0f;
    return value;
}

std::string Field_FormatFloat(float value) {
    char buffer[64];
    return Number_FormatFixed(value, buffer, sizeof(buffer));
}

std::string Field_FormatInt(float value) {
    long long whole = 0;
    // NaN gives "0". For example, 3e9 gives "2147483647" and -2.7 gives "-2".
    if (std::isnan(value))
        whole = 0;
    else if (value >= static_cast<float>(INT_MAX))
        whole = INT_MAX;
    else if (value <= static_cast<float>(INT_MIN))
        whole = INT_MIN;
    else
        whole = static_cast<long long>(value);  // truncates toward zero
    return std::to_string(whole);
}
