// alternatore-dati.js: the data tool's code on the web page, a module of its
// own that the page loads in a worker on first use, so that the program's
// first frame does not wait for it. It makes the lab report of the sheets
// the page's program holds, the class report of the files a teacher picked,
// the CSV of a data file and the empty CSV of the sheets, through the same
// code as alternator-data. The worker (web/lavoro-dati.js) calls the
// functions below and answers the calls of web/librerie/dati.js.
#include "datatool/command/class_report.h"
#include "datatool/command/lab_report.h"
#include "datatool/evaluation/machine_file.h"
#include "datatool/exchange/csv_export.h"
#include "main/diagram_answer_lists.h"

#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <vector>

// What the worker gives and takes: web/librerie/dati.js.
extern "C" {
// The size in bytes of the class's file `file`; negative when it cannot be read.
double sourceSize(int file);
// Copies its first `count` bytes to `into`; 0 when it can no longer be read.
int copySource(int file, std::uint8_t* into, double count);
// `done` files of the class are reported.
void fileReported(int done);
// One part of the answer: its kind and its UTF-8 text.
void deliverText(int part, const char* text, double size);
}

namespace {

// The parts of an answer, as web/lavoro-dati.js names them.
enum Part : int { pagePart = 0, csvPart = 1, refusalPart = 2 };

void deliver(Part part, std::string_view text) { deliverText(part, text.data(), static_cast<double>(text.size())); }

std::tm localTimeAt(double secondsSinceEpoch) {
    const auto moment = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    localtime_r(&moment, &local);
    return local;
}

// NUL-separated UTF-8 names, `count` of them.
std::vector<std::string> namesFrom(const char* names, int count) {
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i) {
        list.emplace_back(names);
        names += list.back().size() + 1;
    }
    return list;
}

// The class's files as the worker holds them, each read when the report asks.
ReportSources pickedFiles(std::vector<std::string> names) {
    return {std::move(names), [](std::size_t file, std::size_t limit, BeyondLimit beyond) -> FileContents {
                const double size = sourceSize(static_cast<int>(file));
                if (size < 0) return FileReadFault::Unreadable;
                const auto whole = static_cast<std::size_t>(std::min(size, static_cast<double>(limit) + 1));
                return boundedContents(whole, limit, beyond, [&](std::uint8_t* first, std::size_t count) {
                    return copySource(static_cast<int>(file), first, static_cast<double>(count)) != 0;
                });
            }};
}

std::vector<std::uint8_t> bytesFrom(const std::uint8_t* bytes, int size) {
    return {bytes, bytes + std::max(size, 0)};
}

}  // namespace

extern "C" {

// The class report of the worker's files, named by `names`: the page and the
// CSV of its rows.
EMSCRIPTEN_KEEPALIVE void reportClass(const char* names, int count, double generatedAt) {
    const ReportSources files = pickedFiles(namesFrom(names, count));
    ClassReportForms forms(files.names, true, true);
    int done = 0;
    writeClassReport(files, forms, [&] { fileReported(++done); });
    deliver(pagePart, forms.html.page(localTimeAt(generatedAt)));
    deliver(csvPart, forms.csv.text());
}

// The lab report of the data file the page's program would save now, the
// diagrams answered as its session last did (answerLists' layout).
EMSCRIPTEN_KEEPALIVE void reportLab(const char* lastDataFile, const std::uint8_t* bytes, int size,
                                    const double* answers, int answerValues, double generatedAt) {
    const SessionAnswers given = answersFromLists({answers, static_cast<std::size_t>(std::max(answerValues, 0))});
    const ReportSources sheets = filesInMemory({labReportRowName(lastDataFile)}, {bytesFrom(bytes, size)});
    deliver(pagePart, labReportPage(sheets, given, localTimeAt(generatedAt)));
}

// A data file's sheets as alternator-data export --semicolon writes them, or
// why the file is no data file.
EMSCRIPTEN_KEEPALIVE void exportSheets(const char* name, const std::uint8_t* bytes, int size) {
    const auto read = machineFromBytes(bytesFrom(bytes, size));
    if (const auto* fault = std::get_if<MachineFileFault>(&read)) {
        deliver(refusalPart, std::string(name) + ": " + std::string(machineFileFaultText(*fault)));
        return;
    }
    deliver(csvPart, exportCsv(std::get<MachineData>(read), CsvDialect::Semicolon));
}

// The empty sheets as alternator-data template --semicolon writes them.
EMSCRIPTEN_KEEPALIVE void sheetsTemplate() { deliver(csvPart, templateCsv(CsvDialect::Semicolon)); }

}
