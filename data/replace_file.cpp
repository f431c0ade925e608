// Safe replacement of a file through a temporary file and a rename.
#include "data/replace_file.h"

#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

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

void ReplaceFileCalls::link(const std::filesystem::path& from, const std::filesystem::path& to,
                            std::error_code& error) const {
    std::filesystem::create_hard_link(from, to, error);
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

// The error a failed C call left in errno, io_error when it left none.
std::error_code lastError() {
    const int error = errno;
    return error != 0 ? std::error_code(error, std::generic_category()) : std::make_error_code(std::errc::io_error);
}

std::optional<TemporaryFile> createTemporaryBeside(const std::filesystem::path& target, const ReplaceFileCalls& calls,
                                                   std::error_code& error) {
    std::string hiddenStem(1, '.');
    hiddenStem += target.filename().string();
    hiddenStem += '.';
    for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
        const std::filesystem::path path = target.parent_path() / (hiddenStem + std::to_string(attempt) + ".tmp");
        errno = 0;
        if (std::FILE* stream = calls.createExclusive(path)) return TemporaryFile{path, stream};
        if (errno != EEXIST) break;
    }
    error = lastError();
    return std::nullopt;
}

// Writes, flushes to the file system and syncs to the disk, so that the
// rename can only ever put a complete file in place.
std::error_code writeAndClose(std::FILE* stream, std::span<const std::uint8_t> contents,
                              const ReplaceFileCalls& calls) {
    errno = 0;
    bool written = calls.write(contents, stream) == contents.size();
    written = written && calls.flush(stream) == 0 && calls.sync(stream) == 0;
    std::error_code error = written ? std::error_code() : lastError();
    errno = 0;
    if (calls.close(stream) != 0 && !error) error = lastError();
    return error;
}

// Puts the complete temporary file under the target's name; true when it
// was renamed there, so that its temporary name is gone.
bool moveIntoPlace(const TemporaryFile& temporary, const std::filesystem::path& target, ExistingFile existing,
                   const ReplaceFileCalls& calls, std::error_code& error) {
    if (existing == ExistingFile::Replace) {
        calls.rename(temporary.path, target, error);
        return !error;
    }
    calls.link(temporary.path, target, error);
    if (!error || error == std::errc::file_exists) return false;
    // No links on this file system (FAT, some network shares): a name that
    // appears between the check and the rename is replaced after all.
    error.clear();
    if (std::filesystem::symlink_status(target, error).type() != std::filesystem::file_type::not_found) {
        error = std::make_error_code(std::errc::file_exists);
        return false;
    }
    error.clear();
    calls.rename(temporary.path, target, error);
    return !error;
}

}  // namespace

std::error_code placeFile(const std::filesystem::path& target, std::span<const std::uint8_t> contents,
                          ExistingFile existing, const ReplaceFileCalls& calls) {
    std::error_code error;
    const std::optional<TemporaryFile> temporary = createTemporaryBeside(target, calls, error);
    if (!temporary) return error;
    error = writeAndClose(temporary->stream, contents, calls);
    // After a link, or a failure, the temporary name is still there.
    if (error || !moveIntoPlace(*temporary, target, existing, calls, error)) {
        std::error_code ignored;
        std::filesystem::remove(temporary->path, ignored);
    }
    return error;
}

WriteOutcome replaceFile(const std::filesystem::path& target, std::span<const std::uint8_t> contents,
                         const ReplaceFileCalls& calls) {
    return placeFile(target, contents, ExistingFile::Replace, calls) ? WriteOutcome::Failed : WriteOutcome::Written;
}
