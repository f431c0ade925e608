// A data file given on the command line, read into both sheets with the
// program's own record reader.
#pragma once

#include "data/machine_data.h"

#include <filesystem>
#include <string>
#include <variant>

enum class MachineFileFault {
    Unreadable,  // no such file, or it cannot be opened
    Incomplete,  // fewer than 121 whole records
};

// Italian, for the terminal and the page.
std::string_view machineFileFaultText(MachineFileFault fault);
// "file-missing", "file-incomplete": the report's warning codes.
std::string_view machineFileFaultCode(MachineFileFault fault);

std::variant<MachineData, MachineFileFault> readMachineFile(const std::filesystem::path& file);
