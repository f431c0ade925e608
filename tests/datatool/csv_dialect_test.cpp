// Which dialect a file is read in, and which one an export writes for the
// spreadsheet of the user's locale.
#include "datatool/exchange/csv_records.h"
#include "datatool/exchange/locale_dialect.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(CsvDialect, TheFirstSeparatorOutsideQuotesAndAfterTextDecides) {
    const struct {
        std::string text;
        char separator;
    } cases[] = {
        {"[prova a vuoto]\nratedPower,6000;x\n", ','},
        {"[prova a vuoto];;\nratedPower;6000\n", ';'},
        {"[prova a vuoto]\nratedPower\t6000\n", '\t'},
        {"\"a,b\";c\n", ';'},            // inside quotes it separates nothing
        {"\t  ratedPower,6000\n", ','},  // a tab that only indents
        {"[prova a vuoto]\n\tstella\tx\n", '\t'},
        {"[prova a vuoto]\n", ','},  // none at all
    };
    for (const auto& c : cases) EXPECT_EQ(detectSeparator(c.text), c.separator) << c.text;
}

TEST(CsvDialect, ExportFollowsTheDecimalSeparatorOfTheNumbersLocale) {
    using Var = std::optional<std::string>;
    const struct {
        Var lcAll, lcNumeric, lang;
        CsvDialect dialect;
    } cases[] = {
        {{}, {}, {}, CsvDialect::Comma},
        {{}, {}, "it_IT.UTF-8", CsvDialect::Semicolon},
        {{}, {}, "de_DE@euro", CsvDialect::Semicolon},
        {{}, {}, "fr_FR", CsvDialect::Semicolon},
        {{}, {}, "pt_BR.utf8", CsvDialect::Semicolon},
        {{}, {}, "ru", CsvDialect::Semicolon},
        {{}, {}, "en_US.UTF-8", CsvDialect::Comma},
        {{}, {}, "en_DK.UTF-8", CsvDialect::Semicolon},
        {{}, {}, "it_CH.UTF-8", CsvDialect::Comma},  // Swiss numbers take a point
        {{}, {}, "de_CH", CsvDialect::Comma},
        {{}, {}, "es_MX", CsvDialect::Comma},
        {{}, {}, "es_ES", CsvDialect::Semicolon},
        {{}, {}, "C.UTF-8", CsvDialect::Comma},
        {{}, {}, "POSIX", CsvDialect::Comma},
        {{}, "it_IT.UTF-8", "en_US.UTF-8", CsvDialect::Semicolon},  // LC_NUMERIC before LANG
        {{}, "C", "it_IT.UTF-8", CsvDialect::Comma},
        {"en_GB.UTF-8", "it_IT.UTF-8", "it_IT.UTF-8", CsvDialect::Comma},  // LC_ALL before both
        {"", "", "it_IT.UTF-8", CsvDialect::Semicolon},                    // set but empty: not taken
        {{}, {}, "_IT", CsvDialect::Comma},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spreadsheetDialect({c.lcAll, c.lcNumeric, c.lang}), c.dialect)
            << c.lcAll.value_or("-") << " " << c.lcNumeric.value_or("-") << " " << c.lang.value_or("-");
    }
}

}  // namespace
