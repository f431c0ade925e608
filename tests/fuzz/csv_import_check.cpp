// The properties of the import that no text may break.
#include "fuzz/csv_import_check.h"

#include "data/data_image.h"
#include "data/real6.h"
#include "datatool/exchange/csv_export.h"
#include "datatool/exchange/csv_import.h"
#include "datatool/exchange/text_echo.h"

#include <cmath>
#include <variant>

namespace {

// Puts one text through the CSV import and collects each broken property as a line of text. A
// refused text is judged by its message alone. An accepted one has its cells checked, its image
// compared with a freshly packed one, and its sheets exported and imported again in both dialects.
// Sheets are compared through their image bytes, so a difference in any saved field counts.
constexpr std::string_view sourceName = "fuzz.csv";

// Passing the full length as the limit keeps a long message from being cut, which would look like
// an unclean one.
bool isCleanLine(std::string_view message) { return isUtf8(message) && echoText(message, message.size()) == message; }

template <typename Sheet>
void checkValues(const Sheet& sheet, std::string_view name, std::vector<std::string>& findings) {
    for (int row = 1; row <= sheet.grid.rows; ++row) {
        for (int column = 1; column <= sheet.grid.columns; ++column) {
            const double value = sheet.grid.at(row, column);
            // The finite test comes first, so the rounding never sees NaN or infinity. A plain
            // double 0.1 would be reported: its mantissa is longer than a 6-byte real's, so
            // rounding changes it.
            if (!std::isfinite(value) || value < 0 || roundToReal6(value) != value) {
                findings.push_back(std::string(name) + " cell (" + std::to_string(row) + ", " + std::to_string(column) +
                                   ") holds " + std::to_string(value));
            }
        }
    }
    if (sheet.statorConnection.size() > 30) findings.push_back(std::string(name) + " connection longer than 30");
}

}  // namespace

std::vector<std::string> checkCsvImport(std::string_view text) {
    std::vector<std::string> findings;
    const auto result = importCsv(text, sourceName);
    if (const auto* error = std::get_if<CsvImportError>(&result)) {
        if (!error->message.starts_with(std::string(sourceName) + ":") || !isCleanLine(error->message)) {
            findings.push_back("message not one clean line: " + echoText(error->message, 200));
        }
        return findings;
    }
    const ImportedSheets& imported = std::get<ImportedSheets>(result);
    checkValues(imported.data.noLoad, "no-load", findings);
    checkValues(imported.data.shortCircuit, "short-circuit", findings);
    // Packed with empty results, so the imported image must carry none either; a failed packing
    // counts as a finding too.
    const auto packed = packDataImage(imported.data, ComputedResults{});
    if (!packed || packed->bytes != imported.image.bytes) findings.push_back("image differs from the sheets' own");
    for (const CsvDialect dialect : {CsvDialect::Comma, CsvDialect::Semicolon}) {
        const auto again = importCsv(exportCsv(imported.data, dialect), sourceName);
        const auto* back = std::get_if<ImportedSheets>(&again);
        if (!back) {
            findings.push_back("its export does not import: " + std::get<CsvImportError>(again).message);
        } else if (back->image.bytes != imported.image.bytes) {
            findings.push_back(std::string("its export imports differently in the ") +
                               (dialect == CsvDialect::Comma ? "','" : "';'") + " dialect");
        }
    }
    return findings;
}
