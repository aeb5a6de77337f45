// Number text of the shader readers converted the way the C library's atof
// reads it, but independently of the process locale. No GL. No wx.
#pragma once

// The value of the longest number at the start of [first, last): an optional
// sign, then decimal digits with an optional point and exponent, a
// hexadecimal number after "0x", "inf" or "nan"; 0 when none is there.
// Too large a value gives +-HUGE_VAL, too small a one 0, as atof does.
double Text_ToDouble(const char* first, const char* last);
// The same, rounded to float; values beyond the float range become
// +-infinity.
float Text_ToFloat(const char* first, const char* last);
