#!/usr/bin/python3
"""Times matplotlib's quiver drawing the arrows of one Quivera watch frame, beside ours.

The same field (the default formulas, sampled by the built quivera on the same grid), the
same 1920 x 1080 pixels, the same layout (the arrows' tails, length and direction in pixels,
their band colours): matplotlib draws them with quiver onto an Agg canvas in memory;
quivera_picture_bench draws a whole watch frame (every arrow, the legend, the watch arrow
and the composition). Reports the median time of each and the ratio, for the default
30 x 20 grid and a 300 x 200 grid.

    /usr/bin/python3 bench/quivera/quiver_compare.py [--build build-bench]

Needs Debian's python3-matplotlib (apt-get install python3-matplotlib; the set-up
scripts leave comparison tools out).
"""

import argparse
import csv
import io
import json
import os
import statistics
import subprocess
import sys
import time

DEBIAN_PYTHON = "/usr/bin/python3"
WIDTH, HEIGHT = 1920, 1080
GRIDS = ((30, 20), (300, 200))
REPEATS = 7
# The generated colour table of the default nine levels, lowest band first.
BAND_COLOURS = ((0, 0, 0), (127, 0, 0), (255, 0, 0), (0, 255, 0), (0, 0, 255), (127, 255, 0),
                (127, 0, 255), (255, 0, 255), (0, 255, 255), (127, 255, 255))


def ensure_debian_python():
    if os.path.realpath(sys.executable) != os.path.realpath(DEBIAN_PYTHON):
        os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON] + sys.argv)


def sampled_field(quivera, m, n):
    """The grid points of `quivera --steps M,N --export-data -`: (row, column, angle, band)."""
    out = subprocess.run([quivera, "--steps", f"{m},{n}", "--export-data", "-"],
                         check=True, capture_output=True, text=True).stdout
    return [(int(r["row"]), int(r["column"]), float(r["angle"]), int(r["band"]))
            for r in csv.DictReader(io.StringIO(out))]


def arrows_in_pixels(points, m, n):
    """Tails, tip offsets and colours as the view lays them out (single-precision steps)."""
    import numpy as np
    f32 = np.float32
    legend = int(f32(WIDTH) * f32(0.05))
    step_x = f32(WIDTH - legend) / f32(m + 2)
    step_y = f32(HEIGHT) / f32(n + 2)
    diagonal = np.sqrt(step_x * step_x + step_y * step_y)
    length = float(f32(0.75) * diagonal)
    origin_x, origin_y = int(step_x), int(step_y)
    rows = np.array([p[0] for p in points])
    columns = np.array([p[1] for p in points])
    angles = np.array([p[2] for p in points])
    x = origin_x + columns * float(step_x)
    y = origin_y + (n - rows) * float(step_y)
    u = length * np.cos(angles)
    v = -length * np.sin(angles)
    colours = np.array([BAND_COLOURS[p[3]] for p in points]) / 255.0
    return x, y, u, v, colours, length


def time_quiver(x, y, u, v, colours, length):
    import matplotlib
    matplotlib.use("Agg")
    from matplotlib.figure import Figure
    from matplotlib.backends.backend_agg import FigureCanvasAgg
    import numpy as np
    figure = Figure(figsize=(WIDTH / 100, HEIGHT / 100), dpi=100)
    canvas = FigureCanvasAgg(figure)
    axes = figure.add_axes([0, 0, 1, 1])
    axes.set_axis_off()
    axes.set_xlim(0, WIDTH)
    axes.set_ylim(HEIGHT, 0)
    # A shaft of one pixel; the head 0.3 of the arrow long and as wide, as ours.
    head = 0.3 * length
    axes.quiver(x, y, u, v, color=colours, angles="xy", scale_units="xy", scale=1,
                units="dots", width=1, headwidth=head, headlength=head, headaxislength=head,
                minlength=0)
    canvas.draw()  # the first draw builds caches
    wall, cpu = [], []
    for _ in range(REPEATS):
        start, start_cpu = time.perf_counter(), time.process_time()
        canvas.draw()
        np.asarray(canvas.buffer_rgba())
        wall.append(time.perf_counter() - start)
        cpu.append(time.process_time() - start_cpu)
    return statistics.median(wall), statistics.median(cpu)


def time_ours(bench):
    out = subprocess.run(
        [bench, "--benchmark_filter=watchFrame", f"--benchmark_repetitions={REPEATS}",
         "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    seconds = {}
    for entry in json.loads(out)["benchmarks"]:
        if entry.get("aggregate_name") != "median":
            continue
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[entry["time_unit"]]
        seconds[entry["run_name"]] = (entry["real_time"] * scale, entry["cpu_time"] * scale)
    return seconds


def main():
    ensure_debian_python()
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(root, "build-bench"),
                        help="a build folder configured with -DFIELDVIEW_BENCH=ON")
    args = parser.parse_args()
    try:
        import matplotlib
    except ImportError:
        print("python3-matplotlib is missing: apt-get install python3-matplotlib", file=sys.stderr)
        return 1
    quivera = os.path.join(args.build, "quivera", "ui", "quivera")
    bench = os.path.join(args.build, "bench", "quivera", "quivera_picture_bench")
    for program in (quivera, bench):
        if not os.path.exists(program):
            print(f"{program} not found: build quivera and quivera_picture_bench there",
                  file=sys.stderr)
            return 1

    ours = time_ours(bench)
    print(f"{WIDTH} x {HEIGHT} pixels, median of {REPEATS} runs; matplotlib {matplotlib.__version__}"
          " quiver on Agg, to memory; wall-clock and CPU time (CPU time is steadier on a busy"
          " machine)")
    for m, n in GRIDS:
        points = sampled_field(quivera, m, n)
        quiver_wall, quiver_cpu = time_quiver(*arrows_in_pixels(points, m, n))
        print(f"grid {m} x {n} ({len(points)} arrows): matplotlib quiver"
              f" {quiver_wall * 1e3:8.2f} ms wall {quiver_cpu * 1e3:8.2f} ms CPU")
        for mode, name in ((0, "colour, hollow heads"), (1, "solid heads"), (2, "gray")):
            wall, cpu = ours[f"watchFrame/M:{m}/N:{n}/mode:{mode}"]
            print(f"  quivera watch frame, {name:20s} {wall * 1e3:8.2f} ms wall {cpu * 1e3:8.2f} ms"
                  f" CPU  {quiver_wall / wall:6.1f} x faster (wall) {quiver_cpu / cpu:6.1f} x (CPU)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
