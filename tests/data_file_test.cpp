// The data file: record windows and their order, save then load, long and
// short files, names that differ in case, and saves that must fail without
// harming the file they would replace.
#include "data/data_file.h"

#include "data/real6.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t wholeFileSize = dataFileRecords * recordSize;

// Opening the stream empties an existing file, which the test that edits a saved ALT and writes it
// back relies on.
void writeBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened comes back as an empty vector, so it shows only as a mismatch with
// the bytes expected.
Bytes readBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Names that begin with a dot are listed too, so a temporary file such as .ALT1.0.tmp that a save
// left behind shows up.
std::set<std::string> namesIn(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
    return names;
}

// A file whose record k holds the byte k throughout, so every window shows
// which record it came from.
Bytes numberedRecords(int records) {
    Bytes bytes;
    // The highest record number, 121, fits in a byte, so no two records look alike, and it stays
    // below the 0xEE that marks untouched image bytes.
    for (int k = 1; k <= records; ++k) bytes.insert(bytes.end(), recordSize, static_cast<std::uint8_t>(k));
    return bytes;
}

DataImage filledImage(std::uint8_t byte) {
    DataImage image;
    image.bytes.fill(byte);
    return image;
}

bool isTextRecord(int k) { return k == 10 || k == 104; }

TEST(DataFile, RecordsBeginAtTheirItems) {
    // Records 1 and 9 are 288 bytes apart, eight steps of a 36-byte row of six reals; 11 and 16
    // are 30 apart, five steps of one real; 95 and 103 are 144 apart, eight steps of an 18-byte
    // row of three. The texts at 10 and 104 break the rising order.
    const std::pair<int, std::size_t> cases[] = {
        {1, 536},   {9, 824},    {10, 0},    {11, 872},   {16, 902},   {17, 908},   {94, 1370},
        {95, 1388}, {103, 1532}, {104, 256}, {105, 1568}, {106, 1586}, {107, 1592}, {121, 1676},
    };
    for (const auto& [record, offset] : cases) EXPECT_EQ(recordOffset(record), offset) << record;

    // Copying in order must leave every item with its own record's bytes: no
    // window may reach an item of an earlier record.
    for (int k = 1; k <= dataFileRecords; ++k) {
        const std::size_t begin = recordOffset(k);
        ASSERT_LE(begin + recordSize, dataImageSize);
        for (int earlier = 1; earlier < k; ++earlier) {
            const std::size_t item = recordOffset(earlier);
            const std::size_t itemEnd = item + (isTextRecord(earlier) ? textSlotSize : realSize);
            // The earlier item may lie wholly before the window or wholly after it. Record 94's
            // item ends at 1376, before record 95 begins at 1388; record 104 goes back to 256 and
            // ends at 384, below the numeric cells.
            EXPECT_TRUE(itemEnd <= begin || item >= begin + recordSize) << k << " covers " << earlier;
        }
    }
}

TEST(DataFile, EachRecordIsCopiedWholeIntoItsWindowInOrder) {
    ScratchDirectory dir;
    Bytes contents = numberedRecords(dataFileRecords);
    contents.insert(contents.end(), 300, 0xAB);  // bytes after the last record are ignored
    writeBytes(dir.path() / "ALT1", contents);

    DataImage image = filledImage(0xEE);
    EXPECT_EQ(readDataFile(dir.path(), "ALT1", image), ReadOutcome::Complete);
    for (int k = 1; k <= dataFileRecords; ++k) {
        const std::size_t item = recordOffset(k);
        // Later windows overwrite much of a numeric record, so only its first six bytes are
        // checked. A text record keeps all 128, since no other window reaches into its slot.
        const std::size_t itemSize = isTextRecord(k) ? recordSize : realSize;
        EXPECT_TRUE(std::all_of(image.bytes.begin() + item, image.bytes.begin() + item + itemSize,
                                [k](std::uint8_t b) { return b == k; }))
            << "record " << k;
    }
    // The last window reaches 122 bytes into fitX; nothing after it changes.
    EXPECT_EQ(image.bytes[1803], 121);
    EXPECT_TRUE(std::all_of(image.bytes.begin() + 1804, image.bytes.end(), [](std::uint8_t b) { return b == 0xEE; }));
    EXPECT_EQ(image.bytes[128], 0xEE) << "past the first text window";
    EXPECT_EQ(image.bytes[384], 0xEE) << "past the second text window";
}

