#!/usr/bin/env python3
"""Writes skin_file/small.kcs, a fuzzing seed: a whole skin in the layout kcs build writes, with a
2 x 2 bitmap for every entry (backgrounds too) and the borrowing entries of the default skin.

    tests/fuzz/seeds/make_small_skin.py tests/fuzz/seeds/skin_file/small.kcs
"""
import struct
import sys

# Entries per section, True where the entry borrows (ImageLength 0).
SECTIONS = [
    [False] * 6,                                  # input
    [False, True, True, True, False, False, False],  # output
    [False, True, True] + [False] * 11,           # preferences
]


def bitmap(tag):
    """A 24-bit 2 x 2 BMP file whose pixels depend on tag."""
    row = bytes([tag, 255 - tag, 128, 0, tag, 64]) + b"\0\0"
    pixels = row * 2
    info = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    head = b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return head + info + pixels


def text(value, width):
    return bytes([len(value)]) + value + b"\0" * (width - 1 - len(value))


def main(path):
    sections = []
    tag = 0
    for borrows in SECTIONS:
        section = b""
        for borrow in borrows:
            tag += 1
            data = b"" if borrow else bitmap(tag)
            section += struct.pack("<HHi", tag, tag + 1, len(data)) + data
        sections.append(section)
    output_at = 890 + len(sections[0])
    pref_at = output_at + len(sections[1])
    header = b"KucSkn1b" + text(b"Small", 100) + text(b"Seed", 100) + text(b"seed@example.org", 150)
    header += b"\0" * 500
    header += struct.pack("<IIIIIIii", 0xFFFFFF, 0x332211, 0x445566, 0x778899, 0xAA0000, 0xFFFFFF, output_at, pref_at)
    assert len(header) == 890
    with open(path, "wb") as out:
        out.write(header + b"".join(sections))


if __name__ == "__main__":
    main(sys.argv[1])
