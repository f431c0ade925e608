// The inputs a replay driver was given: every file named, and every regular
// file of every folder named, each once, in order, as absolute paths (a
// driver may change into a scratch directory before it reads them).
#pragma once

#include <filesystem>
#include <set>

inline std::set<std::filesystem::path> replayInputs(int argc, char** argv) {
    std::set<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path named = std::filesystem::absolute(argv[i]);
        if (std::filesystem::is_directory(named)) {
            for (const auto& entry : std::filesystem::directory_iterator(named)) {
                if (entry.is_regular_file()) inputs.insert(entry.path());
            }
        } else {
            inputs.insert(named);
        }
    }
    return inputs;
}
