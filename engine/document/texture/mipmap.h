// Software mip levels: every level is resampled bilinearly from the base
// image (not from the level above); normal maps get their vectors scaled
// back to unit length. Or each level is the box average of the level above,
// as drivers build them. No GL. No wx.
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

// Fills out with the level below a width x height level: each pixel the
// rounded average of the 2 x 2 pixels above it (a side of 1 stays 1; the
// last column or row of an odd side is left out, as the halved size does).
// For the contents of the built-in textures this is the driver's level to
// the byte.
void Mip_HalveLevel(const unsigned char* level, int width, int height, int bytesPerPixel,
                    std::vector<unsigned char>& out);
