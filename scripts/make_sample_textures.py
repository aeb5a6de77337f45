#!/usr/bin/env python3
"""Writes the textures of the sample materials (data/materials/*.lshader and
samples.shader) into data/textures/samples: TGA written by hand, PNG through
zlib (make_glsl_textures.write_png), JPEG through jpegwriter.py. Standard
library only and deterministic: run it again after changing a pattern and
commit the output. Every picture tiles seamlessly unless said otherwise.

Sections: helpers; patterns; files."""
import math
import os
import struct
import sys

from jpegwriter import write_jpeg
from make_glsl_textures import write_png

# ---- helpers -------------------------------------------------------------------


def clamp_byte(v):
    return max(0, min(255, int(round(v))))


def lattice(ix, iy, seed):
    """A repeatable pseudo-random value 0..1 for one integer lattice point."""
    h = (ix * 374761393 + iy * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def value_noise(x, y, period, seed):
    """Smooth noise at (x, y) in lattice units, repeating every period cells."""
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)

    def at(dx, dy):
        return lattice((ix + dx) % period, (iy + dy) % period, seed)
    top = at(0, 0) + (at(1, 0) - at(0, 0)) * sx
    bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * sx
    return top + (bottom - top) * sy


def fractal(x, y, size, cells, seed, octaves=4):
    """Noise of several octaves over a size-pixel tile, 0..1."""
    total, weight, amp = 0.0, 0.0, 1.0
    for o in range(octaves):
        n = cells << o
        total += amp * value_noise(x * n / size, y * n / size, n, seed + o)
        weight += amp
        amp *= 0.5
    return total / weight


def mix(a, b, t):
    return tuple(p + (q - p) * t for p, q in zip(a, b))


def picture(size, pixel):
    """Rows (top first) of pixel(x, y) tuples, flattened into bytes."""
    return [bytes(clamp_byte(c) for x in range(size) for c in pixel(x, y)) for y in range(size)]


def write_tga(path, size, rows, channels):
    """Uncompressed true-colour TGA, bottom row first (origin bit clear),
    BGR(A) byte order; 32-bit pictures declare 8 alpha bits."""
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, size, size,
                         channels * 8, 8 if channels == 4 else 0)
    body = bytearray()
    for row in reversed(rows):
        for i in range(0, len(row), channels):
            px = row[i:i + channels]
            body += bytes([px[2], px[1], px[0]]) + px[3:]
    with open(path, "wb") as f:
        f.write(header + bytes(body))


# ---- patterns ------------------------------------------------------------------