TEST(DataFile, SaveThenLoadRestoresBothSheetsExactly) {
    const std::string connections[] = {"", "stella", "stella con neutro, fase \x85\x8a\x95\x97\x8d!",
                                       std::string(127, 'T')};
    ASSERT_EQ(connections[2].size(), 30u) << "the longest text the sheet editor makes";
    for (const std::string& connection : connections) {
        ScratchDirectory dir;
        MachineData saved;
        loadSampleData(saved);
        saved.noLoad.statorConnection = connection;
        // The reversed copy gives the two sheets different texts, so slots exchanged between them
        // would show wherever the text is no palindrome.
        saved.shortCircuit.statorConnection = std::string(connection.rbegin(), connection.rend());
        // Neither value has an exact six-byte form, so both are rounded before the save; otherwise
        // the exact comparison of the grids would fail on the lost digits.
        saved.noLoad.grid.at(ratedCurrent, NoLoadSheet::valueColumn) = *roundToReal6(1.0 / 3.0);
        saved.shortCircuit.grid.at(17, ShortCircuitSheet::weight) = *roundToReal6(123456.789);
        const std::optional<DataImage> image = packDataImage(saved, {});
        ASSERT_TRUE(image);
        ASSERT_EQ(writeDataFile(dir.path(), "ALT1", *image), WriteOutcome::Written);

        const Bytes file = readBytes(dir.path() / "ALT1");
        ASSERT_EQ(file.size(), wholeFileSize);
        // The first byte is the exponent plus 0x80, the rest the mantissa, low byte first, with
        // the sign in place of its leading 1. 0x8D gives 2^13; 0x3B80 with the leading 1 restored
        // is 0xBB80, or 48000 / 65536, and 8192 times that is 6000.
        EXPECT_EQ(Bytes(file.begin(), file.begin() + 6), (Bytes{0x8D, 0x00, 0x00, 0x00, 0x80, 0x3B}))
            << "record 1: the no-load rated power, 6000";
        EXPECT_EQ(file[9 * recordSize], connection.size()) << "record 10: the length of the connection";

        MachineData loaded;
        ComputedResults results;
        // The target starts as a valid packed image because a read fills only the record windows,
        // while unpacking takes the fit arrays too, most of which lie beyond the last window.
        DataImage target = *packDataImage(loaded, results);
        ASSERT_EQ(readDataFile(dir.path(), "ALT1", target), ReadOutcome::Complete);
        unpackDataImage(target, loaded, results);
        EXPECT_EQ(loaded.noLoad.statorConnection, saved.noLoad.statorConnection);
        EXPECT_EQ(loaded.shortCircuit.statorConnection, saved.shortCircuit.statorConnection);
        EXPECT_EQ(loaded.noLoad.grid.cells, saved.noLoad.grid.cells);
        EXPECT_EQ(loaded.shortCircuit.grid.cells, saved.shortCircuit.grid.cells);
    }
}

struct ShortFileCase {
    const char* what;
    std::size_t size;
    // The size divided by 128, rounded down: 120 * 128 + 50 = 15410 bytes still make 120 records,
    // and 5 bytes make none.
    int recordsCopied;
};

