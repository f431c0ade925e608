// The data form of the report, for spreadsheets and scripts.
#include "datatool/writers/report_csv.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 13> csvHeader{
    "file",   "no_load_checks", "short_circuit_checks", "EoY_V", "Icc_A", "R75_ohm", "Xs_ohm",
    "Zs_ohm", "angle_deg",      "SCR",                  "xs_pu", "zs_pu", "warnings"};

}  // namespace

ReportCsvWriter::ReportCsvWriter() : csv_(CsvDialect::Comma) {
    for (const std::string_view name : csvHeader) csv_.field(name);
    csv_.endLine();
}

void ReportCsvWriter::add(const ReportRow& row) {
    csv_.field(row.file);
    if (row.fault) {
        csv_.field("");
        csv_.field("");
        for (int i = 0; i < figureCount; ++i) csv_.field("");
    } else {
        csv_.field(checkCodeName(row.report.noLoadChecks));
        csv_.field(checkCodeName(row.report.shortCircuitChecks));
        for (const std::optional<double>& figure : figuresOf(row.report)) {
            if (figure) {
                csv_.exactNumber(*figure);
            } else {
                csv_.field("");
            }
        }
    }
    csv_.field(warningCodes(row));
    csv_.endLine();
}
