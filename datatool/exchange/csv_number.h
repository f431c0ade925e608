// A sheet value read from one CSV field, with the decimal marks each
// dialect allows: the point always, the comma where it cannot be a
// separator (a ';' or tab file, or a quoted field of a ',' file).
#pragma once

#include "datatool/exchange/csv_records.h"

#include <string>
#include <variant>

// The value rounded to a 6-byte real as the editor rounds what is typed, or
// the Italian message of why the field is no sheet value (not a number, a
// thousands separator, negative, beyond the 6-byte real).
std::variant<double, std::string> readSheetNumber(const CsvField& field);
