// Start values of the screen settings. No GL. No wx.
#include "renderer/draw/screensettings.h"

uint32_t screenWidth = 640;
uint32_t screenHeight = 480;
int screenBits = 32;
float screenScaleX = 1.0f;
float screenScaleY = 1.0f;
float screenAspect = 4.0f / 3.0f;
float screenFov = 60.0f;
