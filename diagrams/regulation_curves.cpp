// The regulation-curve screen: its two questions, the curve of the required
// EMF, the dotted rated-current point and the box readout.
#include "diagrams/regulation_curves.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "data/format_real.h"
#include "diagrams/axis_names.h"
#include "diagrams/diagram_notice.h"
#include "diagrams/diagram_question.h"
#include "diagrams/diagram_units.h"
#include "platform/cp437.h"

namespace {

constexpr int questionX = 3;
constexpr int answerX = 395;
constexpr int voltageY = 3;
constexpr int angleY = 18;
constexpr double lowestVoltage = 0.5;  // times the rated line voltage
constexpr double highestVoltage = 1.2;
constexpr double largestAngle = 90;  // degrees, lagging or leading

constexpr double largestCurrent = 1.25;  // times the rated current
constexpr int ratedPoint = 81;           // entry 80: 80 · 1.25 / 100 = 1

constexpr int noteX = 3;
constexpr PixelRect readoutBox{327, 68, 465, 98};
constexpr int readoutX = 332;
constexpr int currentReadoutY = 73;
constexpr int emfReadoutY = 88;

constexpr AxisNames axisNames{" I", -5, "[A]", "Eoy", "[V]"};

void drawNotes(Graphics& g, double frequency, double temperature) {
    struct Note {
        int y;
        std::string text;
    };
    const std::array<Note, 4> notes{{
        {33, cp437("Caratteristiche rilevate supponendo l'impedenza sincrona")},
        {48, cp437("costante e pari a quella con eccitazione nominale.")},
        {63, valueText("Frequenza =", frequency, " [Hz]")},
        {78, valueText("Temperatura =", temperature, " [°C]")},
    }};
    g.setColour(white);
    for (const Note& note : notes) g.outText(noteX, note.y, note.text);
}

// The EMF at no load beside the axis, and the dotted guide lines of the
// rated-current point with their values.
void drawMarks(DiagramView& view, const CursorCurve& curve) {
    Graphics& g = view.graphics();
    const WorldPoint start = curve[1];
    const WorldPoint rated = curve[ratedPoint];
    g.setColour(black);
    g.setTextJustify(HJustify::Right, VJustify::Centre);
    g.outText(view.plotX(0), view.plotY(start.y), formatReal(start.y));
    g.setLineStyle(LineStyle::Dotted, Thickness::Normal);
    view.drawLine({0, rated.y}, rated);
    g.setTextJustify(HJustify::Left, VJustify::Bottom);
    g.outText(view.plotX(0), view.plotY(rated.y), formatReal(rated.y));
    view.drawLine(rated, {rated.x, 0});
    g.setTextJustify(HJustify::Centre, VJustify::Top);
    g.outText(view.plotX(rated.x), view.plotY(0) + 3, formatReal(rated.x));
    g.setTextJustify(HJustify::Left, VJustify::Top);
}

// Why no line voltage can be typed: half the rated voltage lies above 1.2
// times it.
void showEmptyVoltageNotice(Platform& io, double ratedVoltage) {
    showDiagramNotice(io, std::vector<std::string>{
                              "Nessuna tensione d'uscita è accettabile: la tensione",
                              "nominale della prova in corto circuito," +
                                  noticeValue(ratedVoltage) + " [V],",
                              "è negativa. Correggi i dati di targa della prova in",
                              "corto circuito.",
                          });
}

}  // namespace

AnswerRange voltageRange(double ratedVoltage) {
    return {lowestVoltage * ratedVoltage, highestVoltage * ratedVoltage};
}

CursorCurve regulationCurve(double phaseVoltage, double loadAngle, double resistance,
                            double reactance, double ratedCurrent) {
    CursorCurve curve;
    for (int i = 0; i <= 100; ++i) {
        const double current = i * largestCurrent * ratedCurrent / 100;
        const double active = phaseVoltage * std::cos(loadAngle) + resistance * current;
        const double reactive = phaseVoltage * std::sin(loadAngle) + reactance * current;
        curve[i + 1] = {current, std::sqrt(active * active + reactive * reactive)};
    }
    return curve;
}

void showRegulationCurves(Lab& lab) {
    const ShortCircuitSheet& sheet = lab.data.shortCircuit;
    const double ratedVoltage = sheet.nameplate(ratedLineVoltage);
    const AnswerRange voltages = voltageRange(ratedVoltage);
    if (voltages.empty()) {
        showEmptyVoltageNotice(lab.io, ratedVoltage);
        return;
    }

    DiagramView view(lab.io, diagramFamily::regulationCurves);
    view.openFrame();
    const Question voltageQuestion{
        questionX, voltageY, rangeText("Tensione conc. d'uscita (", voltages, " [V]) ="), answerX};
    const double phaseVoltage = ask(view, voltageQuestion, voltages) / lineToStar;
    const Question angleQuestion{
        questionX, angleY, cp437("Sfasamento d'uscita desiderato (-90 ÷ +90 [°]) ="), answerX};
    const double loadAngle = degreesToRadians(ask(view, angleQuestion, [](double a) {
        return a >= -largestAngle && a <= largestAngle;
    }));

    const CursorCurve curve =
        regulationCurve(phaseVoltage, loadAngle, lab.results.referenceStatorResistance,
                        lab.results.synchronousReactance, sheet.nameplate(ratedCurrent));
    const WorldPoint first = curve[1];
    const WorldPoint last = curve[cursorPoints];
    // A leading current can make the EMF fall first: the larger end sets the scale.
    view.setReferences(last.x, first.y < last.y ? last.y : first.y);

    view.drawAxes();
    drawAxisNames(view, axisNames);
    drawNotes(view.graphics(), sheet.nameplate(ratedFrequency), sheet.nameplate(referenceTemperature));
    view.graphics().setColour(yellow);
    view.drawCurve(curve.items);
    drawMarks(view, curve);
    view.drawHelpStrip();

    view.setCursor(curve, [&view, &curve](int k) {
        const std::array<BoxLine, 2> lines{{
            {readoutX, currentReadoutY, valueText("I =", curve[k].x, " [A]")},
            {readoutX, emfReadoutY, valueText("Eoy =", curve[k].y, " [V]")},
        }};
        view.showBox(readoutBox, lines);
    });
    view.runCursorLoop();
}