TEST(DataFile, AShortFileKeepsItsCompleteRecordsAndSaysSo) {
    const ShortFileCase cases[] = {
        {"120 records", 120 * recordSize, 120},
        {"120 records and part of the last", 120 * recordSize + 50, 120},
        {"part of the first record", 5, 0},
        {"empty", 0, 0},
    };
    for (const ShortFileCase& c : cases) {
        ScratchDirectory dir;
        Bytes contents = numberedRecords(dataFileRecords);
        contents.resize(c.size);
        writeBytes(dir.path() / "ALT", contents);

        DataImage image = filledImage(0xEE);
        EXPECT_EQ(readDataFile(dir.path(), "ALT", image), ReadOutcome::Incomplete) << c.what;
        for (int k = 1; k <= c.recordsCopied; ++k) {
            EXPECT_EQ(image.bytes[recordOffset(k)], k) << c.what << ", record " << k;
        }
        if (c.recordsCopied == 0) {
            EXPECT_EQ(image.bytes, filledImage(0xEE).bytes) << c.what;
        } else {
            // Record 120's window reaches over the item of record 121 up to
            // offset 1797; no byte of the missing record lands anywhere.
            EXPECT_EQ(image.bytes[recordOffset(121)], 120) << c.what;
            EXPECT_TRUE(std::all_of(image.bytes.begin() + 1798, image.bytes.end(), [](std::uint8_t b) {
                return b == 0xEE;
            })) << c.what;
        }
    }
}

TEST(DataFile, ANameThatIsNoRegularFileIsNotReadAndLeavesTheImageUntouched) {
    ScratchDirectory dir;
    fs::create_directory(dir.path() / "ALTDIR");
    ASSERT_EQ(::mkfifo((dir.path() / "ALTFIFO").c_str(), 0600), 0);  // no writer: open() would wait for one
    fs::create_symlink("/dev/zero", dir.path() / "ALTZERO");         // endless, and every record valid
    fs::create_symlink("ALTFIFO", dir.path() / "ALTLINK");
    writeBytes(dir.path() / "alttarget", numberedRecords(dataFileRecords));
    fs::create_symlink("alttarget", dir.path() / "ALTOK");
    // One name is absent; the rest exist but lead to no regular file, ALTZERO and ALTLINK by way
    // of a link. ALTOK is a link too and is read, so the type of the target has to decide.
    for (const char* name : {"ALT9", "ALTDIR", "ALTFIFO", "ALTZERO", "ALTLINK"}) {
        DataImage image = filledImage(0xEE);
        EXPECT_EQ(readDataFile(dir.path(), name, image), ReadOutcome::Unopened) << name;
        EXPECT_EQ(image.bytes, filledImage(0xEE).bytes) << name;
    }
    DataImage image = filledImage(0xEE);
    EXPECT_EQ(readDataFile(dir.path(), "ALTOK", image), ReadOutcome::Complete) << "a link to a regular file";
    EXPECT_EQ(image.bytes[recordOffset(121)], 121);
}

struct CaseMatchCase {
    std::vector<std::string> files;  // each holds records numbered from its position + 1
    ReadOutcome outcome;
    std::uint8_t firstByte;  // of record 1, telling which file was read
};

TEST(DataFile, WithoutAnExactNameTheOneFileMatchingIgnoringCaseIsRead) {
    // An exact name wins even with rivals: ALT1 is the third file written there, so its bytes are
    // 3. Two inexact matches are refused. The names must be able to coexist, so the scratch
    // directory has to be on a case-sensitive file system.
    const CaseMatchCase cases[] = {
        {{"ALT1"}, ReadOutcome::Complete, 1},
        {{"alt1"}, ReadOutcome::Complete, 1},
        {{"alt1", "Alt1"}, ReadOutcome::Unopened, 0xEE},  // which one would be a guess
        {{"alt1", "Alt1", "ALT1"}, ReadOutcome::Complete, 3},
        {{"ALT12"}, ReadOutcome::Unopened, 0xEE},
    };
    for (const CaseMatchCase& c : cases) {
        ScratchDirectory dir;
        for (std::size_t i = 0; i < c.files.size(); ++i) {
            writeBytes(dir.path() / c.files[i], Bytes(wholeFileSize, static_cast<std::uint8_t>(i + 1)));
        }
        DataImage image = filledImage(0xEE);
        EXPECT_EQ(readDataFile(dir.path(), "ALT1", image), c.outcome) << c.files.size();
        EXPECT_EQ(image.bytes[recordOffset(1)], c.firstByte) << c.files.size();
    }
}

