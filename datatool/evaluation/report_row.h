// One row of the class report: a file named on the command line and either
// its evaluation or why it could not be read.
#pragma once

#include "datatool/evaluation/diagram_picture.h"
#include "datatool/evaluation/machine_file.h"
#include "datatool/evaluation/machine_report.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

struct ReportRow {
    std::string file;  // as given, UTF-8
    std::optional<MachineFileFault> fault;
    MachineData data;      // when read
    MachineReport report;  // when read
    std::vector<DiagramPicture> pictures;  // when read and asked for
};

// Whether a row gets the pictures of its diagrams: they are drawn by the
// screens and take most of the evaluation's time.
enum class DiagramPictures { Left, Drawn };

ReportRow reportFile(const std::string& file, DiagramPictures pictures);

// The warning codes of the row joined by "+", or the file fault's code.
std::string warningCodes(const ReportRow& row);

// The figures of a row in the order of the report's columns after the two
// check codes: EoY, Icc, R75, Xs, Zs, angle, SCR, xs, zs.
inline constexpr int figureCount = 9;
std::array<std::optional<double>, figureCount> figuresOf(const MachineReport& report);
