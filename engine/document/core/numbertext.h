// Reading and writing numbers in command text the way "%i" and "%f" do in the
// C locale, whatever the process locale is. No GL. No wx.
#pragma once
#include <cstddef>

// Reads an integer like "%i": leading white space, an optional sign, then a
// decimal, octal (leading 0) or hexadecimal (leading 0x) number; text after
// the number is ignored. False when no number starts the text or it does
// not fit an int.
bool Number_ScanInt(const char* text, int& value);

// Reads a float like "%f": leading white space, an optional sign, digits with
// an optional fraction and exponent, or inf/nan; text after the number is
// ignored. False when no number starts the text or it is out of range.
bool Number_ScanFloat(const char* text, float& value);

// Writes value like "%f" (fixed, six decimals) into buffer, always
// terminated; returns buffer.
const char* Number_FormatFixed(double value, char* buffer, size_t size);
