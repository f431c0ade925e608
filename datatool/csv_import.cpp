// Reading the spreadsheet layout: the text is first cut into records of
// fields (quotes, separators, line ends), then the records are matched
// against the two sections. The first fault ends the reading with its place.
#include "datatool/csv_import.h"

#include "data/parse_real.h"
#include "data/real6.h"
#include "datatool/sheet_fields.h"
#include "platform/cp437.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace {

// Turns CSV text into two filled sheets and their data image, or into one message that gives
// source, line and field. The separator is detected first, because RecordSplitter needs it to cut
// fields and SectionReader needs it to decide whether a comma is a decimal mark. SectionReader
// then moves a single cursor through the records: title, named fields, header and rows of the
// first section, the same for the second, then the end. Faults are thrown as ImportFault from any
// depth and become a CsvImportError in importCsv. Sheets are filled only after the whole text has
// been accepted.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t longestEchoedText = 40;

struct Field {
    std::string text;
    int line;    // where the field begins
    int column;  // field number from 1
    // Tells a deliberate "" from an empty unquoted field, which is dropped at the end of a record.
    bool quoted;
};

// The splitter stores a record only if it has at least one field, so SectionReader may call
// fields.front() without a check.
struct Record {
    int line;
    std::vector<Field> fields;
};

// Thrown by the splitter and the reader and caught in importCsv, so it never leaves this unit as
// an exception.
struct ImportFault {
    int line;
    int column;
    std::string message;
};

