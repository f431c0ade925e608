// Costs of the diagrams: one cursor move (erase, redraw, readout) and the
// whole magnetization diagram from the frame to the start of the key loop.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "diagram_sample_results.h"
#include "diagrams/diagram_view.h"
#include "diagrams/magnetization_diagram.h"
#include "support/harness.h"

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
    const CharacteristicTable& table = h.lab.results.characteristicTable;
    DiagramView view(h.io, diagramFamily::magnetization);
    view.openFrame();
    view.setReferences(table[101].iec, table[101].eoy);
    view.drawAxes();
    CursorCurve curve;
    for (int k = 1; k <= cursorPoints; ++k) curve[k] = {table[k].iec, table[k].eoy};
    view.setCursor(curve, [&](int k) {
        const std::array<PanelLine, 2> lines{{
            {black, valueText("Corrente di eccitazione =", table[k].iec, " [A]")},
            {black, valueText("Forza elettromotrice Y a vuoto =", table[k].eoy, " [V]")},
        }};
        view.showPanel(49, lines);
    });
    int cursor = 45;
    view.drawCursor(cursor);
    int step = 1;
    for (auto _ : state) {
        if (cursor + step < 1 || cursor + step > cursorPoints) step = -step;
        view.moveCursor(cursor, cursor + step);
        cursor += step;
    }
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
