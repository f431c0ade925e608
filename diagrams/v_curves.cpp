// The V-curve screen: the power question, the operating constants and the
// load-angle table of the curve, the two curves that do not depend on the
// power, and the box readout with the side of the curve.
#include "diagrams/v_curves.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <numbers>
#include <string_view>
#include <vector>

#include "data/format_real.h"
#include "diagrams/axis_names.h"
#include "diagrams/diagram_notice.h"
#include "diagrams/diagram_question.h"
#include "diagrams/diagram_units.h"
#include "diagrams/diagram_view.h"
#include "platform/cp437.h"

namespace {

constexpr double rightAngle = std::numbers::pi / 2;

constexpr int questionX = 3;
constexpr int questionY = 3;
constexpr int answerX = 330;
constexpr double lowestPowerDivisor = 10;  // the range starts at a tenth of Pn

constexpr int sideSegments = 51;            // of each curve that does not depend on the power
constexpr double stabilityEmfReach = 0.3;   // times the rated line voltage

constexpr int noteX = 3;
constexpr PixelRect readoutBox{290, 58, 465, 120};
constexpr int readoutX = 300;
constexpr std::array<int, 4> readoutY{63, 78, 93, 108};

constexpr std::array<std::string_view, 3> noActivePowerNotice{
    "I dati di targa della prova in corto circuito non danno",
    "una potenza attiva nominale: le curve a V non si possono",
    "tracciare. Correggi i dati di targa e ripeti la prova.",
};

constexpr AxisNames axisNames{"Eoy", -5, "[V]", " I", "[A]"};

// Unity power factor: the EMF √((Zs · I)² + V²) up to the rated current.
void drawUnityPowerFactorCurve(DiagramView& view, double phaseVoltage, double impedance,
                               double ratedCurrent) {
    std::vector<WorldPoint> points;
    for (int i = 0; i <= sideSegments; ++i) {
        const double drop = i * impedance * ratedCurrent / sideSegments;
        points.push_back({std::sqrt(drop * drop + phaseVoltage * phaseVoltage),
                          i * ratedCurrent / sideSegments});
    }
    Graphics& g = view.graphics();
    g.setColour(lightRed);
    view.drawCurve(points);
    g.outText(view.plotX(phaseVoltage) - 30, view.plotY(0) + 7, formatReal(phaseVoltage));
}

// The stability limit: the current at the load angle 90°, √(E² + V²) / Zs,
// for EMFs up to 0.3 times the line voltage.
void drawStabilityLimit(DiagramView& view, double phaseVoltage, double impedance,
                        double ratedVoltage) {
    std::vector<WorldPoint> points;
    for (int i = 0; i <= sideSegments; ++i) {
        const double emf = i * stabilityEmfReach * ratedVoltage / sideSegments;
        points.push_back({emf, std::sqrt(emf * emf + phaseVoltage * phaseVoltage) / impedance});
    }
    Graphics& g = view.graphics();
    g.setColour(lightCyan);
    view.drawCurve(points);
    const double startCurrent = ratedVoltage / (lineToStar * impedance);
    if (!std::isfinite(startCurrent)) return;
    g.outText(view.plotX(0) - 57, view.plotY(startCurrent) - 3, formatReal(startCurrent));
}

void drawNotes(Graphics& g, double impedance, double phaseVoltage, double frequency,
               double temperature) {
    struct Note {
        int y;
        Colour colour;
        std::string text;
    };
    const std::array<Note, 5> notes{{
        {18, black, valueText("Resistenza statorica = 0 [Ω], Xs = Zs =", impedance, " [Ω]")},
        {33, black, valueText("Tensione stellata in uscita =", phaseVoltage, " [V]")},
        {48, black,
         valueText("Frequenza =", frequency, " [Hz], Temperatura =") +
             valueText("", temperature, " [°C]")},
        {63, lightRed, cp437("───── curva a cosφ = 1")},
        {78, lightCyan, cp437("───── curva limite di stabilità")},
    }};
    for (const Note& note : notes) {
        g.setColour(note.colour);
        g.outText(noteX, note.y, note.text);
    }
}

// The largest EMF and the largest current of the defined entries of the
// table, 0 when none is defined.
WorldPoint tableReferences(const VCurveTable& table) {
    WorldPoint references{};
    bool first = true;
    for (int j = 100; j >= 0; --j) {
        const VCurvePoint& p = table[static_cast<std::size_t>(j)];
        if (!p.defined()) continue;
        if (first || p.emf > references.x) references.x = p.emf;
        if (first || p.current > references.y) references.y = p.current;
        first = false;
    }
    return references;
}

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

constexpr double undefined = std::numeric_limits<double>::quiet_NaN();

// arctan(y / x) for x ≥ 0, a right angle where x is 0.
double angleOfQuotient(double y, double x) { return x == 0 ? rightAngle : std::atan(y / x); }

}  // namespace

double powerFactorAtRatedCurrent(double power, double ratedVoltage, double ratedCurrent) {
    return power / (lineToStar * ratedVoltage * ratedCurrent);
}

