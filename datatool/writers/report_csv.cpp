// The data form of the report, for spreadsheets and scripts.
#include "datatool/writers/report_csv.h"

#include "datatool/exchange/real_text.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 18> csvHeader{"file",        "no_load_checks", "short_circuit_checks",
                                                     "EoY_V",       "Icc_A",          "R75_ohm",
                                                     "Xs_ohm",      "Zs_ohm",         "angle_deg",
                                                     "SCR",         "xs_pu",          "zs_pu",
                                                     "warnings",    "SCR_points",     "Xs_unsat_ohm",
                                                     "xs_unsat_pu", "copy_of",        "off_curve"};
constexpr int suggestedDigits = 6;
// More than a line takes, but for long names and many findings.
constexpr std::size_t roomPerLine = 512;

std::string_view tableCode(ReadingTable table) {
    switch (table) {
        case ReadingTable::Ascending: return "ascending";
        case ReadingTable::Descending: return "descending";
        case ReadingTable::ShortCircuit: return "short-circuit";
    }
    return "";
}

std::string copyOf(const CopyReport& copies) {
    std::string text;
    const auto add = [&](const std::string& entry) { text += (text.empty() ? "" : "|") + entry; };
    for (const CopyMention& m : copies.mentions)
        add(m.differences == 0 ? m.file : m.file + "~" + std::to_string(m.differences));
    if (const std::size_t more = copies.moreIdentical + copies.moreNear; more > 0) add("+" + std::to_string(more));
    return text;
}

std::string offCurve(const MachineReport& report) {
    std::string text;
    for (const OffCurveFinding& f : report.offCurve) {
        if (!text.empty()) text += '|';
        text += std::string(tableCode(f.table)) + ":" + std::to_string(f.point) + ":" + shortestRealText(f.value) +
                ":" + significantText(f.suggested, suggestedDigits) + ":" + f.meant;
    }
    return text;
}

std::string csvLine(const ReportRow& row) {
    CsvWriter csv(CsvDialect::Comma);
    const auto numbers = [&](const auto& figures) {
        for (const std::optional<double>& figure : figures) {
            if (figure) {
                csv.exactNumber(*figure);
            } else {
                csv.field("");
            }
        }
    };
    csv.field(row.file);
    if (row.fault) {
        for (int i = 0; i < 2 + figureCount; ++i) csv.field("");
        csv.field(warningCodes(row));
        for (int i = 0; i < standardFigureCount + 2; ++i) csv.field("");
    } else {
        csv.field(checkCodeName(row.report.noLoadChecks));
        csv.field(checkCodeName(row.report.shortCircuitChecks));
        numbers(figuresOf(row.report));
        csv.field(warningCodes(row));
        numbers(standardFiguresOf(row.report));
        csv.field(copyOf(row.copies));
        csv.field(offCurve(row.report));
    }
    csv.endLine();
    return csv.take();
}

}  // namespace

ReportCsvWriter::ReportCsvWriter(std::size_t rows) {
    lines_.reserve(rows * roomPerLine);
    CsvWriter csv(CsvDialect::Comma);
    for (const std::string_view name : csvHeader) csv.field(name);
    csv.endLine();
    lines_.add(csv.take());
}

void ReportCsvWriter::add(const ReportRow& row) { lines_.add(csvLine(row)); }

// The header is the first line.
void ReportCsvWriter::replace(std::size_t index, const ReportRow& row) { lines_.replace(index + 1, csvLine(row)); }
