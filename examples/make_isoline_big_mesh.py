#!/usr/bin/env python3
"""Writes a large Isoline mesh file: a few thousand nodes per side of a smooth field.

    python3 examples/make_isoline_big_mesh.py OUT.txt [--columns 3000] [--rows 2500] [--levels 16]

The x coordinates are spaced unevenly (denser in the middle), the y coordinates evenly; the
field has two hills, a valley and a saddle between them on a gentle slope. The default file
is about 70 MB, so it is made on demand rather than kept in the repository. An existing
file is never overwritten.
"""

import argparse
import math
import sys


def coordinates(count, low, high, stretch):
    """count strictly increasing values from low to high; stretch > 0 packs the middle."""
    values = []
    for i in range(count):
        s = 2.0 * i / (count - 1) - 1.0  # -1 .. 1
        if stretch > 0:
            s = math.sinh(stretch * s) / math.sinh(stretch)
        values.append(low + (high - low) * (s + 1.0) / 2.0)
    return values


def field(x, y):
    hills = (1.2 * math.exp(-((x - 1.5) ** 2 + (y - 1.0) ** 2) / 1.5)
             + 0.9 * math.exp(-((x + 2.0) ** 2 + (y + 1.5) ** 2) / 2.0)
             - 1.0 * math.exp(-((x - 0.5) ** 2 + (y + 2.0) ** 2) / 1.0))
    return hills + 0.08 * x - 0.05 * y + 0.1 * math.sin(2.0 * x) * math.cos(1.5 * y)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("out", help="the mesh file to write")
    parser.add_argument("--columns", type=int, default=3000, help="x coordinates (default 3000)")
    parser.add_argument("--rows", type=int, default=2500, help="y coordinates (default 2500)")
    parser.add_argument("--levels", type=int, default=16, help="isoline levels (default 16)")
    args = parser.parse_args()
    if args.columns < 2 or args.rows < 2 or args.levels < 1:
        parser.error("at least 2 columns, 2 rows and 1 level")

    xs = coordinates(args.columns, -5.0, 5.0, 1.0)
    ys = coordinates(args.rows, -4.0, 4.0, 0.0)
    try:
        out = open(args.out, "x", encoding="ascii", newline="\n")
    except FileExistsError:
        print(f"{args.out} already exists; not overwritten", file=sys.stderr)
        return 1
    with out:
        header = [args.levels, 0, "0 0", args.columns - 1, args.rows - 1]
        out.write("\n".join(str(item) for item in header) + "\n")
        out.write("".join(f"{x:.7g}\n" for x in xs))
        out.write("".join(f"{y:.7g}\n" for y in ys))
        # Column by column: for each x, every y.
        for x in xs:
            out.write("".join(f"{field(x, y):.6g}\n" for y in ys))
    return 0


if __name__ == "__main__":
    sys.exit(main())
