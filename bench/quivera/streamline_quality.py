#!/usr/bin/python3
"""How evenly a set of streamlines covers a map, in separations.

Reads lines as CSV rows `line,x,y` in the field's coordinates (what quivera's
--export-streamlines writes), maps the domain onto a map of the given pixel size, and
reports, in units of the separation:

  spacing  the distance from each point of a line (as the tool gives its points) to the
           nearest point of another line: its 10th, 50th and 90th percentiles; and "by
           arc" the same taken at every pixel of arc along every line against the other
           lines walked at every half pixel, so that a tool's own step size weighs nothing;
  empty    the share of the map's pixels (their centres) that lie farther than one
           separation from every line (walked at every half pixel).

    streamline_quality.py LINES.csv --domain -3,3,-3,3 --map 800,800 --separation 9.6

Also importable: quality(lines, width, height, separation) with lines as lists of (x, y)
pixel points. Needs Debian's python3-numpy and python3-scipy.
"""

import argparse
import csv
import sys

import numpy as np
from scipy.spatial import cKDTree


def walk(points, spacing):
    """The polyline walked at the given arc spacing, its own vertices' ends included."""
    points = np.asarray(points, dtype=float)
    if len(points) < 2:
        return points
    steps = np.diff(points, axis=0)
    lengths = np.hypot(steps[:, 0], steps[:, 1])
    arc = np.concatenate(([0.0], np.cumsum(lengths)))
    if arc[-1] <= 0.0:
        return points[:1]
    at = np.arange(0.0, arc[-1], spacing)
    at = np.append(at, arc[-1])
    return np.column_stack((np.interp(at, arc, points[:, 0]), np.interp(at, arc, points[:, 1])))


def nearest_other(probes, targets):
    """For every probe point of line k, the distance to the nearest target point of another line."""
    target_points = np.concatenate(targets)
    target_owner = np.concatenate([np.full(len(t), k) for k, t in enumerate(targets)])
    tree = cKDTree(target_points)
    nearest = []
    for k, probe in enumerate(probes):
        depth = 16
        found = np.full(len(probe), np.inf)
        todo = np.arange(len(probe))
        while len(todo):
            depth = min(depth * 4, len(target_points))
            distances, indices = tree.query(probe[todo], k=depth)
            if depth == 1:
                distances, indices = distances[:, None], indices[:, None]
            other = target_owner[indices] != k
            hit = other.any(axis=1)
            first = np.argmax(other, axis=1)
            found[todo[hit]] = distances[hit, first[hit]]
            todo = todo[~hit]
            if depth == len(target_points):
                break
        nearest.append(found)
    values = np.concatenate(nearest)
    return values[np.isfinite(values)]


def quality(lines, width, height, separation):
    lines = [np.asarray(line, dtype=float) for line in lines if len(line) >= 2]
    if len(lines) < 2:
        return None
    # The rule: each point of a line as the tool gives it, to the nearest point of another.
    points = nearest_other(lines, lines) / separation
    # The same weighed by arc: a probe every pixel along each line, to the others walked at
    # every half pixel, so that a tool's step size weighs nothing.
    probes = [walk(line, 1.0) for line in lines]
    targets = [walk(line, 0.5) for line in lines]
    spacing = nearest_other(probes, targets) / separation
    tree = cKDTree(np.concatenate(targets))

    ys, xs = np.mgrid[0:int(height), 0:int(width)]
    centres = np.column_stack((xs.ravel() + 0.5, ys.ravel() + 0.5))
    away, _ = tree.query(centres, k=1, distance_upper_bound=separation * 1.0001)
    empty = float(np.mean(away > separation))
    p10, p50, p90 = np.percentile(points, [10, 50, 90])
    a10, a50, a90 = np.percentile(spacing, [10, 50, 90])
    return {"lines": len(lines), "p10": p10, "p50": p50, "p90": p90, "a10": a10, "a50": a50,
            "a90": a90, "empty": empty}


def read_lines(path, domain, width, height):
    x0, x1, y0, y1 = domain
    lines = {}
    order = []
    with open(path, newline="") as source:
        rows = csv.reader(source)
        header = next(rows)
        if header != ["line", "x", "y"]:
            sys.exit(f"{path}: line 1: the header must be line,x,y")
        for number, row in enumerate(rows, start=2):
            try:
                line, x, y = int(row[0]), float(row[1]), float(row[2])
            except (ValueError, IndexError):
                sys.exit(f"{path}: line {number}: not a row line,x,y")
            if line not in lines:
                lines[line] = []
                order.append(line)
            # Pixels with y upwards: the distances are the same as in the picture's.
            lines[line].append(((x - x0) / (x1 - x0) * width, (y - y0) / (y1 - y0) * height))
    return [lines[k] for k in order]


def report(name, result):
    if result is None:
        return f"{name}: fewer than two lines"
    return (f"{name}: {result['lines']} lines, spacing p10 {result['p10']:.3f} "
            f"p50 {result['p50']:.3f} p90 {result['p90']:.3f} separations "
            f"(by arc {result['a10']:.3f} {result['a50']:.3f} {result['a90']:.3f}), "
            f"{100 * result['empty']:.2f} % of the map farther than one separation")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("csv")
    parser.add_argument("--domain", required=True, help="A,B,C,D: x from A to B, y from C to D")
    parser.add_argument("--map", required=True, help="W,H: the map's size in pixels")
    parser.add_argument("--separation", required=True, type=float, help="pixels")
    args = parser.parse_args()
    domain = [float(v) for v in args.domain.split(",")]
    width, height = (float(v) for v in args.map.split(","))
    lines = read_lines(args.csv, domain, width, height)
    print(report(args.csv, quality(lines, width, height, args.separation)))


if __name__ == "__main__":
    main()