// The field as the user wrote it, for a message: quoted, cut when long,
// control characters shown as '?' so that nothing reaches the terminal raw.
std::string echo(std::string_view text) {
    std::string shown;
    for (const char c : text.substr(0, longestEchoedText)) {
        const auto byte = static_cast<unsigned char>(c);
        shown += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    if (text.size() > longestEchoedText) shown += "…";
    return "\"" + shown + "\"";
}

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// Takes the first ',' or ';' outside quotes, so a comma inside a quoted text does not decide. A
// doubled quote flips the state twice and leaves it as it was. Text with neither character falls
// back to ','.
char detectSeparator(std::string_view text) {
    bool insideQuotes = false;
    for (const char c : text) {
        if (c == '"') insideQuotes = !insideQuotes;
        if (!insideQuotes && (c == ',' || c == ';')) return c;
    }
    return ',';
}

// Line ends are left out on purpose: skipping blanks must not run on into the next record.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Cuts the text into records. A quoted field may hold separators, line ends
// and doubled quotes; an unquoted one is trimmed of blanks. Trailing empty
// fields are dropped, and a record left without fields (a blank line) is
// skipped.
class RecordSplitter {
public:
    RecordSplitter(std::string_view text, char separator) : text_(text), separator_(separator) {}

    std::vector<Record> split() {
        std::vector<Record> records;
        while (position_ < text_.size()) {
            Record record{line_, {}};
            bool endOfRecord = false;
            while (!endOfRecord) {
                // Field numbers count from 1, so the count before the push plus one is this
                // field's column.
                record.fields.push_back(readField(static_cast<int>(record.fields.size()) + 1));
                endOfRecord = !takeSeparator();
            }
            // Spreadsheets pad short rows with separators: `a,b,,` keeps two fields and `,,,`
            // none, while a quoted "" at the end stays.
            while (!record.fields.empty() && record.fields.back().text.empty() && !record.fields.back().quoted) {
                record.fields.pop_back();
            }
            if (!record.fields.empty()) records.push_back(std::move(record));
        }
        return records;
    }

private:
    bool atEnd() const { return position_ >= text_.size(); }
    char current() const { return text_[position_]; }
    bool atLineEnd() const { return current() == '\n' || current() == '\r'; }

    // Past the separator after a field: true; past the line end (or at the
    // end of the text): false.
    bool takeSeparator() {
        // The last line needs no line end; the end of the text closes its record as well.
        if (atEnd()) return false;
        if (current() == separator_) {
            ++position_;
            return true;
        }
        // CR and LF are each optional here, so LF, CRLF and a lone CR all pass as a single line
        // end and advance line_ once.
        if (current() == '\r') ++position_;
        if (!atEnd() && current() == '\n') ++position_;
        ++line_;
        return false;
    }

    // Reads one field and stops on the separator, the line end or the end of the text, which
    // takeSeparator then consumes. The line is noted at the start because a quoted field may run
    // over several.
    Field readField(int column) {
        Field field{{}, line_, column, false};
        std::size_t start = position_;
        while (!atEnd() && isBlank(current())) ++position_;
        // Blanks before an opening quote are allowed, so the quote is looked for after them. A
        // quote later in an unquoted field is ordinary text.
        if (atEnd() || current() != '"') {
            position_ = start;
            while (!atEnd() && current() != separator_ && !atLineEnd()) ++position_;
            field.text = trimmed(text_.substr(start, position_ - start));
            return field;
        }
        field.quoted = true;
        ++position_;
        for (;;) {
            // Reported at the line where the field begins, since by now line_ has moved on to the
            // end of the text.
            if (atEnd()) throw ImportFault{field.line, column, "virgolette aperte e mai chiuse"};
            const char c = current();
            ++position_;
            if (c == '"') {
                // A quote followed by another stands for one quote character; followed by anything
                // else, it closes the field. Thus "a""b" gives a"b.
                if (atEnd() || current() != '"') break;
                ++position_;
            } else if (c == '\n') {
                // Keeps later faults on the right line when a quoted text holds line ends; a CRLF
                // counts once, at its LF.
                ++line_;
            }
            field.text += c;
        }
        while (!atEnd() && isBlank(current())) ++position_;
        // After the closing quote only blanks may precede the separator: `"a" ,` passes and `"a"b`
        // is a fault.
        if (!atEnd() && current() != separator_ && !atLineEnd()) {
            throw ImportFault{line_, column, "atteso il separatore dopo le virgolette chiuse"};
        }
        return field;
    }

    std::string_view text_;
    char separator_;
    std::size_t position_ = 0;
    int line_ = 1;
};

// What tells one section from the other. The strings and arrays are only viewed, so they must
// outlive the layout.
struct SectionLayout {
    std::string_view title;
    std::span<const NameplateField> fields;
    std::span<const std::string_view> columns;
    int points;
};

// What a section's field lines and rows give, before it goes into a sheet.
struct SectionValues {
    // Indexed without a bounds check, so each field row in a layout must lie between 0 and 12. The
    // row of the stator connection keeps its zero here, as its text goes into connection.
    std::array<double, 13> nameplate{};  // by nameplate row
    std::string connection;              // code page 437
    std::vector<std::vector<double>> rows;
};

// Matches the records against the layouts with one cursor, next_, that only moves forward. The
// calls must therefore follow the file: read() for each section in order, then expectEnd(). The
// records are held by reference and must outlive the reader.
class SectionReader {
public:
    SectionReader(const std::vector<Record>& records, char separator)
        : records_(records), separator_(separator) {}

    // nextTitle is the title that must follow the rows, or nullopt for the last section. With it,
    // readRows can report a wrong number of rows here, and not as a bad number or a missing title.
    SectionValues read(const SectionLayout& layout, std::optional<std::string_view> nextTitle) {
        expectTitle(layout.title);
        SectionValues values;
        readFields(layout, values);
        readHeader(layout);
        readRows(layout, values, nextTitle);
        return values;
    }

    void expectEnd(const SectionLayout& last) {
        if (next_ < records_.size()) {
            throw ImportFault{records_[next_].line, 1,
                              "righe in più dopo le " + std::to_string(last.points) + " misure della sezione " +
                                  std::string(last.title)};
        }
    }

private:
    // The place to report something missing when the records have run out: the line after the
    // start of the last record, or 1 for a text without records.
    int lineAfterLast() const { return records_.empty() ? 1 : records_.back().line + 1; }

    void expectTitle(std::string_view title) {
        if (next_ >= records_.size()) throw ImportFault{lineAfterLast(), 1, "manca la sezione " + std::string(title)};
        const Field& first = records_[next_].fields.front();
        if (first.text != title) {
            throw ImportFault{first.line, 1, "atteso " + std::string(title) + ", trovato " + echo(first.text)};
        }
        ++next_;
    }

    // The first column name marks the header, so no nameplate field may have that name, or the
    // field lines would end there.
    bool startsTable(const Record& record, const SectionLayout& layout) const {
        return record.fields.front().text == layout.columns.front();
    }

    static bool startsSection(const Record& record) { return record.fields.front().text.starts_with('['); }

    // Accepts the field lines in any order, up to the table header or the next section title. Each
    // field of the layout must appear exactly once.
    void readFields(const SectionLayout& layout, SectionValues& values) {
        // Line where each field was found; 0 can mean "not yet" because lines count from 1.
        std::vector<int> seenAt(layout.fields.size(), 0);
        for (; next_ < records_.size() && !startsTable(records_[next_], layout) && !startsSection(records_[next_]);
             ++next_) {
            const Record& record = records_[next_];
            const Field& name = record.fields.front();
            const auto known = std::find_if(layout.fields.begin(), layout.fields.end(),
                                            [&](const NameplateField& f) { return f.name == name.text; });
            if (known == layout.fields.end()) {
                throw ImportFault{name.line, 1,
                                  "campo sconosciuto " + echo(name.text) + " nella sezione " + std::string(layout.title)};
            }
            const auto index = static_cast<std::size_t>(known - layout.fields.begin());
            if (seenAt[index] != 0) {
                throw ImportFault{name.line, 1,
                                  "campo " + quoted(known->name) + " ripetuto (già alla riga " +
                                      std::to_string(seenAt[index]) + ")"};
            }
            seenAt[index] = name.line;
            // With trailing empty fields dropped, `name,` arrives as one field and is a missing
            // value. `name,,label` still has an empty second field, so it passes this test and its
            // text is judged below.
            if (record.fields.size() < 2) {
                throw ImportFault{name.line, 2, "manca il valore del campo " + quoted(known->name)};
            }
            const Field& value = record.fields[1];
            if (known->row == statorConnectionRow) {
                values.connection = connectionText(value);
            } else {
                values.nameplate[static_cast<std::size_t>(known->row)] = number(value);
            }
        }
        // A missing field is reported where the field lines stopped, since it has no line of its
        // own.
        const int line = next_ < records_.size() ? records_[next_].line : lineAfterLast();
        for (std::size_t i = 0; i < layout.fields.size(); ++i) {
            if (seenAt[i] == 0) throw ImportFault{line, 1, "manca il campo " + quoted(layout.fields[i].name)};
        }
    }

    // Requires the column names in the exact order of the layout, because readRows assigns cells
    // by position alone.
    void readHeader(const SectionLayout& layout) {
        if (next_ >= records_.size() || !startsTable(records_[next_], layout)) {
            const int line = next_ < records_.size() ? records_[next_].line : lineAfterLast();
            std::string header;
            for (const std::string_view column : layout.columns) header += (header.empty() ? "" : ",") + std::string(column);
            throw ImportFault{line, 1, "manca l'intestazione della tabella " + quoted(header)};
        }
        const Record& header = records_[next_];
        for (std::size_t i = 0; i < layout.columns.size(); ++i) {
            // A header that is too short is compared as if filled up with empty names, so the
            // first missing column is the one reported.
            const std::string found = i < header.fields.size() ? header.fields[i].text : std::string();
            if (found != layout.columns[i]) {
                throw ImportFault{header.line, static_cast<int>(i) + 1,
                                  "atteso " + quoted(layout.columns[i]) + " nell'intestazione, trovato " + echo(found)};
            }
        }
        if (header.fields.size() > layout.columns.size()) {
            const Field& extra = header.fields[layout.columns.size()];
            throw ImportFault{extra.line, extra.column, "colonna in più nell'intestazione: " + echo(extra.text)};
        }
        ++next_;
    }

    // Reads exactly layout.points rows. Too few are noticed when the records end or the next title
    // appears, too many when something other than that title follows.
    void readRows(const SectionLayout& layout, SectionValues& values, std::optional<std::string_view> nextTitle) {
        const std::string expected = "attese " + std::to_string(layout.points) + " righe di misure";
        for (int k = 1; k <= layout.points; ++k, ++next_) {
            // k - 1 rows are complete at this point: if the next title stands where row 13 should
            // be, the message says 12 were found.
            if (next_ >= records_.size() || (nextTitle && records_[next_].fields.front().text == *nextTitle)) {
                const int line = next_ < records_.size() ? records_[next_].line : lineAfterLast();
                throw ImportFault{line, 1, expected + ", trovate " + std::to_string(k - 1)};
            }
            const Record& row = records_[next_];
            std::vector<double> cells;
            for (std::size_t c = 0; c < layout.columns.size(); ++c) {
                if (c >= row.fields.size()) {
                    throw ImportFault{row.line, static_cast<int>(c) + 1,
                                      "manca il valore di " + quoted(layout.columns[c])};
                }
                cells.push_back(number(row.fields[c]));
            }
            if (row.fields.size() > layout.columns.size()) {
                const Field& extra = row.fields[layout.columns.size()];
                throw ImportFault{extra.line, extra.column,
                                  "colonna in più: attese " + std::to_string(layout.columns.size()) +
                                      ", trovato " + echo(extra.text)};
            }
            values.rows.push_back(std::move(cells));
        }
        // If the records end here, the next read() reports the missing section; rows after the
        // last section are left to expectEnd.
        if (nextTitle && next_ < records_.size() && records_[next_].fields.front().text != *nextTitle) {
            throw ImportFault{records_[next_].line, 1, expected + ", trovata una riga in più"};
        }
    }

    // A sheet value: a non-negative decimal number (with ';' as separator
    // also with a decimal comma) that a 6-byte real can hold, rounded to it
    // as the editor rounds what is typed.
    double number(const Field& field) const {
        std::string text = field.text;
        // With ';' between fields a comma can only be a decimal mark, so 1,5 becomes 1.5. The
        // change is made on a copy, and messages still show what the user wrote.
        if (separator_ == ';') std::replace(text.begin(), text.end(), ',', '.');
        const std::optional<double> value = parseReal(text);
        if (!value) throw ImportFault{field.line, field.column, "atteso un numero, trovato " + echo(field.text)};
        if (*value < 0) {
            throw ImportFault{field.line, field.column, "atteso un numero non negativo, trovato " + echo(field.text)};
        }
        // Rounding here, before the sheet is filled, means the sheet and the packed image hold the
        // same number.
        const std::optional<double> stored = roundToReal6(*value);
        if (!stored) {
            throw ImportFault{field.line, field.column,
                              "il numero " + echo(field.text) + " supera il campo dei reali a 6 byte (1.7e38)"};
        }
        return *stored;
    }

    // UTF-8 in the file, code page 437 in the sheet.
    static std::string connectionText(const Field& field) {
        const std::string text = cp437(field.text);
        // Converting there and back must give the original text; a difference shows that some
        // character has no code page 437 form.
        if (cp437ToUtf8(text) != field.text) {
            throw ImportFault{field.line, field.column,
                              "il collegamento " + echo(field.text) + " ha caratteri senza forma in code page 437"};
        }
        // Measured after the conversion, in bytes of code page 437: an "è" counts as one, though
        // it takes two bytes in UTF-8.
        if (text.size() > editableConnectionLength) {
            throw ImportFault{field.line, field.column,
                              "il collegamento ha " + std::to_string(text.size()) + " caratteri, al massimo " +
                                  std::to_string(editableConnectionLength)};
        }
        return text;
    }

    const std::vector<Record>& records_;
    char separator_;
    std::size_t next_ = 0;
};

constexpr SectionLayout noLoadLayout{noLoadSectionTitle, noLoadFields, noLoadColumnNames, NoLoadSheet::points};
constexpr SectionLayout shortCircuitLayout{shortCircuitSectionTitle, shortCircuitFields, shortCircuitColumnNames,
                                           ShortCircuitSheet::points};

// Copies checked values into a sheet. It relies on SectionReader having delivered exactly
// Sheet::points rows, as it indexes them without a test.
template <typename Sheet>
void fillSheet(const SectionValues& values, std::span<const NameplateField> fields, Sheet& sheet) {
    for (const NameplateField& field : fields) {
        if (field.row != statorConnectionRow) {
            sheet.grid.at(field.row, Sheet::valueColumn) = values.nameplate[static_cast<std::size_t>(field.row)];
        }
    }
    sheet.statorConnection = values.connection;
    for (int k = 1; k <= Sheet::points; ++k) {
        const std::vector<double>& row = values.rows[static_cast<std::size_t>(k - 1)];
        for (int c = 1; c <= static_cast<int>(row.size()); ++c) {
            // The grid counts columns from 1 and the vectors from 0; k = 1 lands on firstPointRow
            // and c = 1 takes cell 0.
            sheet.grid.at(Sheet::firstPointRow - 1 + k, c) = row[static_cast<std::size_t>(c - 1)];
        }
    }
}

}  // namespace

