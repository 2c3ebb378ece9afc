#!/usr/bin/env python3
"""Writes the quantity field's arrow bitmaps ColSpinUp (30 x 8) and ColSpinDown (30 x 9): 16-colour
Windows bitmaps of two images side by side, released and pressed. Each image is a silver face with a
one-pixel bevel (white upper-left and grey lower-right edges when released, the reverse when pressed)
and a black triangle centred in it, pointing up (rows of 1, 3, 5 and 7 pixels) or down (7, 5, 3, 1).

    tools/resources/make_spin_arrows.py converter/resources
"""
import struct
import sys

# The 16 colours of the standard palette, as (red, green, blue).
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
           (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, SILVER, GREY, WHITE = 0, 7, 8, 15
IMAGE_WIDTH = 15


def image(height, pointing_up, pressed):
    light, dark = (GREY, WHITE) if pressed else (WHITE, GREY)
    rows = [[SILVER] * IMAGE_WIDTH for _ in range(height)]
    for x in range(IMAGE_WIDTH):
        rows[0][x] = light
        rows[height - 1][x] = dark
    for y in range(height):
        rows[y][0] = light
        rows[y][IMAGE_WIDTH - 1] = dark
    rows[0][IMAGE_WIDTH - 1] = dark   # the lower-right edge runs to the top right corner
    rows[height - 1][0] = dark        # and to the bottom left one
    widths = [1, 3, 5, 7] if pointing_up else [7, 5, 3, 1]
    top = 2
    centre = IMAGE_WIDTH // 2
    for row, width in enumerate(widths):
        for x in range(centre - width // 2, centre + width // 2 + 1):
            rows[top + row][x] = BLACK
    return rows


def bitmap(height, pointing_up):
    released = image(height, pointing_up, False)
    pressed = image(height, pointing_up, True)
    pixels = [released[y] + pressed[y] for y in range(height)]
    width = 2 * IMAGE_WIDTH
    stride = ((width * 4 + 31) // 32) * 4
    data = b""
    for row in reversed(pixels):  # bottom-up
        packed = bytearray(stride)
        for x, index in enumerate(row):
            packed[x // 2] |= index << (4 if x % 2 == 0 else 0)
        data += bytes(packed)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(data), 2835, 2835, 16, 0)
    return header + info + palette + data


def main():
    folder = sys.argv[1]
    with open(f"{folder}/colspinup.bmp", "wb") as out:
        out.write(bitmap(8, True))
    with open(f"{folder}/colspindown.bmp", "wb") as out:
        out.write(bitmap(9, False))


main()
