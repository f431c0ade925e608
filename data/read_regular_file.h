// Reading the beginning of a file that must be a regular file: a FIFO, a
// device or a directory under that name is refused, never waited on, and
// what is read is bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <variant>
#include <vector>

// Why a file was not read.
enum class FileReadFault {
    Missing,     // no such file (or a link to none)
    Directory,   // a folder
    NotRegular,  // a FIFO, a device or a socket
    Unreadable,  // it exists but cannot be opened (permissions, or a failing read)
    TooLarge,    // longer than the limit, where a longer file is refused
};

// What to do with a file longer than the limit.
enum class BeyondLimit {
    ReadTheStart,  // its first `limit` bytes are the contents (a data file ignores what follows)
    Refuse,        // FileReadFault::TooLarge, decided after reading at most limit + 1 bytes
};

// Up to `limit` bytes from the start of `path` (fewer when the file is
// shorter or, with ReadTheStart, a read fails part way), or why there are
// none.
std::variant<std::vector<std::uint8_t>, FileReadFault> readRegularFile(const std::filesystem::path& path,
                                                                       std::size_t limit,
                                                                       BeyondLimit beyond = BeyondLimit::ReadTheStart);
