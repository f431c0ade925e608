// The short-circuit characteristic diagram in its two forms: the line alone
// in amperes, or the line, the magnetization curve and the synchronous
// impedance in one frame, the line scaled to end at 0.9 · eoy[101] and the
// impedance to 0.7 · eoy[101] at zero excitation.
#include "diagrams/short_circuit_diagram.h"

#include "data/format_real.h"
#include "diagrams/diagram_view.h"
#include "platform/cp437.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int ratedPoint = 51;
constexpr int lastPoint = cursorPoints;
constexpr int firstDrawnImpedancePoint = 6;
constexpr int readoutBottom = 60;

enum class DiagramForm { LineAlone, WithImpedance };

// Without a no-load evaluation the abscissas come from the short-circuit
// nameplate: 0..IeR in 50 steps, then on to 1.5 · IeR in 50 half steps.
void writeAbscissas(CharacteristicTable& table, double ratedExcitation) {
    for (int k = 1; k <= ratedPoint; ++k) table[k].iec = (k - 1) * ratedExcitation / 50;
    for (int k = ratedPoint + 1; k <= lastPoint; ++k) {
        table[k].iec =
            table[ratedPoint].iec + (k - ratedPoint) * (1.5 * ratedExcitation - ratedExcitation) / 50;
    }
}

// Zs = EoY / Icc, undefined (NaN) where the fitted line gives no current.
double impedanceAt(const CharacteristicPoint& p) {
    if (p.icc == 0) return std::numeric_limits<double>::quiet_NaN();
    return p.eoy / p.icc;
}

// Scale of the impedance curve: 0.7 · eoy[101] at zero excitation, or at the
// largest finite |zs| among the drawn points when zs[1] cannot serve. NaN
// (nothing drawn) when no drawn point has a finite, non-zero impedance.
double impedanceScale(const CharacteristicTable& table) {
    const double top = 0.7 * table[lastPoint].eoy;
    const double first = table[1].zs;
    if (std::isfinite(first) && first != 0) return top / first;
    double largest = 0;
    for (int k = firstDrawnImpedancePoint; k <= lastPoint; ++k) {
        if (std::isfinite(table[k].zs)) largest = std::max(largest, std::abs(table[k].zs));
    }
    if (largest == 0) return std::numeric_limits<double>::quiet_NaN();
    return top / largest;
}

// The line drawn in the three-curve form ends at 0.9 · eoy[101]; a line with
// no current at point 101 keeps its own scale.
double lineScale(const CharacteristicTable& table, DiagramForm form) {
    const double end = table[lastPoint].icc;
    if (form == DiagramForm::LineAlone || end == 0) return 1;
    return 0.9 * table[lastPoint].eoy / end;
}

void fillTable(CharacteristicTable& table, const ComputedResults& results, double ratedExcitation,
               DiagramForm form) {
    if (!results.noLoadDone) writeAbscissas(table, ratedExcitation);
    const double intercept = results.shortCircuitCoefficients[1];
    const double slope = results.shortCircuitCoefficients[2];
    for (int k = 1; k <= lastPoint; ++k) table[k].icc = slope * table[k].iec + intercept;
    if (form == DiagramForm::WithImpedance) {
        for (int k = 1; k <= lastPoint; ++k) table[k].zs = impedanceAt(table[k]);
    }
}

struct Scales {
    double line;       // K
    double impedance;  // Kz
};

void drawAxisNames(DiagramView& view, DiagramForm form) {
    Graphics& g = view.graphics();
    const int x0 = view.plotX(0);
    const double ymax = view.world().ymax;
    g.setColour(black);
    g.outText(view.plotX(0.85 * view.world().xmax) - 8, view.plotY(0) + 3, cp437(" Iec [A]"));
    g.setColour(yellow);
    g.outText(x0 - 55, view.plotY(0.95 * ymax) - 6, cp437("Icc [A]"));
    if (form == DiagramForm::WithImpedance) {
        g.setColour(blue);
        g.outText(x0 - 55, view.plotY(0.92 * ymax) - 6, cp437("EoY [V]"));
        g.setColour(lightRed);
        g.outText(x0 - 50, view.plotY(0.89 * ymax) - 6, cp437("Zs [Ω]"));
    }
}

void drawCurves(DiagramView& view, const CharacteristicTable& table, const ShortCircuitSheet& sheet,
                DiagramForm form, const Scales& scales) {
    Graphics& g = view.graphics();
    g.setColour(yellow);
    for (int k = 1; k < lastPoint; ++k) {
        view.drawLine({table[k].iec, scales.line * table[k].icc},
                      {table[k + 1].iec, scales.line * table[k + 1].icc});
    }
    g.setColour(black);
    for (int k = 1; k <= ShortCircuitSheet::points; ++k) {
        if (sheet.point(k, ShortCircuitSheet::weight) > 0) {
            view.drawMark({sheet.point(k, ShortCircuitSheet::iec),
                           scales.line * sheet.point(k, ShortCircuitSheet::icc)});
        }
    }
    if (form == DiagramForm::LineAlone) return;
    g.setColour(blue);
    for (int k = 1; k < lastPoint; ++k) {
        view.drawLine({table[k].iec, table[k].eoy}, {table[k + 1].iec, table[k + 1].eoy});
    }
    // Near zero excitation the impedance climbs steeply; its first five
    // points are left out of the drawing.
    g.setColour(lightRed);
    for (int k = firstDrawnImpedancePoint; k < lastPoint; ++k) {
        view.drawLine({table[k].iec, scales.impedance * table[k].zs},
                      {table[k + 1].iec, scales.impedance * table[k + 1].zs});
    }
}

