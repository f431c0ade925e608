// Broken spreadsheets: each gives its place and what was expected, and no
// sheets at all.
#include "datatool/csv_export.h"
#include "datatool/csv_import.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

std::string sampleCsv() {
    MachineData data{};
    loadSampleData(data);
    return exportCsv(data, CsvDialect::Comma);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string importError(const std::string& text) {
    const auto result = importCsv(text, "misure.csv");
    const auto* error = std::get_if<CsvImportError>(&result);
    return error ? error->message : "(imported)";
}

TEST(CsvImportErrors, EachFaultNamesItsLineColumnAndWhatWasExpected) {
    struct Case {
        std::string from, to, message;
    };
    // Lines of the sample export: 1 title, 2-11 fields, 12 header, 13-26
    // rows, 27 title, 28-39 fields, 40 header, 41-45 rows.
    const Case cases[] = {
        {"0.27,42.44,1", "0.27,\"2,4,1\",1", "misure.csv:14:2: atteso un numero, trovato \"2,4,1\""},
        {"0.27,42.44,1", "0.27,,1", "misure.csv:14:2: atteso un numero, trovato \"\""},
        {"0.345,53.06", "0.345,-53.06", "misure.csv:15:2: atteso un numero non negativo, trovato \"-53.06\""},
        {"ratedSpeed,1500", "ratedSpeed,1e39", "misure.csv:7:2: il numero \"1e39\" supera il campo dei reali a 6 byte (1.7e38)"},
        {"ratedSpeed,1500", "ratedSped,1500", "misure.csv:7:1: campo sconosciuto \"ratedSped\" nella sezione [prova a vuoto]"},
        {"ratedSpeed,1500,velocità nominale [g / ']\n", "", "misure.csv:11:1: manca il campo \"ratedSpeed\""},
        {"ratedFrequency,50", "ratedPower,50", "misure.csv:6:1: campo \"ratedPower\" ripetuto (già alla riga 2)"},
        {"ratedFrequency,50,frequenza nominale [Hz]", "ratedFrequency", "misure.csv:6:2: manca il valore del campo \"ratedFrequency\""},
        {"statorConnection,stella", "statorConnection,stella a 4 fili con neutro accessibile",
         "misure.csv:11:2: il collegamento ha 38 caratteri, al massimo 30"},
        {"statorConnection,stella", "statorConnection,stella ☃", "misure.csv:11:2: il collegamento \"stella ☃\" ha caratteri senza forma in code page 437"},
        {"8.7,271.1,1,0,11.048,10\n", "", "misure.csv:26:1: attese 14 righe di misure, trovate 13"},
        {"0,11.048,10\n", "0,11.048,10\n8.8,280,1,0,11,1\n", "misure.csv:27:1: attese 14 righe di misure, trovata una riga in più"},
        {"2.4,10.6,1\n", "2.4,10.6,1\n3,12,1\n", "misure.csv:46:1: righe in più dopo le 5 misure della sezione [prova di cortocircuito]"},
        {"1.04,4.71,1", "1.04,4.71", "misure.csv:43:3: manca il valore di \"weight\""},
        {"1.04,4.71,1", "1.04,4.71,1,7", "misure.csv:43:4: colonna in più: attese 3, trovato \"7\""},
        {"iec,icc,weight", "iec,Icc,weight", "misure.csv:40:2: atteso \"icc\" nell'intestazione, trovato \"Icc\""},
        {"iec,icc,weight", "iec;icc;weight", "misure.csv:40:1: campo sconosciuto \"iec;icc;weight\" nella sezione [prova di cortocircuito]"},
        {"2.4,10.6,1\n", "", "misure.csv:45:1: attese 5 righe di misure, trovate 4"},
        {"[prova a vuoto]", "[prova]", "misure.csv:1:1: atteso [prova a vuoto], trovato \"[prova]\""},
        {"statorConnection,stella", "statorConnection,\"stella", "misure.csv:11:2: virgolette aperte e mai chiuse"},
        {"testTemperature,20", "testTemperature,\"20\"x", "misure.csv:39:2: atteso il separatore dopo le virgolette chiuse"},
    };
    const std::string sample = sampleCsv();
    for (const Case& c : cases) EXPECT_EQ(importError(replaced(sample, c.from, c.to)), c.message);

    const std::string noLoadOnly = sample.substr(0, sample.find("[prova di cortocircuito]"));
    EXPECT_EQ(importError(noLoadOnly), "misure.csv:27:1: manca la sezione [prova di cortocircuito]");
    EXPECT_EQ(importError(""), "misure.csv:1:1: manca la sezione [prova a vuoto]");
}

TEST(CsvImportErrors, SemicolonFilesTakeADecimalCommaButCommaFilesDoNot) {
    MachineData data{};
    loadSampleData(data);
    const std::string semicolon = exportCsv(data, CsvDialect::Semicolon);
    const auto withPoint = importCsv(replaced(semicolon, "9,116", "9.116"), "x.csv");
    EXPECT_TRUE(std::holds_alternative<ImportedSheets>(withPoint));
    EXPECT_EQ(importError(replaced(sampleCsv(), "9.116", "\"9,116\"")),
              "misure.csv:4:2: atteso un numero, trovato \"9,116\"");
}

}  // namespace
