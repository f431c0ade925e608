// Files the page brings from the disk into its store: a data file kept as it
// is, a spreadsheet turned into the data file the program would save, and
// anything else refused with nothing written.
#include "main/browser_uploads.h"

#include "data/data_file.h"
#include "datatool/exchange/csv_export.h"
#include "datatool/exchange/csv_import.h"
#include "support/png_reader.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <variant>

namespace {

TEST(UploadStoreName, AltThenTheLettersThePromptAsksForUnderTheProgramsNameRule) {
    using Named = std::variant<std::string, DataFileNameFault>;
    const std::string longest(longestDataFileName - dataFilePrefix.size(), 'x');
    const struct {
        std::string upload;
        Named stored;
    } cases[] = {
        {"alt7", "ALT7"},
        {"ALT1", "ALT1"},
        {"Altro", "ALTro"},
        {"prova", "ALTprova"},
        {"misure.csv", "ALTmisure"},
        {"ALT2.CSV", "ALT2"},
        {"alt", "ALT"},  // Enter alone at the prompt names the file ALT
        {"..", "ALT.."},
        {"città", "ALTcittà"},
        {longest, "ALT" + longest},
        {longest + "y", DataFileNameFault::TooLong},
        {"prezzo€", DataFileNameFault::NotCp437},
        {"a\\b", DataFileNameFault::RefusedCharacter},
        {"a/b", DataFileNameFault::RefusedCharacter},
        {"a\x01", DataFileNameFault::RefusedCharacter},
        {"☺", DataFileNameFault::RefusedCharacter},  // code page 437 byte 1
    };
    for (const auto& c : cases) EXPECT_EQ(storeNameForUpload(c.upload), c.stored) << c.upload;
}

TEST(StoreUpload, ADataFileIsStoredAsItIsAndAShortOneIsRefused) {
    const ScratchDirectory store;
    const std::string record(recordSize, '\x42');
    const UploadOutcome kept = storeUpload(store.path().string(), "alt3", record);
    EXPECT_EQ(kept.refusal, "");
    EXPECT_EQ(kept.storedName, "ALT3");
    EXPECT_EQ(readFileBytes((store.path() / "ALT3").string()), record);

    const UploadOutcome refused = storeUpload(store.path().string(), "alt4", record.substr(1));
    EXPECT_EQ(refused.storedName, "");
    EXPECT_NE(refused.refusal.find("127 byte"), std::string::npos) << refused.refusal;
    EXPECT_FALSE(std::filesystem::exists(store.path() / "ALT4"));
}

TEST(StoreUpload, ASpreadsheetBecomesTheDataFileOfItsSheetsOrIsRefusedWithTheImportsReason) {
    const ScratchDirectory store;
    MachineData sample;
    loadSampleData(sample);
    const std::string csv = exportCsv(sample, CsvDialect::Semicolon);
    const UploadOutcome kept = storeUpload(store.path().string(), "misure.csv", csv);
    ASSERT_EQ(kept.refusal, "");
    EXPECT_EQ(kept.storedName, "ALTmisure");
    const auto imported = importCsv(csv, "misure.csv");
    ASSERT_TRUE(std::holds_alternative<ImportedSheets>(imported));
    const ScratchDirectory expected;
    ASSERT_EQ(writeDataFile(expected.path(), "ALT", std::get<ImportedSheets>(imported).image), WriteOutcome::Written);
    EXPECT_EQ(readFileBytes((store.path() / "ALTmisure").string()), readFileBytes((expected.path() / "ALT").string()));

    const UploadOutcome refused = storeUpload(store.path().string(), "rotto.csv", "a,b\n1,2\n");
    EXPECT_EQ(refused.storedName, "");
    EXPECT_EQ(refused.refusal.rfind("rotto.csv:", 0), 0U) << refused.refusal;
    EXPECT_FALSE(std::filesystem::exists(store.path() / "ALTrotto"));
}

}  // namespace
