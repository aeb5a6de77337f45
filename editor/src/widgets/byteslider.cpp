// Slider positions of 0..1 values. No windows, no GL.
#include "widgets/byteslider.h"

int Page_UnitToByte(float value) {
    const float position = value * 255.0f;
    if (!(position > 0.0f)) return 0;  // also NaN
    if (position >= 255.0f) return 255;
    return static_cast<int>(position);
}

float Page_ByteToUnit(int position) { return static_cast<float>(position) * PAGE_BYTE_STEP; }
