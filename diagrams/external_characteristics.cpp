// The external-characteristic screen: three questions, the values of the
// machine at the chosen excitation, the characteristic with its load line,
// the dotted rated-current and load points, and the box readout.
#include "diagrams/external_characteristics.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "data/format_real.h"
#include "diagrams/axis_names.h"
#include "diagrams/diagram_notice.h"
#include "diagrams/diagram_question.h"
#include "diagrams/diagram_units.h"
#include "platform/cp437.h"
#include "sheets/no_load_evaluation.h"
#include "sheets/short_circuit_evaluation.h"

namespace {

constexpr double pi = std::numbers::pi;

// Below this difference (rad) between θs and φ, or between θs − φ and π, the
// sine of the triangle's third angle is lost to rounding.
constexpr double degenerateAngle = 1e-6;

constexpr int questionX = 3;
constexpr int excitationY = 3;
constexpr int excitationAnswerX = 390;
constexpr int angleY = 18;
constexpr int angleAnswerX = 300;
constexpr int impedanceY = 33;
constexpr int impedanceAnswerX = 317;
constexpr double largestAngle = 90;  // degrees, lagging or leading

// The excitation range: a tenth of the rated excitation current and the
// largest ascending current of the no-load test.
constexpr int lowestExcitationPoint = 6;
constexpr int highestExcitationPoint = 101;

constexpr int noteX = 3;
constexpr PixelRect readoutBox{350, 58, 465, 88};
constexpr int readoutX = 352;
constexpr int currentReadoutY = 63;
constexpr int voltageReadoutY = 78;

constexpr AxisNames axisNames{"I", 7, "[A]", " V", "[V]"};

// Why no excitation current can be typed: the tenth of the rated excitation
// lies above the largest measured current.
void showEmptyExcitationNotice(Platform& io, const AnswerRange& range) {
    showDiagramNotice(io, std::vector<std::string>{
                              "Nessuna corrente di eccitazione è accettabile: un",
                              "decimo della corrente di eccitazione nominale della",
                              "prova a vuoto," + noticeValue(range.low) + " [A], supera la massima",
                              "corrente del ramo crescente," + noticeValue(range.high) + " [A].",
                              "Correggi i dati della prova a vuoto e ripeti la prova.",
                          });
}

// The current at the end of the curve and the voltage at its start.
void drawEndLabels(DiagramView& view, const CursorCurve& curve) {
    Graphics& g = view.graphics();
    const WorldPoint noLoad = curve[1];
    const WorldPoint shortCircuit = curve[cursorPoints];
    g.setColour(yellow);
    g.outText(view.plotX(shortCircuit.x) - 7, view.plotY(0) + 7, formatReal(shortCircuit.x));
    g.outText(view.plotX(0) - 30, view.plotY(noLoad.y), formatReal(noLoad.y));
}

void drawRatedPoint(DiagramView& view, WorldPoint rated) {
    Graphics& g = view.graphics();
    g.setColour(black);
    view.drawLine({rated.x, 0}, rated);
    g.outText(view.plotX(rated.x), view.plotY(0) + 7, formatReal(rated.x));
    view.drawLine({0, rated.y}, rated);
    g.outText(view.plotX(0) - 30, view.plotY(rated.y), formatReal(rated.y));
}

void drawLoadPoint(DiagramView& view, WorldPoint load) {
    Graphics& g = view.graphics();
    g.setColour(lightRed);
    view.drawLine({load.x, 0}, load);
    g.outText(view.plotX(load.x) + 25, view.plotY(0) - 5, formatReal(load.x));
    view.drawLine({0, load.y}, load);
    g.outText(view.plotX(0) + 25, view.plotY(load.y) - 5, formatReal(load.y));
}

void drawNotes(Graphics& g, const ExcitationState& state, double frequency, double temperature) {
    struct Note {
        int y;
        std::string text;
    };
    const std::array<Note, 4> notes{{
        {48, valueText("f =", frequency, " [Hz] costante")},
        {63, valueText("temperatura =", temperature, " [°C] costante")},
        {78, valueText("Zs =", state.impedance, " [Ω], Xs  =") +
                 valueText("", state.reactance, " [Ω]")},
        {91, valueText("Θs =", radiansToDegrees(state.impedanceAngle), " [°], Rsy =") +
                 valueText("", state.resistance, " [Ω]")},
    }};
    g.setColour(white);
    for (const Note& note : notes) g.outText(noteX, note.y, note.text);
}

// The largest current and voltage of the curve, starting from Icc and E0.
WorldPoint curveReferences(const ExcitationState& state, const CursorCurve& curve) {
    WorldPoint references{state.shortCircuitCurrent, state.emf};
    for (const WorldPoint& p : curve.items) {
        if (p.x > references.x) references.x = p.x;
        if (p.y > references.y) references.y = p.y;
    }
    return references;
}

}  // namespace

