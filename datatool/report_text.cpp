// The terminal form of the report: fixed columns of 7-character screen
// numbers, so that a class reads down one column.
#include "datatool/report_outputs.h"

#include "data/format_real.h"
#include "datatool/text_columns.h"
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, figureCount> figureHeadings{
    "EoY [V]", "Icc [A]", "R75 [Ω]", "Xs [Ω]", "Zs [Ω]", "ang.[°]", "SCR", "xs [pu]", "zs [pu]"};
// A screen number is 7 characters, 8 for a negative value that carries.
constexpr std::size_t figureWidth = 9;
constexpr std::size_t checkWidth = 16;
constexpr std::string_view undefinedFigure = "-";

std::string figureText(const std::optional<double>& value) {
    return padLeft(value ? cp437ToUtf8(formatReal(*value)) : std::string(undefinedFigure), figureWidth);
}

}  // namespace

std::string reportText(std::span<const ReportRow> rows) {
    std::size_t nameWidth = terminalColumns("archivio");
    for (const ReportRow& row : rows) nameWidth = std::max(nameWidth, terminalColumns(row.file));

    std::string out = padRight("archivio", nameWidth) + "  " + padRight("a vuoto", checkWidth) +
                      padRight("in corto", checkWidth);
    for (const std::string_view heading : figureHeadings) out += padLeft(heading, figureWidth);
    out += "  avvisi\n";

    std::array<bool, warningCount> seen{};
    for (const ReportRow& row : rows) {
        out += padRight(row.file, nameWidth) + "  ";
        if (row.fault) {
            out += "non leggibile: " + std::string(machineFileFaultText(*row.fault)) + "\n";
            continue;
        }
        const MachineReport& r = row.report;
        out += padRight(checkCodeName(r.noLoadChecks), checkWidth) + padRight(checkCodeName(r.shortCircuitChecks), checkWidth);
        for (const std::optional<double>& figure : figuresOf(r)) out += figureText(figure);
        out += "  " + warningCodes(row) + "\n";
        for (const Warning w : r.warnings) seen[static_cast<std::size_t>(w)] = true;
    }

    if (std::find(seen.begin(), seen.end(), true) != seen.end()) out += "\navvisi:\n";
    for (int w = 0; w < warningCount; ++w) {
        const auto warning = static_cast<Warning>(w);
        if (seen[static_cast<std::size_t>(w)]) {
            out += "  " + std::string(warningCode(warning)) + ": " + std::string(warningText(warning)) + "\n";
        }
    }
    return out;
}
