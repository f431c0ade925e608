// The magnetization diagram of the evaluated sample set up to its cursor
// loop, for the benchmarks that time a cursor move: frame, axes and the
// cursor over the 101 tabulated points with its panel readout.
#pragma once

#include "diagrams/diagram_view.h"
#include "model/test_pipeline.h"
#include "screen/lab.h"

#include <array>

class MagnetizationCursor {
public:
    explicit MagnetizationCursor(Lab& lab)
        : table_(lab.results.characteristicTable), view_(lab.io, diagramFamily::magnetization) {
        view_.openFrame();
        view_.setReferences(table_[101].iec, table_[101].eoy);
        view_.drawAxes();
        CursorCurve curve;
        for (int k = 1; k <= cursorPoints; ++k) curve[k] = {table_[k].iec, table_[k].eoy};
        view_.setCursor(curve, [this](int k) {
            const std::array<PanelLine, 2> lines{{
                {black, valueText("Corrente di eccitazione =", table_[k].iec, " [A]")},
                {black, valueText("Forza elettromotrice Y a vuoto =", table_[k].eoy, " [V]")},
            }};
            view_.showPanel(49, lines);
        });
        view_.drawCursor(cursor_);
    }

    // One step along the curve, turning back at its ends.
    void step() {
        if (cursor_ + step_ < 1 || cursor_ + step_ > cursorPoints) step_ = -step_;
        view_.moveCursor(cursor_, cursor_ + step_);
        cursor_ += step_;
    }

private:
    const CharacteristicTable& table_;
    DiagramView view_;
    int cursor_ = diagramFamily::magnetization.startIndex;
    int step_ = 1;
};
