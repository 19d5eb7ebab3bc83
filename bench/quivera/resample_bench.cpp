// The two default formulas on a 1000 x 1000 grid over [0, 1] x [0, 1]: resample (both
// formulas row by row, with magnitudes, angles and the range) and the row evaluator on
// its own (formulas only), next to muparser's bulk mode and the same work written out
// in C++ in double and in float (formulas only, and formulas with what resample adds).
// Every variant uses the same 10^6 points; items per second are grid points per
// second, all in real time. resample shares the rows of a grid this big between two
// threads; muparser's bulk mode runs on as many OpenMP threads as its argument says;
// the hand-written variants and the row evaluator on its own run on one thread. Run it
// on a quiet machine.

#include <benchmark/benchmark.h>
#include <muParser.h>
#include <omp.h>

#include <cmath>
#include <vector>

#include "quivera/field/field_setup.h"
#include "quivera/field/resample.h"
#include "quivera/formula/formula_row_evaluator.h"

namespace {

using namespace quivera;

constexpr int kSteps = 999;  // 1000 points each way
constexpr int kSide = kSteps + 1;
constexpr long kPoints = static_cast<long>(kSide) * kSide;

// The sample points of the grid, as resample computes them.
struct GridPoints {
    std::vector<float> xs;
    std::vector<float> ys;
    GridPoints() {
        VectorField field;
        field.xSteps = field.ySteps = kSteps;
        for (int k = 0; k < kSide; ++k) {
            xs.push_back(sampleX(field, k));
            ys.push_back(sampleY(field, k));
        }
    }
};

const GridPoints& gridPoints() {
    static const GridPoints points;
    return points;
}

void resampleDefaultFormulas(benchmark::State& state) {
    VectorField field;
    if (!initializeField(field) || !resample(field, kSteps, kSteps, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f)) {
        state.SkipWithError("no field");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(resample(field, kSteps, kSteps, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f).ok);
        benchmark::DoNotOptimize(field.maxMagnitude);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(resampleDefaultFormulas)->Unit(benchmark::kMillisecond)->UseRealTime();

void rowEvaluatorDefaultFormulas(benchmark::State& state) {
    VectorField field;
    FormulaRowEvaluator evaluator;
    const bool started = initializeField(field).ok;
    const FormulaRowEvaluator::ProgramRef programs[] = {{&field.xProgram, field.xProgramLength},
                                                        {&field.yProgram, field.yProgramLength}};
    if (!started || !evaluator.prepare(programs)) {
        state.SkipWithError("no field");
        return;
    }
    const GridPoints& points = gridPoints();
    std::vector<float> vx(kSide);
    std::vector<float> vy(kSide);
    float* outs[] = {vx.data(), vy.data()};
    for (auto _ : state) {
        for (int i = 0; i < kSide; ++i) {
            evaluator.evaluateRow(points.xs.data(), points.ys[i], outs, kSide);
            benchmark::DoNotOptimize(vx.data());
            benchmark::DoNotOptimize(vy.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(rowEvaluatorDefaultFormulas)->Unit(benchmark::kMillisecond)->UseRealTime();

// muparser computes in double; its bulk mode evaluates one expression over arrays of
// variable values, one array element per point.
void muparserBulkDefaultFormulas(benchmark::State& state) {
    omp_set_num_threads(static_cast<int>(state.range(0)));
    const GridPoints& points = gridPoints();
    std::vector<double> x(kPoints);
    std::vector<double> y(kPoints);
    for (long k = 0; k < kPoints; ++k) {
        x[k] = points.xs[k % kSide];
        y[k] = points.ys[k / kSide];
    }
    std::vector<double> vx(kPoints);
    std::vector<double> vy(kPoints);
    mu::Parser px;
    mu::Parser py;
    try {
        for (mu::Parser* p : {&px, &py}) {
            p->DefineVar("x", x.data());
            p->DefineVar("y", y.data());
        }
        px.SetExpr("-(y - 0.5) * abs(sin(3 * atan((y - 0.5) / (x - 0.51))))");
        py.SetExpr("(x - 0.5) * abs(cos(2 * atan((y - 0.5) / (x - 0.51))))");
        for (auto _ : state) {
            px.Eval(vx.data(), static_cast<int>(kPoints));
            py.Eval(vy.data(), static_cast<int>(kPoints));
            benchmark::DoNotOptimize(vx.data());
            benchmark::DoNotOptimize(vy.data());
        }
    } catch (const mu::Parser::exception_type& e) {
        state.SkipWithError(e.GetMsg().c_str());
        return;
    }
    if (std::fabs(vx[0] - 0.363897) > 1e-5 || std::fabs(vy[0] + 0.0099) > 1e-6)
        state.SkipWithError("wrong values");
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(muparserBulkDefaultFormulas)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The formulas written out over row i, T being double or float (float calls the float
// versions of the functions).
template <class T>
void defaultFormulasRow(const GridPoints& points, int i, T* vx, T* vy) {
    const T half = T(0.5);
    const T shift = T(0.51);
    const T y = points.ys[i];
    for (int j = 0; j < kSide; ++j) {
        const T x = points.xs[j];
        vx[j] = -(y - half) * std::abs(std::sin(T(3) * std::atan((y - half) / (x - shift))));
        vy[j] = (x - half) * std::abs(std::cos(T(2) * std::atan((y - half) / (x - shift))));
    }
}

template <class T>
void handWrittenDefaultFormulas(benchmark::State& state) {
    const GridPoints& points = gridPoints();
    std::vector<T> vx(kSide);
    std::vector<T> vy(kSide);
    for (auto _ : state) {
        for (int i = 0; i < kSide; ++i) {
            defaultFormulasRow(points, i, vx.data(), vy.data());
            benchmark::DoNotOptimize(vx.data());
            benchmark::DoNotOptimize(vy.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK_TEMPLATE(handWrittenDefaultFormulas, double)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_TEMPLATE(handWrittenDefaultFormulas, float)->Unit(benchmark::kMillisecond)->UseRealTime();

// What resample does besides the formulas, written out too: magnitude, angle (0 for
// a zero vector) and the range, every point visible.
template <class T>
void handWrittenSampling(benchmark::State& state) {
    const GridPoints& points = gridPoints();
    std::vector<T> vx(kSide);
    std::vector<T> vy(kSide);
    std::vector<T> magnitudes(kPoints);
    std::vector<T> angles(kPoints);
    for (auto _ : state) {
        T lowest = 0;
        T highest = 0;
        for (int i = 0; i < kSide; ++i) {
            defaultFormulasRow(points, i, vx.data(), vy.data());
            T* m = magnitudes.data() + static_cast<long>(i) * kSide;
            T* a = angles.data() + static_cast<long>(i) * kSide;
            for (int j = 0; j < kSide; ++j) m[j] = std::sqrt(vx[j] * vx[j] + vy[j] * vy[j]);
            for (int j = 0; j < kSide; ++j)
                a[j] = vx[j] == 0 && vy[j] == 0 ? T(0) : std::atan2(vy[j], vx[j]);
            if (i == 0) lowest = highest = m[0];
            for (int j = 0; j < kSide; ++j) {
                if (m[j] < lowest) lowest = m[j];
                if (m[j] > highest) highest = m[j];
            }
        }
        benchmark::DoNotOptimize(lowest);
        benchmark::DoNotOptimize(highest);
        benchmark::DoNotOptimize(angles.data());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK_TEMPLATE(handWrittenSampling, double)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(handWrittenSampling, float)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
