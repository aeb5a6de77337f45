// The file name under which "render --all" writes a shader's picture. The
// name never leaves the output folder: letters, digits, '_' and '-' are
// kept and every other byte (including '/', '.', '%' and '~') becomes %XX,
// so distinct shader names give distinct files. No GL. No wx.
#pragma once
#include <string>

// The longest name part before ".png"; longer encodings are cut and end in
// "~" and 16 hexadecimal digits of a hash of the whole shader name.
constexpr size_t PICTURE_NAME_MAX = 200;

std::string Render_PictureName(const std::string& shaderName);
