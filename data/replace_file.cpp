// Safe replacement of a file through a temporary file and a rename.
#include "data/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

// Leftovers of an interrupted run must not block a save, so a few names are
// tried; "x" creates exclusively and never reuses a file that is there.
constexpr int temporaryNameAttempts = 100;

struct TemporaryFile {
    std::filesystem::path path;
    std::FILE* stream;
};

std::optional<TemporaryFile> createTemporaryBeside(const std::filesystem::path& target) {
    std::string hiddenStem(1, '.');
    hiddenStem += target.filename().string();
    hiddenStem += '.';
    for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
        const std::filesystem::path path = target.parent_path() / (hiddenStem + std::to_string(attempt) + ".tmp");
        errno = 0;
        if (std::FILE* stream = std::fopen(path.c_str(), "wbx")) return TemporaryFile{path, stream};
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

// Writes, flushes to the file system and syncs to the disk, so that the
// rename can only ever put a complete file in place.
bool writeAndClose(std::FILE* stream, std::span<const std::uint8_t> contents) {
    bool written = std::fwrite(contents.data(), 1, contents.size(), stream) == contents.size();
    written = written && std::fflush(stream) == 0 && ::fsync(::fileno(stream)) == 0;
    const bool closed = std::fclose(stream) == 0;
    return written && closed;
}

}  // namespace

WriteOutcome replaceFile(const std::filesystem::path& target, std::span<const std::uint8_t> contents) {
    const std::optional<TemporaryFile> temporary = createTemporaryBeside(target);
    if (!temporary) return WriteOutcome::Failed;
    std::error_code error;
    if (writeAndClose(temporary->stream, contents)) {
        std::filesystem::rename(temporary->path, target, error);
        if (!error) return WriteOutcome::Written;
    }
    std::filesystem::remove(temporary->path, error);
    return WriteOutcome::Failed;
}
