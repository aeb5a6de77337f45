// The names the texture page offers in its texture choice box: the built-in
// textures, then the image files of the virtual file system. No wx, no GL.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// At most this many file names are listed; a data folder with more reports
// how many it left out (a choice box of millions of entries would stall the
// editor for minutes).
constexpr size_t TEXTURE_CHOICES_MAX_FILES = 4096;

// "$default", "$white", "$black", "$blue", "$normalization", "$framebuffer",
// then the files matching "*.jpg", "*.tga" and "*.png" in that order, each as
// a path relative to its search root. Within one pattern a name met again in
// another letter case is left out (the first form stays). maxFiles bounds the
// file names; what is left out is reported on the console.
std::vector<std::string> TextureChoices_List(size_t maxFiles = TEXTURE_CHOICES_MAX_FILES);
