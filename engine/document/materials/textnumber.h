// Number text of the shader readers converted the way the C library's atof
// reads it, but independently of the process locale. No GL. No wx.
#pragma once

// The value of the longest number at the start of [first, last): an optional
// sign, then decimal digits with an optional point and exponent, a
// hexadecimal number after "0x" and a digit ("0x" alone, or before a sign,
// is the number 0), "inf" or "nan"; +0 when none is there, whatever sign
// comes first. Too large a value gives +-HUGE_VAL, too small a one +-0, as
// strtod does.
double Text_ToDouble(const char* first, const char* last);
// The same text rounded once to float, as strtof does: a value that rounds
// to FLT_MAX stays finite; beyond that, +-infinity.
float Text_ToFloat(const char* first, const char* last);
