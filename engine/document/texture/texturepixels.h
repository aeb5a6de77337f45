// The pixels of the built-in textures: the checker, plain colours and the
// faces of the normalisation cube map. Rows bottom first, RGB. No GL. No wx.
#pragma once
#include <vector>

constexpr int CHECKER_SIZE = 64;  // pixels per side; squares of half that

// 64 x 64 RGB: in the bottom 32 rows the right half is blue (0, 0, 128) and
// the left half black; in the top 32 rows the other way round.
void Pixels_Checker(std::vector<unsigned char>& out);
// width x height RGB pixels of one colour.
void Pixels_Fill(std::vector<unsigned char>& out, int width, int height, unsigned char r, unsigned char g,
                 unsigned char b);
// Face 0 ... 5 (+x, -x, +y, -y, +z, -z) of a size x size normalisation cube
// map: each texel holds its unit direction as 128 + 127 x component.
void Pixels_NormalizationFace(int face, int size, std::vector<unsigned char>& out);
