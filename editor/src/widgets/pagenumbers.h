// Numbers typed into the property pages' text fields and shown in them,
// read and written the way the C library does in the "C" locale whatever
// the process locale. Fields apply their leading number (0 when there is
// none); the Parse forms report a missing number as false. No GL. No wx.
#pragma once
#include <string>

// Reading a field: the value applied whatever the text ----------------------
// The longest leading decimal number (white space, sign, digits with an
// optional fraction, optional exponent); 0 when the text starts with no
// such number (a letter, "inf", "nan", empty) or it is no finite float.
float PageNumber_ReadFloat(const std::string& text);
// The same decimal number truncated toward zero, clamped to the int range.
int PageNumber_ReadInt(const std::string& text);
// The leading decimal integer (atoi: blanks, a sign, digits; 0 without
// any), clamped to the int range.
int PageNumber_ReadLeadingInt(const std::string& text);
// value truncated toward zero, clamped to the int range; NaN gives 0.
int PageNumber_Truncate(double value);

// Parsing: false when no number starts the text -----------------------------
// "%f": a number at the start of text (white space, sign, digits, point,
// exponent); false when none starts it or it is out of range.
bool PageNumber_Parse(const std::string& text, float* value);
// "%i"; false when none starts the text or it does not fit an int.
bool PageNumber_ParseInt(const std::string& text, int* value);

// Writing ---------------------------------------------------------------------
// "%f" and "%i", with a point whatever the locale.
std::string PageNumber_FormatFloat(float value);
std::string PageNumber_FormatInt(int value);