AnswerRange powerRange(double ratedActivePower, double ratedVoltage, double ratedCurrent) {
    return {ratedActivePower / lowestPowerDivisor, ratedActivePower,
            lineToStar * ratedVoltage * ratedCurrent};
}

VCurveConstants vCurveConstants(double power, double ratedVoltage, double ratedCurrent,
                                double impedance) {
    const double v = ratedVoltage / lineToStar;
    VCurveConstants c{};
    c.powerFactor = powerFactorAtRatedCurrent(power, ratedVoltage, ratedCurrent);
    const double k = c.powerFactor;
    c.ratedAngle = angleOfQuotient(std::sqrt(1 - k * k), k);
    const double reactive = v * std::sin(c.ratedAngle) + impedance * ratedCurrent;
    c.ratedEmf = std::sqrt((v * k) * (v * k) + reactive * reactive);
    // s = sin δ1, at most 1 but for rounding; no load angle without an EMF.
    const double s = c.ratedEmf > 0 ? impedance * ratedCurrent * k / c.ratedEmf : undefined;
    c.ratedLoadAngle = s <= 1 ? angleOfQuotient(s, std::sqrt(1 - s * s)) : undefined;
    c.emfSinDelta = impedance * ratedCurrent * k;
    c.unityLoadAngle = v != 0 ? std::atan(c.emfSinDelta / v) : undefined;
    return c;
}

VCurveTable vCurveTable(const VCurveConstants& c, double phaseVoltage, double impedance) {
    const double above = 1.1 * c.unityLoadAngle;
    const double below = 0.9 * c.unityLoadAngle;
    std::array<double, 101> d{};
    // Four stretches of equal steps, finer near the bottom of the curve; the
    // constant is 1.75 − π/2, so that entry 5 lies on the stability limit.
    for (int i = 0; i <= 5; ++i) d[i] = 1.75 - i * 0.179203673205 / 5;
    for (int i = 1; i <= 50; ++i) d[5 + i] = rightAngle - i * (rightAngle - above) / 50;
    for (int i = 1; i <= 30; ++i) d[55 + i] = above - i * (above - below) / 30;
    for (int i = 1; i <= 15; ++i) d[85 + i] = below - i * (below - c.ratedLoadAngle) / 15;

    VCurveTable table{};
    for (std::size_t j = 0; j < table.size(); ++j) {
        table[j] = {d[j], undefined, undefined};
        // E · sin δ is fixed: no EMF at a load angle whose sine is 0.
        const double sine = std::sin(d[j]);
        if (sine == 0 || impedance == 0) continue;
        const double emf = c.emfSinDelta / sine;
        // |E − V|² of the two phasors at the load angle; never below 0 but
        // for rounding.
        const double drop2 = emf * emf + phaseVoltage * phaseVoltage -
                             2 * emf * phaseVoltage * std::cos(d[j]);
        const double current = std::sqrt(std::max(0.0, drop2)) / impedance;
        if (std::isfinite(emf) && std::isfinite(drop2) && std::isfinite(current)) {
            table[j] = {d[j], emf, current};
        }
    }
    return table;
}

void showVCurves(Lab& lab) {
    if (!impedanceComputed(lab.results)) {
        showImpedanceNotice(lab.io);
        return;
    }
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
    const double power = ask(view, question, powers);

    const double phaseVoltage = ratedVoltage / lineToStar;
    const VCurveConstants constants = vCurveConstants(power, ratedVoltage, current, impedance);
    const VCurveTable table = vCurveTable(constants, phaseVoltage, impedance);
    // An undefined entry has no position: the segments to it are not drawn
    // and the cross over it lies off the screen.
    CursorCurve curve;
    for (int k = 1; k <= cursorPoints; ++k) {
        const VCurvePoint& p = table[static_cast<std::size_t>(k - 1)];
        curve[k] = {p.emf, p.current};
    }
    const WorldPoint references = tableReferences(table);
    view.setReferences(references.x, references.y);

    view.drawAxes();
    drawAxisNames(view, axisNames);
    view.graphics().setColour(yellow);
    view.drawCurve(curve.items);
    drawUnityPowerFactorCurve(view, phaseVoltage, impedance, current);
    drawStabilityLimit(view, phaseVoltage, impedance, ratedVoltage);
    drawNotes(view.graphics(), impedance, phaseVoltage, sheet.nameplate(ratedFrequency),
              sheet.nameplate(referenceTemperature));
    view.drawHelpStrip();

    view.setCursor(curve, [&](int k) {
        const VCurvePoint& p = table[static_cast<std::size_t>(k - 1)];
        // Below the load angle of unity power factor the machine is
        // over-excited and the current lags.
        const std::string_view side = p.loadAngle < constants.unityLoadAngle ? " [r]" : " [a]";
        const double apparent = p.current * impedance;
        const double powerFactor = apparent != 0 ? constants.emfSinDelta / apparent : undefined;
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
