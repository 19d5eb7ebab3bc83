#!/usr/bin/python3
"""Quivera's streamlines beside VTK's vtkEvenlySpacedStreamlines2D and matplotlib's streamplot.

One field, u = -1 - x^2 + y, v = 1 + x - y^2 over [-3, 3]^2, sampled on 1000 x 1000 nodes,
drawn on an 800 x 800 pixel map with a separation of 1.2 % of the map's width (9.6
pixels). Each tool places its lines on the same samples; the script reports the median
time of the placement (ours from quivera_streamlines_bench on one core, the peers' calls
timed here), and the quality of each tool's lines as streamline_quality.py measures it
(ours from quivera --export-streamlines, the picture's own lines).

    /usr/bin/python3 bench/quivera/streamlines_compare.py [--build build] [--repeats 5]

Needs Debian's python3-vtk9, python3-matplotlib, python3-numpy and python3-scipy
(apt-get install python3-vtk9 python3-matplotlib python3-scipy; the set-up scripts leave
comparison tools out).
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

DEBIAN_PYTHON = "/usr/bin/python3"
NODES = 1000
LOW, HIGH = -3.0, 3.0
MAP = 800.0
SEPARATION = 0.012 * MAP
# quivera's picture of 802 x 802 pixels without a legend: the grid of 999 intervals
# keeps one step of margin on each side, 802 / 1001 pixels a step, 800.4 pixels in all.
QUIVERA_SIZE = "802,802"


def ensure_debian_python():
    if os.path.realpath(sys.executable) != os.path.realpath(DEBIAN_PYTHON):
        os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON] + sys.argv)


def samples():
    import numpy as np
    axis = np.linspace(LOW, HIGH, NODES)
    x, y = np.meshgrid(axis, axis)  # row 0 at y = LOW
    u = (-1.0 - x * x + y).astype(np.float32)
    v = (1.0 + x - y * y).astype(np.float32)
    return axis, u, v


def to_pixels(points):
    scale = MAP / (HIGH - LOW)
    return [((x - LOW) * scale, (y - LOW) * scale) for x, y in points]


def vtk_lines(u, v, repeats):
    import numpy as np
    import vtk
    from vtk.util import numpy_support

    image = vtk.vtkImageData()
    image.SetDimensions(NODES, NODES, 1)
    spacing = (HIGH - LOW) / (NODES - 1)
    image.SetSpacing(spacing, spacing, 1.0)
    image.SetOrigin(LOW, LOW, 0.0)
    vectors = np.zeros((NODES * NODES, 3), dtype=np.float32)
    vectors[:, 0] = u.ravel()
    vectors[:, 1] = v.ravel()
    array = numpy_support.numpy_to_vtk(vectors, deep=True)
    array.SetName("velocity")
    image.GetPointData().SetVectors(array)

    times = []
    output = None
    for _ in range(repeats):
        tracer = vtk.vtkEvenlySpacedStreamlines2D()
        tracer.SetInputData(image)
        tracer.SetInputArrayToProcess(0, 0, 0, vtk.vtkDataObject.FIELD_ASSOCIATION_POINTS,
                                      "velocity")
        tracer.SetStartPosition(0.0, 0.0, 0.0)
        # VTK's defaults otherwise (second-order steps of half a cell, its test distance of
        # half the separation); the separation in cell lengths, its default unit.
        tracer.SetSeparatingDistance(SEPARATION / MAP * (NODES - 1))
        tracer.SetComputeVorticity(False)
        start = time.perf_counter()
        tracer.Update()
        times.append(time.perf_counter() - start)
        output = tracer.GetOutput()
    points = numpy_support.vtk_to_numpy(output.GetPoints().GetData())
    lines = []
    cells = output.GetLines()
    cells.InitTraversal()
    ids = vtk.vtkIdList()
    while cells.GetNextCell(ids):
        lines.append(to_pixels([(points[ids.GetId(k)][0], points[ids.GetId(k)][1])
                                for k in range(ids.GetNumberOfIds())]))
    return statistics.median(times), lines


def matplotlib_lines(axis, u, v, repeats, broken):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    # streamplot's density 1 is a 30 x 30 mask over the domain: one line a mask cell.
    density = 1.0 / (30.0 * SEPARATION / MAP)
    times = []
    result = None
    for _ in range(repeats):
        figure, axes = plt.subplots()
        start = time.perf_counter()
        result = axes.streamplot(axis, axis, u, v, density=density, arrowstyle="-",
                                 broken_streamlines=broken)
        times.append(time.perf_counter() - start)
        segments = result.lines.get_segments()
        plt.close(figure)
    # streamplot hands back two-point segments; a line goes on where the next starts.
    lines = []
    for segment in segments:
        if lines and tuple(lines[-1][-1]) == tuple(segment[0]):
            lines[-1].append(tuple(segment[1]))
        else:
            lines.append([tuple(segment[0]), tuple(segment[1])])
    return statistics.median(times), [to_pixels(line) for line in lines]


def ours(build, repeats, folder):
    bench = os.path.join(build, "bench", "quivera", "quivera_streamlines_bench")
    out = subprocess.run(
        ["taskset", "-c", "0", bench, "--benchmark_filter=PlaceStreamlines/threads:1/",
         f"--benchmark_repetitions={repeats}", "--benchmark_report_aggregates_only=true",
         "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    report = json.loads(out)
    median = next(b for b in report["benchmarks"] if b.get("aggregate_name") == "median")
    seconds = median["real_time"] * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[median["time_unit"]]

    table = os.path.join(folder, "ours.csv")
    picture = os.path.join(folder, "ours.png")
    quivera = os.path.join(build, "quivera", "ui", "quivera")
    subprocess.run([quivera, "--fx", "-1 - x*x + y", "--fy", "1 + x - y*y",
                    "--domain=-3,3,-3,3", "--steps", f"{NODES - 1},{NODES - 1}",
                    "--legend-width", "0", "--size", QUIVERA_SIZE, "--no-arrows",
                    "--streamlines", f"{SEPARATION:g}", "--export", picture,
                    "--export-streamlines", table],
                   check=True)
    return seconds, table


def examples(build, folder):
    """Our lines on every example file at the window's size, 16 pixels apart: (name, quality)."""
    from streamline_quality import quality, read_lines
    quivera = os.path.join(build, "quivera", "ui", "quivera")
    source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    width, height, separation = 800, 600, 16.0
    found = []
    for name in sorted(os.listdir(os.path.join(source, "examples"))):
        if not name.startswith("quivera-") or not name.endswith(".txt"):
            continue
        path = os.path.join(source, "examples", name)
        with open(path) as text:
            columns, rows = (int(v) for v in text.read().split()[:2])
        table = os.path.join(folder, name + ".csv")
        subprocess.run([quivera, path, "--size", f"{width},{height}", "--streamlines",
                        f"{separation:g}", "--export-streamlines", table], check=True)
        # The grid area of the window's layout: the legend's 5 %, a step of margin each side.
        step_x = (width - int(width * 0.05)) / (columns + 2)
        step_y = height / (rows + 2)
        map_width, map_height = columns * step_x, rows * step_y
        lines = read_lines(table, (0.0, 1.0, 0.0, 1.0), map_width, map_height)
        found.append((name, quality(lines, map_width, map_height, separation)))
    return found


