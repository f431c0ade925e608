// The decimal separator of each language as the C library's locales give
// it, with the territories where a language writes numbers the other way.
#include "datatool/exchange/locale_dialect.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

struct LocaleRule {
    std::string_view language;
    std::string_view territory;  // empty: every territory without a rule of its own
    bool decimalComma;
};

// Territories first: the Swiss and Liechtenstein forms of German, French
// and Italian, most of Central America and Mexico, Iranian Azerbaijani
// write a point; Danish English writes a comma.
constexpr std::array<LocaleRule, 15> territoryRules{{
    {"de", "CH", false},
    {"de", "LI", false},
    {"fr", "CH", false},
    {"it", "CH", false},
    {"az", "IR", false},
    {"es", "DO", false},
    {"es", "GT", false},
    {"es", "HN", false},
    {"es", "MX", false},
    {"es", "NI", false},
    {"es", "PA", false},
    {"es", "PR", false},
    {"es", "SV", false},
    {"es", "US", false},
    {"en", "DK", true},
}};

// Languages whose numbers take a decimal comma.
constexpr std::array<std::string_view, 85> decimalCommaLanguages{
    "ab",  "agr", "an", "ast", "ayc", "az",  "be", "bg", "br", "bs",  "ca",  "ce", "crh", "cs",  "csb", "cv", "da",
    "de",  "dsb", "el", "es",  "et",  "eu",  "ff", "fi", "fo", "fr",  "fur", "fy", "gl",  "hr",  "hsb", "ht", "hu",
    "ia",  "id",  "is", "it",  "ka",  "kab", "kk", "kl", "ku", "ky",  "lb",  "li", "lij", "ln",  "lt",  "lv", "mg",
    "mhr", "mk",  "mn", "nb",  "nds", "nl",  "nn", "no", "oc", "os",  "pap", "pl", "pt",  "quz", "ro",  "ru", "rw",
    "sah", "sc",  "se", "sgs", "sk",  "sl",  "sq", "sr", "sv", "szl", "tg",  "tr", "tt",  "uk",  "vi",  "wa", "wo"};

const std::string* numericLocale(const LocaleVariables& v) {
    for (const std::optional<std::string>* variable : {&v.lcAll, &v.lcNumeric, &v.lang}) {
        if (*variable && !(*variable)->empty()) return &**variable;
    }
    return nullptr;
}

bool writesDecimalComma(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t underscore = name.find('_');
    const std::string_view language = name.substr(0, underscore);
    const std::string_view territory = underscore == std::string_view::npos ? "" : name.substr(underscore + 1);
    for (const LocaleRule& rule : territoryRules) {
        if (rule.language == language && rule.territory == territory) return rule.decimalComma;
    }
    return std::find(decimalCommaLanguages.begin(), decimalCommaLanguages.end(), language) !=
           decimalCommaLanguages.end();
}

}  // namespace

CsvDialect spreadsheetDialect(const LocaleVariables& variables) {
    const std::string* locale = numericLocale(variables);
    return locale && writesDecimalComma(*locale) ? CsvDialect::Semicolon : CsvDialect::Comma;
}
