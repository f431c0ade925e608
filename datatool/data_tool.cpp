// The four subcommands. Each checks everything it reads before it writes,
// and writes a file only through a complete temporary one, so a failure
// leaves nothing behind.
#include "datatool/data_tool.h"

#include "app/data_file_name.h"
#include "data/data_file.h"
#include "datatool/command_line.h"
#include "datatool/csv_export.h"
#include "datatool/csv_import.h"
#include "datatool/progress_bar.h"
#include "datatool/report_html.h"
#include "datatool/report_outputs.h"
#include "datatool/sheet_tables.h"
#include "datatool/machine_report.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

namespace {

// Runs one subcommand from its arguments to an exit status, using streams handed in by the caller.
// runDataTool parses, settles usage errors and help, and dispatches; each subcommand function then
// produces its output and returns the status itself. Results go to s.out or a named file and
// messages to s.err, so redirected output is not mixed with them. The functions take files.front()
// unchecked and rely on the parser, which demands at least one file.
constexpr std::string_view toolName = "alternator-data: ";

// Prints the message and gives the status, so a caller can fail with one return statement. Failed
// writes end with this status too.
int failInput(const DataToolStreams& s, const std::string& message) {
    s.err << toolName << message << '\n';
    return exitBadInput;
}

std::optional<std::string> readWholeFile(const std::string& path) {
    // Binary mode keeps line ends as they are; the CSV reader handles CRLF itself.
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return std::move(text).str();
}

bool writeWholeFile(const std::string& path, std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return replaceFile(path, std::span<const std::uint8_t>(bytes, text.size())) == WriteOutcome::Written;
}

// Standard output for "-", otherwise the file, replaced whole.
bool writeOutput(const DataToolStreams& s, const std::string& target, std::string_view text) {
    if (target == "-") {
        // Flushed before the stream is tested, so that an error that only shows when the buffer is
        // written out still counts.
        s.out << text << std::flush;
        return static_cast<bool>(s.out);
    }
    return writeWholeFile(target, text);
}

// An empty result means the message has already been printed; callers only return exitBadInput and
// add nothing.
std::optional<MachineData> readMachineOrReport(const DataToolStreams& s, const std::string& file) {
    auto read = readMachineFile(file);
    if (const auto* fault = std::get_if<MachineFileFault>(&read)) {
        s.err << toolName << file << ": " << machineFileFaultText(*fault) << '\n';
        return std::nullopt;
    }
    return std::get<MachineData>(read);
}

int show(const DataToolOptions& options, const DataToolStreams& s) {
    const std::optional<MachineData> data = readMachineOrReport(s, options.files.front());
    if (!data) return exitBadInput;
    const MachineReport report = reportMachine(*data);
    s.out << sheetTableText(noLoadTable(data->noLoad)) << "\nRisultato della prova a vuoto:\n";
    for (const std::string& line : report.noLoadScreenLines) s.out << "  " << line << '\n';
    s.out << '\n' << sheetTableText(shortCircuitTable(data->shortCircuit)) << "\nRisultato della prova in corto:\n";
    for (const std::string& line : report.shortCircuitScreenLines) s.out << "  " << line << '\n';
    return exitSuccess;
}

int exportSheets(const DataToolOptions& options, const DataToolStreams& s) {
    const std::optional<MachineData> data = readMachineOrReport(s, options.files.front());
    if (!data) return exitBadInput;
    const std::string csv = exportCsv(*data, options.semicolon ? CsvDialect::Semicolon : CsvDialect::Comma);
    if (!writeOutput(s, options.output.value_or("-"), csv)) {
        return failInput(s, "impossibile scrivere " + *options.output);
    }
    return exitSuccess;
}

// The source is read, the name checked and the CSV parsed before the archive is written, so a
// fault in any of them leaves the folder untouched.
int importSheets(const DataToolOptions& options, const DataToolStreams& s) {
    const std::string& source = options.files.front();
    const std::optional<std::string> text = readWholeFile(source);
    if (!text) return failInput(s, "impossibile leggere " + source);
    // The parser refuses an import without -o, so the value is present here.
    const auto named = dataFileNameFor(*options.output);
    if (const auto* fault = std::get_if<DataFileNameFault>(&named)) {
        return failInput(s, "nome di archivio non valido: \"ALT" + *options.output +
                                "\" " + std::string(dataFileNameFaultText(*fault)));
    }
    const std::string& target = std::get<std::string>(named);
    const auto imported = importCsv(*text, source);
    if (const auto* error = std::get_if<CsvImportError>(&imported)) {
        // Printed without toolName, because the message already begins with source, line and
        // field.
        s.err << error->message << '\n';
        return exitBadInput;
    }
    if (writeDataFile(".", target, std::get<ImportedSheets>(imported).image) != WriteOutcome::Written) {
        return failInput(s, "impossibile scrivere l'archivio " + target);
    }
    s.out << "scritto l'archivio " << target << '\n';
    return exitSuccess;
}

int report(const DataToolOptions& options, const DataToolStreams& s) {
    // Counts one step for reading each file and a second for its part of the page: 3 files give 6
    // steps with --html and 3 without. It has to agree with the calls to advance(), as the bar
    // shows their ratio.
    const std::size_t steps = options.files.size() * (options.htmlOutput ? 2 : 1);
    // Drawn on the error stream, and only if that is a terminal, so reports sent to standard
    // output hold no bar. Its destructor wipes the line on every return below.
    ProgressBar progress(s.err, steps, s.errIsTerminal);
    std::vector<ReportRow> rows;
    rows.reserve(options.files.size());
    for (const std::string& file : options.files) {
        rows.push_back(reportFile(file));
        progress.advance();
    }
    if (options.htmlOutput) {
        // The page is assembled file by file so that the bar moves with it.
        const std::string page = reportHtml(rows, [&] { progress.advance(); });
        if (!writeOutput(s, *options.htmlOutput, page)) return failInput(s, "impossibile scrivere " + *options.htmlOutput);
    }
    if (options.csvOutput && !writeOutput(s, *options.csvOutput, reportCsv(rows))) {
        return failInput(s, "impossibile scrivere " + *options.csvOutput);
    }
    // The plain table is left out when a CSV or a page went to standard output, which would
    // otherwise hold two formats in one stream. An option not given compares unequal to "-".
    const bool standardOutputTaken = options.csvOutput == "-" || options.htmlOutput == "-";
    if (!standardOutputTaken) s.out << reportText(rows);
    return exitSuccess;
}

}  // namespace

// Parses, then answers in this order: usage error, help, subcommand.
int runDataTool(std::span<const std::string_view> arguments, DataToolStreams streams) {
    const auto parsed = parseDataToolCommandLine(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        // The help that follows is the subcommand's own if it was recognised, otherwise the
        // general one.
        streams.err << toolName << error->message << '\n' << dataToolHelp(error->subcommand);
        return exitBadUsage;
    }
    const DataToolOptions& options = std::get<DataToolOptions>(parsed);
    // Has to come before the dispatch: a help request skips the parser's final checks, so there
    // may be no file to work on.
    if (!options.subcommand || options.help) {
        streams.out << dataToolHelp(options.subcommand);
        return exitSuccess;
    }
    switch (*options.subcommand) {
        case Subcommand::Show: return show(options, streams);
        case Subcommand::Export: return exportSheets(options, streams);
        case Subcommand::Import: return importSheets(options, streams);
        case Subcommand::Report: return report(options, streams);
    }
    // Reached only if the value matches none of the cases above.
    return exitBadUsage;
}