AnswerRange excitationRange(const CharacteristicTable& table) {
    return {table[lowestExcitationPoint].iec, table[highestExcitationPoint].iec};
}

std::optional<ExcitationState> excitationState(const ComputedResults& results,
                                               const ShortCircuitSheet& sheet,
                                               double excitationCurrent) {
    ExcitationState state{};
    state.emf = magnetizationEmf(results.magnetizationCoefficients, results.magnetizationDegree,
                                   excitationCurrent);
    const Coefficients& line = results.shortCircuitCoefficients;
    state.shortCircuitCurrent = line[2] * excitationCurrent + line[1];
    const double measured = sheet.nameplate(statorPhaseResistance);
    const double phaseResistance = isDeltaConnection(sheet.statorConnection) ? measured / 3 : measured;
    if (!(state.shortCircuitCurrent > 0)) return std::nullopt;
    const double testImpedance = state.emf / state.shortCircuitCurrent;
    if (!(testImpedance >= phaseResistance)) return std::nullopt;

    state.resistance = results.referenceStatorResistance;
    state.reactance = std::sqrt(testImpedance * testImpedance - phaseResistance * phaseResistance);
    state.impedance = std::sqrt(state.resistance * state.resistance + state.reactance * state.reactance);
    if (!std::isfinite(state.impedance) || !(state.impedance > 0)) return std::nullopt;
    // Without resistance the impedance is a pure reactance.
    state.impedanceAngle =
        state.resistance > 0 ? std::atan(state.reactance / state.resistance) : pi / 2;
    return state;
}

bool triangleCloses(const ExcitationState& state, double loadAngle) {
    return std::abs(state.impedanceAngle - loadAngle - pi) >= degenerateAngle;
}

CursorCurve externalCharacteristic(const ExcitationState& state, double loadAngle) {
    CursorCurve curve;
    const double e0 = state.emf;
    const double zs = state.impedance;
    curve[1] = {0, lineToStar * e0};
    // The angle between the phase voltage and the drop Zs · I.
    const double dropAngle = state.impedanceAngle - loadAngle;
    if (std::abs(dropAngle) < degenerateAngle) {
        // Voltage and drop in phase: the triangle flattens and, in the limit,
        // the phase voltage falls by E0 · t as the current rises by E0 · t / Zs.
        for (int k = 2; k <= 100; ++k) {
            const double t = (k - 1) / 100.0;
            curve[k] = {e0 * t / zs, lineToStar * e0 * (1 - t)};
        }
    } else {
        // Law of sines: s is the sine of the angle opposite E0.
        const double s = std::sin(pi - state.impedanceAngle + loadAngle);
        for (int k = 2; k <= 100; ++k) {
            const double delta = dropAngle * (k - 1) / 100;
            const double phaseVoltage = e0 * std::sin(dropAngle - delta) / s;
            curve[k] = {e0 * std::sin(delta) / (zs * s), lineToStar * phaseVoltage};
        }
    }
    curve[cursorPoints] = {state.shortCircuitCurrent, 0};
    return curve;
}

