// The data file: 121 records of 128 bytes, each the window of the data image
// that begins at its item, with no header or checksum.
#pragma once

#include "data/data_image.h"
#include "data/replace_file.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr int dataFileRecords = 121;
inline constexpr std::size_t recordSize = 128;

// Image offset of the item that record `record` (1..121) begins with.
std::size_t recordOffset(int record);

enum class ReadOutcome {
    Complete,    // all 121 records copied; bytes after them are ignored
    Incomplete,  // the file ended (or failed) early: the complete records before that are copied
    Unopened,    // no such file, not a regular file, or it cannot be opened: the image is untouched
};

// Reads the file `name` (a plain file name) in `directory`; when no file of
// exactly that name exists, the one regular file there whose name matches it
// ignoring the case of ASCII letters. Only a regular file (or a link to one)
// is read, and only its first 121 records: a FIFO, a device or a directory
// is Unopened. Each complete record is copied into the
// image at its item's offset, in order. A final incomplete record is not
// copied: its item keeps its previous value rather than a mix of old and new
// bytes.
ReadOutcome readDataFile(const std::filesystem::path& directory, const std::string& name, DataImage& image);

// The two steps of readDataFile, for a reader that also wants to say why a
// file is no data file. The path readDataFile reads for `name`: the exact
// name when anything of that name exists, else the one regular file whose
// name matches ignoring ASCII case; nullopt when none or several match.
std::optional<std::filesystem::path> locateDataFile(const std::filesystem::path& directory, const std::string& name);
// Copies the complete records among the file's first bytes into the image,
// as a load does: Complete when all 121 were there, else Incomplete.
ReadOutcome copyDataFileRecords(std::span<const std::uint8_t> contents, DataImage& image);

// The 121 records of the image, as a save writes them.
std::vector<std::uint8_t> dataFileBytes(const DataImage& image);

// Writes the 121 records to `name` (a plain file name) in `directory`. A file
// of that name is replaced only once the new one is complete; on failure it
// is left as it was.
WriteOutcome writeDataFile(const std::filesystem::path& directory, const std::string& name, const DataImage& image,
                           const ReplaceFileCalls& calls = systemReplaceFileCalls());
