#!/usr/bin/python3
"""Times matplotlib drawing the colour map of isoline_view_bench's mesh, beside ours.

The same 1000 x 1000 mesh (the field of bench_field.h), the same 10 levels and colours of
the colour scale, the same 1900 x 1000 pixels: matplotlib draws it with pcolormesh and
Gouraud shading, and with imshow and bilinear interpolation, onto an Agg canvas in memory;
isoline_view_bench draws the map panel's colour map in each interpolation mode on one thread
and on two. Reports the median time of each, wall-clock and CPU, and the ratios.

    /usr/bin/python3 bench/isoline/matplotlib_compare.py [--build build-bench]

Needs Debian's python3-matplotlib (apt-get install python3-matplotlib; the set-up
scripts leave comparison tools out).
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import time

DEBIAN_PYTHON = "/usr/bin/python3"
NODES = 1000
LEVELS = 10
WIDTH, HEIGHT = 1900, 1000
REPEATS = 3
MODES = {0: "triangle barycentric", 1: "quad bilinear", 2: "triangle bilinear"}


def ensure_debian_python():
    if os.path.realpath(sys.executable) != os.path.realpath(DEBIAN_PYTHON):
        os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON] + sys.argv)


def bench_mesh():
    """bench_field.h: float coordinates, values formed in double and stored as float."""
    import numpy as np
    coords = (-3.0 + 6.0 * np.arange(NODES) / (NODES - 1)).astype(np.float32)
    x, y = np.meshgrid(coords.astype(np.float64), coords.astype(np.float64))
    z = (np.sin(1.7 * x) * np.cos(1.3 * y) + 0.15 * x * y).astype(np.float32)
    return coords, z


def colour_scale(z):
    """The levels (bin centres) and the blue-green-red ramp of n + 1 colours."""
    import numpy as np
    low, high = float(z.min()), float(z.max())
    levels = [float(np.float32(low + (high - low) / LEVELS * (k + 0.5))) for k in range(LEVELS)]
    h = (LEVELS + 1) // 2
    colours = []
    for k in range(LEVELS + 1):
        if k <= h:
            t = float(np.float32(k / h))
            colours.append((0, int(t * 255), int((1 - t) * 255)))
        else:
            t = float(np.float32((k - h) / (LEVELS - h)))
            colours.append((int(t * 255), int((1 - t) * 255), 0))
    return levels, colours


def time_matplotlib(kind, coords, z, levels, colours):
    import matplotlib
    matplotlib.use("Agg")
    from matplotlib.backends.backend_agg import FigureCanvasAgg
    from matplotlib.colors import BoundaryNorm, ListedColormap
    from matplotlib.figure import Figure
    import numpy as np
    figure = Figure(figsize=(WIDTH / 100, HEIGHT / 100), dpi=100)
    canvas = FigureCanvasAgg(figure)
    axes = figure.add_axes([0, 0, 1, 1])
    axes.set_axis_off()
    # Colour i for levels[i - 1] <= v < levels[i], as the map panel colours a value.
    cmap = ListedColormap([tuple(c / 255 for c in rgb) for rgb in colours])
    inf = float(np.finfo(np.float32).max)
    norm = BoundaryNorm([-inf] + levels + [inf], cmap.N)
    if kind == "pcolormesh":
        axes.pcolormesh(coords, coords, z, shading="gouraud", cmap=cmap, norm=norm)
    else:
        axes.imshow(z, origin="lower", interpolation="bilinear", aspect="auto", cmap=cmap,
                    norm=norm, extent=(coords[0], coords[-1], coords[0], coords[-1]))
    axes.set_xlim(coords[0], coords[-1])
    axes.set_ylim(coords[0], coords[-1])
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
        [bench, "--benchmark_filter=BM_ColourMap", f"--benchmark_repetitions={REPEATS + 2}",
         "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    seconds = {}
    for entry in json.loads(out)["benchmarks"]:
        if entry.get("aggregate_name") != "median":
            continue
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[entry["time_unit"]]
        # BM_ColourMap/mode:M/threads:T/real_time
        parts = dict(p.split(":") for p in entry["run_name"].split("/") if ":" in p)
        seconds[(int(parts["mode"]), int(parts["threads"]))] = (
            entry["real_time"] * scale, entry["cpu_time"] * scale)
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
    bench = os.path.join(args.build, "bench", "isoline", "isoline_view_bench")
    if not os.path.exists(bench):
        print(f"{bench} not found: build isoline_view_bench there", file=sys.stderr)
        return 1

    coords, z = bench_mesh()
    levels, colours = colour_scale(z)
    ours = time_ours(bench)
    pixels = WIDTH * HEIGHT
    print(f"mesh {NODES} x {NODES}, {LEVELS} levels, {WIDTH} x {HEIGHT} pixels, median of"
          f" {REPEATS} runs; matplotlib {matplotlib.__version__} on Agg, to memory. Wall-clock"
          " and CPU time (CPU time of the calling thread only for ours on two threads)")
    theirs = {}
    for kind, name in (("pcolormesh", "pcolormesh, Gouraud"), ("imshow", "imshow, bilinear")):
        wall, cpu = time_matplotlib(kind, coords, z, levels, colours)
        theirs[kind] = wall
        print(f"  matplotlib {name:22s} {wall * 1e3:9.1f} ms wall {cpu * 1e3:9.1f} ms CPU"
              f"  {pixels / wall / 1e6:8.1f} M pixels/s")
    for mode, name in MODES.items():
        for threads in (1, 2):
            wall, cpu = ours[(mode, threads)]
            ratios = "  ".join(f"{theirs[k] / wall:6.1f} x {k}" for k in theirs)
            print(f"  isoline {name:21s} {threads} thread{'s' if threads > 1 else ' '}"
                  f" {wall * 1e3:7.1f} ms wall {cpu * 1e3:7.1f} ms CPU"
                  f"  {pixels / wall / 1e6:7.1f} M pixels/s  {ratios}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
