// The V-curve screen: the power question, the operating constants and the
// load-angle table of the curve, the two curves that do not depend on the
// power, and the box readout with the side of the curve.
#include "diagrams/v_curves.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "data/format_real.h"
#include "diagrams/axis_names.h"
#include "diagrams/diagram_notes.h"
#include "diagrams/diagram_notice.h"
#include "screen/question.h"
#include "diagrams/diagram_view.h"
#include "model/units.h"
#include "model/v_curve.h"
#include "platform/cp437.h"

namespace {

constexpr int questionX = 3;
constexpr int questionY = 3;
constexpr int answerX = 330;
constexpr double lowestPowerDivisor = 10;  // the range starts at a tenth of Pn

constexpr PixelRect readoutBox{290, 58, 465, 120};
constexpr int readoutX = 300;
constexpr std::array<int, 4> readoutY{63, 78, 93, 108};

constexpr std::array<std::string_view, 3> noActivePowerNotice{
    "I dati di targa della prova in corto circuito non danno",
    "una potenza attiva nominale: le curve a V non si possono",
    "tracciare. Correggi i dati di targa e ripeti la prova.",
};

// Why no power can be typed: the lowest power of the range needs more than
// the rated current.
void showEmptyPowerNotice(Platform& io, const AnswerRange& range) {
    showDiagramNotice(io, std::vector<std::string>{
                              "Nessuna potenza è accettabile: un decimo della",
                              "potenza attiva nominale (Sn · cosφn) della prova in",
                              "corto circuito," + noticeValue(range.low) + " [W], supera la potenza",
                              "1.732 · Vn · In dei dati di targa," + noticeValue(range.ceiling) + " [W].",
                              "Correggi i dati di targa e ripeti la prova.",
                          });
}

constexpr std::array<AxisName, 4> axisNames{{
    {Axis::Abscissa, 0.95, -5, 3, black, "Eoy"},
    {Axis::Abscissa, 0.95, -2, 13, black, "[V]"},
    {Axis::Ordinate, 0.95, -25, -12, black, " I"},
    {Axis::Ordinate, 0.95, -25, -2, black, "[A]"},
}};

void drawUnityPowerFactorCurve(DiagramView& view, double phaseVoltage, double impedance,
                               double ratedCurrent) {
    Graphics& g = view.graphics();
    g.setColour(lightRed);
    view.drawCurve(unityPowerFactorCurve(phaseVoltage, impedance, ratedCurrent));
    g.outText(view.plotX(phaseVoltage) - 30, view.plotY(0) + 7, formatReal(phaseVoltage));
}

void drawStabilityLimit(DiagramView& view, double phaseVoltage, double impedance,
                        double ratedVoltage) {
    Graphics& g = view.graphics();
    g.setColour(lightCyan);
    view.drawCurve(stabilityLimitCurve(phaseVoltage, impedance, ratedVoltage));
    const double startCurrent = ratedVoltage / (lineToStar * impedance);
    if (!std::isfinite(startCurrent)) return;
    g.outText(view.plotX(0) - 57, view.plotY(startCurrent) - 3, formatReal(startCurrent));
}

std::array<DiagramNote, 5> noteLines(double impedance, double phaseVoltage, double frequency,
                                     double temperature) {
    return {{
        {18, black, valueText("Resistenza statorica = 0 [Ω], Xs = Zs =", impedance, " [Ω]")},
        {33, black, valueText("Tensione stellata in uscita =", phaseVoltage, " [V]")},
        {48, black,
         valueText("Frequenza =", frequency, " [Hz], Temperatura =") +
             valueText("", temperature, " [°C]")},
        {63, lightRed, cp437("───── curva a cosφ = 1")},
        {78, lightCyan, cp437("───── curva limite di stabilità")},
    }};
}

}  // namespace

AnswerRange powerRange(double ratedActivePower, double ratedVoltage, double ratedCurrent) {
    return {ratedActivePower / lowestPowerDivisor, ratedActivePower,
            lineToStar * ratedVoltage * ratedCurrent};
}

void showVCurves(Lab& lab) {
    if (showImpedanceNoticeIfMissing(lab.io, lab.results)) return;
    const ShortCircuitSheet& sheet = lab.data.shortCircuit;
    const double ratedVoltage = sheet.nameplate(ratedLineVoltage);
    const double current = sheet.nameplate(ratedCurrent);
    const double ratedActivePower = sheet.nameplate(ratedPower) * sheet.nameplate(ratedPowerFactor);
    if (!(ratedActivePower > 0 && lineToStar * ratedVoltage * current > 0)) {
        showDiagramNotice(lab.io, noActivePowerNotice);
        return;
    }
    const double impedance = lab.results.synchronousImpedance;
    const AnswerRange powers = powerRange(ratedActivePower, ratedVoltage, current);
    if (powers.empty()) {
        showEmptyPowerNotice(lab.io, powers);
        return;
    }

    DiagramView view(lab.io, diagramFamily::vCurves);
    view.openFrame();
    // A power above 1.732 · Vn · In cannot be delivered at rated current: the
    // range's ceiling.
    const Question question{questionX, questionY, rangeText("Potenza erogata (", powers, " [W]) ="),
                            answerX};
    const double power = ask(lab.io, question, powers);

    const double phaseVoltage = ratedVoltage / lineToStar;
    const VCurveConstants constants = vCurveConstants(power, ratedVoltage, current, impedance);
    const VCurveTable table = vCurveTable(constants, phaseVoltage, impedance);
    const CursorCurve curve = vCurve(table);
    const WorldPoint references = vCurveReferences(table);
    view.setReferences(references.x, references.y);

    view.drawAxes();
    drawAxisNames(view, axisNames);
    view.graphics().setColour(yellow);
    view.drawCurve(curve.items);
    drawUnityPowerFactorCurve(view, phaseVoltage, impedance, current);
    drawStabilityLimit(view, phaseVoltage, impedance, ratedVoltage);
    drawNotes(view.graphics(), noteLines(impedance, phaseVoltage, sheet.nameplate(ratedFrequency),
                                         sheet.nameplate(referenceTemperature)));
    view.drawHelpStrip();

    view.setCursor(curve, [&](int k) {
        const VCurvePoint& p = table[static_cast<std::size_t>(k - 1)];
        // Below the load angle of unity power factor the machine is
        // over-excited and the current lags.
        const std::string_view side = p.loadAngle < constants.unityLoadAngle ? " [r]" : " [a]";
        const double apparent = p.current * impedance;
        const double powerFactor =
            apparent != 0 ? constants.emfSinDelta / apparent : std::numeric_limits<double>::quiet_NaN();
        const std::array<BoxLine, 4> lines{{
            {readoutX, readoutY[0], definedValueText("Eoy =", p.emf, " [V]")},
            {readoutX, readoutY[1], definedValueText("I =", p.current, " [A]")},
            {readoutX, readoutY[2], definedValueText("δcarico =", radiansToDegrees(p.loadAngle), " [°]")},
            {readoutX, readoutY[3], definedValueText("cosφ =", powerFactor, side)},
        }};
        view.showBox(readoutBox, lines);
    });
    view.runCursorLoop();
}
