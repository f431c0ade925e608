// Both test sheets as labelled tables of screen texts (UTF-8): the sheets'
// own labels and units, every value as the sheet shows it.
#pragma once

#include "data/machine_data.h"

#include <string>
#include <vector>

struct LabelledValue {
    int row;            // nameplate row
    std::string label;  // "potenza nominale [VA]"
    std::string value;  // formatReal text, or the connection text
};

struct ColumnGroup {
    std::string heading;  // "CRESCENTE"
    int columns;
};

struct SheetTable {
    std::string title;
    std::vector<LabelledValue> nameplate;
    std::vector<ColumnGroup> groups;  // empty: no group headings
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;  // point by point
};

SheetTable noLoadTable(const NoLoadSheet& sheet);
SheetTable shortCircuitTable(const ShortCircuitSheet& sheet);

// The table as terminal lines: nameplate lines with the sheet's padded
// labels, then the measurement table with the point numbers.
std::string sheetTableText(const SheetTable& table);
