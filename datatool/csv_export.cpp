// Writing the spreadsheet layout, quoting a field only where a spreadsheet
// or the import would otherwise read it differently.
#include "datatool/csv_export.h"

#include "datatool/real_text.h"
#include "datatool/sheet_fields.h"
#include "platform/cp437.h"

#include <span>
#include <string_view>

namespace {

// Renders the two test sheets as one text of two sections, each with a title, named nameplate
// lines, a table header and the measured points. writeSection walks a sheet in the order the
// import expects and passes each cell to CsvWriter, which adds separators, quotes and line ends
// and gathers the text until take() hands it over. The dialect sets separator and decimal mark
// together, so the decimal mark is never the separator.
class CsvWriter {
public:
    explicit CsvWriter(CsvDialect dialect)
        : separator_(dialect == CsvDialect::Semicolon ? ';' : ','),
          mark_(dialect == CsvDialect::Semicolon ? DecimalMark::Comma : DecimalMark::Point) {}

    void field(std::string_view text) {
        if (!lineStart_) out_ += separator_;
        lineStart_ = false;
        if (!needsQuotes(text)) {
            out_ += text;
            return;
        }
        out_ += '"';
        for (const char c : text) {
            // An inner quote is doubled: a"b is written as "a""b".
            if (c == '"') out_ += '"';
            out_ += c;
        }
        out_ += '"';
    }
    void number(double value) { field(shortestRealText(value, mark_)); }
    void endLine() {
        out_ += '\n';
        lineStart_ = true;
    }
    // Moves the text out, so it has to be the last call on the writer.
    std::string take() { return std::move(out_); }

private:
    // Separators, quotes and line ends inside a field, and blanks at its
    // ends, which the import trims from unquoted fields.
    bool needsQuotes(std::string_view text) const {
        if (text.find_first_of(std::string{separator_, '"', '\n', '\r'}) != std::string_view::npos) return true;
        // The test for empty text comes first because front() and back() need a character.
        return !text.empty() && (text.front() == ' ' || text.back() == ' ' || text.front() == '\t' ||
                                 text.back() == '\t');
    }

    char separator_;
    DecimalMark mark_;
    std::string out_;
    bool lineStart_ = true;
};

template <typename Sheet>
void writeSection(CsvWriter& csv, std::string_view title, std::span<const NameplateField> fields,
                  std::span<const std::string_view> columns, const Sheet& sheet) {
    csv.field(title);
    csv.endLine();
    for (const NameplateField& f : fields) {
        csv.field(f.name);
        if (f.row == statorConnectionRow) {
            // The sheet holds code page 437, the file UTF-8.
            csv.field(cp437ToUtf8(sheet.statorConnection));
        } else {
            csv.number(sheet.nameplate(f.row));
        }
        // A label for people; the import reads only the name and the value.
        csv.field(plainNameplateLabel(f.row));
        csv.endLine();
    }
    for (const std::string_view column : columns) csv.field(column);
    csv.endLine();
    for (int row = Sheet::firstPointRow; row < Sheet::firstPointRow + Sheet::points; ++row) {
        // Grid columns count from 1, in the order of the header names.
        for (int column = 1; column <= static_cast<int>(columns.size()); ++column) {
            csv.number(sheet.grid.at(row, column));
        }
        csv.endLine();
    }
}

}  // namespace

std::string exportCsv(const MachineData& data, CsvDialect dialect) {
    CsvWriter csv(dialect);
    writeSection(csv, noLoadSectionTitle, noLoadFields, noLoadColumnNames, data.noLoad);
    writeSection(csv, shortCircuitSectionTitle, shortCircuitFields, shortCircuitColumnNames, data.shortCircuit);
    return csv.take();
}
