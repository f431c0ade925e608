// Costs of the diagrams: one cursor move (erase, redraw, readout) and the
// whole magnetization diagram from the frame to the start of the key loop.
#include "diagrams/magnetization_diagram.h"
#include "magnetization_cursor.h"
#include "support/diagram_fixture.h"
#include "support/harness.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The sample machine evaluated on the headless host with no input: the
// first key read ends the run. Drawn texts are not recorded, so only the
// program's own work is timed.
struct EvaluatedSample {
    Harness run{""};
    Lab& lab = run.lab;
    Platform& io = run.io;

    EvaluatedSample() {
        io.graphics().setTextObserver(nullptr);
        evaluateSampleNoLoad(lab);
    }
};

void cursorMove(benchmark::State& state) {
    EvaluatedSample h;
    MagnetizationCursor cursor(h.lab);
    for (auto _ : state) cursor.step();
}
BENCHMARK(cursorMove);

void wholeMagnetizationDiagram(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<EvaluatedSample>();
        state.ResumeTiming();
        try {
            showMagnetizationCurve(h->lab);
        } catch (const ProgramEnd&) {
            // the key loop found no input: the diagram is drawn
        }
        benchmark::DoNotOptimize(h->io.graphics().pixels().data());
    }
}
BENCHMARK(wholeMagnetizationDiagram)->Unit(benchmark::kMicrosecond);

}  // namespace
