// The class report as CSV data, numbers in full precision, built a file at
// a time (a line a file, so that one can be written again).
#pragma once

#include "datatool/evaluation/report_row.h"
#include "datatool/exchange/csv_writer.h"
#include "datatool/writers/row_texts.h"

#include <cstddef>
#include <string>
#include <string_view>

class ReportCsvWriter {
public:
    // Starts with the header line, exactly
    // file,no_load_checks,short_circuit_checks,EoY_V,Icc_A,R75_ohm,Xs_ohm,Zs_ohm,angle_deg,SCR,xs_pu,zs_pu,warnings,
    // SCR_points,Xs_unsat_ohm,xs_unsat_pu,copy_of,off_curve
    // (the columns after the warnings came later, and stand after them so
    // that a reader of the earlier columns by position reads them still).
    // `rows`: how many will be added, to make room for them at once.
    explicit ReportCsvWriter(std::size_t rows = 0);

    // The row's line: numbers in full precision, an empty cell where a value
    // is not defined. copy_of names the files with the same measurements,
    // NAME for an identical one and NAME~N for one that differs in N values,
    // joined by "|", with "+N" for N more; off_curve gives each reading off
    // the curve as TABLE:POINT:VALUE:SUGGESTED:MEANT (TABLE ascending,
    // descending or short-circuit; MEANT empty where no decimal point
    // moved brings it back), joined by "|".
    void add(const ReportRow& row);
    // The line of the row added `index`-th (from 0), written again.
    void replace(std::size_t index, const ReportRow& row);

    // The whole text, once every row is added; valid until the next change.
    std::string_view text() { return lines_.joined(); }

private:
    RowTexts lines_;  // the header, then a line a row
};
