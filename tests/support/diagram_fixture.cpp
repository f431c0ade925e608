// The sample evaluation of the diagram tests (the weighted fits through the
// sheets, the EMF at rated excitation, the characteristic-table abscissas and
// the Behn-Eschenburg impedance at the reference temperature) and the script
// helpers.
#include "support/diagram_fixture.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "data/format_real.h"
#include "numeric/least_squares.h"
#include "platform/cp437.h"

namespace {

double polynomial(const Coefficients& c, int degree, double x) {
    double value = 0;
    for (int j = degree + 1; j >= 1; --j) value = value * x + c[j];
    return value;
}

void fitNoLoad(const NoLoadSheet& sheet, ComputedResults& r) {
    FitArray x, y, w;
    for (int k = 1; k <= NoLoadSheet::points; ++k) {
        x[k] = sheet.point(k, NoLoadSheet::ascendingIec);
        y[k] = sheet.point(k, NoLoadSheet::ascendingEoy);
        w[k] = sheet.point(k, NoLoadSheet::ascendingWeight);
        x[k + 14] = sheet.point(k, NoLoadSheet::descendingIec);
        y[k + 14] = sheet.point(k, NoLoadSheet::descendingEoy);
        w[k + 14] = sheet.point(k, NoLoadSheet::descendingWeight);
    }
    r.magnetizationDegree = 5;
    fitWeightedPolynomial(x, y, w, 5, 28, r.magnetizationCoefficients);
    const double rated = sheet.nameplate(ratedExcitationCurrent);
    const double largest = sheet.point(14, NoLoadSheet::ascendingIec);
    r.emfAtRatedExcitation = polynomial(r.magnetizationCoefficients, 5, rated);
    for (int k = 1; k <= characteristicPoints; ++k) {
        CharacteristicPoint& p = r.characteristicTable[k];
        p.iec = k <= 51 ? (k - 1) * rated / 50 : rated + (largest - rated) * (k - 51) / 50;
        p.eoy = polynomial(r.magnetizationCoefficients, 5, p.iec);
    }
}

void fitShortCircuit(const ShortCircuitSheet& sheet, ComputedResults& r) {
    FitArray x, y, w;
    for (int k = 1; k <= ShortCircuitSheet::points; ++k) {
        x[k] = sheet.point(k, ShortCircuitSheet::iec);
        y[k] = sheet.point(k, ShortCircuitSheet::icc);
        w[k] = sheet.point(k, ShortCircuitSheet::weight);
    }
    fitWeightedPolynomial(x, y, w, 1, 5, r.shortCircuitCoefficients);
    const Coefficients& c = r.shortCircuitCoefficients;
    r.steadyShortCircuitCurrent = c[2] * sheet.nameplate(ratedExcitationCurrent) + c[1];
    // The sample stator is star-connected: the phase resistance as measured.
    const double zt = r.emfAtRatedExcitation / r.steadyShortCircuitCurrent;
    const double resistance = sheet.nameplate(statorPhaseResistance);
    r.synchronousReactance = std::sqrt(zt * zt - resistance * resistance);
    r.referenceStatorResistance = resistance * (235 + sheet.nameplate(referenceTemperature)) /
                                  (235 + sheet.nameplate(testTemperature));
    r.synchronousImpedance = std::hypot(r.referenceStatorResistance, r.synchronousReactance);
    r.shortCircuitAngle =
        std::atan2(r.synchronousReactance, r.referenceStatorResistance) * 180 / std::numbers::pi;
}

}  // namespace

void evaluateSampleTests(Lab& lab) {
    fitNoLoad(lab.data.noLoad, lab.results);
    fitShortCircuit(lab.data.shortCircuit, lab.results);
    lab.results.noLoadDone = true;
    lab.results.shortCircuitDone = true;
    lab.results.impedanceAvailable = true;
}

std::string exactText(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", x);
    return text;
}

std::string typedAnswer(const std::string& text) { return "type " + text + "\nkey Enter\n"; }

std::string pressed(const std::string& key, int times) {
    std::string script;
    for (int i = 0; i < times; ++i) script += "key " + key + "\n";
    return script;
}

int answersAt(const HeadlessHost& host, int x, int y) {
    int answers = 0;
    for (const DrawnText& t : host.texts()) {
        if (t.x == x && t.y == y && t.text.size() == 1) ++answers;
    }
    return answers;
}

std::string lastText(const Harness& h, std::string_view prefix) {
    const DrawnText* t = h.lastTextStartingWith(prefix);
    return t ? cp437ToUtf8(t->text) : "";
}

bool showsNonFiniteValue(const Harness& h) {
    const std::string mark = formatReal(std::numeric_limits<double>::quiet_NaN());
    for (const DrawnText& t : h.host.texts()) {
        if (t.text.find(mark) != std::string::npos) return true;
    }
    return false;
}
