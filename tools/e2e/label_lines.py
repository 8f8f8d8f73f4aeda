#!/usr/bin/env python3
"""label_lines.py LINES: reads a label's area of a screenshot as a PGM
(8-bit gray, from ImageMagick's `convert ... pgm:-`) on stdin and checks
that its text shows as LINES whole lines: that many bands of rows holding
ink, apart from each other, none less than half as tall as the tallest,
and no ink in the area's first or last row (a line cut by the label's edge
ends in a straight cut there). Prints what it found; exits 1 when not so."""
import sys

DARK = 128  # below this a pixel counts as ink


def read_pgm(data):
    # Header: P5, width, height, maxval, then one byte a pixel.
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P5":
        sys.exit("label_lines.py: not a binary PGM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + width * height]
    return width, height, pixels


def main():
    lines = int(sys.argv[1])
    width, height, pixels = read_pgm(sys.stdin.buffer.read())
    ink = [sum(1 for x in range(width) if pixels[y * width + x] < DARK) for y in range(height)]
    bands, start = [], None
    for y, count in enumerate(ink + [0]):
        if count and start is None:
            start = y
        elif not count and start is not None:
            bands.append((start, y - 1))
            start = None
    heights = [b - a + 1 for a, b in bands]
    print(f"rows {height}: ink bands {bands}, first row {ink[0]} dark, last row {ink[-1]} dark")
    problems = []
    if ink[0] or ink[-1]:
        problems.append("ink in the label's " + ("first" if ink[0] else "last") + " row: a line is cut at its edge")
    if len(bands) != lines:
        problems.append(f"{len(bands)} lines of ink, expected {lines}")
    elif min(heights) * 2 < max(heights):
        problems.append("a line is less than half as tall as another: cut")
    for p in problems:
        print("label_lines.py:", p)
    sys.exit(1 if problems else 0)


main()
