// Fields and lines of a CSV text, quoted only where a spreadsheet or the
// import would otherwise read a field differently.
#pragma once

#include <string>
#include <string_view>

enum class CsvDialect {
    Comma,      // ',' between fields, '.' in numbers
    Semicolon,  // ';' between fields, ',' in numbers: spreadsheets set to Italian
};

class CsvWriter {
public:
    explicit CsvWriter(CsvDialect dialect);

    void field(std::string_view text);
    // A sheet value: the shortest text that imports to the same 6-byte real.
    void storedNumber(double value);
    // A computed value: the shortest text of the same double.
    void exactNumber(double value);
    void endLine();
    std::string take() { return std::move(out_); }

private:
    bool needsQuotes(std::string_view text) const;

    char separator_;
    bool decimalComma_;
    std::string out_;
    bool lineStart_ = true;
};
