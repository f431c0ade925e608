// Replays data files through the report's checks, for builds without
// libFuzzer: every file named, and every file of every folder named. Prints
// each finding with its file; exit 1 when there was any. A report that
// outlives its time limit ends the run with the file named.
#include "fuzz/replay_inputs.h"
#include "fuzz/report_check.h"
#include "fuzz/watchdog.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// A file and its copy, every diagram drawn twice, under the sanitizers.
constexpr auto timeLimitPerFile = std::chrono::seconds(120);

}  // namespace

int main(int argc, char** argv) {
    const std::set<fs::path> inputs = replayInputs(argc, argv);
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: %s FILE|FOLDER...\n", argv[0]);
        return 2;
    }
    Watchdog watchdog(timeLimitPerFile);
    int withFindings = 0;
    for (const fs::path& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        watchdog.start("the report of " + input.string());
        const std::vector<std::string> findings = checkReport(bytes);
        watchdog.finish();
        for (const std::string& finding : findings) std::printf("%s: %s\n", input.filename().c_str(), finding.c_str());
        withFindings += findings.empty() ? 0 : 1;
    }
    std::printf("%zu data files reported; %d with findings\n", inputs.size(), withFindings);
    return withFindings == 0 ? 0 : 1;
}
