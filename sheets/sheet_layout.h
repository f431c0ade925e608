// The geometry the sheet editor shares with the sheet drawing: grid size,
// first cursor cell, nameplate rows and value column of each test sheet, the
// text anchor of every cell, and access to the cell a (row, column) names.
#pragma once

#include "data/machine_data.h"

#include <string>

// The sheet the editor works on.
enum class SheetKind { NoLoad, ShortCircuit };

struct SheetCell {
    int row;
    int column;
    friend bool operator==(const SheetCell&, const SheetCell&) = default;
};

struct SheetLayout {
    int rows;
    int columns;
    SheetCell firstCursorCell;
    int lastNameplateRow;  // nameplate rows 1..lastNameplateRow hold one value each
    int valueColumn;       // the column of the nameplate values
};

const SheetLayout& sheetLayout(SheetKind kind);

// Top-left pixel of a cell's value text, in work-area coordinates.
struct CellAnchor {
    int x;
    int y;
};
CellAnchor cellAnchor(SheetKind kind, SheetCell cell);

// The stator connection row is edited as text; its reals stay zero.
inline constexpr int connectionRow = statorConnectionRow;

double& sheetValue(MachineData& data, SheetKind kind, SheetCell cell);
double sheetValue(const MachineData& data, SheetKind kind, SheetCell cell);
std::string& sheetConnection(MachineData& data, SheetKind kind);
const std::string& sheetConnection(const MachineData& data, SheetKind kind);