TEST(DataFile, CellsNoScreenUsesKeepWhatAFilePutsThere) {
    ScratchDirectory dir;
    MachineData data;
    loadSampleData(data);
    // 200 characters fit the text slot of the image but not the record, which has room for the
    // length byte and 127 characters.
    data.noLoad.statorConnection = std::string(200, 'a');
    // The file: the sample data, with 1.5 in cell (1, 6) of the no-load sheet,
    // which only record 1 covers, and a connection of length 200 whose first
    // 127 characters are all the record can hold.
    const std::optional<DataImage> sample = packDataImage(data, {});
    ASSERT_TRUE(sample);
    ASSERT_EQ(writeDataFile(dir.path(), "ALT", *sample), WriteOutcome::Written);
    Bytes file = readBytes(dir.path() / "ALT");
    const Real6Bytes oneAndAHalf = *encodeReal6(1.5);
    // Record 1 begins at cell (1, 5), offset 536, so its byte 6 is offset 542, the start of cell
    // (1, 6).
    std::copy(oneAndAHalf.begin(), oneAndAHalf.end(), file.begin() + 6);
    // Record 10 begins at file offset 9 * 128 = 1152. The fill starts one byte later to keep the
    // length 200 in place while all 127 characters change.
    std::fill(file.begin() + 9 * recordSize + 1, file.begin() + 10 * recordSize, 'b');
    writeBytes(dir.path() / "ALT", file);

    // Reading over the packed sample supplies the end of the text: the file brings the length and
    // 127 times 'b', and the 73 'a' left in the slot complete it.
    DataImage image = *sample;
    ASSERT_EQ(readDataFile(dir.path(), "ALT", image), ReadOutcome::Complete);
    ComputedResults results;
    unpackDataImage(image, data, results);
    EXPECT_EQ(data.noLoad.grid.at(1, 6), 1.5);
    EXPECT_EQ(data.noLoad.statorConnection, std::string(127, 'b') + std::string(73, 'a'));

    ASSERT_EQ(writeDataFile(dir.path(), "ALT2", *packDataImage(data, results)), WriteOutcome::Written);
    EXPECT_EQ(readBytes(dir.path() / "ALT2"), file);
}

TEST(DataFile, SavingReplacesTheOldFileAndLeavesNoTemporaryFile) {
    ScratchDirectory dir;
    writeBytes(dir.path() / "ALT1", Bytes(10, 1));
    writeBytes(dir.path() / ".ALT1.0.tmp", Bytes(3, 7));  // left over by an interrupted save
    const DataImage image = filledImage(0x42);
    ASSERT_EQ(writeDataFile(dir.path(), "ALT1", image), WriteOutcome::Written);
    EXPECT_EQ(readBytes(dir.path() / "ALT1"), Bytes(wholeFileSize, 0x42));
    EXPECT_EQ(readBytes(dir.path() / ".ALT1.0.tmp"), Bytes(3, 7));
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"ALT1", ".ALT1.0.tmp"}));
}

TEST(DataFile, ASaveThatCannotTakeThePlaceOfTheNameRemovesItsTemporaryFile) {
    ScratchDirectory dir;
    // A directory of that name cannot be replaced by a file.
    fs::create_directories(dir.path() / "ALTDIR" / "inside");
    // A file cannot be renamed over a directory, so the save must report failure. The listing
    // below would show a temporary file left beside ALTDIR.
    EXPECT_EQ(writeDataFile(dir.path(), "ALTDIR", filledImage(0x42)), WriteOutcome::Failed);
    EXPECT_TRUE(fs::is_directory(dir.path() / "ALTDIR" / "inside"));
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"ALTDIR"}));
}