std::optional<WorldPoint> ratedCurrentPoint(const ExcitationState& state, double ratedCurrent,
                                            double loadAngle) {
    const double r = state.resistance;
    const double x = state.reactance;
    const double d = ratedCurrent * (r * std::cos(loadAngle) + x * std::sin(loadAngle));
    const double radicand = state.emf * state.emf - ratedCurrent * ratedCurrent * (r * r + x * x) + d * d;
    if (!(radicand >= 0)) return std::nullopt;
    const double voltage = lineToStar * (std::sqrt(radicand) - d);
    if (!(voltage >= 0)) return std::nullopt;
    return WorldPoint{ratedCurrent, voltage};
}

WorldPoint loadPoint(const ExcitationState& state, double loadAngle, double loadImpedance) {
    const double reactive = loadImpedance * std::sin(loadAngle) + state.reactance;
    const double active = loadImpedance * std::cos(loadAngle) + state.resistance;
    const double current = state.emf / std::sqrt(reactive * reactive + active * active);
    return {current, lineToStar * current * loadImpedance};
}

void showExternalCharacteristics(Lab& lab) {
    if (!impedanceComputed(lab.results)) {
        showImpedanceNotice(lab.io);
        return;
    }
    const ShortCircuitSheet& sheet = lab.data.shortCircuit;
    const AnswerRange excitations = excitationRange(lab.results.characteristicTable);
    if (excitations.empty()) {
        showEmptyExcitationNotice(lab.io, excitations);
        return;
    }

    DiagramView view(lab.io, diagramFamily::externalCharacteristics);
    view.openFrame();
    const Question excitationQuestion{
        questionX, excitationY, rangeText("Corrente di eccitazione (", excitations, " [A]) ="),
        excitationAnswerX};
    const double excitation = ask(view, excitationQuestion, excitations);
    const std::optional<ExcitationState> state = excitationState(lab.results, sheet, excitation);
    if (!state) {
        showImpedanceNotice(lab.io);
        return;
    }
    const Question angleQuestion{questionX, angleY, cp437("Sfasamento d'uscita (-90 ÷ 90 [°]) ="),
                                 angleAnswerX};
    const double loadAngle = degreesToRadians(ask(view, angleQuestion, [&](double a) {
        return a >= -largestAngle && a <= largestAngle && triangleCloses(*state, degreesToRadians(a));
    }));
    const Question impedanceQuestion{
        questionX, impedanceY, cp437("Impedenza per la retta di carico [Ω] ="), impedanceAnswerX};
    const double loadImpedance = ask(view, impedanceQuestion, [](double z) { return z > 0; });

    const CursorCurve curve = externalCharacteristic(*state, loadAngle);
    const WorldPoint references = curveReferences(*state, curve);
    view.setReferences(references.x, references.y);

    Graphics& g = view.graphics();
    view.drawAxes();
    drawAxisNames(view, axisNames);
    g.setColour(yellow);
    view.drawCurve(curve.items);
    // The load line V = 1.732 · Zl · I up to the top of the diagram.
    const double top = view.world().ymax;
    g.setColour(lightRed);
    g.setLineStyle(LineStyle::Solid, Thickness::Normal);
    view.drawLine({0, 0}, {top / (lineToStar * loadImpedance), top});
    // The value labels of the two ends and of both operating points are centred.
    g.setTextJustify(HJustify::Centre, VJustify::Centre);
    drawEndLabels(view, curve);
    g.setLineStyle(LineStyle::Dotted, Thickness::Normal);
    const double ratedLineCurrent = sheet.nameplate(ratedCurrent);
    if (const auto rated = ratedCurrentPoint(*state, ratedLineCurrent, loadAngle)) {
        drawRatedPoint(view, *rated);
    }
    drawLoadPoint(view, loadPoint(*state, loadAngle, loadImpedance));
    g.setTextJustify(HJustify::Left, VJustify::Top);
    drawNotes(g, *state, sheet.nameplate(ratedFrequency), sheet.nameplate(referenceTemperature));
    view.drawHelpStrip();

    view.setCursor(curve, [&view, &curve](int k) {
        const std::array<BoxLine, 2> lines{{
            {readoutX, currentReadoutY, valueText("I =", curve[k].x, " [A]")},
            {readoutX, voltageReadoutY, valueText("V =", curve[k].y, " [V]")},
        }};
        view.showBox(readoutBox, lines);
    });
    view.runCursorLoop();
}
