#!/usr/bin/env python3
"""Writes the small pictures and page definitions the fuzz targets start from."""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
from pictures import bmp, ico, ico_image, stride  # noqa: E402


def write(folder, name, data):
    os.makedirs(os.path.join(HERE, folder), exist_ok=True)
    with open(os.path.join(HERE, folder, name), "wb") as f:
        f.write(data)


def rows(w, h, bits, pixel):
    out = b""
    for y in range(h):
        row = b"".join(pixel(x, y) for x in range(w)) if bits >= 8 else pixel(0, y)
        out += row.ljust(stride(w, bits), b"\0")
    return out


grey = b"".join(bytes((i, i, i, 0)) for i in range(0, 256, 16))
write("bmp", "24bit.bmp", bmp(3, 2, 24, rows(3, 2, 24, lambda x, y: bytes((x * 80, y * 120, 200)))))
write("bmp", "32bit.bmp", bmp(2, 2, 32, rows(2, 2, 32, lambda x, y: bytes((x * 200, y * 200, 50, 255)))))
write("bmp", "8bit.bmp", bmp(4, 2, 8, rows(4, 2, 8, lambda x, y: bytes((x + 4 * y,))), grey, 0, 16))
write("bmp", "4bit.bmp", bmp(4, 2, 4, rows(4, 2, 4, lambda x, y: bytes((0x12, 0x34))), grey, 0, 16))
write("bmp", "1bit.bmp", bmp(8, 2, 1, rows(8, 2, 1, lambda x, y: bytes((0xA5,))), grey[:8], 0, 2))
write("bmp", "16bit.bmp", bmp(2, 2, 16, rows(2, 2, 16, lambda x, y: struct.pack("<H", 0x7C00 >> (5 * x)))))
rle8 = bytes((2, 1, 0, 3, 5, 6, 7, 0, 0, 0, 2, 1, 1, 1, 2, 0, 1))
write("bmp", "rle8.bmp", bmp(4, 3, 8, rle8, grey, 1, 16))
rle4 = bytes((4, 0x12, 0, 0, 0, 4, 0x34, 0x56, 0, 0, 0, 1))
write("bmp", "rle4.bmp", bmp(4, 2, 4, rle4, grey, 2, 16))


write(
    "ico",
    "32bit.ico",
    ico([(4, 4, 32, ico_image(4, 4, 32, rows(4, 4, 32, lambda x, y: bytes((x * 60, y * 60, 90, 128 + x))), b"\0"))]),
)
write(
    "ico",
    "24bit-masked.ico",
    ico(
        [
            (4, 4, 24, ico_image(4, 4, 24, rows(4, 4, 24, lambda x, y: bytes((10, 200, x * 60))), b"\xA0")),
            (2, 2, 24, ico_image(2, 2, 24, rows(2, 2, 24, lambda x, y: bytes((0, 0, 255))), b"\0")),
        ]
    ),
)

write(
    "ini",
    "page.ini",
    b"[FORM]\r\nback=1\r\npol=1\r\nbgColor=0xFFEEDD\r\nbgBitmap=bg.bmp\r\n"
    b'[IMAGE1]\r\nLeft=10\r\nTop=20\r\nWidth=$40\r\nBitmap1=a.bmp\r\nBitmapPol2=b.bmp\r\nTitle="Tytu\xb3"\r\n'
    b"TitleRus=x\r\nShellFile=next.ini\r\n[TEXT1]\r\nText='free'\r\nSize=12\r\nBold=1\r\n"
    b"[TOOLBUTTON1]\r\nWidth=25\r\nHint=h\r\n",
)
write(
    "ini",
    "utf8.ini",
    b"\xef\xbb\xbf[Form]\nrus=1\n[IMAGE98]\nTitleRus=\xd0\x92\xd0\xa1\xd0\x81\n;comment\n[image98]\nx=1\n",
)
write(
    "ini",
    "extremes.ini",
    b"[IMAGE1]\nLeft=-2147483648\nWidth=2147483647\nTitleTop=0x7FFFFFFF\n[TEXT2]\nSize=1610612736\n",
)
