// The page: plain HTML with its style sheet inline and the pictures as data
// addresses, so that one file carries everything; on paper the summary and
// every file start on a page of their own.
#include "datatool/writers/report_html.h"

#include "data/format_real.h"
#include "datatool/writers/html_text.h"
#include "datatool/writers/sheet_tables.h"
#include "platform/cp437.h"
#include "platform/png_writer.h"

#include <array>
#include <string_view>

namespace {

constexpr std::string_view pageStyle = R"(
body { font-family: sans-serif; font-size: 11pt; margin: 1.5em; color: #111; }
h1 { font-size: 16pt; } h2 { font-size: 14pt; border-bottom: 2px solid #246; } h3 { font-size: 12pt; margin: 0.8em 0 0.3em; }
table { border-collapse: collapse; margin-bottom: 0.6em; }
th, td { border: 1px solid #999; padding: 1px 5px; }
td.n { text-align: right; font-family: monospace; white-space: pre; }
tr.avviso td, td.avviso { background: #ffe9a8; }
td.errore { background: #f7b9b9; font-weight: bold; }
.fogli { display: flex; flex-wrap: wrap; gap: 1.5em; }
.tabelle { display: flex; flex-wrap: wrap; gap: 0.8em; align-items: flex-start; }
.schermo { font-family: monospace; white-space: pre; background: #eef; padding: 4px; }
.diagrammi { display: flex; flex-wrap: wrap; gap: 0.8em; }
figure { margin: 0; width: 330px; break-inside: avoid; }
figure img { width: 320px; height: 240px; image-rendering: pixelated; border: 1px solid #555; }
figcaption { font-size: 9pt; }
.fuori { color: #a40000; font-weight: bold; }
section.archivio { break-before: page; }
@media print {
  body { margin: 0; font-size: 7pt; }
  h2 { font-size: 10pt; margin: 0 0 0.3em; } h3 { font-size: 8pt; margin: 0.4em 0 0.2em; }
  th, td { padding: 0 3px; }
  .fogli { gap: 0.8em; }
  .diagrammi { gap: 0.4%; flex-wrap: nowrap; }
  figure { width: 19.6%; } figure img { width: 100%; height: auto; } figcaption { font-size: 6pt; }
  a { color: inherit; text-decoration: none; }
}
)";

// The diagrams at the screen's own size.
constexpr PngOptions pagePictures{.scale = 1};

constexpr std::array<std::string_view, figureCount> figureHeadings{
    "EoY [V]", "Icc [A]", "R75 [Ω]", "Xs [Ω]", "Zs [Ω]", "angolo [°]", "SCR", "xs [pu]", "zs [pu]"};

std::string cell(std::string_view text, std::string_view cssClass = {}) {
    if (cssClass.empty()) return "<td>" + escapeHtml(text) + "</td>";
    return "<td class=\"" + std::string(cssClass) + "\">" + escapeHtml(text) + "</td>";
}

std::string figureCell(const std::optional<double>& value) {
    return cell(value ? cp437ToUtf8(formatReal(*value)) : std::string("—"), "n");
}

std::string checkCell(CheckCode code) {
    return cell(checkCodeName(code), code == CheckCode::Ok ? "" : "errore");
}

std::string anchor(int index) { return "archivio-" + std::to_string(index); }

std::string summaryHeader() {
    std::string html = "<table class=\"riassunto\"><tr><th>archivio</th><th>prova a vuoto</th><th>prova in corto</th>";
    for (const std::string_view h : figureHeadings) html += "<th>" + escapeHtml(h) + "</th>";
    return html + "<th>avvisi</th></tr>\n";
}

std::string summaryRow(const ReportRow& row, int index) {
    const bool warned = row.fault || !row.report.warnings.empty();
    std::string html = warned ? "<tr class=\"avviso\">" : "<tr>";
    html += "<td><a href=\"#" + anchor(index) + "\">" + escapeHtml(row.file) + "</a></td>";
    if (row.fault) {
        html += "<td class=\"errore\" colspan=\"" + std::to_string(figureCount + 2) + "\">" +
                escapeHtml(machineFileFaultText(*row.fault)) + "</td>";
    } else {
        html += checkCell(row.report.noLoadChecks) + checkCell(row.report.shortCircuitChecks);
        for (const std::optional<double>& f : figuresOf(row.report)) html += figureCell(f);
    }
    return html + cell(warningCodes(row)) + "</tr>\n";
}

std::string sheetHtml(const SheetTable& table) {
    std::string html = "<div><h3>" + escapeHtml(table.title) + "</h3><div class=\"tabelle\"><table>";
    for (const LabelledValue& v : table.nameplate) {
        html += "<tr><td>" + escapeHtml(v.label) + "</td>" + cell(v.value, "n") + "</tr>";
    }
    html += "</table><table>";
    if (!table.groups.empty()) {
        html += "<tr><th></th>";
        for (const ColumnGroup& g : table.groups) {
            html += "<th colspan=\"" + std::to_string(g.columns) + "\">" + escapeHtml(g.heading) + "</th>";
        }
        html += "</tr>";
    }
    html += "<tr><th>N°</th>";
    for (const std::string& h : table.headings) html += "<th>" + escapeHtml(h) + "</th>";
    html += "</tr>";
    for (std::size_t k = 0; k < table.rows.size(); ++k) {
        html += "<tr>" + cell(std::to_string(k + 1), "n");
        for (const std::string& value : table.rows[k]) html += cell(value, "n");
        html += "</tr>";
    }
    return html + "</table></div></div>\n";
}

std::string screenTextsHtml(std::string_view heading, const std::vector<std::string>& lines) {
    std::string html = "<div><h3>" + std::string(heading) + "</h3><div class=\"schermo\">";
    for (const std::string& line : lines) html += escapeHtml(line) + "\n";
    return html + "</div></div>\n";
}

std::string resultsHtml(const ReportRow& row) {
    std::string html = "<div class=\"fogli\">" +
                       screenTextsHtml("Prova a vuoto: risultato", row.report.noLoadScreenLines) +
                       screenTextsHtml("Prova in corto: risultato", row.report.shortCircuitScreenLines) + "</div>";
    html += "<table><tr><th>prova a vuoto</th><th>prova in corto</th>";
    for (const std::string_view h : figureHeadings) html += "<th>" + escapeHtml(h) + "</th>";
    html += "</tr><tr>" + cell(checkCodeText(row.report.noLoadChecks), row.report.noLoadChecks == CheckCode::Ok ? "" : "errore") +
            cell(checkCodeText(row.report.shortCircuitChecks),
                 row.report.shortCircuitChecks == CheckCode::Ok ? "" : "errore");
    for (const std::optional<double>& f : figuresOf(row.report)) html += figureCell(f);
    return html + "</tr></table>\n";
}

std::string warningsHtml(const MachineReport& report) {
    if (report.warnings.empty()) return "<h3>Avvisi</h3><p>nessuno</p>\n";
    std::string html = "<h3>Avvisi</h3><ul>";
    for (const Warning w : report.warnings) {
        html += "<li class=\"avviso\"><b>" + escapeHtml(warningCode(w)) + "</b>: " + escapeHtml(warningText(w)) + "</li>";
    }
    return html + "</ul>\n";
}

std::string pictureHtml(const DiagramPicture& picture) {
    std::string html = "<figure>";
    if (!picture.frame.empty()) {
        const std::optional<std::string> png = encodeFramePng(picture.frame.data(), pagePictures);
        if (png) html += "<img alt=\"" + escapeHtml(picture.title) + "\" src=\"" + dataUri("image/png", *png) + "\">";
    }
    html += "<figcaption><b>" + escapeHtml(picture.title) + "</b>";
    if (!picture.unavailable.empty()) html += "<br>non tracciato: " + escapeHtml(picture.unavailable);
    for (const QuestionAnswer& a : picture.answers) {
        html += "<br>" + escapeHtml(a.question) + " = " + escapeHtml(a.typed);
        if (!a.outOfRange.empty()) {
            html += " <span class=\"fuori\">(valore voluto " + escapeHtml(a.outOfRange) +
                    " fuori campo: usato il limite più vicino)</span>";
        }
    }
    return html + "</figcaption></figure>\n";
}

}  // namespace

std::string fileSectionHtml(const ReportRow& row, int index) {
    std::string html = "<section class=\"archivio\" id=\"" + anchor(index) + "\"><h2>" + escapeHtml(row.file) + "</h2>\n";
    if (row.fault) return html + "<p class=\"fuori\">" + escapeHtml(machineFileFaultText(*row.fault)) + "</p></section>\n";
    html += "<div class=\"fogli\">" + sheetHtml(noLoadTable(row.data.noLoad)) +
            sheetHtml(shortCircuitTable(row.data.shortCircuit)) + "</div>\n";
    html += resultsHtml(row) + warningsHtml(row.report) + "<h3>Diagrammi</h3><div class=\"diagrammi\">\n";
    for (const DiagramPicture& picture : row.pictures) html += pictureHtml(picture);
    return html + "</div></section>\n";
}

void ReportHtmlWriter::add(const ReportRow& row) {
    ++files_;
    summaryRows_ += summaryRow(row, files_);
    sections_ += fileSectionHtml(row, files_);
}

std::string ReportHtmlWriter::page() const {
    std::string html = "<!DOCTYPE html>\n<html lang=\"it\"><head><meta charset=\"utf-8\">"
                       "<title>Alternatore: rapporto delle prove</title><style>" +
                       std::string(pageStyle) + "</style></head><body>\n<h1>Rapporto delle prove dell'alternatore</h1>\n";
    html += "<p>" + std::to_string(files_) + " archivi. Righe evidenziate: archivi con avvisi.</p>\n";
    html += summaryHeader() + summaryRows_ + "</table>\n";
    html += "<h3>Avvisi possibili</h3><ul>";
    for (int w = 0; w < warningCount; ++w) {
        const auto warning = static_cast<Warning>(w);
        html += "<li><b>" + escapeHtml(warningCode(warning)) + "</b>: " + escapeHtml(warningText(warning)) + "</li>";
    }
    for (const MachineFileFault fault : {MachineFileFault::Unreadable, MachineFileFault::Incomplete}) {
        html += "<li><b>" + escapeHtml(machineFileFaultCode(fault)) + "</b>: " + escapeHtml(machineFileFaultText(fault)) + "</li>";
    }
    return html + "</ul>\n" + sections_ + "</body></html>\n";
}
