// Writing the rendered picture as an 8-bit RGB PNG through libpng. The file
// is written beside its target under a temporary name and renamed over it
// only when complete, so a failed write never destroys an older picture.
// No GL. No wx.
#pragma once
#include <string>
#include <vector>

// pixels: width x height RGBA bytes, bottom row first (as glReadPixels
// returns them); alpha is dropped, as a window shows no alpha. The file is
// on the disk (fsync) before it is renamed. False with the reason in error
// when the file could not be written.
bool Png_WriteRGB(const std::string& path, int width, int height, const std::vector<unsigned char>& pixels,
                  std::string& error);

// The same in three steps for many pictures, so that one sync serves them
// all: Png_WriteTemporary writes the picture under a temporary name beside
// path (its name in temporary; flushed and closed, not synced);
// Png_SyncFolder puts everything written into folder's file system on the
// disk; Png_Replace renames temporary over path. Each returns false with
// the reason in error; a temporary that cannot be renamed is removed.
bool Png_WriteTemporary(const std::string& path, int width, int height, const std::vector<unsigned char>& pixels,
                        std::string& temporary, std::string& error);
bool Png_SyncFolder(const std::string& folder, std::string& error);
bool Png_Replace(const std::string& temporary, const std::string& path, std::string& error);
