// Reading the beginning of a file that must be a regular file: a FIFO, a
// device or a directory under that name is refused, never waited on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// Up to `limit` bytes from the start of `path` (fewer when the file is
// shorter or a read fails part way); nullopt when it cannot be opened or is
// not a regular file.
std::optional<std::vector<std::uint8_t>> readRegularFile(const std::filesystem::path& path, std::size_t limit);
