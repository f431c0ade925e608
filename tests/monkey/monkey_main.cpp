// Random key and mouse sessions through the whole program on the headless
// host, from a fixed seed. After each session: no non-finite text was drawn,
// the session ended (normally, or because its input ran out; one that runs
// past its time limit stops the run), and the scratch directory it ran in
// holds nothing but complete data files, with nothing written beside it.
//
//   alt_monkey [--sessions N] [--seed S] [--print-script]
// Session k runs from seed S + k; rerun one with --seed S+k --sessions 1,
// and --print-script writes its script for alternator-script instead.
#include "data/data_file.h"
#include "fuzz/screen_invariants.h"
#include "fuzz/watchdog.h"
#include "monkey/monkey_script.h"
#include "support/harness.h"
#include "support/scratch_directory.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr auto sessionTimeLimit = std::chrono::seconds(120);
constexpr std::uintmax_t dataFileSize = dataFileRecords * recordSize;

struct Options {
    std::uint64_t sessions = 300;
    std::uint64_t seed = 1;
    bool printScript = false;
};

std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--print-script") {
            options.printScript = true;
        } else if ((argument == "--sessions" || argument == "--seed") && i + 1 < argc) {
            char* end = nullptr;
            const std::uint64_t value = std::strtoull(argv[++i], &end, 10);
            if (*end != '\0') return std::nullopt;
            (argument == "--seed" ? options.seed : options.sessions) = value;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// What the program may leave in its directory: complete data files only.
std::vector<std::string> strayFiles(const fs::path& root, const fs::path& work) {
    std::vector<std::string> stray;
    for (const auto& entry : fs::directory_iterator(root)) {
        if (entry.path() != work) stray.push_back("written beside the scratch directory: " + entry.path().string());
    }
    for (const auto& entry : fs::directory_iterator(work)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.rfind("ALT", 0) != 0) {
            stray.push_back("not a data file: " + name);
        } else if (entry.file_size() != dataFileSize) {
            stray.push_back("incomplete data file: " + name + " of " + std::to_string(entry.file_size()) + " bytes");
        }
    }
    return stray;
}

std::set<fs::path> entriesOf(const fs::path& folder) {
    std::set<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder)) entries.insert(entry.path());
    return entries;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: %s [--sessions N] [--seed S] [--print-script]\n", argv[0]);
        return 2;
    }
    if (options->printScript) {
        std::fputs(monkeyScript(options->seed).c_str(), stdout);
        return 0;
    }
    std::printf("monkey: %llu sessions from seed %llu\n", static_cast<unsigned long long>(options->sessions),
                static_cast<unsigned long long>(options->seed));
    std::fflush(stdout);

    const fs::path startDirectory = fs::current_path();
    const std::set<fs::path> startEntries = entriesOf(startDirectory);
    const ScratchDirectory root;
    const fs::path work = root.path() / "work";
    fs::create_directory(work);
    fs::current_path(work);

    Watchdog watchdog(sessionTimeLimit);
    std::uint64_t ended = 0, ranOut = 0, failed = 0;
    for (std::uint64_t k = 0; k < options->sessions; ++k) {
        const std::uint64_t seed = options->seed + k;
        watchdog.start("the session with seed " + std::to_string(seed));
        HeadlessOptions host;
        host.mouseButtons = seed % 2 == 0 ? 2 : 3;
        Harness run(monkeyScript(seed), host);
        const int exitCode = run.runProgram();
        watchdog.finish();

        std::vector<std::string> findings = unsoundTexts(run.host.texts(), run.lab.data, "texts");
        for (std::string& stray : strayFiles(root.path(), work)) findings.push_back(std::move(stray));
        if (exitCode == 0) {
            ++ended;
        } else if (exitCode == HeadlessHost::scriptUsedUpExitCode) {
            ++ranOut;
        } else {
            findings.push_back("exit code " + std::to_string(exitCode));
        }
        if (!findings.empty()) {
            ++failed;
            for (const std::string& finding : findings) {
                std::printf("session with seed %llu: %s\n", static_cast<unsigned long long>(seed), finding.c_str());
            }
        }
    }
    fs::current_path(startDirectory);
    if (entriesOf(startDirectory) != startEntries) {
        std::printf("the directory the run started in has changed\n");
        ++failed;
    }
    std::printf("%llu sessions: %llu left the program, %llu ran out of input; %llu with findings\n",
                static_cast<unsigned long long>(options->sessions), static_cast<unsigned long long>(ended),
                static_cast<unsigned long long>(ranOut), static_cast<unsigned long long>(failed));
    return failed == 0 ? 0 : 1;
}
