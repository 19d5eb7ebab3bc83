// Isoline reading a big mesh file: 3000 x 2500 nodes of bench_field.h's function, one number a
// line as "%.6f" (about 71 MB). The file is written once to ISOLINE_BENCH_MESH (default
// /tmp/isoline_bench_mesh.txt) and kept; read_compare.py times numpy on the same file.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "isoline/model/mesh_reader.h"

namespace {

constexpr int kColumns = 3000;
constexpr int kRows = 2500;

std::string meshPath() {
    const char* path = std::getenv("ISOLINE_BENCH_MESH");
    return path != nullptr ? path : "/tmp/isoline_bench_mesh.txt";
}

// Writes the file unless it is there already.
void ensureMeshFile(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > 1000000) return;
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) std::abort();
    std::fprintf(out, "10\n0\n0\n%d\n%d\n", kColumns - 1, kRows - 1);
    for (int i = 0; i < kColumns; ++i) std::fprintf(out, "%.6f\n", -3.0 + 6.0 * i / (kColumns - 1));
    for (int j = 0; j < kRows; ++j) std::fprintf(out, "%.6f\n", -3.0 + 6.0 * j / (kRows - 1));
    for (int i = 0; i < kColumns; ++i) {
        const double x = -3.0 + 6.0 * i / (kColumns - 1);
        for (int j = 0; j < kRows; ++j) {
            const double y = -3.0 + 6.0 * j / (kRows - 1);
            std::fprintf(out, "%.6f\n", std::sin(1.7 * x) * std::cos(1.3 * y) + 0.15 * x * y);
        }
    }
    std::fclose(out);
}

void BM_ReadMeshFile(benchmark::State& state) {
    const std::string path = meshPath();
    ensureMeshFile(path);
    const double bytes = static_cast<double>(std::filesystem::file_size(path));
    for (auto _ : state) {
        isoline::MeshReadResult result = isoline::readMeshFile(path);
        if (!result.ok()) {
            state.SkipWithError(result.reason.c_str());
            break;
        }
        benchmark::DoNotOptimize(result.mesh.get());
    }
    state.counters["MB_per_s"] =
        benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_MB"] = bytes / 1e6;
}
BENCHMARK(BM_ReadMeshFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same file read in blocks too small to be worth a second thread: the node values all
// parsed on the calling thread, for the gain of the second one in the same run.
void BM_ReadMeshOneThread(benchmark::State& state) {
    const std::string path = meshPath();
    ensureMeshFile(path);
    const double bytes = static_cast<double>(std::filesystem::file_size(path));
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        isoline::MeshReadResult result = isoline::readMesh(in, std::size_t{1} << 15);
        if (!result.ok()) {
            state.SkipWithError(result.reason.c_str());
            break;
        }
        benchmark::DoNotOptimize(result.mesh.get());
    }
    state.counters["MB_per_s"] =
        benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReadMeshOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
