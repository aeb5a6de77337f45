// The screen settings every part of the renderer reads: render size, colour
// depth, scale relative to 640 x 480, aspect and vertical field of view.
// The renderer's SetScreenSize keeps them consistent. No GL. No wx.
#pragma once
#include <cstdint>

extern uint32_t screenWidth;   // pixels; 640 at start
extern uint32_t screenHeight;  // pixels; 480 at start
extern int screenBits;         // bits per pixel of the render-target textures; 32
extern float screenScaleX;     // screenWidth relative to 640
extern float screenScaleY;     // screenHeight relative to 480
extern float screenAspect;     // screenWidth / screenHeight
extern float screenFov;        // vertical field of view, degrees

// Factors from pixels to the 640 x 480 reference size.
constexpr float SCREEN_SCALE_X_PER_PIXEL = 0.0015625f;
constexpr float SCREEN_SCALE_Y_PER_PIXEL = 0.0020833334f;
