// The curves of the operating diagrams as plain functions, at full
// precision, against the phasor sums they solve: E0 = Vp + Zs · I for the
// external characteristics, E = V + (R + jX) · I for the regulation curves,
// E = V + jZs · I with E · sin δ fixed for the V-curves.
#include "model/external_characteristic.h"
#include "model/regulation_curve.h"
#include "model/short_circuit_curves.h"
#include "model/v_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace {

using Phasor = std::complex<double>;
constexpr double pi = std::numbers::pi;

// 250 V per phase behind R = 1 Ω and X = 22 Ω, 11 A in short circuit.
ExcitationState machine() {
    const double r = 1;
    const double x = 22;
    return {250, 11, r, x, std::hypot(r, x), std::atan2(x, r)};
}

Phasor impedanceOf(const ExcitationState& s) { return std::polar(s.impedance, s.impedanceAngle); }

TEST(ExternalCharacteristic, EveryPointClosesThePhasorTriangle) {
    const ExcitationState s = machine();
    for (const double loadAngle : {std::acos(0.8), 0.0, -std::acos(0.8), pi / 2, -pi / 2 + 0.01}) {
        const CursorCurve curve = externalCharacteristic(s, loadAngle);
        EXPECT_EQ(curve[1].x, 0);
        EXPECT_EQ(curve[1].y, 1.732 * s.emf);
        EXPECT_EQ(curve[101].x, s.shortCircuitCurrent);
        EXPECT_EQ(curve[101].y, 0);
        for (int k = 2; k <= 100; ++k) {
            // The current lags the phase voltage by the load angle.
            const Phasor vp = curve[k].y / 1.732;
            const Phasor current = std::polar(curve[k].x, -loadAngle);
            EXPECT_NEAR(std::abs(vp + impedanceOf(s) * current), s.emf, 1e-10) << loadAngle << " at " << k;
        }
    }
}

TEST(ExternalCharacteristic, AtTheImpedanceAngleTheVoltageFallsAlongAStraightLine) {
    const ExcitationState s = machine();
    const CursorCurve curve = externalCharacteristic(s, s.impedanceAngle);
    for (int k = 2; k <= 100; ++k) EXPECT_NEAR(curve[k].y / 1.732 + s.impedance * curve[k].x, s.emf, 1e-10) << k;
}

TEST(ExternalCharacteristic, RatedAndLoadPointsSolveTheirPhasorSums) {
    const ExcitationState s = machine();
    const double loadAngle = std::acos(0.8);
    const Phasor zs(s.resistance, s.reactance);
    const std::optional<WorldPoint> rated = ratedCurrentPoint(s, 9, loadAngle);
    ASSERT_TRUE(rated);
    EXPECT_EQ(rated->x, 9);
    EXPECT_NEAR(std::abs(rated->y / 1.732 + zs * std::polar(9.0, -loadAngle)), s.emf, 1e-10);
    // More than the short-circuit current is no point of the curve.
    EXPECT_EQ(ratedCurrentPoint(s, 20, loadAngle), std::nullopt);

    const WorldPoint load = loadPoint(s, loadAngle, 30);
    const Phasor current = s.emf / (std::polar(30.0, loadAngle) + zs);
    EXPECT_NEAR(load.x, std::abs(current), 1e-12);
    EXPECT_NEAR(load.y, 1.732 * 30 * std::abs(current), 1e-10);
}

TEST(RegulationCurve, IsThePhasorSumOfVoltageAndDrop) {
    for (const double loadAngle : {std::acos(0.8), 0.0, -0.35}) {
        const CursorCurve curve = regulationCurve(220, loadAngle, 1.2, 19, 9);
        for (int k = 1; k <= 101; ++k) {
            const double current = (k - 1) * 1.25 * 9 / 100;
            EXPECT_NEAR(curve[k].x, current, 1e-13);
            EXPECT_NEAR(curve[k].y, std::abs(std::polar(220.0, loadAngle) + Phasor(1.2, 19) * current), 1e-11);
        }
        EXPECT_NEAR(curve[regulationRatedPoint].x, 9, 1e-13);
    }
}

TEST(VCurve, HoldsTheActivePowerAtEveryLoadAngle) {
    const double vn = 380;
    const double v = vn / 1.732;
    const double in = 9;
    const double zs = 19.2;
    const double power = 4000;
    const VCurveConstants c = vCurveConstants(power, vn, in, zs);
    EXPECT_NEAR(c.powerFactor, power / (1.732 * vn * in), 1e-15);
    // E · sin δ = Zs · In · k: the active current k · In at every point.
    const double activeCurrent = c.powerFactor * in;
    EXPECT_NEAR(c.emfSinDelta, zs * activeCurrent, 1e-12);
    const VCurveTable table = vCurveTable(c, v, zs);
    for (const VCurvePoint& p : table) {
        ASSERT_TRUE(p.defined());
        const Phasor emf = std::polar(p.emf, p.loadAngle);
        EXPECT_NEAR(p.emf * std::sin(p.loadAngle), c.emfSinDelta, 1e-10);
        EXPECT_NEAR(p.current, std::abs(emf - v) / zs, 1e-10);
        // Its real part is the active current: I · cos φ = k · In.
        EXPECT_NEAR(((emf - v) / Phasor(0, zs)).real(), activeCurrent, 1e-10);
    }
    EXPECT_NEAR(table[5].loadAngle, pi / 2, 1e-12);
    EXPECT_NEAR(table[100].current, in, 1e-9);
    // Unity power factor at δu: the current is all active.
    EXPECT_NEAR(std::abs(std::polar(table[70].emf, c.unityLoadAngle) - v) / zs, activeCurrent, 1e-9);
}

TEST(ShortCircuitColumns, FollowTheFittedLineAndTheImpedanceItGives) {
    ComputedResults results;
    results.noLoadDone = true;
    results.shortCircuitCoefficients[1] = 0.5;
    results.shortCircuitCoefficients[2] = 4;
    for (int k = 1; k <= characteristicPoints; ++k) {
        results.characteristicTable[k].iec = 0.05 * (k - 1);
        results.characteristicTable[k].eoy = 10 + 100 * 0.05 * (k - 1);
    }
    CharacteristicTable table = results.characteristicTable;
    fillShortCircuitColumns(table, results, 2.5, ShortCircuitForm::WithImpedance);
    for (int k = 1; k <= characteristicPoints; ++k) {
        EXPECT_EQ(table[k].icc, 4 * table[k].iec + 0.5);
        EXPECT_EQ(table[k].zs, table[k].eoy / table[k].icc);
    }
    const ShortCircuitScales scales = shortCircuitScales(table, ShortCircuitForm::WithImpedance);
    EXPECT_DOUBLE_EQ(scales.line * table[101].icc, 0.9 * table[101].eoy);
    EXPECT_DOUBLE_EQ(scales.impedance * table[1].zs, 0.7 * table[101].eoy);
}

}  // namespace
