// Safe replacement of a file through a temporary file and a rename.
#include "data/replace_file.h"

#include <cerrno>
#include <optional>
#include <string>

#include <unistd.h>

std::FILE* ReplaceFileCalls::createExclusive(const std::filesystem::path& path) const {
    return std::fopen(path.c_str(), "wbx");
}

std::size_t ReplaceFileCalls::write(std::span<const std::uint8_t> bytes, std::FILE* stream) const {
    return std::fwrite(bytes.data(), 1, bytes.size(), stream);
}

int ReplaceFileCalls::flush(std::FILE* stream) const { return std::fflush(stream); }

int ReplaceFileCalls::sync(std::FILE* stream) const { return ::fsync(::fileno(stream)); }

int ReplaceFileCalls::close(std::FILE* stream) const { return std::fclose(stream); }

void ReplaceFileCalls::rename(const std::filesystem::path& from, const std::filesystem::path& to,
                              std::error_code& error) const {
    std::filesystem::rename(from, to, error);
}

const ReplaceFileCalls& systemReplaceFileCalls() {
    static const ReplaceFileCalls calls;
    return calls;
}

namespace {

// Leftovers of an interrupted run must not block a save, so a few names are
// tried; "x" creates exclusively and never reuses a file that is there.
constexpr int temporaryNameAttempts = 100;

struct TemporaryFile {
    std::filesystem::path path;
    std::FILE* stream;
};

std::optional<TemporaryFile> createTemporaryBeside(const std::filesystem::path& target,
                                                   const ReplaceFileCalls& calls) {
    std::string hiddenStem(1, '.');
    hiddenStem += target.filename().string();
    hiddenStem += '.';
    for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
        const std::filesystem::path path = target.parent_path() / (hiddenStem + std::to_string(attempt) + ".tmp");
        errno = 0;
        if (std::FILE* stream = calls.createExclusive(path)) return TemporaryFile{path, stream};
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

// Writes, flushes to the file system and syncs to the disk, so that the
// rename can only ever put a complete file in place.
bool writeAndClose(std::FILE* stream, std::span<const std::uint8_t> contents, const ReplaceFileCalls& calls) {
    bool written = calls.write(contents, stream) == contents.size();
    written = written && calls.flush(stream) == 0 && calls.sync(stream) == 0;
    const bool closed = calls.close(stream) == 0;
    return written && closed;
}

}  // namespace

WriteOutcome replaceFile(const std::filesystem::path& target, std::span<const std::uint8_t> contents,
                         const ReplaceFileCalls& calls) {
    const std::optional<TemporaryFile> temporary = createTemporaryBeside(target, calls);
    if (!temporary) return WriteOutcome::Failed;
    std::error_code error;
    if (writeAndClose(temporary->stream, contents, calls)) {
        calls.rename(temporary->path, target, error);
        if (!error) return WriteOutcome::Written;
    }
    std::filesystem::remove(temporary->path, error);
    return WriteOutcome::Failed;
}
