// The lowest step of reading a CSV: its separator, and the text cut into
// records of fields one record at a time, with the size of every field and
// record bounded so that no input makes the reading costly.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A fault at a place of the text: line and column (field) from 1, and the
// message in Italian.
struct CsvFault {
    int line;
    int column;
    std::string message;
};

struct CsvField {
    std::string text;  // unquoted: trimmed of blanks; quoted: as written, quotes undoubled
    int line;          // where the field begins
    int column;        // field number from 1
    bool quoted;
};

struct CsvRecord {
    int line;
    std::vector<CsvField> fields;  // at least one; trailing empty unquoted fields dropped
};

inline constexpr std::size_t longestCsvField = 1024;  // bytes
inline constexpr std::size_t mostCsvFields = 64;      // fields of a record before its empty tail

// The separator of the text: the first ',', ';' or tab outside quotes that
// follows something other than blanks on its line (a tab that only indents
// a line separates nothing); ',' when there is none.
char detectSeparator(std::string_view text);

// Cuts the text into records. A quoted field may hold separators, line ends
// and doubled quotes; an unquoted one is trimmed of blanks (spaces, and tabs
// where the tab does not separate). Records left without fields (blank
// lines, lines of separators only) are skipped.
class CsvRecordReader {
public:
    CsvRecordReader(std::string_view text, char separator) : text_(text), separator_(separator) {}

    // The next record, nullopt at the end of the text; throws CsvFault for
    // an unclosed quote, text after a closing quote, a field longer than
    // longestCsvField or a record of more than mostCsvFields fields.
    std::optional<CsvRecord> next();
    // The line after the last one read, for a fault at the end of the text.
    int lineAfterText() const {
        return line_ + (text_.empty() || text_.back() == '\n' || text_.back() == '\r' ? 0 : 1);
    }

private:
    bool atEnd() const { return position_ >= text_.size(); }
    char current() const { return text_[position_]; }
    bool atLineEnd() const { return current() == '\n' || current() == '\r'; }
    bool isBlank(char c) const { return c == ' ' || (c == '\t' && separator_ != '\t'); }
    bool takeSeparator();
    CsvField readField(int column);
    void readQuoted(CsvField& field);

    std::string_view text_;
    char separator_;
    std::size_t position_ = 0;
    int line_ = 1;
};
