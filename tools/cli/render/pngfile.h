// Writing the rendered picture as an 8-bit RGB PNG through libpng. The file
// is written beside its target under a temporary name and renamed over it
// only when complete (document/core/atomicfile.h), so a failed write never
// destroys an older picture. No GL. No wx.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "document/core/atomicfile.h"

// pixels: width x height RGBA bytes, bottom row first (as glReadPixels
// returns them); alpha is dropped, as a window shows no alpha. The file is
// on the disk (fsync) before it is renamed. False with the reason in error
// when the file could not be written.
bool Png_WriteRGB(const std::string& path, int width, int height, const std::vector<unsigned char>& pixels,
                  std::string& error);

// The same in three steps for many pictures, so that one sync serves them
// all: Png_WriteTemporary writes the picture under a temporary name beside
// path (closed, not synced; null with the reason in error when it fails);
// AtomicFile_SyncFileSystem puts everything written into the folder's file
// system on the disk; the file's Replace renames it over path.
std::unique_ptr<CAtomicFile> Png_WriteTemporary(const std::string& path, int width, int height,
                                                const std::vector<unsigned char>& pixels, std::string& error);