// The label of a horizontal guide line at height y: `value` in its own units,
// left of the ordinate; nothing when the height is undefined.
void drawLevelLabel(DiagramView& view, double y, double value, Colour labelColour, int labelDy = 0) {
    if (!std::isfinite(y)) return;
    Graphics& g = view.graphics();
    g.setColour(labelColour);
    g.outText(view.plotX(0) - 31, view.plotY(y) + labelDy, formatReal(value));
}

void drawGuides(DiagramView& view, const CharacteristicTable& table, DiagramForm form,
                const Scales& scales) {
    Graphics& g = view.graphics();
    const CharacteristicPoint& rated = table[ratedPoint];
    const bool withImpedance = form == DiagramForm::WithImpedance;
    const Colour currentLabels = withImpedance ? yellow : black;
    g.setLineStyle(LineStyle::Dotted, Thickness::Normal);
    g.setTextJustify(HJustify::Centre, VJustify::Centre);

    g.setColour(black);
    view.drawLine({rated.iec, 0}, {rated.iec, withImpedance ? rated.eoy : rated.icc});
    g.outText(view.plotX(rated.iec), view.plotY(0) + 8, formatReal(rated.iec));

    const double ratedLineY = scales.line * rated.icc;
    g.setColour(black);
    view.drawLine({rated.iec, ratedLineY}, {0, ratedLineY});
    drawLevelLabel(view, ratedLineY, rated.icc, currentLabels);
    drawLevelLabel(view, scales.line * table[1].icc, table[1].icc, currentLabels, -3);

    if (withImpedance) {
        g.setColour(black);
        view.drawLine({rated.iec, rated.eoy}, {0, rated.eoy});
        drawLevelLabel(view, rated.eoy, rated.eoy, blue);
        const double ratedImpedanceY = scales.impedance * rated.zs;
        g.setColour(black);
        view.drawLine({rated.iec, ratedImpedanceY}, {0, ratedImpedanceY});
        drawLevelLabel(view, ratedImpedanceY, rated.zs, lightRed);
    }
    g.setTextJustify(HJustify::Left, VJustify::Top);
}

std::vector<PanelLine> readoutLines(const CharacteristicPoint& p, DiagramForm form) {
    std::vector<PanelLine> lines{
        {black, valueText("Corrente di eccitazione =", p.iec, " [A]")},
        {yellow, valueText("Corrente di cortocircuito =", p.icc, " [A]")},
    };
    if (form == DiagramForm::WithImpedance) {
        lines.push_back({blue, valueText("Forza elettromotrice Y a vuoto =", p.eoy, " [V]")});
        lines.push_back({lightRed, definedValueText("Impedenza sincrona =", p.zs, " [Ω]")});
    }
    return lines;
}

}  // namespace

void showShortCircuitDiagram(Lab& lab) {
    const ShortCircuitSheet& sheet = lab.data.shortCircuit;
    CharacteristicTable& table = lab.results.characteristicTable;
    const DiagramForm form =
        lab.results.impedanceAvailable ? DiagramForm::WithImpedance : DiagramForm::LineAlone;

    DiagramView view(lab.io, diagramFamily::shortCircuit);
    Graphics& g = view.graphics();
    view.openFrame();
    fillTable(table, lab.results, sheet.nameplate(ratedExcitationCurrent), form);
    const Scales scales{lineScale(table, form),
                        form == DiagramForm::WithImpedance ? impedanceScale(table) : 1.0};
    view.setReferences(table[lastPoint].iec,
                       form == DiagramForm::WithImpedance ? table[lastPoint].eoy : table[lastPoint].icc);
    view.drawAxes();
    drawAxisNames(view, form);
    drawCurves(view, table, sheet, form, scales);
    drawGuides(view, table, form, scales);

    g.setColour(white);
    g.outText(3, 65, valueText("f =", sheet.nameplate(ratedFrequency), " [Hz] costante"));
    g.outText(3, 80, valueText("temperatura =", sheet.nameplate(testTemperature), " [°C] costante"));

    view.drawHelpStrip();
    CursorCurve curve;
    for (int k = 1; k <= cursorPoints; ++k) curve[k] = {table[k].iec, scales.line * table[k].icc};
    view.setCursor(curve, [&](int k) { view.showPanel(readoutBottom, readoutLines(table[k], form)); });
    view.runCursorLoop();
}
