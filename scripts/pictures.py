"""Windows bitmaps (BMP) and icons (ICO) as bytes: the one picture writer of the project's Python
scripts (the built-in bitmaps' generator, the benchmark disc, the fuzz seeds)."""

import struct

# 72 dots per inch, what most programs write; the built-in bitmaps say 96.
PIXELS_PER_METRE = 2835


def stride(width, bits):
    """The bytes of one row of pixels, padded to a multiple of four."""
    return (width * bits + 31) // 32 * 4


def info_header(width, height, bits, compression=0, image_size=0, colours=0, ppm=PIXELS_PER_METRE):
    """A BITMAPINFOHEADER; an icon's images give twice their height (picture and mask)."""
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, image_size, ppm, ppm, colours, 0)


def bmp(width, height, bits, image, palette=b"", compression=0, colours=0, ppm=PIXELS_PER_METRE):
    """A whole file: the headers, the colour table and the image's bytes as given (rows bottom-up,
    or compressed)."""
    header = info_header(width, height, bits, compression, len(image), colours, ppm)
    offset = 14 + len(header) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(image), 0, 0, offset) + header + palette + image


def pad(row, width, bits):
    """A row's bytes padded to the row length of the format."""
    return bytes(row).ljust(stride(width, bits), b"\0")


def bmp24(rows, ppm=PIXELS_PER_METRE):
    """A 24-bit bitmap from rows of (red, green, blue), top row first."""
    height, width = len(rows), len(rows[0])
    image = b"".join(pad(b"".join(bytes((b, g, r)) for r, g, b in row), width, 24) for row in reversed(rows))
    return bmp(width, height, 24, image, ppm=ppm)


def bmp8(rows, palette, ppm=PIXELS_PER_METRE):
    """An 8-bit bitmap with a full table of 256 colours from rows of palette colours, top row first."""
    height, width = len(rows), len(rows[0])
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette + [(0, 0, 0)] * (256 - len(palette)))
    image = b"".join(pad(bytes(palette.index(c) for c in row), width, 8) for row in reversed(rows))
    return bmp(width, height, 8, image, table, ppm=ppm)


def solid_bmp24(width, height, rgb):
    """A 24-bit bitmap of one colour, given as 0xRRGGBB."""
    colour = (rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF)
    return bmp24([[colour] * width for _ in range(height)])


def ico(images):
    """An icon file from (width, height, bits, image bytes) per image, in directory order."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    body = b""
    for width, height, bits, data in images:
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, bits, len(data), offset + len(body))
        body += data
    return directory + body


def ico_image(width, height, bits, image, mask_row):
    """An icon's image: its header, the pixels' rows (bottom-up) and the same mask row for every row."""
    mask = pad(mask_row, width, 1) * height
    return info_header(width, height * 2, bits) + image + mask
