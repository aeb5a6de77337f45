// 0..1 values shown on 0..255 sliders: the slider position of a value and
// the value of a position. No windows, no GL. No wx.
#pragma once

// The single-precision value of 1/255: one slider step.
constexpr float PAGE_BYTE_STEP = 0.003921569f;
// value × 255 in single precision truncated toward zero, held to 0..255
// (NaN gives 0) so that a value read from a file always has a position.
int Page_UnitToByte(float value);
// position × PAGE_BYTE_STEP.
float Page_ByteToUnit(int position);
