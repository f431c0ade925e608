// The report's figures: the sample against what the test screens draw, the
// short-circuit ratio and per-unit values of a machine worked by hand, and a
// file for each failing check and each warning.
#include "data/format_real.h"
#include "data/real6.h"
#include "datatool/machine_report.h"
#include "datatool/report_outputs.h"
#include "platform/cp437.h"
#include "sheets/no_load_test.h"
#include "sheets/short_circuit_test.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

MachineData sampleMachine() {
    MachineData data{};
    loadSampleData(data);
    return data;
}

double stored(double value) { return *roundToReal6(value); }

template <typename Sheet>
void setNameplate(Sheet& sheet, int row, double value) {
    sheet.grid.at(row, Sheet::valueColumn) = stored(value);
}

void setBothNameplates(MachineData& data, int row, double value) {
    setNameplate(data.noLoad, row, value);
    setNameplate(data.shortCircuit, row, value);
}

bool drawn(const Harness& harness, const std::string& utf8) { return !harness.textsEqual(utf8).empty(); }

TEST(MachineReport, SampleFiguresAreTheTextsTheTestScreensDraw) {
    const MachineReport report = reportMachine(sampleMachine());
    ASSERT_EQ(report.noLoadChecks, CheckCode::Ok);
    ASSERT_EQ(report.shortCircuitChecks, CheckCode::Ok);
    EXPECT_TRUE(report.warnings.empty());

    Harness harness("key Esc\nwait 10\nkey Esc\n");
    ASSERT_TRUE(harness.runScreen(runNoLoadTest));
    ASSERT_TRUE(harness.runScreen(runShortCircuitTest));
    EXPECT_TRUE(drawn(harness, formatReal(*report.emf) + "[V]"));
    EXPECT_TRUE(drawn(harness, "corrente di corto circuito permanente =" + formatReal(*report.steadyCurrent) + " [A]"));
    EXPECT_TRUE(drawn(harness, "resistenza stat. a Y alla temperatura conv. =" + formatReal(*report.resistance) + " [Ω]"));
    EXPECT_TRUE(drawn(harness, "reattanza sincrona a Y alla temperat. conv. =" + formatReal(*report.reactance) + " [Ω]"));
    EXPECT_TRUE(drawn(harness, "impedenza sincrona a Y alla temperat. conv. =" + formatReal(*report.impedanceModulus) + " [Ω]"));
    EXPECT_TRUE(drawn(harness, "angolo di cortocirc. alla temperatura conv. =" + formatReal(*report.angle) + " [°]"));

    const ReportRow row{"ALTsample", std::nullopt, sampleMachine(), report};
    const std::string line = reportText(std::span(&row, 1));
    for (const double figure : {*report.emf, *report.steadyCurrent, *report.resistance, *report.reactance,
                                *report.impedanceModulus, *report.angle}) {
        EXPECT_NE(line.find(cp437ToUtf8(formatReal(figure))), std::string::npos) << line;
    }
}

// EoY = 100 V/A · Iec on both branches, Icc = 1 A + 4 · Iec, Vn = 1.732 · 300 V,
// In = 9 A, R = 1 Ω at the reference temperature, star. So I_f0 = 3 A,
// I_fk = (9 − 1) / 4 = 2 A, SCR = 1.5; at Iec = 2.5 A, EoY = 250 V and
// Icc = 11 A, Zt = 250/11 Ω, Xs = sqrt(Zt² − 1), Zb = 300 / 9 Ω.
MachineData handWorkedMachine() {
    MachineData data{};
    const double voltage = 1.732 * 300;
    for (const auto& [row, value] : std::initializer_list<std::pair<int, double>>{
             {ratedPower, 1.732 * voltage * 9}, {ratedLineVoltage, voltage}, {ratedCurrent, 9},
             {ratedPowerFactor, 0.8}, {ratedFrequency, 50}, {ratedSpeed, 1500},
             {ratedExcitationCurrent, 2.5}, {ratedExcitationVoltage, 40}, {referenceTemperature, 75}}) {
        setBothNameplates(data, row, value);
    }
    data.noLoad.statorConnection = data.shortCircuit.statorConnection = "stella";
    setNameplate(data.shortCircuit, statorPhaseResistance, 1);
    setNameplate(data.shortCircuit, testTemperature, 75);
    for (int k = 1; k <= NoLoadSheet::points; ++k) {
        const int row = NoLoadSheet::firstPointRow - 1 + k;
        const double rising = 0.5 * (k - 1);
        const double falling = 0.5 * (NoLoadSheet::points - k);
        const double values[] = {rising, 100 * rising, 1, falling, 100 * falling, 1};
        for (int c = 1; c <= 6; ++c) data.noLoad.grid.at(row, c) = stored(values[c - 1]);
    }
    for (int k = 1; k <= ShortCircuitSheet::points; ++k) {
        const int row = ShortCircuitSheet::firstPointRow - 1 + k;
        data.shortCircuit.grid.at(row, ShortCircuitSheet::iec) = stored(k - 1);
        data.shortCircuit.grid.at(row, ShortCircuitSheet::icc) = stored(1 + 4 * (k - 1));
        data.shortCircuit.grid.at(row, ShortCircuitSheet::weight) = 1;
    }
    return data;
}

