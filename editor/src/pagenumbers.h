// Reading and writing the numbers of the property pages' text fields the
// way the C library does in the "C" locale, whatever the process locale.
// No GL. No wx.
#pragma once
#include <string>

// The longest decimal number at the start of text (atof); 0 when none.
float PageNumber_ReadFloat(const std::string& text);
// The same number truncated toward zero, clamped to the int range.
int PageNumber_ReadInt(const std::string& text);
// The leading decimal integer (atoi: blanks, a sign, digits; 0 without
// any), clamped to the int range.
int PageNumber_ReadLeadingInt(const std::string& text);
// value truncated toward zero, clamped to the int range; NaN gives 0.
int PageNumber_Truncate(double value);
// "%f" and "%i", with a point whatever the locale.
std::string PageNumber_FormatFloat(float value);
std::string PageNumber_FormatInt(int value);
