// The class report in its three forms: aligned text lines for the terminal,
// CSV data, and a self-contained HTML page.
#pragma once

#include "datatool/report_row.h"

#include <span>
#include <string>

// A header, then one line per file with the screens' number texts and its
// warnings, then the explanation of every warning that occurs. UTF-8.
std::string reportText(std::span<const ReportRow> rows);

// The header line, exactly
// file,no_load_checks,short_circuit_checks,EoY_V,Icc_A,R75_ohm,Xs_ohm,Zs_ohm,angle_deg,SCR,xs_pu,zs_pu,warnings
// then a line per file; numbers in full precision, an empty cell where a
// value is not defined.
std::string reportCsv(std::span<const ReportRow> rows);
