// golden_runs: plays the corpus of runner scripts and compares every output
// with the one recorded next to its script, or records them anew.
//
//   golden_runs --runner PATH --corpus DIR --data DIR [--only NAME] [--record]
//
// The corpus holds NAME.script with its expected outputs in NAME/; the data
// folder the data files the scripts start from. Exit code 0 when every run matched
// (or was recorded), 1 on a mismatch, 2 for a bad command line.
#include "golden_run.h"
#include "support/png_reader.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Turns the command line into Options, picks the scripts from the corpus and handles them one at a
// time in name order. For each script, play() runs the runner, loads the recorded outputs and
// compares the two maps, so new, vanished and changed outputs are all found by name. Recording
// takes the same path and rewrites only the folders that differ. The comparison has to come before
// the rewrite, since the printed difference is against the old record.
struct Options {
    fs::path runner;
    fs::path corpus;
    fs::path data;
    std::string only;
    bool record = false;
};

std::vector<GoldenScript> corpusScripts(const fs::path& corpus, const std::string& only) {
    std::vector<GoldenScript> scripts;
    for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
        const fs::path& path = entry.path();
        if (path.extension() != ".script") continue;
        const std::string name = path.stem().string();
        if (only.empty() || name == only) scripts.push_back({path, name});
    }
    // Directory iteration has no defined order; sorting by name keeps the report the same from run
    // to run.
    std::sort(scripts.begin(), scripts.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return scripts;
}

RunOutputs recordedOutputs(const fs::path& dir) {
    RunOutputs outputs;
    // A script without a record yet yields an empty map, so differences() lists each of its
    // outputs as new.
    if (!fs::is_directory(dir)) return outputs;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file()) outputs[entry.path().filename().string()] = readFileBytes(entry.path().string());
    }
    return outputs;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// "line N: expected ... / actual ..." at the first line that differs.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    const std::vector<std::string> want = lines(expected);
    const std::vector<std::string> got = lines(actual);
    std::size_t line = 0;
    while (line < want.size() && line < got.size() && want[line] == got[line]) ++line;
    const auto shown = [line](const std::vector<std::string>& text) {
        return line < text.size() ? "'" + text[line] + "'" : std::string("(end of file)");
    };
    return "line " + std::to_string(line + 1) + ": expected " + shown(want) + ", actual " + shown(got);
}

// The names of the outputs that differ, each with its first difference.
std::vector<std::string> differences(const RunOutputs& expected, const RunOutputs& actual) {
    // Joining the names of both sides catches outputs that exist on only one of them, and the set
    // gives each name once, in sorted order.
    std::set<std::string> names;
    for (const auto& [name, text] : expected) names.insert(name);
    for (const auto& [name, text] : actual) names.insert(name);
    std::vector<std::string> found;
    for (const std::string& name : names) {
        const auto want = expected.find(name);
        const auto got = actual.find(name);
        if (want == expected.end()) {
            found.push_back(name + " (new output)");
        } else if (got == actual.end()) {
            found.push_back(name + " (no longer written)");
        } else if (want->second != got->second) {
            found.push_back(name + " " + firstDifference(want->second, got->second));
        }
    }
    return found;
}

void writeOutputs(const fs::path& dir, const RunOutputs& outputs) {
    // The folder is emptied first; otherwise an output the script no longer writes would stay on
    // disk and be reported as missing at the next run.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& [name, text] : outputs) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
}

// Recorded outputs whose script is gone are removed with a note when the
// whole corpus is recorded.
void removeOrphanedRecords(const fs::path& corpus, const std::vector<GoldenScript>& scripts) {
    // The folders are collected first and deleted afterwards, because changing a directory while
    // iterating over it leaves unspecified what the iterator visits.
    std::vector<fs::path> orphans;
    for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
        const std::string name = entry.path().filename().string();
        const bool scripted =
            std::any_of(scripts.begin(), scripts.end(), [&](const GoldenScript& s) { return s.name == name; });
        if (entry.is_directory() && !scripted) orphans.push_back(entry.path());
    }
    for (const fs::path& orphan : orphans) {
        std::cout << "removed: " << orphan.filename().string() << " (no script)\n";
        fs::remove_all(orphan);
    }
}

int play(const Options& options) {
    const std::vector<GoldenScript> scripts = corpusScripts(options.corpus, options.only);
    // A misspelt --only name selects nothing, and that counts as a failure rather than as a pass
    // with zero runs.
    if (scripts.empty()) {
        std::cerr << "golden_runs: no script to run in " << options.corpus << "\n";
        return 1;
    }
    int mismatches = 0;
    for (const GoldenScript& script : scripts) {
        const fs::path expectedDir = options.corpus / script.name;
        const RunOutputs actual = runGoldenScript(options.runner, script, options.data);
        const RunOutputs expected = recordedOutputs(expectedDir);
        const std::vector<std::string> found = differences(expected, actual);
        if (found.empty()) continue;
        ++mismatches;
        std::cout << (options.record ? "changed: " : "MISMATCH: ") << script.name << "\n";
        for (const std::string& difference : found) std::cout << "  " << difference << "\n";
        // The whole folder is replaced, including outputs that did not change. Scripts without
        // differences never get here, so their files are left untouched.
        if (options.record) writeOutputs(expectedDir, actual);
    }
    // With --only, scripts holds just the selected one, and the folders of all the others would
    // look orphaned and be deleted.
    if (options.record && options.only.empty()) removeOrphanedRecords(options.corpus, scripts);
    std::cout << scripts.size() << " golden runs, " << mismatches << (options.record ? " re-recorded" : " differ")
              << "\n";
    return options.record || mismatches == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // An option given last without its value fails the i + 1 test and falls through to the
        // final branch, which leads to the usage message.
        if (argument == "--runner" && i + 1 < argc) {
            // Paths are made absolute because the runner is started from a different working
            // directory, where a relative path would no longer lead to the same place.
            options.runner = fs::absolute(argv[++i]);
        } else if (argument == "--corpus" && i + 1 < argc) {
            options.corpus = fs::absolute(argv[++i]);
        } else if (argument == "--data" && i + 1 < argc) {
            options.data = fs::absolute(argv[++i]);
        } else if (argument == "--only" && i + 1 < argc) {
            options.only = argv[++i];
        } else if (argument == "--record") {
            options.record = true;
        } else {
            // Clearing a required path makes the check after the loop fail, so an unknown argument
            // prints the usage even when the three paths were given before it.
            options.runner.clear();
            break;
        }
    }
    if (options.runner.empty() || options.corpus.empty() || options.data.empty()) {
        std::cerr << "usage: golden_runs --runner PATH --corpus DIR --data DIR [--only NAME] [--record]\n";
        return 2;
    }
    try {
        return play(options);
    } catch (const std::exception& error) {
        std::cerr << "golden_runs: " << error.what() << "\n";
        return 1;
    }
}
