// The class report as CSV data, numbers in full precision, built a file at
// a time.
#pragma once

#include "datatool/evaluation/report_row.h"
#include "datatool/exchange/csv_writer.h"

#include <string>

class ReportCsvWriter {
public:
    // Starts with the header line, exactly
    // file,no_load_checks,short_circuit_checks,EoY_V,Icc_A,R75_ohm,Xs_ohm,Zs_ohm,angle_deg,SCR,xs_pu,zs_pu,warnings
    ReportCsvWriter();

    // The row's line: numbers in full precision, an empty cell where a value
    // is not defined.
    void add(const ReportRow& row);

    // The whole text, once every row is added.
    std::string take() { return csv_.take(); }

private:
    CsvWriter csv_;
};
