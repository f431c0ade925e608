// Per-sheet parameters and cell anchors of the two test sheets.
#include "sheets/sheet_layout.h"

namespace {

// Translates a sheet kind and a 1-based (row, column) into grid limits, a pixel anchor and the
// stored value. Each sheet is a single grid in which the nameplate rows come first and the
// measurement rows follow; lastNameplateRow is the border between them. The cursor loop uses that
// border to hold the cursor in the value column, and cellAnchor uses it to switch to the second
// vertical origin.
constexpr SheetLayout noLoadLayout{decltype(NoLoadSheet::grid)::rows,
                                   decltype(NoLoadSheet::grid)::columns,
                                   {NoLoadSheet::firstPointRow, 1},
                                   connectionRow,
                                   NoLoadSheet::valueColumn};
// This nameplate runs to the testTemperature row instead of ending at the connection row.
constexpr SheetLayout shortCircuitLayout{decltype(ShortCircuitSheet::grid)::rows,
                                         decltype(ShortCircuitSheet::grid)::columns,
                                         {ShortCircuitSheet::firstPointRow, 1},
                                         testTemperature,
                                         ShortCircuitSheet::valueColumn};

// Nameplate rows stand 15 pixels apart from y = 20; the measurement rows
// continue below the table heading, and the columns 66 pixels apart.
constexpr int firstNameplateY = 20;
constexpr int rowSpacing = 15;
constexpr int columnSpacing = 66;

struct AnchorOrigin {
    int firstColumnX;
    int firstPointY;
};
constexpr AnchorOrigin noLoadAnchors{52, 219};
// Column 1 starts at 184 = 52 + 2 * 66, level with column 3 of the no-load sheet.
constexpr AnchorOrigin shortCircuitAnchors{184, 249};

}  // namespace

const SheetLayout& sheetLayout(SheetKind kind) { return kind == SheetKind::NoLoad ? noLoadLayout : shortCircuitLayout; }

CellAnchor cellAnchor(SheetKind kind, SheetCell cell) {
    const SheetLayout& layout = sheetLayout(kind);
    const AnchorOrigin& origin = kind == SheetKind::NoLoad ? noLoadAnchors : shortCircuitAnchors;
    const int x = origin.firstColumnX + columnSpacing * (cell.column - 1);
    // The row after the nameplate gets offset 0, hence the extra - 1. On the no-load sheet, column
    // 3 of the second row below the nameplate lies at x = 52 + 66 * 2 = 184, y = 219 + 15 * 1 =
    // 234.
    const int y = cell.row <= layout.lastNameplateRow
                      ? firstNameplateY + rowSpacing * (cell.row - 1)
                      : origin.firstPointY + rowSpacing * (cell.row - layout.lastNameplateRow - 1);
    return {x, y};
}

// The reference leads into `data` itself: editCell stores a new value by assigning through it.
double& sheetValue(MachineData& data, SheetKind kind, SheetCell cell) {
    return kind == SheetKind::NoLoad ? data.noLoad.grid.at(cell.row, cell.column)
                                     : data.shortCircuit.grid.at(cell.row, cell.column);
}

double sheetValue(const MachineData& data, SheetKind kind, SheetCell cell) {
    return kind == SheetKind::NoLoad ? data.noLoad.grid.at(cell.row, cell.column)
                                     : data.shortCircuit.grid.at(cell.row, cell.column);
}

std::string& sheetConnection(MachineData& data, SheetKind kind) {
    return kind == SheetKind::NoLoad ? data.noLoad.statorConnection : data.shortCircuit.statorConnection;
}

const std::string& sheetConnection(const MachineData& data, SheetKind kind) {
    return kind == SheetKind::NoLoad ? data.noLoad.statorConnection : data.shortCircuit.statorConnection;
}
