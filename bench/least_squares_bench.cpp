// Cost of the magnetization fit: degree 5 through the 28 sample no-load points.
#include "numeric/least_squares.h"
#include "support/sample_no_load_points.h"

#include <benchmark/benchmark.h>

namespace {

void degreeFiveFitOfTheSampleNoLoadPoints(benchmark::State& state) {
    const NoLoadFitPoints sample = sampleNoLoadFitPoints();
    Coefficients coefficients;
    for (auto _ : state) {
        // The sample points are built once before the loop, so their setup stays out of the
        // measured time and each pass fits the same data.
        FitOutcome outcome =
            fitWeightedPolynomial(sample.excitationCurrent, sample.emf, sample.weight, 5, 28, coefficients);
        // Keeps the compiler from dropping a fit whose results nothing reads.
        benchmark::DoNotOptimize(outcome);
        benchmark::DoNotOptimize(coefficients);
    }
}
BENCHMARK(degreeFiveFitOfTheSampleNoLoadPoints);

}  // namespace