std::variant<ImportedSheets, CsvImportError> importCsv(std::string_view text, std::string_view sourceName) {
    // Left in place, the mark would become part of the first field and the first title would not
    // match.
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    try {
        const char separator = detectSeparator(text);
        const std::vector<Record> records = RecordSplitter(text, separator).split();
        SectionReader reader(records, separator);
        const SectionValues noLoad = reader.read(noLoadLayout, shortCircuitSectionTitle);
        const SectionValues shortCircuit = reader.read(shortCircuitLayout, std::nullopt);
        // Must come after both reads, when next_ stands just past the last expected row.
        reader.expectEnd(shortCircuitLayout);

        // Reached only when no fault was thrown, so a half-filled sheet is never returned.
        ImportedSheets imported{};
        fillSheet(noLoad, noLoadFields, imported.data.noLoad);
        fillSheet(shortCircuit, shortCircuitFields, imported.data.shortCircuit);
        // Every value is a 6-byte real and each text fits its slot, so the
        // image always exists.
        imported.image = *packDataImage(imported.data, ComputedResults{});
        return imported;
    } catch (const ImportFault& fault) {
        // Gives a prefix such as `dati.csv:7:2: `, where 2 is the number of the field and not a
        // character position.
        return CsvImportError{std::string(sourceName) + ":" + std::to_string(fault.line) + ":" +
                              std::to_string(fault.column) + ": " + fault.message};
    }
}
