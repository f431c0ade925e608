// A data file read into both sheets as the program reads it, or why it is
// no data file: from a path on the command line, or from bytes already read.
#pragma once

#include "data/machine_data.h"
#include "data/read_regular_file.h"

#include <cstdint>
#include <filesystem>
#include <span>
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
    CsvRefused,   // a CSV given to the class report that does not import (its message says why)
    OtherKind,    // a picture, a document, an archive: its first bytes tell which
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

// The first bytes of a file that holds a data file: the sheets of its first
// 121 records as a load takes them, or what the bytes are instead.
std::variant<MachineData, MachineFileFault> machineFromBytes(std::span<const std::uint8_t> bytes);

// The file found as the load screen finds it (the exact name, else the one
// that matches it but for the case of ASCII letters) and read through the
// program's regular-file reader: at most `limit` bytes, or with Refuse
// TooLarge beyond them.
std::variant<std::vector<std::uint8_t>, FileReadFault> readLocatedFile(const std::filesystem::path& file,
                                                                       std::size_t limit, BeyondLimit beyond);

// What a reader fault makes of a file that should be a data file.
MachineFileFault machineFileFaultOf(FileReadFault fault);

std::variant<MachineData, MachineFileFault> readMachineFile(const std::filesystem::path& file);
