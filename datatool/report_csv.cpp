// The data form of the report, for spreadsheets and scripts.
#include "datatool/report_outputs.h"

#include "datatool/csv_writer.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 13> csvHeader{
    "file",   "no_load_checks", "short_circuit_checks", "EoY_V", "Icc_A", "R75_ohm", "Xs_ohm",
    "Zs_ohm", "angle_deg",      "SCR",                  "xs_pu", "zs_pu", "warnings"};

}  // namespace

std::string reportCsv(std::span<const ReportRow> rows) {
    CsvWriter csv(CsvDialect::Comma);
    for (const std::string_view name : csvHeader) csv.field(name);
    csv.endLine();
    for (const ReportRow& row : rows) {
        csv.field(row.file);
        if (row.fault) {
            csv.field("");
            csv.field("");
            for (int i = 0; i < figureCount; ++i) csv.field("");
        } else {
            csv.field(checkCodeName(row.report.noLoadChecks));
            csv.field(checkCodeName(row.report.shortCircuitChecks));
            for (const std::optional<double>& figure : figuresOf(row.report)) {
                if (figure) {
                    csv.exactNumber(*figure);
                } else {
                    csv.field("");
                }
            }
        }
        csv.field(warningCodes(row));
        csv.endLine();
    }
    return csv.take();
}
