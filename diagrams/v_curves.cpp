// The V-curve screen: the power question, the operating constants and the
// load-angle table of the curve, the two curves that do not depend on the
// power, and the box readout with the side of the curve.
#include "diagrams/v_curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "data/format_real.h"
#include "diagrams/axis_names.h"
#include "diagrams/diagram_notice.h"
#include "diagrams/diagram_question.h"
#include "model/units.h"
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

// The largest EMF and the largest current of the table, from the rated point.
WorldPoint tableReferences(const VCurveTable& table) {
    WorldPoint references{table[100].emf, table[100].current};
    for (int j = 0; j < 100; ++j) {
        if (table[j].emf > references.x) references.x = table[j].emf;
        if (table[j].current > references.y) references.y = table[j].current;
    }
    return references;
}

}  // namespace

double powerFactorAtRatedCurrent(double power, double ratedVoltage, double ratedCurrent) {
    return power / (lineToStar * ratedVoltage * ratedCurrent);
}

VCurveConstants vCurveConstants(double power, double ratedVoltage, double ratedCurrent,
                                double impedance) {
    const double v = ratedVoltage / lineToStar;
    VCurveConstants c{};
    c.powerFactor = powerFactorAtRatedCurrent(power, ratedVoltage, ratedCurrent);
    const double k = c.powerFactor;
    c.ratedAngle = std::atan(std::sqrt(1 - k * k) / k);
    const double reactive = v * std::sin(c.ratedAngle) + impedance * ratedCurrent;
    c.ratedEmf = std::sqrt((v * k) * (v * k) + reactive * reactive);
    const double s = impedance * ratedCurrent * k / c.ratedEmf;
    c.ratedLoadAngle = std::atan(s / std::sqrt(1 - s * s));
    c.emfSinDelta = impedance * ratedCurrent * k;
    c.unityLoadAngle = std::atan(c.emfSinDelta / v);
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
        const double emf = c.emfSinDelta / std::sin(d[j]);
        // |E − V|² of the two phasors at the load angle; never below 0 but
        // for rounding.
        const double drop2 = emf * emf + phaseVoltage * phaseVoltage -
                             2 * emf * phaseVoltage * std::cos(d[j]);
        table[j] = {d[j], emf, std::sqrt(std::max(0.0, drop2)) / impedance};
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

    DiagramView view(lab.io, diagramFamily::vCurves);
    view.openFrame();
    const double low = ratedActivePower / lowestPowerDivisor;
    const Question question{
        questionX, questionY, rangeText("Potenza erogata (", low, ratedActivePower, " [W]) ="),
        answerX};
    // A power above 1.732 · Vn · In cannot be delivered at rated current.
    const double power = ask(view, question, [&](double p) {
        return p >= low && p <= ratedActivePower &&
               powerFactorAtRatedCurrent(p, ratedVoltage, current) <= 1;
    });

    const double phaseVoltage = ratedVoltage / lineToStar;
    const VCurveConstants constants = vCurveConstants(power, ratedVoltage, current, impedance);
    const VCurveTable table = vCurveTable(constants, phaseVoltage, impedance);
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
        const double powerFactor = constants.emfSinDelta / (p.current * impedance);
        const std::array<BoxLine, 4> lines{{
            {readoutX, readoutY[0], valueText("Eoy =", p.emf, " [V]")},
            {readoutX, readoutY[1], valueText("I =", p.current, " [A]")},
            {readoutX, readoutY[2], valueText("δcarico =", radiansToDegrees(p.loadAngle), " [°]")},
            {readoutX, readoutY[3], valueText("cosφ =", powerFactor, side)},
        }};
        view.showBox(readoutBox, lines);
    });
    view.runCursorLoop();
}
