// Replays data files through the whole user pass, for builds without
// libFuzzer: every file named, and every file of every folder named.
// Prints each finding with its file and what the passes reached; exit 1
// when there was any finding.
#include "fuzz/data_file_session.h"
#include "fuzz/replay_inputs.h"
#include "fuzz/watchdog.h"
#include "support/scratch_directory.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace {

// Sanitized builds take about a second for the slowest file.
constexpr auto timeLimitPerFile = std::chrono::seconds(120);

std::vector<std::uint8_t> bytesOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    const std::set<fs::path> inputs = replayInputs(argc, argv);
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: %s FILE|FOLDER...\n", argv[0]);
        return 2;
    }
    const InScratchDirectory scratch;
    int withFindings = 0;
    ExplorationReport total;
    Watchdog watchdog(timeLimitPerFile);
    for (const fs::path& input : inputs) {
        watchdog.start("the pass over " + input.string());
        const ExplorationReport report = exploreDataFile(bytesOf(input));
        watchdog.finish();
        for (const std::string& finding : report.findings) {
            std::printf("%s: %s\n", input.filename().c_str(), finding.c_str());
        }
        withFindings += report.findings.empty() ? 0 : 1;
        total.questionsAnswered += report.questionsAnswered;
        total.diagramsLeft += report.diagramsLeft;
    }
    std::printf(
        "%zu data files replayed: %d questions answered, %d diagrams walked and left; %d files with "
        "findings\n",
        inputs.size(), total.questionsAnswered, total.diagramsLeft, withFindings);
    return withFindings == 0 ? 0 : 1;
}
