// Export and import of the sheets: the same data file bytes after a round
// trip in either dialect and after what spreadsheets do to the text, and the
// shortest number texts.
#include "data/data_image.h"
#include "data/real6.h"
#include "datatool/csv_export.h"
#include "datatool/csv_import.h"
#include "datatool/real_text.h"
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

MachineData sampleMachine() {
    MachineData data{};
    loadSampleData(data);
    return data;
}

DataImage freshImage(const MachineData& data) { return *packDataImage(data, ComputedResults{}); }

ImportedSheets importOrFail(const std::string& text) {
    auto result = importCsv(text, "prova.csv");
    if (const auto* error = std::get_if<CsvImportError>(&result)) {
        ADD_FAILURE() << error->message;
        return {};
    }
    return std::get<ImportedSheets>(result);
}

// What a spreadsheet makes of a saved sheet: a byte-order mark, every field
// quoted, CRLF line ends, blank lines and rows padded with empty fields.
std::string asSpreadsheetSaves(const std::string& csv, char separator) {
    std::string out = "\xEF\xBB\xBF";
    std::string field;
    bool insideQuotes = false;
    const auto flushField = [&] {
        std::string quotedField = "\"";
        for (const char c : field) quotedField += c == '"' ? std::string("\"\"") : std::string(1, c);
        out += quotedField + "\"";
        field.clear();
    };
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (c == '"') {
            if (insideQuotes && i + 1 < csv.size() && csv[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                insideQuotes = !insideQuotes;
            }
        } else if (c == separator && !insideQuotes) {
            flushField();
            out += separator;
        } else if (c == '\n' && !insideQuotes) {
            flushField();
            out += std::string(1, separator) + separator + "\r\n\r\n";
        } else {
            field += c;
        }
    }
    return out;
}

TEST(CsvRoundTrip, SampleGivesTheSameDataFileInBothDialectsAndAfterASpreadsheet) {
    MachineData data = sampleMachine();
    data.shortCircuit.statorConnection = cp437("triangolo; \"Δ\", 1ª");
    const DataImage expected = freshImage(data);

    const std::string comma = exportCsv(data, CsvDialect::Comma);
    const std::string semicolon = exportCsv(data, CsvDialect::Semicolon);
    // Field lines in another order, without their labels.
    std::string reordered = comma;
    const std::string firstField = "ratedPower,6000,potenza nominale [VA]\n";
    reordered.erase(reordered.find(firstField), firstField.size());
    reordered.insert(reordered.find("ascendingIec,"), "ratedPower,6000\n");
    for (const std::string& text : {comma, semicolon, asSpreadsheetSaves(comma, ','),
                                    asSpreadsheetSaves(semicolon, ';'), reordered}) {
        EXPECT_EQ(importOrFail(text).image.bytes, expected.bytes) << text;
    }
}

TEST(CsvRoundTrip, ExportWritesTheDocumentedLayout) {
    const std::string csv = exportCsv(sampleMachine(), CsvDialect::Comma);
    EXPECT_TRUE(csv.starts_with("[prova a vuoto]\nratedPower,6000,potenza nominale [VA]\n"
                                "ratedLineVoltage,380,tensione concatenata nominale [V]\n"
                                "ratedCurrent,9.116,corrente erogata nominale [A]\n"))
        << csv;
    EXPECT_NE(csv.find("\nstatorConnection,stella,collegamento delle fasi statoriche\n"
                       "ascendingIec,ascendingEoy,ascendingWeight,descendingIec,descendingEoy,descendingWeight\n"
                       "0,8.536,10,8.7,271.1,1\n"),
              std::string::npos);
    EXPECT_NE(csv.find("\n[prova di cortocircuito]\n"), std::string::npos);
    EXPECT_TRUE(csv.ends_with("iec,icc,weight\n0,0.361,1\n0.695,3.24,1\n1.04,4.71,1\n1.85,8.35,1\n2.4,10.6,1\n"));

    const std::string semicolon = exportCsv(sampleMachine(), CsvDialect::Semicolon);
    EXPECT_NE(semicolon.find("\nratedCurrent;9,116;corrente erogata nominale [A]\n"), std::string::npos);
}

TEST(ShortestRealText, FewestDigitsThatReadBackToTheStoredValue) {
    struct Case {
        double value;
        DecimalMark mark;
        const char* text;
    };
    const Case cases[] = {
        {9.116, DecimalMark::Point, "9.116"},      {0.8, DecimalMark::Point, "0.8"},
        {6000, DecimalMark::Point, "6000"},        {0, DecimalMark::Point, "0"},
        {-1.5, DecimalMark::Comma, "-1,5"},        {271.1, DecimalMark::Comma, "271,1"},
        {1e-7, DecimalMark::Point, "1e-7"},        {0.000125, DecimalMark::Point, "0.000125"},
        {1.5e25, DecimalMark::Point, "1.5e25"},    {123456789012.0, DecimalMark::Point, "123456789012"},
    };
    for (const Case& c : cases) {
        const double stored = *roundToReal6(c.value);
        EXPECT_EQ(shortestRealText(stored, c.mark), c.text) << c.value;
    }
    // Every stored value comes back from its text.
    for (double x = 1e-3; x < 1e6; x *= 1.37) {
        const double stored = *roundToReal6(x);
        EXPECT_EQ(*roundToReal6(std::stod(shortestRealText(stored))), stored) << x;
    }
}

}  // namespace
