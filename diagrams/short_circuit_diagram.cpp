// The short-circuit characteristic diagram in its two forms: the line alone
// in amperes, or the line, the magnetization curve and the synchronous
// impedance in one frame, the line scaled to end at 0.9 · eoy[101] and the
// impedance to 0.7 · eoy[101] at zero excitation.
#include "diagrams/short_circuit_diagram.h"

#include "data/format_real.h"
#include "diagrams/diagram_view.h"
#include "model/characteristic_table.h"
#include "model/short_circuit_curves.h"
#include "platform/cp437.h"

#include <cmath>

namespace {

constexpr int lastPoint = cursorPoints;
constexpr int readoutBottom = 60;

void drawAxisNames(DiagramView& view, ShortCircuitForm form) {
    Graphics& g = view.graphics();
    const int x0 = view.plotX(0);
    const double ymax = view.world().ymax;
    g.setColour(black);
    g.outText(view.plotX(0.85 * view.world().xmax) - 8, view.plotY(0) + 3, cp437(" Iec [A]"));
    g.setColour(yellow);
    g.outText(x0 - 55, view.plotY(0.95 * ymax) - 6, cp437("Icc [A]"));
    if (form == ShortCircuitForm::WithImpedance) {
        g.setColour(blue);
        g.outText(x0 - 55, view.plotY(0.92 * ymax) - 6, cp437("EoY [V]"));
        g.setColour(lightRed);
        g.outText(x0 - 50, view.plotY(0.89 * ymax) - 6, cp437("Zs [Ω]"));
    }
}

void drawCurves(DiagramView& view, const CharacteristicTable& table, const ShortCircuitSheet& sheet,
                ShortCircuitForm form, const ShortCircuitScales& scales) {
    Graphics& g = view.graphics();
    const CursorCurve line = shortCircuitLine(table, scales);
    g.setColour(yellow);
    view.drawCurve(line.items);
    g.setColour(black);
    for (int k = 1; k <= ShortCircuitSheet::points; ++k) {
        if (sheet.point(k, ShortCircuitSheet::weight) > 0) {
            view.drawMark({sheet.point(k, ShortCircuitSheet::iec),
                           scales.line * sheet.point(k, ShortCircuitSheet::icc)});
        }
    }
    if (form == ShortCircuitForm::LineAlone) return;
    g.setColour(blue);
    view.drawCurve(magnetizationCurve(table).items);
    g.setColour(lightRed);
    view.drawCurve(impedanceCurve(table, scales));
}

// The label of a horizontal guide line at height y: `value` in its own units,
// left of the ordinate; nothing when the height is undefined.
void drawLevelLabel(DiagramView& view, double y, double value, Colour labelColour, int labelDy = 0) {
    if (!std::isfinite(y)) return;
    Graphics& g = view.graphics();
    g.setColour(labelColour);
    g.outText(view.plotX(0) - 31, view.plotY(y) + labelDy, formatReal(value));
}

void drawGuides(DiagramView& view, const CharacteristicTable& table, ShortCircuitForm form,
                const ShortCircuitScales& scales) {
    Graphics& g = view.graphics();
    const CharacteristicPoint& rated = table[ratedPoint];
    const bool withImpedance = form == ShortCircuitForm::WithImpedance;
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

std::string impedanceText(double zs) {
    if (!std::isfinite(zs)) return cp437("Impedenza sincrona = non definita");
    return valueText("Impedenza sincrona =", zs, " [Ω]");
}

std::vector<PanelLine> readoutLines(const CharacteristicPoint& p, ShortCircuitForm form) {
    std::vector<PanelLine> lines{
        {black, valueText("Corrente di eccitazione =", p.iec, " [A]")},
        {yellow, valueText("Corrente di cortocircuito =", p.icc, " [A]")},
    };
    if (form == ShortCircuitForm::WithImpedance) {
        lines.push_back({blue, valueText("Forza elettromotrice Y a vuoto =", p.eoy, " [V]")});
        lines.push_back({lightRed, impedanceText(p.zs)});
    }
    return lines;
}

}  // namespace

void showShortCircuitDiagram(Lab& lab) {
    const ShortCircuitSheet& sheet = lab.data.shortCircuit;
    CharacteristicTable& table = lab.results.characteristicTable;
    const ShortCircuitForm form =
        lab.results.impedanceAvailable ? ShortCircuitForm::WithImpedance : ShortCircuitForm::LineAlone;

    DiagramView view(lab.io, diagramFamily::shortCircuit);
    Graphics& g = view.graphics();
    view.openFrame();
    fillShortCircuitColumns(table, lab.results, sheet.nameplate(ratedExcitationCurrent), form);
    const ShortCircuitScales scales = shortCircuitScales(table, form);
    view.setReferences(table[lastPoint].iec,
                       form == ShortCircuitForm::WithImpedance ? table[lastPoint].eoy : table[lastPoint].icc);
    view.drawAxes();
    drawAxisNames(view, form);
    drawCurves(view, table, sheet, form, scales);
    drawGuides(view, table, form, scales);

    g.setColour(white);
    g.outText(3, 65, valueText("f =", sheet.nameplate(ratedFrequency), " [Hz] costante"));
    g.outText(3, 80, valueText("temperatura =", sheet.nameplate(testTemperature), " [°C] costante"));

    view.drawHelpStrip();
    view.setCursor(shortCircuitLine(table, scales),
                   [&](int k) { view.showPanel(readoutBottom, readoutLines(table[k], form)); });
    view.runCursorLoop();
}
