// A machine whose every result can be worked out by hand: EoY = 100 V/A · Iec
// on both branches, Icc = 1 A + 4 · Iec, Vn = 1.732 · 300 V, In = 9 A,
// R = 1 Ω at the reference temperature, star. So I_f0 = 3 A,
// I_fk = (9 − 1) / 4 = 2 A, SCR = 1.5; at Iec = 2.5 A, EoY = 250 V and
// Icc = 11 A, Zt = 250/11 Ω, Xs = sqrt(Zt² − 1), Zb = 300 / 9 Ω.
#pragma once

#include "data/machine_data.h"
#include "data/real6.h"

#include <initializer_list>
#include <utility>

inline double stored(double value) { return *roundToReal6(value); }

template <typename Sheet>
void setNameplate(Sheet& sheet, int row, double value) {
    sheet.grid.at(row, Sheet::valueColumn) = stored(value);
}

inline void setBothNameplates(MachineData& data, int row, double value) {
    setNameplate(data.noLoad, row, value);
    setNameplate(data.shortCircuit, row, value);
}

inline MachineData handWorkedMachine() {
    MachineData data{};
    const double voltage = 1.732 * 300;
    for (const auto& [row, value] : std::initializer_list<std::pair<int, double>>{{ratedPower, 1.732 * voltage * 9},
                                                                                  {ratedLineVoltage, voltage},
                                                                                  {ratedCurrent, 9},
                                                                                  {ratedPowerFactor, 0.8},
                                                                                  {ratedFrequency, 50},
                                                                                  {ratedSpeed, 1500},
                                                                                  {ratedExcitationCurrent, 2.5},
                                                                                  {ratedExcitationVoltage, 40},
                                                                                  {referenceTemperature, 75}}) {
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
