// Cost of the no-load evaluation (fit of the 28 sample points, EMF at rated
// excitation, tabulation of 101 points) and of one cell entry on the
// no-load sheet with its echo, wipe and redraw.
#include "model/no_load_evaluation.h"
#include "sheets/measurement_tables.h"
#include "sheets/sheet_drawing.h"
#include "sheets/sheet_editor.h"
#include "support/harness.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void noLoadEvaluationOfTheSample(benchmark::State& state) {
    MachineData data;
    loadSampleData(data);
    for (auto _ : state) {
        NoLoadEvaluation evaluation = evaluateNoLoad(data.noLoad);
        benchmark::DoNotOptimize(evaluation);
    }
}
BENCHMARK(noLoadEvaluationOfTheSample);

constexpr int cellEdits = 20000;

// Each iteration types "1", "2.5", Enter into one measurement cell: the
// script holds exactly the keys of all iterations after the first one.
void oneCellEditWithRedraw(benchmark::State& state) {
    std::string script;
    for (int i = 0; i < cellEdits; ++i) script += "type 2.5\nkey Enter\n";
    Harness run(script);
    Lab& lab = run.lab;
    Graphics& g = run.io.graphics();
    g.setTextObserver(nullptr);  // time the program, not the recording of its texts
    drawEditorHelp(g);
    drawNameplateForm(g, lab.data, SheetKind::NoLoad);
    drawNoLoadTable(g, lab.data.noLoad);
    for (auto _ : state) {
        editCell(lab, SheetKind::NoLoad, '1', {15, 2});
        benchmark::DoNotOptimize(lab.data.noLoad.grid.at(15, 2));
    }
}
BENCHMARK(oneCellEditWithRedraw)->Iterations(cellEdits);

}  // namespace
