// Records of fields, read on demand: only the record in hand is held, and a
// run of empty fields costs nothing until a field with text follows it.
#include "datatool/exchange/csv_records.h"

#include <string>

char detectSeparator(std::string_view text) {
    bool insideQuotes = false;
    bool lineHasText = false;
    for (const char c : text) {
        if (c == '"') insideQuotes = !insideQuotes;
        if (insideQuotes) continue;
        if (c == '\n' || c == '\r') {
            lineHasText = false;
        } else if ((c == ',' || c == ';' || c == '\t') && (lineHasText || c != '\t')) {
            return c;
        } else if (c != ' ' && c != '\t') {
            lineHasText = true;
        }
    }
    return ',';
}

std::optional<CsvRecord> CsvRecordReader::next() {
    while (!atEnd()) {
        CsvRecord record{line_, {}};
        int emptyFieldsPending = 0;  // empty unquoted fields not yet known to be followed by text
        int column = 0;
        bool more = true;
        while (more) {
            CsvField field = readField(++column);
            more = takeSeparator();
            if (field.text.empty() && !field.quoted) {
                ++emptyFieldsPending;
                continue;
            }
            if (record.fields.size() + static_cast<std::size_t>(emptyFieldsPending) >= mostCsvFields) {
                throw CsvFault{field.line, field.column,
                               "troppi campi in una riga: al massimo " + std::to_string(mostCsvFields)};
            }
            for (; emptyFieldsPending > 0; --emptyFieldsPending) {
                const int emptyColumn = static_cast<int>(record.fields.size()) + 1;
                record.fields.push_back(CsvField{{}, field.line, emptyColumn, false});
            }
            record.fields.push_back(std::move(field));
        }
        if (!record.fields.empty()) return record;
    }
    return std::nullopt;
}

// Past the separator after a field: true; past the line end (or at the end
// of the text): false.
bool CsvRecordReader::takeSeparator() {
    if (atEnd()) return false;
    if (current() == separator_) {
        ++position_;
        return true;
    }
    if (current() == '\r') ++position_;
    if (!atEnd() && current() == '\n') ++position_;
    ++line_;
    return false;
}

CsvField CsvRecordReader::readField(int column) {
    CsvField field{{}, line_, column, false};
    const std::size_t start = position_;
    while (!atEnd() && isBlank(current())) ++position_;
    if (!atEnd() && current() == '"') {
        readQuoted(field);
        return field;
    }
    while (!atEnd() && current() != separator_ && !atLineEnd()) ++position_;
    std::string_view text = text_.substr(start, position_ - start);
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.size() > longestCsvField) {
        throw CsvFault{field.line, field.column, "campo più lungo di " + std::to_string(longestCsvField) + " byte"};
    }
    field.text = text;
    return field;
}

void CsvRecordReader::readQuoted(CsvField& field) {
    field.quoted = true;
    ++position_;
    for (;;) {
        if (atEnd()) throw CsvFault{field.line, field.column, "virgolette aperte e mai chiuse"};
        const char c = current();
        ++position_;
        if (c == '"') {
            if (atEnd() || current() != '"') break;
            ++position_;
        } else if (c == '\n') {
            ++line_;
        }
        if (field.text.size() == longestCsvField) {
            const bool closedLater = text_.find('"', position_ - 1) != std::string_view::npos;
            throw CsvFault{field.line, field.column,
                           closedLater ? "campo tra virgolette più lungo di " + std::to_string(longestCsvField) +
                                             " byte (virgolette mai chiuse?)"
                                       : std::string("virgolette aperte e mai chiuse")};
        }
        field.text += c;
    }
    while (!atEnd() && isBlank(current())) ++position_;
    if (!atEnd() && current() != separator_ && !atLineEnd()) {
        throw CsvFault{line_, field.column, "atteso il separatore dopo le virgolette chiuse"};
    }
}
