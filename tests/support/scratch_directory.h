// A fresh directory for the files of one test, removed with its contents at
// the end; InScratchDirectory also makes it the current directory meanwhile,
// as the data file screens work in the current directory.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

class ScratchDirectory {
public:
    ScratchDirectory() : path_(createUnique()) {}
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    static std::filesystem::path createUnique() {
        std::random_device seed;
        std::mt19937_64 random(seed());
        for (;;) {
            const auto candidate = std::filesystem::temp_directory_path() / ("alt-test-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate)) return candidate;
        }
    }

    std::filesystem::path path_;
};

class InScratchDirectory : public ScratchDirectory {
public:
    InScratchDirectory() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(path()); }
    ~InScratchDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }

private:
    std::filesystem::path previous_;
};
