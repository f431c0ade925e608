// Option parsing by table: each subcommand says which options it takes and
// how many files, and the parser checks a command line against that alone.
#include "datatool/command_line.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Turns a list of arguments into DataToolOptions, or into a UsageError that carries the subcommand
// once it is known. The first argument picks a row of subcommands(); the others are read once from
// left to right and sorted into files, flags and option values, and that row decides which options
// are allowed. File counts and required or conflicting outputs are checked after the loop, when
// everything has been collected. The help texts sit in the same rows as the rules they describe,
// so the two have to be changed together.
enum class Option { Output, Semicolon, Csv, Html };

struct OptionInfo {
    Option option;
    std::string_view name;
    // When true, the parser consumes the next argument as the option's value.
    bool takesValue;
};

constexpr std::array<OptionInfo, 4> optionInfos{{
    {Option::Output, "-o", true},
    {Option::Semicolon, "--semicolon", false},
    {Option::Csv, "--csv", true},
    {Option::Html, "--html", true},
}};

struct SubcommandInfo {
    Subcommand subcommand;
    std::string_view name;
    // Both bounds are inclusive; SIZE_MAX as the upper one leaves the number of files open.
    std::size_t minFiles, maxFiles;
    std::vector<Option> options;
    bool outputRequired;
    std::string_view help;
};

const std::array<SubcommandInfo, 4>& subcommands() {
    // Built on the first call and shared afterwards. The vectors of options rule out a constexpr
    // table like optionInfos, and static storage keeps the pointers from findSubcommand valid
    // after it returns.
    static const std::array<SubcommandInfo, 4> infos{{
        {Subcommand::Show, "show", 1, 1, {}, false,
         "uso: alternator-data show ARCHIVIO\n"
         "Mostra le due schede dell'archivio dati (dati di targa e misure) e i risultati\n"
         "delle due prove come li mostrano le schermate, o perché un controllo fallisce.\n"},
        {Subcommand::Export, "export", 1, 1, {Option::Output, Option::Semicolon}, false,
         "uso: alternator-data export ARCHIVIO [-o USCITA.csv] [--semicolon]\n"
         "Scrive le due schede in CSV (sullo standard output senza -o).\n"
         "  -o USCITA.csv  il file da scrivere\n"
         "  --semicolon    separatore ';' e virgola decimale, per i fogli di calcolo in italiano\n"},
        {Subcommand::Import, "import", 1, 1, {Option::Output}, true,
         "uso: alternator-data import INGRESSO.csv -o NOME\n"
         "Legge le due schede dal CSV e scrive l'archivio ALTNOME nella cartella corrente,\n"
         "come lo salverebbe il programma. Con un errore non scrive nulla.\n"},
        {Subcommand::Report, "report", 1, SIZE_MAX, {Option::Csv, Option::Html}, false,
         "uso: alternator-data report ARCHIVIO... [--csv USCITA] [--html USCITA]\n"
         "Valuta ogni archivio come le due schermate di prova e stampa una riga per archivio\n"
         "con i risultati e gli avvisi.\n"
         "  --csv USCITA   gli stessi dati in CSV ('-' per lo standard output)\n"
         "  --html USCITA  una pagina con il riassunto e, per ogni archivio, schede,\n"
         "                 risultati, avvisi e i cinque diagrammi\n"},
    }};
    return infos;
}

constexpr std::string_view toolHelp =
    "uso: alternator-data COMANDO [OPZIONI]\n"
    "Archivi dati dell'alternatore da e verso fogli di calcolo, e il rapporto di una classe.\n"
    "  show ARCHIVIO                          le schede e i risultati\n"
    "  export ARCHIVIO [-o USCITA.csv] [--semicolon]\n"
    "                                         le schede in CSV\n"
    "  import INGRESSO.csv -o NOME            il CSV nell'archivio ALTNOME\n"
    "  report ARCHIVIO... [--csv USCITA] [--html USCITA]\n"
    "                                         il rapporto di più archivi\n"
    "alternator-data COMANDO --help spiega ogni comando.\n"
    "Uscita: 0 riuscito, 1 dati non validi (nulla scritto), 2 uso errato.\n";

