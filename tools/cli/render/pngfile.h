// Writing the rendered picture as an 8-bit RGB PNG through libpng. The file
// is written beside its target under a temporary name and renamed over it
// only when complete, so a failed write never destroys an older picture.
// No GL. No wx.
#pragma once
#include <string>
#include <vector>

// pixels: width x height RGBA bytes, bottom row first (as glReadPixels
// returns them); alpha is dropped, as a window shows no alpha. False with
// the reason in error when the file could not be written.
bool Png_WriteRGB(const std::string& path, int width, int height, const std::vector<unsigned char>& pixels,
                  std::string& error);
