"""A small baseline JPEG writer for the sample textures: 8-bit YCbCr with no
chroma subsampling (or one grey channel), the example quantisation and
Huffman tables of the JPEG standard scaled to a quality, written as a JFIF
file. Python standard library only; speed does not matter for 128-pixel
pictures.

Sections: tables; colour and DCT; entropy coding; file layout."""
import math
import struct

# ---- tables -------------------------------------------------------------------

# Zigzag order: ZIGZAG[k] is the row-major index of the k-th coefficient.
ZIGZAG = [
    0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5,
    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14, 21, 28,
    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
]

# The standard's example quantisation tables, row-major.
LUMA_QUANT = [
    16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55,
    14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62,
    18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99,
]
CHROMA_QUANT = [
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
] + [99] * 32

# The standard's example Huffman tables: code counts per length 1..16, values.
DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUMA = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D], bytes.fromhex(
    "01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728292a"
    "3435363738393a434445464748494a535455565758595a636465666768696a737475767778797a838485868788898a929394"
    "95969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8"
    "e9eaf1f2f3f4f5f6f7f8f9fa"))
AC_CHROMA = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], bytes.fromhex(
    "000102031104052131061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f11718191a262728"
    "292a35363738393a434445464748494a535455565758595a636465666768696a737475767778797a82838485868788898a92"
    "939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7"
    "e8e9eaf2f3f4f5f6f7f8f9fa"))


def scaled_quant(table, quality):
    """The table scaled as the usual quality setting 1..100 does."""
    scale = 5000 // quality if quality < 50 else 200 - 2 * quality
    return [min(max((q * scale + 50) // 100, 1), 255) for q in table]


def huffman_codes(table):
    """value -> (code, length) from counts per length and values."""
    counts, values = table
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            codes[values[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


# ---- colour and DCT ------------------------------------------------------------

COS = [[math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)] for u in range(8)]
ALPHA = [math.sqrt(0.5)] + [1.0] * 7


def fdct(block):
    """Forward DCT of 64 level-shifted samples, row-major in and out."""
    rows = [[0.5 * ALPHA[u] * sum(block[y * 8 + x] * COS[u][x] for x in range(8)) for u in range(8)]
            for y in range(8)]
    return [0.5 * ALPHA[v] * sum(rows[y][u] * COS[v][y] for y in range(8))
            for v in range(8) for u in range(8)]


def to_ycbcr(r, g, b):
    y = 0.299 * r + 0.587 * g + 0.114 * b
    return (y, 128 - 0.168736 * r - 0.331264 * g + 0.5 * b, 128 + 0.5 * r - 0.418688 * g - 0.081312 * b)


def planes_of(width, height, pixels, channels):
    """The component planes (lists of floats, row-major, top row first)."""
    if channels == 1:
        return [[float(v) for v in pixels]]
    planes = [[], [], []]
    for i in range(width * height):
        for plane, value in zip(planes, to_ycbcr(*pixels[i * 3:i * 3 + 3])):
            plane.append(value)
    return planes


def block_at(plane, width, height, bx, by):
    """One 8x8 block, level-shifted, edges repeated past the picture."""
    return [plane[min(by * 8 + y, height - 1) * width + min(bx * 8 + x, width - 1)] - 128
            for y in range(8) for x in range(8)]


# ---- entropy coding --------------------------------------------------------------

class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.bits = 0   # pending bits, most significant first
        self.count = 0  # number of pending bits

    def put(self, code, length):
        self.bits = (self.bits << length) | (code & ((1 << length) - 1))
        self.count += length
        while self.count >= 8:
            self.count -= 8
            byte = (self.bits >> self.count) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)  # byte stuffing
        self.bits &= (1 << self.count) - 1

    def flush(self):
        if self.count:
            self.put(0x7F, 8 - self.count)  # pad with one bits


def magnitude(value):
    """(category, bits) of a coefficient as the standard codes it."""
    category = abs(value).bit_length()
    bits = value if value >= 0 else value + (1 << category) - 1
    return category, bits


def encode_block(writer, coeffs, previous_dc, dc_codes, ac_codes):
    """Writes one quantised block (zigzag order); returns its DC value."""
    category, bits = magnitude(coeffs[0] - previous_dc)
    writer.put(*dc_codes[category])
    writer.put(bits, category)
    run = 0
    for value in coeffs[1:]:
        if value == 0:
            run += 1
            continue
        while run > 15:
            writer.put(*ac_codes[0xF0])
            run -= 16
        category, bits = magnitude(value)
        writer.put(*ac_codes[(run << 4) | category])
        writer.put(bits, category)
        run = 0
    if run:
        writer.put(*ac_codes[0x00])
    return coeffs[0]


# ---- file layout -----------------------------------------------------------------

def segment(marker, payload):
    return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload


def write_jpeg(path, width, height, pixels, channels=3, quality=85):
    """pixels: bytes, top row first, `channels` (1 grey or 3 RGB) per pixel."""
    quants = [scaled_quant(LUMA_QUANT, quality), scaled_quant(CHROMA_QUANT, quality)]
    components = [(1, 0)] if channels == 1 else [(1, 0), (2, 1), (3, 1)]  # (id, table)
    huff = [(huffman_codes(DC_LUMA), huffman_codes(AC_LUMA)),
            (huffman_codes(DC_CHROMA), huffman_codes(AC_CHROMA))]
    planes = planes_of(width, height, pixels, channels)
    writer, dcs = BitWriter(), [0] * len(components)
    for by in range((height + 7) // 8):
        for bx in range((width + 7) // 8):
            for c, (_, table) in enumerate(components):
                raw = fdct(block_at(planes[c], width, height, bx, by))
                coeffs = [int(round(raw[z] / quants[table][z])) for z in ZIGZAG]
                dcs[c] = encode_block(writer, coeffs, dcs[c], *huff[table])
    writer.flush()

    data = b"\xFF\xD8" + segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    for t in range(2 if channels == 3 else 1):
        data += segment(0xDB, bytes([t]) + bytes(quants[t][z] for z in ZIGZAG))
    data += segment(0xC0, struct.pack(">BHHB", 8, height, width, len(components)) +
                    b"".join(bytes([cid, 0x11, table]) for cid, table in components))
    specs = [(0x00, DC_LUMA), (0x10, AC_LUMA), (0x01, DC_CHROMA), (0x11, AC_CHROMA)]
    for cls, (counts, values) in specs[:2 if channels == 1 else 4]:
        data += segment(0xC4, bytes([cls]) + bytes(counts) + bytes(values))
    data += segment(0xDA, bytes([len(components)]) +
                    b"".join(bytes([cid, table * 0x11]) for cid, table in components) + b"\x00\x3F\x00")
    data += bytes(writer.out) + b"\xFF\xD9"
    with open(path, "wb") as f:
        f.write(data)
