// The class report's cost: reading and evaluating a class of data files for
// the CSV form, and one file's part of the page with its five diagrams.
#include "data/data_file.h"
#include "datatool/writers/report_html.h"
#include "datatool/writers/report_csv.h"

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
        ReportCsvWriter csv;
        for (const std::string& file : folder.files()) csv.add(reportFile(file, DiagramPictures::Left));
        benchmark::DoNotOptimize(csv.take());
    }
    state.SetLabel(std::to_string(classSize) + " files");
}
BENCHMARK(BM_ReportCsvOfAClass)->Unit(benchmark::kMillisecond);

void BM_PageOfOneFile(benchmark::State& state) {
    ReportRow row;
    row.file = "ALTsample";
    loadSampleData(row.data);
    std::size_t bytes = 0;
    for (auto _ : state) {
        row.report = reportMachine(row.data);
        row.pictures = drawDiagrams(row.data, row.report.results);
        row.plots = testPlots(row.data, row.report);
        const std::string html = fileSectionHtml(row, 1);
        bytes = html.size();
        benchmark::DoNotOptimize(html);
    }
    state.counters["page_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PageOfOneFile)->Unit(benchmark::kMillisecond);

}  // namespace
