// The CSV dialect a user's spreadsheet reads, decided from the locale
// variables of the environment alone (the caller reads them): ';' with a
// decimal comma where numbers are written with a decimal comma, ',' with a
// decimal point elsewhere.
#pragma once

#include "datatool/exchange/csv_writer.h"

#include <optional>
#include <string>

// The variables as the environment has them: nullopt when unset.
struct LocaleVariables {
    std::optional<std::string> lcAll;
    std::optional<std::string> lcNumeric;
    std::optional<std::string> lang;
};

// The locale of numbers is the first of LC_ALL, LC_NUMERIC and LANG that is
// set and not empty, as the C library takes it. Its language and territory
// ("it_IT.UTF-8@euro": it, IT) decide: Semicolon for a locale whose decimal
// separator is the comma (it_IT, de_DE, fr_FR, es_ES, pt_BR, ru_RU...),
// Comma for the others, for "C" and "POSIX", and when none is set.
CsvDialect spreadsheetDialect(const LocaleVariables& variables);
