"""Reads a one-pixel column of a vertical scroll bar as 8-bit gray bytes on
stdin and prints the pixels between the bar's ends and its thumb: "above
below". The thumb is the darkest stretch of one colour at least 5 pixels
long: it is drawn darker than the track, and the arrows' faces are short.

    convert SHOT -crop 1xH+X+Y +repage -depth 8 gray:- | python3 thumb_gaps.py
"""
import sys

column = sys.stdin.buffer.read()
runs, start = [], 0
for y in range(1, len(column) + 1):
    if y == len(column) or column[y] != column[start]:
        if y - start >= 5:
            runs.append((column[start], start, y))
        start = y
_, top, end = min(runs)
print(top, len(column) - end)
