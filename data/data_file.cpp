// The records of the data file, read into and written from the data image.
#include "data/data_file.h"

#include "data/read_regular_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>
#include <variant>
#include <vector>

namespace {

using RecordOffsets = std::array<std::size_t, dataFileRecords>;

// The items in file order: each sheet's nameplate values, its connection,
// then its remaining rows cell by cell. Every real-number window begins after
// the items of all records before it, and the text windows stay inside their
// own slots, so copying the records in order leaves each item holding the
// leading bytes of its own record.
RecordOffsets makeRecordOffsets() {
    RecordOffsets offsets{};
    std::size_t next = 0;
    const auto add = [&](std::size_t offset) { offsets[next++] = offset; };

    for (int row = 1; row <= numericNameplateRows; ++row) add(noLoadCellOffset(row, NoLoadSheet::valueColumn));
    add(noLoadConnectionOffset);
    for (int row = NoLoadSheet::firstPointRow; row < NoLoadSheet::firstPointRow + NoLoadSheet::points; ++row) {
        for (int column = NoLoadSheet::ascendingIec; column <= NoLoadSheet::descendingWeight; ++column) {
            add(noLoadCellOffset(row, column));
        }
    }

    for (int row = 1; row <= numericNameplateRows; ++row) {
        add(shortCircuitCellOffset(row, ShortCircuitSheet::valueColumn));
    }
    add(shortCircuitConnectionOffset);
    add(shortCircuitCellOffset(statorPhaseResistance, ShortCircuitSheet::valueColumn));
    add(shortCircuitCellOffset(testTemperature, ShortCircuitSheet::valueColumn));
    for (int row = ShortCircuitSheet::firstPointRow; row < ShortCircuitSheet::firstPointRow + ShortCircuitSheet::points;
         ++row) {
        for (int column = ShortCircuitSheet::iec; column <= ShortCircuitSheet::weight; ++column) {
            add(shortCircuitCellOffset(row, column));
        }
    }
    return offsets;
}

const RecordOffsets& recordOffsets() {
    static const RecordOffsets offsets = makeRecordOffsets();
    return offsets;
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringAsciiCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

}  // namespace

std::size_t recordOffset(int record) { return recordOffsets()[static_cast<std::size_t>(record - 1)]; }

// Names copied from older systems are often in capitals: without an exact
// match, the one file that matches ignoring case is taken, none when several do.
std::optional<std::filesystem::path> locateDataFile(const std::filesystem::path& directory, const std::string& name) {
    std::error_code error;
    const std::filesystem::path exact = directory / name;
    if (std::filesystem::exists(exact, error)) return exact;

    std::optional<std::filesystem::path> match;
    std::filesystem::directory_iterator entry(directory, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (!entry->is_regular_file(error)) continue;
        if (!equalIgnoringAsciiCase(entry->path().filename().string(), name)) continue;
        if (match) return std::nullopt;
        match = entry->path();
    }
    return match;
}

ReadOutcome copyDataFileRecords(std::span<const std::uint8_t> contents, DataImage& image) {
    const std::size_t records = std::min<std::size_t>(contents.size() / recordSize, dataFileRecords);
    for (std::size_t k = 0; k < records; ++k) {
        const auto record = contents.begin() + static_cast<std::ptrdiff_t>(k * recordSize);
        std::copy(record, record + recordSize, image.bytes.begin() + recordOffset(static_cast<int>(k) + 1));
    }
    return records == dataFileRecords ? ReadOutcome::Complete : ReadOutcome::Incomplete;
}

ReadOutcome readDataFile(const std::filesystem::path& directory, const std::string& name, DataImage& image) {
    const std::optional<std::filesystem::path> path = locateDataFile(directory, name);
    if (!path) return ReadOutcome::Unopened;
    const auto contents = readRegularFile(*path, dataFileRecords * recordSize);
    const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&contents);
    if (!bytes) return ReadOutcome::Unopened;
    return copyDataFileRecords(*bytes, image);
}

std::vector<std::uint8_t> dataFileBytes(const DataImage& image) {
    std::vector<std::uint8_t> contents;
    contents.reserve(dataFileRecords * recordSize);
    for (int k = 1; k <= dataFileRecords; ++k) {
        const auto window = image.bytes.begin() + recordOffset(k);
        contents.insert(contents.end(), window, window + recordSize);
    }
    return contents;
}

WriteOutcome writeDataFile(const std::filesystem::path& directory, const std::string& name, const DataImage& image,
                           const ReplaceFileCalls& calls) {
    return replaceFile(directory / name, dataFileBytes(image), calls);
}
