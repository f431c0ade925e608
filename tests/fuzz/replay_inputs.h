// The inputs a replay driver was given: every file named, and every regular
// file of every folder named, each once, in order.
#pragma once

#include <filesystem>
#include <set>

inline std::set<std::filesystem::path> replayInputs(int argc, char** argv) {
    std::set<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (std::filesystem::is_directory(argv[i])) {
            for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
                if (entry.is_regular_file()) inputs.insert(entry.path());
            }
        } else {
            inputs.insert(argv[i]);
        }
    }
    return inputs;
}