def main():
    ensure_debian_python()
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from streamline_quality import quality, read_lines, report

    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--repeats", type=int, default=5)
    args = parser.parse_args()

    axis, u, v = samples()
    rows = []
    with tempfile.TemporaryDirectory() as folder:
        seconds, table = ours(args.build, args.repeats, folder)
        our_lines = read_lines(table, (LOW, HIGH, LOW, HIGH), MAP, MAP)
        rows.append(("quivera", seconds, quality(our_lines, MAP, MAP, SEPARATION)))
        example_rows = examples(args.build, folder)
    seconds, lines = vtk_lines(u, v, args.repeats)
    rows.append(("vtkEvenlySpacedStreamlines2D", seconds, quality(lines, MAP, MAP, SEPARATION)))
    seconds, lines = matplotlib_lines(axis, u, v, args.repeats, broken=True)
    rows.append(("matplotlib streamplot", seconds, quality(lines, MAP, MAP, SEPARATION)))
    seconds, lines = matplotlib_lines(axis, u, v, max(1, args.repeats // 2), broken=False)
    rows.append(("matplotlib streamplot unbroken", seconds, quality(lines, MAP, MAP, SEPARATION)))

    print(f"field u = -1 - x^2 + y, v = 1 + x - y^2 on [-3,3]^2, {NODES} x {NODES} nodes, "
          f"{MAP:.0f} px map, separation {SEPARATION:.1f} px")
    for name, seconds, result in rows:
        print(f"{1000 * seconds:9.1f} ms  {report(name, result)}")
    print(f"VTK / quivera: {rows[1][1] / rows[0][1]:.1f}x, "
          f"matplotlib / quivera: {rows[2][1] / rows[0][1]:.1f}x")
    print("the examples at 800 x 600, separation 16 px:")
    for name, result in example_rows:
        print(f"           {report(name, result)}")


if __name__ == "__main__":
    main()
