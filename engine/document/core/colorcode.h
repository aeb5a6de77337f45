// Colour codes embedded in log text ("^1", "^15", "^^") and their 20 colours.
// One parser serves stripping (console) and colouring (console window).
// No GL. No wx.
#pragma once
#include <cstdint>

constexpr int COLOR_CODE_COUNT = 20;

// What a caret at the start of a text stands for.
enum eColorToken {
    eColorToken_Text,   // the caret is ordinary text
    eColorToken_Caret,  // "^^": one literal caret
    eColorToken_Color   // a colour code 0 to 19
};

struct colorToken_t {
    eColorToken type;
    int code;    // colour code when type is eColorToken_Color, else -1
    int length;  // characters the token spans in the text (1, 2 or 3)
};

// Examines the text at p, which must start with '^'.
colorToken_t ParseColorCode(const char* p);

struct colorRGB_t {
    uint8_t r, g, b;
};

// The 8-bit colour of a code 0 to 19 (components * 255, truncated);
// white for codes outside the table.
colorRGB_t ColorCodeToRGB(int code);