TEST(MachineReport, ShortCircuitRatioAndPerUnitOfAHandWorkedMachine) {
    const MachineReport r = reportMachine(handWorkedMachine());
    ASSERT_EQ(r.noLoadChecks, CheckCode::Ok);
    ASSERT_EQ(r.shortCircuitChecks, CheckCode::Ok);
    const double zt = 250.0 / 11;
    const double xs = std::sqrt(zt * zt - 1);
    const double base = 300.0 / 9;
    EXPECT_NEAR(*r.emf, 250, 1e-6);
    EXPECT_NEAR(*r.steadyCurrent, 11, 1e-9);
    EXPECT_NEAR(*r.resistance, 1, 1e-9);
    EXPECT_NEAR(*r.reactance, xs, 1e-6);
    EXPECT_NEAR(*r.impedanceModulus, zt, 1e-6);
    EXPECT_NEAR(*r.shortCircuitRatio, 1.5, 1e-6);
    EXPECT_NEAR(*r.reactancePerUnit, xs / base, 1e-7);
    EXPECT_NEAR(*r.impedancePerUnit, zt / base, 1e-7);
    EXPECT_TRUE(r.warnings.empty());
}

std::string codesOf(const MachineReport& report) {
    std::string codes = std::string(checkCodeName(report.noLoadChecks)) + "/" +
                        std::string(checkCodeName(report.shortCircuitChecks)) + ":";
    for (const Warning w : report.warnings) codes += " " + std::string(warningCode(w));
    return codes;
}

TEST(MachineReport, EachFailingCheckAndEachWarningHasItsCode) {
    struct Case {
        const char* what;
        std::function<void(MachineData&)> change;
        const char* codes;
    };
    const Case cases[] = {
        {"ascending currents out of order", [](MachineData& d) { d.noLoad.grid.at(12, 1) = stored(2); },
         "order/ok:"},
        {"incoherent no-load nameplate", [](MachineData& d) { setNameplate(d.noLoad, ratedPower, 7000); },
         "coherence/ok: nameplates-differ"},
        {"both no-load faults", [](MachineData& d) {
             setNameplate(d.noLoad, ratedPowerFactor, 1.2);
             d.noLoad.grid.at(24, 4) = stored(9);
         }, "order+coherence/ok: nameplates-differ"},
        {"no short-circuit weight", [](MachineData& d) {
             for (int row = 13; row <= 17; ++row) d.shortCircuit.grid.at(row, 3) = 0;
         }, "ok/singular: branch-unweighted"},
        {"short-circuit speed changed", [](MachineData& d) { setNameplate(d.shortCircuit, ratedSpeed, 1000); },
         "ok/ok: nameplates-differ"},
        {"connection spelt apart", [](MachineData& d) { d.shortCircuit.statorConnection = "Y"; },
         "ok/ok: connections-differ"},
        {"rated excitation beyond the measurements", [](MachineData& d) { setBothNameplates(d, ratedExcitationCurrent, 9); },
         "ok/ok: extrapolated"},
        {"a curve that falls", [](MachineData& d) { d.noLoad.grid.at(24, 2) = stored(150); },
         "ok/ok: not-increasing"},
        {"a rated voltage the curve never reaches", [](MachineData& d) {
             setBothNameplates(d, ratedLineVoltage, 1000);
             setBothNameplates(d, ratedPower, 1.732 * 1000 * 9.116);
         }, "ok/ok: scr-undefined"},
        {"a large stator resistance", [](MachineData& d) { setNameplate(d.shortCircuit, statorPhaseResistance, 3); },
         "ok/ok: high-resistance"},
        {"a resistance above EoY / Icc", [](MachineData& d) { setNameplate(d.shortCircuit, statorPhaseResistance, 30); },
         "ok/ok: impedance-undefined"},
        {"half a weight-free branch", [](MachineData& d) {
             for (int row = 11; row <= 24; ++row) d.noLoad.grid.at(row, 6) = 0;
         }, "ok/ok: not-increasing branch-unweighted"},
        {"short-circuit currents falling with the excitation", [](MachineData& d) {
             const double fallingCurrents[] = {10.6, 8.35, 4.71, 3.24, 0.361};
             for (int i = 0; i < ShortCircuitSheet::points; ++i) {
                 d.shortCircuit.grid.at(ShortCircuitSheet::firstPointRow + i, ShortCircuitSheet::icc) =
                     stored(fallingCurrents[i]);
             }
         }, "ok/ok: scr-undefined negative-current"},
        {"speed and frequency of no machine", [](MachineData& d) { setBothNameplates(d, ratedSpeed, 1400); },
         "ok/ok: speed-frequency"},
    };
    for (const Case& c : cases) {
        MachineData data = sampleMachine();
        c.change(data);
        EXPECT_EQ(codesOf(reportMachine(data)), c.codes) << c.what;
    }
}

TEST(MachineReport, ChecksAndFitOutcomesMapToOneCodeEach) {
    struct Case {
        bool ordered, coherent;
        EvaluationOutcome outcome;
        const char* code;
    };
    const Case cases[] = {
        {true, true, EvaluationOutcome::Evaluated, "ok"},
        {false, true, EvaluationOutcome::Evaluated, "order"},
        {true, false, EvaluationOutcome::Evaluated, "coherence"},
        {false, false, EvaluationOutcome::Evaluated, "order+coherence"},
        {true, true, EvaluationOutcome::TooFewWeightedPoints, "singular"},
        {true, true, EvaluationOutcome::NotRepresentable, "overflow"},
    };
    for (const Case& c : cases) EXPECT_EQ(checkCodeName(checkCodeOf(c.ordered, c.coherent, c.outcome)), c.code);
}

}  // namespace
