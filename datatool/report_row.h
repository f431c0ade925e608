// One row of the class report: a file named on the command line and either
// its evaluation or why it could not be read.
#pragma once

#include "datatool/machine_file.h"
#include "datatool/machine_report.h"

#include <optional>
#include <string>

struct ReportRow {
    std::string file;  // as given, UTF-8
    std::optional<MachineFileFault> fault;
    MachineData data;      // when read
    MachineReport report;  // when read
};

ReportRow reportFile(const std::string& file);

// The warning codes of the row joined by "+", or the file fault's code.
std::string warningCodes(const ReportRow& row);

// The figures of a row in the order of the report's columns after the two
// check codes: EoY, Icc, R75, Xs, Zs, angle, SCR, xs, zs.
inline constexpr int figureCount = 9;
std::array<std::optional<double>, figureCount> figuresOf(const MachineReport& report);
