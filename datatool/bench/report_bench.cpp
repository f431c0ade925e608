// The class report's cost: reading and evaluating a class of data files for
// the CSV form, and one file's part of the page with its five diagrams.
#include "data/data_file.h"
#include "datatool/report_html.h"
#include "datatool/report_outputs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int classSize = 1000;

// A folder of data files: the sample machine with a different rated
// excitation in each, so no two evaluations are the same.
class ClassFolder {
public:
    ClassFolder() : path_(std::filesystem::temp_directory_path() / "alt-report-bench") {
        std::filesystem::create_directories(path_);
        for (int i = 0; i < classSize; ++i) {
            MachineData data{};
            loadSampleData(data);
            const double excitation = 2 + 6.0 * i / classSize;
            data.noLoad.grid.at(ratedExcitationCurrent, NoLoadSheet::valueColumn) = excitation;
            data.shortCircuit.grid.at(ratedExcitationCurrent, ShortCircuitSheet::valueColumn) = excitation;
            const std::string name = "ALT" + std::to_string(i);
            writeDataFile(path_, name, *packDataImage(data, ComputedResults{}));
            files_.push_back((path_ / name).string());
        }
    }
    ~ClassFolder() { std::filesystem::remove_all(path_); }
    const std::vector<std::string>& files() const { return files_; }

private:
    std::filesystem::path path_;
    std::vector<std::string> files_;
};

void BM_ReportCsvOfAClass(benchmark::State& state) {
    const ClassFolder folder;
    for (auto _ : state) {
        std::vector<ReportRow> rows;
        rows.reserve(folder.files().size());
        for (const std::string& file : folder.files()) rows.push_back(reportFile(file));
        benchmark::DoNotOptimize(reportCsv(rows));
    }
    state.SetLabel(std::to_string(classSize) + " files");
}
BENCHMARK(BM_ReportCsvOfAClass)->Unit(benchmark::kMillisecond);

void BM_PageOfOneFile(benchmark::State& state) {
    ReportRow row{"ALTsample", std::nullopt, {}, {}};
    loadSampleData(row.data);
    row.report = reportMachine(row.data);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string html = fileSectionHtml(row, 1);
        bytes = html.size();
        benchmark::DoNotOptimize(html);
    }
    state.counters["page_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PageOfOneFile)->Unit(benchmark::kMillisecond);

}  // namespace
