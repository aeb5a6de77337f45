// Software mip levels: every level is resampled bilinearly from the base
// image (not from the level above); normal maps get their vectors scaled
// back to unit length. No GL. No wx.
#pragma once
#include <vector>

// Levels including the base: sizes halve (a side of 1 stays 1) until both are 1.
int Mip_LevelCount(int width, int height);
// The size of one level (0 is the base).
void Mip_LevelSize(int width, int height, int level, int& levelWidth, int& levelHeight);

// Fills out with a levelWidth x levelHeight image resampled from the
// width x height base (bytesPerPixel 1 to 4, rows tightly packed). Pixel
// (x, y) takes the base position ((width - 1) x / levelWidth,
// (height - 1) y / levelHeight).
void Mip_ResampleLevel(const unsigned char* base, int width, int height, int bytesPerPixel, int levelWidth,
                       int levelHeight, std::vector<unsigned char>& out);
// As Mip_ResampleLevel, then the first three resampled channels of every
// pixel (before truncation to bytes) are decoded as a vector in -1 ... 1,
// scaled to unit length and encoded as (v + 1) x 127.5 rounded; a (nearly)
// zero vector keeps the resampled bytes. A fourth channel is only resampled.
void Mip_ResampleNormalLevel(const unsigned char* base, int width, int height, int bytesPerPixel,
                             int levelWidth, int levelHeight, std::vector<unsigned char>& out);
