// One golden run: a runner script played by alternator-script in a fresh
// scratch directory, and what it left behind in a plain-text, diff-able form.
#pragma once

#include <filesystem>
#include <map>
#include <string>

// Each output by the name of its expected file: exit_code, texts.tsv,
// tones.tsv, console.txt, snapshots.txt (a hash of the decoded pixels of
// every picture, so the PNG compression does not matter) and files.txt (a
// hash of every file left in the working directory).
using RunOutputs = std::map<std::string, std::string>;

struct GoldenScript {
    std::filesystem::path path;
    std::string name;  // the file name without ".script"
};

// Runs `script` with the options of its "# runner:" lines, after copying the
// files its "# data:" lines name from `dataDir` into the scratch directory.
// The scratch directory is removed again before returning.
RunOutputs runGoldenScript(const std::filesystem::path& runner, const GoldenScript& script,
                           const std::filesystem::path& dataDir);
