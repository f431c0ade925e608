// Replays CSV texts through the import's checks, for builds without
// libFuzzer: every file named, and every file of every folder named. Prints
// each finding with its file; exit 1 when there was any.
#include "fuzz/csv_import_check.h"
#include "fuzz/replay_inputs.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const std::set<fs::path> inputs = replayInputs(argc, argv);
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: %s FILE|FOLDER...\n", argv[0]);
        return 2;
    }
    int withFindings = 0;
    for (const fs::path& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const std::vector<std::string> findings = checkCsvImport(text);
        for (const std::string& finding : findings) std::printf("%s: %s\n", input.filename().c_str(), finding.c_str());
        withFindings += findings.empty() ? 0 : 1;
    }
    std::printf("%zu CSV texts replayed; %d with findings\n", inputs.size(), withFindings);
    return withFindings == 0 ? 0 : 1;
}
