"""Checks the layout of a printed page rendered a pixel a point, read as a
binary PGM on stdin: the rows that hold ink are the heading, the names'
lines, then the footer's two lines ("Page 1", the stamp) alone, with a clear
gap above them; no ink left of the heading's left edge. Exits with a message
on a fault.

    convert PAGE.png -colorspace gray -depth 8 pgm:- | python3 printed_page.py
"""
import sys

data = sys.stdin.buffer.read()
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace(): at += 1
    end = at
    while not data[end:end + 1].isspace(): end += 1
    fields.append(data[at:end]); at = end
width, height = int(fields[1]), int(fields[2])
pixels = data[at + 1:]
ink = [[x for x in range(width) if pixels[y * width + x] < 128] for y in range(height)]
runs = []
for y in range(height):
    if not ink[y]: continue
    if runs and runs[-1][1] >= y - 2: runs[-1][1] = y
    else: runs.append([y, y])
def fail(why): sys.exit("e2e: FAIL: the printed page: " + why + " (ink rows " + str(runs) + ")")
if len(runs) < 4: fail("not heading, names and a footer of two lines")
heading, names, page_line, stamp = runs[0], runs[1:-2], runs[-2], runs[-1]
for line in page_line, stamp:
    if line[1] - line[0] > 12: fail("a footer line %s taller than a line of 8 points" % line)
gap = page_line[0] - names[-1][1] - 1
if gap < 8: fail("the names come within %d points of the footer" % gap)
left = min(min(ink[y]) for y in range(heading[0], heading[1] + 1))
names_left = min(min(ink[y]) for r in names for y in range(r[0], r[1] + 1) if ink[y])
if names_left < left - 2: fail("names drawn left of the heading, at %d" % names_left)
if stamp[1] > height - 20: fail("the footer ends at row %d of %d" % (stamp[1], height))
print("e2e: names from row %d to %d, %d points above the footer (rows %d and %d); left edge %d" %
      (names[0][0], names[-1][1], gap, page_line[0], stamp[0], names_left))
