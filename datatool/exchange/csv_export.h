// The two test sheets in the spreadsheet layout that the import reads.
#pragma once

#include "data/machine_data.h"
#include "datatool/exchange/csv_writer.h"

#include <string>

// Both sections with every nameplate field, its sheet label in a third
// column, and the measurement tables; each value as the shortest text that
// imports to the same stored value. Lines end in "\n"; texts are UTF-8.
std::string exportCsv(const MachineData& data, CsvDialect dialect);

// The same layout with every value 0 and no connection: the form a teacher
// fills in and imports.
std::string templateCsv(CsvDialect dialect);