// Root ignores file permissions, so then the save runs in a child process
// as the unprivileged user "nobody"; nullopt when that user is not available.
std::optional<WriteOutcome> writeWithoutPrivileges(const fs::path& dir, const std::string& name,
                                                   const DataImage& image) {
    if (::geteuid() != 0) return writeDataFile(dir, name, image);
    constexpr uid_t nobody = 65534;
    // A code apart from the 0 and 1 that report the save lets the parent tell a child that could
    // not change user from a save that failed.
    constexpr int cannotDropPrivileges = 2;
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first because a process that has given up root may no longer change it.
        // _exit skips the exit handlers and the output buffers copied from the parent, which could
        // repeat test output.
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(cannotDropPrivileges);
        ::_exit(writeDataFile(dir, name, image) == WriteOutcome::Written ? 0 : 1);
    }
    int status = 0;
    // The status is looked at only once waitpid has returned this child, and the exit code only
    // once the child is known to have exited by itself. A failed fork or a child ended by a signal
    // gives nullopt too.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == cannotDropPrivileges) {
        return std::nullopt;
    }
    return WEXITSTATUS(status) == 0 ? WriteOutcome::Written : WriteOutcome::Failed;
}

TEST(DataFile, ASaveIntoADirectoryThatCannotBeWrittenLeavesTheOldFileAsItWas) {
    ScratchDirectory dir;
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    writeBytes(locked / "ALT1", Bytes(10, 1));
    // Read and execute stay so that the directory can be entered, but write is taken from
    // everyone. The bits for others count when root owns it and the child runs as another user.
    fs::permissions(locked,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::optional<WriteOutcome> outcome = writeWithoutPrivileges(locked, "ALT1", filledImage(0x42));
    // Write permission returns before the skip or a check can end the test, because an ordinary
    // user cannot remove entries from a directory without it.
    fs::permissions(locked, fs::perms::owner_all);
    if (!outcome) GTEST_SKIP() << "no unprivileged user to write as";
    EXPECT_EQ(*outcome, WriteOutcome::Failed);
    EXPECT_EQ(readBytes(locked / "ALT1"), Bytes(10, 1));
    EXPECT_EQ(namesIn(locked), (std::set<std::string>{"ALT1"}));
}

// A placed file that must not replace one: the name taken stays as it
// was, on a file system with links and on one without.
class WithoutLinks final : public ReplaceFileCalls {
public:
    // Reports the error through the out parameter and creates nothing, so placeFile has to find
    // another way that still refuses to replace a file.
    void link(const fs::path&, const fs::path&, std::error_code& error) const override {
        error = std::make_error_code(std::errc::operation_not_permitted);
    }
};

TEST(DataFile, APlacedFileKeepsAnExistingOneAndSaysWhyAWriteFailed) {
    const WithoutLinks withoutLinks;
    for (const ReplaceFileCalls* calls :
         {&systemReplaceFileCalls(), static_cast<const ReplaceFileCalls*>(&withoutLinks)}) {
        ScratchDirectory dir;
        writeBytes(dir.path() / "ALT1", Bytes(3, 7));
        EXPECT_EQ(placeFile(dir.path() / "ALT1", Bytes(5, 1), ExistingFile::Keep, *calls), std::errc::file_exists);
        EXPECT_EQ(readBytes(dir.path() / "ALT1"), Bytes(3, 7));
        EXPECT_FALSE(placeFile(dir.path() / "ALT2", Bytes(5, 1), ExistingFile::Keep, *calls));
        EXPECT_EQ(readBytes(dir.path() / "ALT2"), Bytes(5, 1));
        const std::set<fs::path> left{fs::directory_iterator(dir.path()), fs::directory_iterator()};
        EXPECT_EQ(left, (std::set<fs::path>{dir.path() / "ALT1", dir.path() / "ALT2"})) << "no temporary file left";
        EXPECT_EQ(placeFile(dir.path() / "assente" / "ALT3", Bytes(5, 1), ExistingFile::Replace, *calls),
                  std::errc::no_such_file_or_directory);
    }
}

}  // namespace
