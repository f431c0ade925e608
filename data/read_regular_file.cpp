// The POSIX calls behind readRegularFile.
#include "data/read_regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

FileReadFault openFault(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return FileReadFault::Missing;
        case EISDIR: return FileReadFault::Directory;
        case ENXIO:  // a socket, or a device with nothing behind it
        case ENODEV: return FileReadFault::NotRegular;
        default: return FileReadFault::Unreadable;
    }
}

FileReadFault typeFault(mode_t mode) { return S_ISDIR(mode) ? FileReadFault::Directory : FileReadFault::NotRegular; }

}  // namespace

std::variant<std::vector<std::uint8_t>, FileReadFault> readRegularFile(const std::filesystem::path& path,
                                                                       std::size_t limit, BeyondLimit beyond) {
    // Without O_NONBLOCK, open() of a FIFO waits for a writer that may never
    // come; the type is only known once the file is open.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) return openFault(errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return FileReadFault::Unreadable;
    if (!S_ISREG(status.st_mode)) return typeFault(status.st_mode);
    if (beyond == BeyondLimit::Refuse && static_cast<std::uintmax_t>(status.st_size) > limit) {
        return FileReadFault::TooLarge;
    }
    // A regular file never blocks, but a file system may still honour the
    // flag on reads; plain blocking reads are what the loop below expects.
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return FileReadFault::Unreadable;

    // One byte past the limit tells a file that is too long from one that
    // fits exactly, whatever its size said (a file may grow while read).
    const std::size_t wanted = beyond == BeyondLimit::Refuse ? limit + 1 : limit;
    std::vector<std::uint8_t> bytes(wanted);
    std::size_t filled = 0;
    while (filled < wanted) {
        const ssize_t got = ::read(file.get(), bytes.data() + filled, wanted - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && beyond == BeyondLimit::Refuse) return FileReadFault::Unreadable;
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > limit) return FileReadFault::TooLarge;
    bytes.resize(filled);
    return bytes;
}
