#!/usr/bin/python3
"""Times Debian's python3-contourpy on the grid of isoline_bench and sets it beside ours.

Both extract the isolines of the same 10 levels on the same 2000 x 2000 grid: contourpy with
its serial algorithm, as lines, generator construction included; isoline_bench with
drawIsolines in both build types. Reports cells x levels per second and the ratio.

    /usr/bin/python3 bench/isoline/contourpy_compare.py [--bench build/bench/isoline/isoline_bench]

Runs under Debian's own interpreter (the one python3-contourpy installs into) and installs
the package with apt-get when it is missing.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import time

DEBIAN_PYTHON = "/usr/bin/python3"
NODES = 2000
LEVELS = 10
REPEATS = 5


def ensure_debian_python():
    if os.path.realpath(sys.executable) != os.path.realpath(DEBIAN_PYTHON):
        os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON] + sys.argv)


def ensure_contourpy():
    try:
        import contourpy  # noqa: F401
        return
    except ImportError:
        pass
    print("python3-contourpy is missing: installing it with apt-get", file=sys.stderr)
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(sudo + ["apt-get", "update", "-qq"], check=True, env=env)
    subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "--no-install-recommends",
                           "python3-contourpy"], check=True, env=env)


def bench_grid():
    """The field of bench/isoline/bench_field.h: float coordinates, values formed in double."""
    import numpy as np
    coords = (-3.0 + 6.0 * np.arange(NODES) / (NODES - 1)).astype(np.float32)
    x, y = np.meshgrid(coords.astype(np.float64), coords.astype(np.float64))
    z = (np.sin(1.7 * x) * np.cos(1.3 * y) + 0.15 * x * y).astype(np.float32)
    low, high = float(z.min()), float(z.max())
    # The colour scale's levels: bin centres formed in double, stored as float.
    levels = [float(np.float32(low + (high - low) / LEVELS * (k + 0.5))) for k in range(LEVELS)]
    return coords, z, levels


def time_contourpy(coords, z, levels):
    import contourpy
    results = {}
    for line_type in (contourpy.LineType.Separate, contourpy.LineType.SeparateCode,
                      contourpy.LineType.ChunkCombinedCode,
                      contourpy.LineType.ChunkCombinedOffset):
        times = []
        for _ in range(REPEATS):
            start = time.perf_counter()
            generator = contourpy.contour_generator(coords, coords, z, name="serial",
                                                    line_type=line_type)
            for level in levels:
                generator.lines(level)
            times.append(time.perf_counter() - start)
        results[line_type.name] = statistics.median(times)
    return contourpy.__version__, results


def time_isoline(bench):
    out = subprocess.run(
        [bench, "--benchmark_filter=DrawIsolines", f"--benchmark_repetitions={REPEATS}",
         "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    seconds = {}
    for entry in json.loads(out)["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            name = entry["run_name"].replace("BM_DrawIsolines_", "")
            scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[entry["time_unit"]]
            seconds[name] = entry["real_time"] * scale
    return seconds


def default_bench():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    for build in ("build-isoline", "build"):
        path = os.path.join(root, build, "bench", "isoline", "isoline_bench")
        if os.path.exists(path):
            return path
    return shutil.which("isoline_bench")


def main():
    ensure_debian_python()
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bench", default=default_bench(),
                        help="the isoline_bench program (default: found in the build folders)")
    args = parser.parse_args()
    ensure_contourpy()

    coords, z, levels = bench_grid()
    work = (NODES - 1) ** 2 * LEVELS  # cells x levels
    version, contourpy_times = time_contourpy(coords, z, levels)
    print(f"grid {NODES} x {NODES} nodes, {LEVELS} levels, median of {REPEATS} runs")
    print(f"contourpy {version}, serial, lines, construction included:")
    for name, seconds in contourpy_times.items():
        print(f"  {name:22s} {seconds * 1e3:8.1f} ms  {work / seconds / 1e6:8.1f} M cells x levels/s")
    best = min(contourpy_times.values())
    if not args.bench:
        print("isoline_bench not found: build it, or give --bench", file=sys.stderr)
        return 1
    print("isoline drawIsolines (one thread):")
    for name, seconds in time_isoline(args.bench).items():
        print(f"  {name:22s} {seconds * 1e3:8.1f} ms  {work / seconds / 1e6:8.1f} M cells x levels/s"
              f"  {best / seconds:5.1f} x contourpy's fastest line type")
    return 0


if __name__ == "__main__":
    sys.exit(main())
