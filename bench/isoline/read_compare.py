#!/usr/bin/python3
"""Times numpy reading isoline_read_bench's mesh file, beside Isoline's reader.

isoline_read_bench writes a 3000 x 2500 mesh (about 71 MB, one number a line) once to
ISOLINE_BENCH_MESH (default /tmp/isoline_bench_mesh.txt) and times readMeshFile on it;
numpy reads the same file with fromfile(sep="\\n") into single-precision floats (every
number of the file, the header lines too). Reports the median time of each and the ratio.

    /usr/bin/python3 bench/isoline/read_compare.py [--build build]

Needs Debian's python3-numpy (apt-get install python3-numpy; the set-up scripts leave
comparison tools out).
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import time

DEBIAN_PYTHON = "/usr/bin/python3"
REPEATS = 3


def ensure_debian_python():
    if os.path.realpath(sys.executable) != os.path.realpath(DEBIAN_PYTHON):
        os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON] + sys.argv)


def time_ours(bench):
    out = subprocess.run(
        [bench, f"--benchmark_repetitions={REPEATS}", "--benchmark_report_aggregates_only=true",
         "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    for entry in json.loads(out)["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[entry["time_unit"]]
            return entry["real_time"] * scale, entry["cpu_time"] * scale
    raise RuntimeError("no median in the benchmark's output")


def time_numpy(path):
    import numpy as np
    wall, cpu = [], []
    for _ in range(REPEATS):
        start, start_cpu = time.perf_counter(), time.process_time()
        values = np.fromfile(path, dtype=np.float32, sep="\n")
        wall.append(time.perf_counter() - start)
        cpu.append(time.process_time() - start_cpu)
    return statistics.median(wall), statistics.median(cpu), values.size


def main():
    ensure_debian_python()
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(root, "build"),
                        help="a build folder where isoline_read_bench is built")
    args = parser.parse_args()
    bench = os.path.join(args.build, "bench", "isoline", "isoline_read_bench")
    if not os.path.exists(bench):
        print(f"{bench} not found: build isoline_read_bench there", file=sys.stderr)
        return 1
    wall, cpu = time_ours(bench)  # writes the file when it is missing
    path = os.environ.get("ISOLINE_BENCH_MESH", "/tmp/isoline_bench_mesh.txt")
    size = os.path.getsize(path)
    try:
        np_wall, np_cpu, count = time_numpy(path)
    except ImportError:
        print("python3-numpy is missing: apt-get install python3-numpy", file=sys.stderr)
        return 1
    print(f"{path}: {size / 1e6:.1f} MB, {count} numbers; median of {REPEATS}")
    print(f"  isoline readMeshFile   {wall:7.3f} s wall {cpu:7.3f} s CPU"
          f"  {size / wall / 1e6:7.1f} MB/s")
    print(f"  numpy fromfile(sep)    {np_wall:7.3f} s wall {np_cpu:7.3f} s CPU"
          f"  {size / np_wall / 1e6:7.1f} MB/s  ours {np_wall / wall:5.2f} x faster")
    return 0


if __name__ == "__main__":
    sys.exit(main())