const SubcommandInfo* findSubcommand(std::string_view name) {
    for (const SubcommandInfo& info : subcommands()) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

// The search result is dereferenced unchecked, so a subcommand passed here must have a row in the
// table.
const SubcommandInfo& infoOf(Subcommand subcommand) {
    return *std::find_if(subcommands().begin(), subcommands().end(),
                         [&](const SubcommandInfo& i) { return i.subcommand == subcommand; });
}

const OptionInfo* findOption(std::string_view name) {
    for (const OptionInfo& info : optionInfos) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

// Gives the field that a value option fills. The default branch serves Html; Semicolon has no
// slot, and the parser calls this only for options with takesValue set.
std::optional<std::string>& valueSlot(DataToolOptions& options, Option option) {
    switch (option) {
        case Option::Output: return options.output;
        case Option::Csv: return options.csvOutput;
        default: return options.htmlOutput;
    }
}

}  // namespace

std::variant<DataToolOptions, UsageError> parseDataToolCommandLine(std::span<const std::string_view> arguments) {
    DataToolOptions options;
    if (arguments.empty()) return UsageError{"manca il comando", std::nullopt};
    // The subcommand stays unset, which is how runDataTool recognises a request for the general
    // help.
    if (arguments.front() == "--help" || arguments.front() == "-h") return options;
    const SubcommandInfo* info = findSubcommand(arguments.front());
    if (!info) return UsageError{"comando sconosciuto \"" + std::string(arguments.front()) + "\"", std::nullopt};
    options.subcommand = info->subcommand;
    // Faults from here on name the subcommand, so the user is shown its help and not the general
    // one.
    const auto fail = [&](std::string message) { return UsageError{std::move(message), info->subcommand}; };

    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // A lone "-" counts as a file, and so does everything after "--": `show -- -x` reads the
        // file "-x".
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            options.files.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            // Returning here skips the checks after the loop, so `import --help` works with
            // neither a file nor -o.
            options.help = true;
            return options;
        }
        const OptionInfo* option = findOption(argument);
        // An option of another subcommand is refused like an unknown one: `show --csv x` fails
        // here.
        if (!option || std::find(info->options.begin(), info->options.end(), option->option) == info->options.end()) {
            return fail("opzione sconosciuta per " + std::string(info->name) + ": \"" + std::string(argument) + "\"");
        }
        // --semicolon is the only table entry without a value, so its flag is set directly;
        // another such option would need a branch of its own.
        if (!option->takesValue) {
            if (options.semicolon) return fail("opzione ripetuta: " + std::string(argument));
            options.semicolon = true;
            continue;
        }
        if (i + 1 >= arguments.size()) return fail("manca il valore dell'opzione " + std::string(argument));
        std::optional<std::string>& slot = valueSlot(options, option->option);
        // A slot already filled means a repeated option; without this test the second value would
        // silently replace the first.
        if (slot) return fail("opzione ripetuta: " + std::string(argument));
        // The value is taken as it stands, even with a leading dash, which lets `--csv -` name
        // standard output. Advancing i keeps it from being read again as a file.
        slot = std::string(arguments[++i]);
    }
    if (options.files.size() < info->minFiles) return fail("manca l'archivio");
    if (options.files.size() > info->maxFiles) return fail("troppi archivi: \"" + options.files.back() + "\"");
    if (info->outputRequired && !options.output) return fail("manca -o NOME");
    if (options.csvOutput == "-" && options.htmlOutput == "-") {
        return fail("--csv e --html non possono scrivere entrambi sullo standard output");
    }
    return options;
}

std::string dataToolHelp(std::optional<Subcommand> subcommand) {
    return subcommand ? std::string(infoOf(*subcommand).help) : std::string(toolHelp);
}
