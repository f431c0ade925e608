// The built-in sample machine: a 6 kVA, 380 V, 4-pole alternator whose two
// laboratory tests pass every check, so both test screens can be evaluated at
// once.
#include "data/machine_data.h"
#include "data/real6.h"

#include <array>

namespace {

// Holds a full set of readings for both tests as constants and copies them into the two sheets of
// a MachineData. Each number goes through asStored on its way to a grid, so the sheets hold what a
// save and reload would give back. The tables count from 0 and the sheet rows and points from 1,
// hence the index shifts in the loops.
struct NoLoadPoint {
    double ascendingIec, ascendingEoy, ascendingWeight;
    double descendingIec, descendingEoy, descendingWeight;
};

// In the order of sheet rows 1 to 9. The values agree with one another: 6000 / (1.732 · 380) =
// 9.116 A, and 60 · 50 / 2 pole pairs = 1500 turns a minute.
constexpr std::array<double, numericNameplateRows> sampleNameplate{6000, 380, 9.116, 0.8, 50, 1500, 5.5, 40, 75};

// A row pairs two separate readings: the ascending branch climbs from 0 to 8.7 A, the descending
// one starts at that same point (8.7, 271.1) and falls back to 0. The two readings at zero current
// weigh 10, the others 1.
constexpr std::array<NoLoadPoint, NoLoadSheet::points> sampleNoLoadPoints{{
    {0, 8.536, 10, 8.7, 271.1, 1},
    {0.27, 42.44, 1, 4.65, 235.8, 1},
    {0.345, 53.06, 1, 3.175, 213.9, 1},
    {0.44, 66.75, 1, 2.775, 206.8, 1},
    {0.545, 81.29, 1, 2.36, 197.2, 1},
    {0.645, 94.42, 1, 1.75, 180.4, 1},
    {0.75, 107.75, 1, 1.28, 162.04, 1},
    {0.91, 124.8, 1, 0.96, 140.05, 1},
    {1.01, 134.9, 1, 0.785, 124.52, 1},
    {1.09, 141.25, 1, 0.62, 104.44, 1},
    {1.355, 158.6, 1, 0.455, 82.7, 1},
    {4.16, 227, 1, 0.43, 79.07, 1},
    {6.925, 257.1, 1, 0.41, 76.52, 1},
    {8.7, 271.1, 1, 0, 11.048, 10},
}};

struct ShortCircuitPoint {
    double iec, icc, weight;
};

constexpr std::array<ShortCircuitPoint, ShortCircuitSheet::points> sampleShortCircuitPoints{{
    {0, 0.361, 1},
    {0.695, 3.24, 1},
    {1.04, 4.71, 1},
    {1.85, 8.35, 1},
    {2.4, 10.6, 1},
}};

// The sheets hold what the data file can hold: the nearest 6-byte real.
double asStored(double value) { return *roundToReal6(value); }

}  // namespace

// Cells not written here keep their contents, so callers start from an empty MachineData.
void loadSampleData(MachineData& data) {
    NoLoadSheet& noLoad = data.noLoad;
    ShortCircuitSheet& shortCircuit = data.shortCircuit;
    for (int row = 1; row <= numericNameplateRows; ++row) {
        const double value = asStored(sampleNameplate[static_cast<std::size_t>(row - 1)]);
        // Each sheet has its own copy of the nameplate, so both must be given the same value.
        noLoad.grid.at(row, NoLoadSheet::valueColumn) = value;
        shortCircuit.grid.at(row, ShortCircuitSheet::valueColumn) = value;
    }
    noLoad.statorConnection = "stella";
    shortCircuit.statorConnection = "stella";
    // The resistance and the test temperature go to the short-circuit sheet alone.
    shortCircuit.grid.at(statorPhaseResistance, ShortCircuitSheet::valueColumn) = asStored(0.94);
    shortCircuit.grid.at(testTemperature, ShortCircuitSheet::valueColumn) = asStored(20);

    for (int k = 1; k <= NoLoadSheet::points; ++k) {
        const NoLoadPoint& p = sampleNoLoadPoints[static_cast<std::size_t>(k - 1)];
        // Point 1 falls on firstPointRow itself.
        const int row = NoLoadSheet::firstPointRow - 1 + k;
        noLoad.grid.at(row, NoLoadSheet::ascendingIec) = asStored(p.ascendingIec);
        noLoad.grid.at(row, NoLoadSheet::ascendingEoy) = asStored(p.ascendingEoy);
        noLoad.grid.at(row, NoLoadSheet::ascendingWeight) = asStored(p.ascendingWeight);
        noLoad.grid.at(row, NoLoadSheet::descendingIec) = asStored(p.descendingIec);
        noLoad.grid.at(row, NoLoadSheet::descendingEoy) = asStored(p.descendingEoy);
        noLoad.grid.at(row, NoLoadSheet::descendingWeight) = asStored(p.descendingWeight);
    }
    for (int k = 1; k <= ShortCircuitSheet::points; ++k) {
        const ShortCircuitPoint& p = sampleShortCircuitPoints[static_cast<std::size_t>(k - 1)];
        const int row = ShortCircuitSheet::firstPointRow - 1 + k;
        shortCircuit.grid.at(row, ShortCircuitSheet::iec) = asStored(p.iec);
        shortCircuit.grid.at(row, ShortCircuitSheet::icc) = asStored(p.icc);
        shortCircuit.grid.at(row, ShortCircuitSheet::weight) = asStored(p.weight);
    }
}
