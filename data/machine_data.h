// The two laboratory test sheets of one alternator: the whole persistent state
// of the program, edited by the sheet editor and stored in the data file.
#pragma once

#include <array>
#include <cassert>
#include <string>

// A rectangular grid of reals addressed by row and column from 1.
template <int Rows, int Columns>
struct SheetGrid {
    static constexpr int rows = Rows;
    static constexpr int columns = Columns;
    std::array<std::array<double, Columns>, Rows> cells{};

    double& at(int row, int column) {
        assert(row >= 1 && row <= Rows && column >= 1 && column <= Columns);
        return cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    }
    double at(int row, int column) const {
        assert(row >= 1 && row <= Rows && column >= 1 && column <= Columns);
        return cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    }
};

// Nameplate rows, the same in both sheets; the last two exist in the
// short-circuit sheet only.
enum NameplateRow : int {
    ratedPower = 1,              // VA, apparent power
    ratedLineVoltage = 2,        // V, line to line
    ratedCurrent = 3,            // A, line current
    ratedPowerFactor = 4,        // 0 < value <= 1
    ratedFrequency = 5,          // Hz
    ratedSpeed = 6,              // rpm
    ratedExcitationCurrent = 7,  // A, field current
    ratedExcitationVoltage = 8,  // V, field voltage
    referenceTemperature = 9,    // degrees C, to which resistance and impedance are referred
    statorConnectionRow = 10,    // text, held apart from the grid
    statorPhaseResistance = 11,  // ohm, one stator phase (short-circuit sheet)
    testTemperature = 12,        // degrees C during the test (short-circuit sheet)
};

inline constexpr int numericNameplateRows = 9;
inline constexpr int maxConnectionLength = 255;

// Nameplate plus the magnetization measurements: 14 points on an ascending and
// 14 on a descending branch of the excitation current.
struct NoLoadSheet {
    static constexpr int valueColumn = 5;
    static constexpr int firstPointRow = 11;
    static constexpr int points = 14;
    enum Column : int {
        ascendingIec = 1,  // A
        ascendingEoy = 2,  // V, per phase of the star connection
        ascendingWeight = 3,
        descendingIec = 4,  // A
        descendingEoy = 5,  // V
        descendingWeight = 6,
    };

    std::string statorConnection;  // code page 437
    SheetGrid<24, 6> grid;

    double nameplate(int row) const { return grid.at(row, valueColumn); }
    // Measurement point k (1..14) lies in row 10 + k.
    double point(int k, Column column) const { return grid.at(firstPointRow - 1 + k, column); }
};

// Nameplate with stator resistance and test temperature, plus the five points
// of the short-circuit characteristic.
struct ShortCircuitSheet {
    static constexpr int valueColumn = 3;
    static constexpr int firstPointRow = 13;
    static constexpr int points = 5;
    enum Column : int {
        iec = 1,  // A, excitation current
        icc = 2,  // A, short-circuit line current
        weight = 3,
    };

    std::string statorConnection;  // "t"/"T" first means delta, anything else star
    SheetGrid<17, 3> grid;

    double nameplate(int row) const { return grid.at(row, valueColumn); }
    // Measurement point k (1..5) lies in row 12 + k.
    double point(int k, Column column) const { return grid.at(firstPointRow - 1 + k, column); }
};

struct MachineData {
    NoLoadSheet noLoad;
    ShortCircuitSheet shortCircuit;
};

// The built-in sample machine, written into a cleared data block at start-up.
void loadSampleData(MachineData& data);
