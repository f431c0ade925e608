// The spreadsheet form of the two test sheets read into a data block, with
// no file system or platform: text in, sheets or the first error out.
#pragma once

#include "data/data_image.h"
#include "data/machine_data.h"

#include <string>
#include <string_view>
#include <variant>

struct ImportedSheets {
    MachineData data;  // every value already a 6-byte real
    // The data file image the program would save after typing the same
    // values into a fresh program: every byte outside the sheets is zero.
    DataImage image;
};

struct CsvImportError {
    // "SOURCE:LINE:COLUMN: message" in Italian (UTF-8), lines and columns
    // (fields) counted from 1.
    std::string message;
};

// Reads the layout written by the export: the "[prova a vuoto]" section
// (nine nameplate fields and statorConnection by name, then the table header
// and exactly 14 rows) and the "[prova di cortocircuito]" section (the same
// plus statorPhaseResistance and testTemperature, then exactly 5 rows). The
// separator is ',' or ';', whichever comes first outside quotes; with ';' a
// decimal comma is accepted. Quoted fields, a UTF-8 byte-order mark, CRLF,
// blank lines and trailing empty fields are accepted; a third column of a
// field line is a label for people and is ignored.
std::variant<ImportedSheets, CsvImportError> importCsv(std::string_view text, std::string_view sourceName);
