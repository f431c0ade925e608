// A data file given on the command line, read into both sheets as the
// program reads it, or why it is no data file.
#pragma once

#include "data/machine_data.h"
#include "data/read_regular_file.h"

#include <filesystem>
#include <string>
#include <variant>

enum class MachineFileFault {
    Unreadable,   // it cannot be opened (permissions) or read
    Incomplete,   // fewer than 121 whole records
    Missing,      // no such file
    Directory,    // a folder
    NotRegular,   // a FIFO, a device or a socket: never waited on
    Spreadsheet,  // a spreadsheet program's own file (.xlsx, .ods, .xls)
    CsvText,      // text, no data file: what import reads
};

// Italian, for the terminal and the page: what it is and what to do.
std::string_view machineFileFaultText(MachineFileFault fault);
// "file-missing" (cannot be read as a data file at all), "file-incomplete":
// the report's warning codes.
std::string_view machineFileFaultCode(MachineFileFault fault);
// The same in Italian, a few words: "archivio non leggibile", "archivio incompleto".
std::string_view machineFileFaultLabel(MachineFileFault fault);

// Why an input of the tool was not read, for one line after its name.
std::string_view fileReadFaultText(FileReadFault fault);

std::variant<MachineData, MachineFileFault> readMachineFile(const std::filesystem::path& file);
