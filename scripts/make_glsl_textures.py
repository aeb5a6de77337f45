#!/usr/bin/env python3
"""Writes the textures of the GLSL sample materials into data/textures/glsl:
tiles.png (64 x 64 RGB tiles with grout) and tiles_normal.png (the tangent-
space normal map of the same tiles, bevelled edges). Standard library only;
run it again after changing a pattern and commit the output."""
import math
import os
import struct
import sys
import zlib

SIZE = 64
TILE = 16      # pixels per tile
GROUT = 2      # grout width in pixels
BEVEL = 4      # pixels over which a tile's edge slopes down to the grout


PNG_COLOUR_TYPES = {1: 0, 3: 2, 4: 6}  # channels -> PNG colour type (grey, RGB, RGBA)


def write_png(path, width, height, rows, channels=3):
    """rows: list of bytes objects, top row first, 8 bits per channel; channels
    1 (grey), 3 (RGB) or 4 (RGBA)."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, PNG_COLOUR_TYPES[channels], 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def height(x, y):
    """Tile surface height 0 (grout) to 1 (tile top)."""
    u, v = x % TILE, y % TILE
    edge = min(u, v, TILE - 1 - u, TILE - 1 - v) - GROUT + 1
    if edge <= 0:
        return 0.0
    return min(edge / BEVEL, 1.0)


def tile_colour(x, y):
    tx, ty = x // TILE, y // TILE
    if height(x, y) == 0.0:
        return (70, 66, 60)
    # Warm tiles of four shades, varied per tile and with a soft gradient.
    shades = [(196, 112, 64), (172, 92, 52), (210, 140, 80), (160, 84, 60)]
    r, g, b = shades[(tx * 3 + ty * 5) % 4]
    k = 0.85 + 0.15 * ((x % TILE) + (y % TILE)) / (2 * TILE)
    return (int(r * k), int(g * k), int(b * k))


def normal(x, y):
    dx = height((x + 1) % SIZE, y) - height((x - 1) % SIZE, y)
    dy = height(x, (y + 1) % SIZE) - height(x, (y - 1) % SIZE)
    n = (-dx * 2.0, dy * 2.0, 1.0)  # image rows run down, texture t runs up
    length = math.sqrt(sum(c * c for c in n))
    return tuple(int(round((c / length * 0.5 + 0.5) * 255)) for c in n)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, "data", "textures", "glsl")
    os.makedirs(out, exist_ok=True)
    colour = [bytes(c for x in range(SIZE) for c in tile_colour(x, y)) for y in range(SIZE)]
    normals = [bytes(c for x in range(SIZE) for c in normal(x, y)) for y in range(SIZE)]
    write_png(os.path.join(out, "tiles.png"), SIZE, SIZE, colour)
    write_png(os.path.join(out, "tiles_normal.png"), SIZE, SIZE, normals)
    return 0


if __name__ == "__main__":
    sys.exit(main())
