// The files of a class as the report reads them: their names and a way to
// read the first bytes of each. The command line reads the disk through the
// program's regular-file reader; the page reads the files a teacher picked,
// in memory; a lab report reads the one file a save would write now.
#pragma once

#include "data/read_regular_file.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

using FileContents = std::variant<std::vector<std::uint8_t>, FileReadFault>;

struct ReportSources {
    std::vector<std::string> names;  // UTF-8, as given
    // The first bytes of file `file`: at most `limit`, or with Refuse
    // TooLarge when there are more; or why it cannot be read.
    std::function<FileContents(std::size_t file, std::size_t limit, BeyondLimit beyond)> read;
};

// Paths, each found and read as the load screen finds and reads a data file.
ReportSources filesOnDisk(std::vector<std::string> paths);

// Files already read whole, under their names.
ReportSources filesInMemory(std::vector<std::string> names, std::vector<std::vector<std::uint8_t>> contents);

// The bytes of a file of `size` bytes as `limit` and `beyond` take them,
// `copy(first, count)` fetching the first `count` of them into `first`
// (false when the file can no longer be read).
FileContents boundedContents(std::size_t size, std::size_t limit, BeyondLimit beyond,
                             const std::function<bool(std::uint8_t* first, std::size_t count)>& copy);
