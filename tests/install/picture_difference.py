#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""How far apart two pictures of the same size are.

    picture_difference.py A.png B.png [BLOCK]

Prints the mean difference of the two, 0 (the same) to 255, over the colour
channels weighted by opacity and the opacity itself, so that what a
transparent pixel would show counts for nothing. The pictures are compared
as the means of their BLOCK x BLOCK squares (1, each pixel, by default), so
that two drawings of one thing whose edges lie a pixel apart still come
out close. Exit status 1, with a line on stderr, when the sizes differ or a
file is no PNG this reads (8 bits a channel, grey, RGB or RGBA, with or
without opacity, not interlaced); 2 on a usage error.
"""

import struct
import sys
import zlib

CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    """(width, height, rows of RGBA tuples) of the PNG at `path`."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is no PNG")
    at, chunks, header = 8, [], None
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace:
        raise ValueError(f"{path}: depth {depth}, colour type {colour}, interlace {interlace}")
    n = CHANNELS[colour]
    raw = zlib.decompress(b"".join(chunks))
    stride = width * n
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - n] if i >= n else 0
            up = previous[i]
            corner = previous[i - n] if i >= n else 0
            predicted = (0, left, up, (left + up) // 2, paeth(left, up, corner))[kind]
            line[i] = (line[i] + predicted) & 0xFF
        previous = line
        pixels = []
        for x in range(width):
            p = line[x * n:(x + 1) * n]
            if n == 1:
                pixels.append((p[0], p[0], p[0], 255))
            elif n == 2:
                pixels.append((p[0], p[0], p[0], p[1]))
            elif n == 3:
                pixels.append((p[0], p[1], p[2], 255))
            else:
                pixels.append(tuple(p))
        rows.append(pixels)
    return width, height, rows


def block_means(picture, block):
    """The premultiplied RGBA means of the picture's squares, row by row."""
    width, height, rows = picture
    means = []
    for top in range(0, height, block):
        for left in range(0, width, block):
            sums, count = [0.0] * 4, 0
            for y in range(top, min(top + block, height)):
                for x in range(left, min(left + block, width)):
                    r, g, b, a = rows[y][x]
                    for i, value in enumerate((r * a / 255, g * a / 255, b * a / 255, a)):
                        sums[i] += value
                    count += 1
            means.append([v / count for v in sums])
    return means


def main():
    if len(sys.argv) not in (3, 4) or (len(sys.argv) == 4 and not sys.argv[3].isdigit()):
        print("usage: picture_difference.py A.png B.png [BLOCK]", file=sys.stderr)
        return 2
    block = int(sys.argv[3]) if len(sys.argv) == 4 else 1
    if block < 1:
        print("BLOCK is at least 1", file=sys.stderr)
        return 2
    try:
        a, b = read_png(sys.argv[1]), read_png(sys.argv[2])
    except (OSError, ValueError, zlib.error, TypeError, struct.error) as e:
        print(e, file=sys.stderr)
        return 1
    if a[:2] != b[:2]:
        print(f"{a[0]}x{a[1]} against {b[0]}x{b[1]}", file=sys.stderr)
        return 1
    means_a, means_b = block_means(a, block), block_means(b, block)
    total = sum(abs(x - y) for pa, pb in zip(means_a, means_b) for x, y in zip(pa, pb))
    print(f"{total / (4 * len(means_a)):.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
