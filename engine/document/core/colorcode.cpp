// Colour-code parsing and the colour table.
// No GL. No wx.
#include "document/core/colorcode.h"

// Reads p[2] only when p[1] is '1', so a caret that ends the string parses as one text character.
// A '1' before any digit always makes a two-digit code: "^15" is code 15 over 3 characters, while
// "^1a" is code 1 over 2.
colorToken_t ParseColorCode(const char* p) {
    const char next = p[1];
    if (next == '^') return {eColorToken_Caret, -1, 2};
    if (next == '1') {
        const char second = p[2];
        if (second >= '0' && second <= '9') return {eColorToken_Color, 10 + (second - '0'), 3};
        return {eColorToken_Color, 1, 2};
    }
    if (next >= '0' && next <= '9') return {eColorToken_Color, next - '0', 2};
    return {eColorToken_Text, -1, 1};
}

colorRGB_t ColorCodeToRGB(int code) {
    // Components as fractions; converted to channels by * 255, truncated.
    static const float table[COLOR_CODE_COUNT][3] = {
        {0, 0, 0},       {1, 0, 0},       {1, 0, 1},     {0, 0, 1},       {0, 1, 1},
        {0, 1, 0},       {1, 1, 0},       {0.5f, 0, 0},  {0, 0, 0.5f},    {0, 0.5f, 0},
        {0.5f, 0.5f, 0}, {0, 0.5f, 0.5f}, {0.5f, 0, 0.5f}, {0.75f, 0.75f, 0.75f}, {1, 0.5f, 0},
        {1, 1, 1},       {1, 0, 0.5f},    {0, 1, 0.5f},  {0.5f, 1, 0},    {0, 0.5f, 1}};
    // Negative codes and codes from 20 up fall back to white.
    if (code < 0 || code >= COLOR_CODE_COUNT) return {255, 255, 255};
    const float* c = table[code];
    // The channels are truncated, not rounded: 0.5 gives 127 and 0.75 gives 191.
    return {static_cast<uint8_t>(c[0] * 255.0f), static_cast<uint8_t>(c[1] * 255.0f),
            static_cast<uint8_t>(c[2] * 255.0f)};
}