def plate(x, y):
    """Brushed steel plate, 32-pixel panels with seams and a rivet per corner."""
    u, v = x % 32, y % 32
    grain = 0.85 + 0.15 * lattice(y, 7, 3) + 0.05 * lattice(x // 4, y, 5)
    shade = 118 * grain
    if u == 0 or v == 0:
        shade *= 0.45
    elif u == 31 or v == 31:
        shade *= 1.25
    for cx, cy in ((5, 5), (26, 5), (5, 26), (26, 26)):
        d = math.hypot(u - cx, v - cy)
        if d < 2.6:
            shade = 150 + 60 * (cy - v + cx - u) / 5.2
    return (shade * 0.92, shade * 0.97, shade * 1.05)


def glow_lines(x, y):
    """Black with cyan circuit traces and pads; drawn additively."""
    u, v = x % 32, y % 32
    trace = u in (8, 9) and v < 24 or v in (23, 24) and 8 <= u < 28 or u in (26, 27) and v >= 23
    pad = math.hypot(u - 8.5, v - 4) < 3 or math.hypot(u - 26.5, v - 29) < 3
    if pad:
        return (90, 255, 240)
    if trace:
        return (20, 200, 220)
    halo = max(0.0, 1 - min(abs(u - 8.5), abs(v - 23.5)) / 4) if v < 28 else 0.0
    return (0, 40 * halo, 50 * halo)


def grate(x, y):
    """Rusty bars on a 16-pixel grid; the holes between them are transparent."""
    u, v = x % 16, y % 16
    bar = u < 4 or v < 4
    rust = fractal(x, y, 64, 4, 11)
    r, g, b = mix((120, 70, 40), (190, 120, 60), rust)
    if u < 4 and v >= 4:  # vertical bars are lit from the left
        r, g, b = (c * (1.15 - 0.08 * u) for c in (r, g, b))
    return (r, g, b, 255 if bar else 0)


def ring(x, y):
    """A soft amber ring around the centre on black (not tiled: clamped)."""
    d = math.hypot(x - 31.5, y - 31.5) / 32
    k = math.exp(-((d - 0.55) / 0.12) ** 2) + 0.6 * math.exp(-(d / 0.12) ** 2)
    return (255 * k, 170 * k, 40 * k)


def fan(x, y):
    """Four dark blades with a hub; transparent between the blades."""
    dx, dy = x - 31.5, y - 31.5
    d = math.hypot(dx, dy)
    a = math.atan2(dy, dx)
    blade = math.cos(2 * (a + 0.35 * d / 32)) ** 2 > 0.55 and d < 30
    hub = d < 7
    if not (blade or hub):
        return (0, 0, 0, 0)
    k = 0.7 + 0.3 * math.cos(a * 2)
    return (60 * k, 66 * k, 74 * k, 255) if blade and not hub else (170, 160, 120, 255)


def clouds(x, y):
    """Tileable sky: white clouds on blue."""
    n = fractal(x, y, 128, 4, 21, 5)
    t = max(0.0, min(1.0, (n - 0.42) * 2.6))
    return mix((46, 98, 180), (245, 245, 250), t)


def stone(x, y):
    """Tileable flagstones: 32-pixel slabs offset every other row, dark joints."""
    row = y // 32
    u, v = (x + (16 if row % 2 else 0)) % 32, y % 32
    joint = min(u, v, 31 - u, 31 - v)
    n = fractal(x, y, 128, 8, 31)
    slab = lattice((x + (16 if row % 2 else 0)) // 32 % 4, row % 4, 37)
    base = mix((120, 112, 100), (150, 138, 118), slab)
    base = tuple(c * (0.8 + 0.4 * n) for c in base)
    if joint < 2:
        return tuple(c * 0.35 for c in base)
    return tuple(c * (0.75 + 0.25 * min(joint, 4) / 4) for c in base)


def detail(x, y):
    """Fine grey grain around mid grey, so that a 2x modulate keeps the average."""
    return (128 + 70 * (fractal(x, y, 64, 16, 41, 2) - 0.5),)


def frame(x, y):
    """A bevelled frame: a 16-pixel border whose top and left sides are lit and
    whose bottom and right sides are shaded, around a plain light middle."""
    edge = min(x, y, 63 - x, 63 - y)
    if edge >= 16:
        return (220, 220, 220)
    if edge in (0, 15):
        return (90, 90, 90)
    k = 250 if edge in (x, y) and edge != 63 - x and edge != 63 - y else 150
    return (k, k, k)


def embers(x, y):
    """Tileable glowing embers: dark red to yellow by noise."""
    n = fractal(x, y, 64, 4, 51)
    t = max(0.0, min(1.0, (n - 0.35) * 2.2))
    return mix((40, 0, 0), (255, 200, 40), t * t)


# ---- files -------------------------------------------------------------------------

# (file name, size, pattern, channels): the extension picks the writer.
TEXTURES = [
    ("plate.tga", 64, plate, 3),
    ("glowlines.tga", 64, glow_lines, 3),
    ("fan.tga", 64, fan, 4),
    ("grate.png", 64, grate, 4),
    ("ring.png", 64, ring, 3),
    ("detail.png", 64, detail, 1),
    ("frame.png", 64, frame, 3),
    ("clouds.jpg", 128, clouds, 3),
    ("stone.jpg", 128, stone, 3),
    ("embers.jpg", 64, embers, 3),
]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, "data", "textures", "samples")
    os.makedirs(out, exist_ok=True)
    for name, size, pattern, channels in TEXTURES:
        rows = picture(size, pattern)
        path = os.path.join(out, name)
        if name.endswith(".tga"):
            write_tga(path, size, rows, channels)
        elif name.endswith(".png"):
            write_png(path, size, size, rows, channels)
        else:
            write_jpeg(path, size, size, b"".join(rows), channels)
    return 0


if __name__ == "__main__":
    sys.exit(main())
