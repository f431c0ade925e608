// The kind of node at the path decides how it is written; the POSIX calls
// of the direct writes are here, the replacement is data/replace_file's.
#include "datatool/command/output_file.h"

#include "data/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace {

// Writes an output according to what stands at its path. A missing path or a regular file goes to
// replaceWhole, a FIFO or character device to writeDirectly, and other nodes are refused with a
// fault of their own. The results carry the system's error just for Failed, which outputFaultText
// turns into a message. lastError reads errno, so it must be called right after the failing call,
// before another one can change it.
std::error_code lastError() { return {errno, std::generic_category()}; }

// Writes everything to a FIFO or character device that is there. The node
// is opened without creating anything and checked again once open, so a
// file put in its place meanwhile is not written through this way.
OutputResult writeDirectly(const std::filesystem::path& path, std::span<const std::uint8_t> contents) {
    // Opening a FIFO for writing waits until some process opens it for reading. O_NOCTTY keeps a
    // terminal device from becoming the controlling terminal.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {OutputFault::Failed, lastError()};
    struct stat status {};
    OutputResult result;
    if (::fstat(fd, &status) != 0) {
        result = {OutputFault::Failed, lastError()};
    } else if (!S_ISFIFO(status.st_mode) && !S_ISCHR(status.st_mode)) {
        result = {OutputFault::OtherNode, {}};
    }
    // One write may take just part of the data: of 10 bytes it might accept 4, and the next round
    // then starts at offset 4 with 6 left. A fault found above skips the loop, but the descriptor
    // is still closed below.
    for (std::size_t done = 0; result.fault == OutputFault::None && done < contents.size();) {
        const ssize_t wrote = ::write(fd, contents.data() + done, contents.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        // A return of zero sets no errno and makes no progress, so it is turned into an I/O error
        // instead of looping forever.
        if (wrote <= 0) {
            result = {OutputFault::Failed, wrote < 0 ? lastError() : std::make_error_code(std::errc::io_error)};
            break;
        }
        done += static_cast<std::size_t>(wrote);
    }
    // Closing can report a failure of its own. It counts only if nothing failed before, so the
    // first cause is kept.
    if (::close(fd) != 0 && result.fault == OutputFault::None) result = {OutputFault::Failed, lastError()};
    return result;
}

// The file a chain of links ends at, so that the link itself stays.
std::filesystem::path linkTarget(const std::filesystem::path& path) {
    // realpath allocates the result with malloc, hence free as the deleter. If it fails, the path
    // is used as given.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::filesystem::path(resolved.get()) : path;
}

OutputResult replaceWhole(const std::filesystem::path& path, std::span<const std::uint8_t> contents,
                          ExistingOutput existing) {
    const std::error_code error =
        placeFile(path, contents, existing == ExistingOutput::Keep ? ExistingFile::Keep : ExistingFile::Replace);
    if (error == std::errc::file_exists) return {OutputFault::Exists, {}};
    return {error ? OutputFault::Failed : OutputFault::None, error};
}

}  // namespace

OutputResult writeOutputFile(const std::filesystem::path& path, std::span<const std::uint8_t> contents,
                             ExistingOutput existing) {
    struct stat linkStatus {};
    // lstat looks at the link and not at its target, so a link pointing nowhere is told apart from
    // a path where nothing exists.
    if (::lstat(path.c_str(), &linkStatus) != 0) {
        if (errno != ENOENT) return {OutputFault::Failed, lastError()};
        return replaceWhole(path, contents, existing);
    }
    // With Keep, anything at the path is enough to refuse, even a dangling link or a device. Keep
    // is passed on to placeFile as well, for a file that appears after this check.
    if (existing == ExistingOutput::Keep) return {OutputFault::Exists, {}};
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        // The node itself was found above, so ENOENT here means a link whose target is missing; a
        // loop of links gets the same fault.
        return errno == ENOENT || errno == ELOOP ? OutputResult{OutputFault::DanglingLink, {}}
                                                 : OutputResult{OutputFault::Failed, lastError()};
    }
    if (S_ISREG(status.st_mode)) {
        return replaceWhole(S_ISLNK(linkStatus.st_mode) ? linkTarget(path) : path, contents, existing);
    }
    if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)) return writeDirectly(path, contents);
    if (S_ISDIR(status.st_mode)) return {OutputFault::Directory, {}};
    return {OutputFault::OtherNode, {}};
}

std::string outputFaultText(const OutputResult& result) {
    switch (result.fault) {
        case OutputFault::None: return "";
        case OutputFault::Exists: return "esiste già: usa --force per sostituirlo";
        case OutputFault::Directory: return "è una cartella";
        case OutputFault::OtherNode: return "non è un file, una FIFO o un dispositivo a caratteri: non lo tocco";
        case OutputFault::DanglingLink: return "è un collegamento simbolico a un file che non esiste";
        case OutputFault::Failed: break;
    }
    // Only Failed gets this far. The codes compared below have messages of their own; others fall
    // back to the system's text.
    const std::error_code& e = result.error;
    if (e == std::errc::no_such_file_or_directory || e == std::errc::not_a_directory) {
        return "la cartella non esiste";
    }
    if (e == std::errc::permission_denied || e == std::errc::operation_not_permitted) return "permesso negato";
    if (e == std::errc::no_space_on_device) return "spazio esaurito sul disco";
    if (e == std::errc::read_only_file_system) return "il file system è di sola lettura";
    if (e == std::errc::broken_pipe) return "nessuno legge più dalla FIFO";
    return "errore di scrittura (" + e.message() + ")";
}
