// RFC 4180 quoting: a quoted field doubles its quotes.
#include "datatool/exchange/csv_writer.h"

#include "datatool/exchange/real_text.h"

CsvWriter::CsvWriter(CsvDialect dialect)
    : separator_(dialect == CsvDialect::Semicolon ? ';' : ','), decimalComma_(dialect == CsvDialect::Semicolon) {}

void CsvWriter::field(std::string_view text) {
    if (!lineStart_) out_ += separator_;
    lineStart_ = false;
    if (!needsQuotes(text)) {
        out_ += text;
        return;
    }
    out_ += '"';
    for (const char c : text) {
        if (c == '"') out_ += '"';
        out_ += c;
    }
    out_ += '"';
}

void CsvWriter::storedNumber(double value) {
    field(shortestRealText(value, decimalComma_ ? DecimalMark::Comma : DecimalMark::Point));
}

void CsvWriter::exactNumber(double value) {
    field(shortestDoubleText(value, decimalComma_ ? DecimalMark::Comma : DecimalMark::Point));
}

void CsvWriter::endLine() {
    out_ += '\n';
    lineStart_ = true;
}

// Separators, quotes and line ends inside a field, and blanks at its ends,
// which the import trims from unquoted fields.
bool CsvWriter::needsQuotes(std::string_view text) const {
    if (text.find_first_of(std::string{separator_, '"', '\n', '\r'}) != std::string_view::npos) return true;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return !text.empty() && (blank(text.front()) || blank(text.back()));
}
