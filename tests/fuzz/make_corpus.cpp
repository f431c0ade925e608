// Writes the seed corpus of the data-file fuzzing into the folder given:
// the sample machine's file, copies cut at and inside record boundaries,
// extreme and odd 6-byte reals, nameplates that reach the diagrams' edge
// cases, and connection texts with control bytes.
#include "data/data_file.h"
#include "data/real6.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Exponent byte first, then the fraction from its least significant byte;
// the sign is the top bit of the last byte.
constexpr Real6Bytes largestReal{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
constexpr Real6Bytes largestNegativeReal{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr Real6Bytes smallestReal{0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr Real6Bytes smallestNegativeReal{0x01, 0x00, 0x00, 0x00, 0x00, 0x80};
constexpr Real6Bytes zeroWithFraction{0x00, 0x12, 0x34, 0x56, 0x78, 0x9A};

MachineData sampleMachine() {
    MachineData data;
    loadSampleData(data);
    return data;
}

DataImage imageOf(const MachineData& data) { return *packDataImage(data, {}); }

// The file's bytes as the program writes them.
Bytes fileOf(const DataImage& image, const fs::path& folder) {
    const std::string scratchName = "corpus-image.tmp";
    if (writeDataFile(folder, scratchName, image) != WriteOutcome::Written) {
        throw std::runtime_error("cannot write into " + folder.string());
    }
    Bytes bytes;
    {
        std::ifstream file(folder / scratchName, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    fs::remove(folder / scratchName);
    return bytes;
}

void putReal(DataImage& image, std::size_t offset, const Real6Bytes& real) {
    std::copy(real.begin(), real.end(), image.bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Every numeric nameplate value of both sheets.
void everyNameplate(DataImage& image, const Real6Bytes& real) {
    for (int row = 1; row <= numericNameplateRows; ++row) {
        putReal(image, noLoadCellOffset(row, NoLoadSheet::valueColumn), real);
        putReal(image, shortCircuitCellOffset(row, ShortCircuitSheet::valueColumn), real);
    }
}

void everyPoint(DataImage& image, const Real6Bytes& real) {
    for (int row = NoLoadSheet::firstPointRow; row < NoLoadSheet::firstPointRow + NoLoadSheet::points; ++row) {
        for (int column = 1; column <= 6; ++column) putReal(image, noLoadCellOffset(row, column), real);
    }
    for (int row = ShortCircuitSheet::firstPointRow; row < ShortCircuitSheet::firstPointRow + ShortCircuitSheet::points;
         ++row) {
        for (int column = 1; column <= 3; ++column) putReal(image, shortCircuitCellOffset(row, column), real);
    }
}

void setConnectionSlot(DataImage& image, std::size_t offset, std::uint8_t length, std::uint8_t fill) {
    image.bytes[offset] = length;
    for (std::size_t i = 1; i < textSlotSize; ++i) image.bytes[offset + i] = static_cast<std::uint8_t>(fill + i);
}

struct Seed {
    std::string name;
    std::function<Bytes(const fs::path&)> make;
};

Seed edited(std::string name, std::function<void(MachineData&)> edit) {
    return {std::move(name), [edit](const fs::path& folder) {
                MachineData data = sampleMachine();
                edit(data);
                return fileOf(imageOf(data), folder);
            }};
}

Seed patched(std::string name, std::function<void(DataImage&)> patch) {
    return {std::move(name), [patch](const fs::path& folder) {
                DataImage image = imageOf(sampleMachine());
                patch(image);
                return fileOf(image, folder);
            }};
}

Seed cut(std::string name, std::size_t size) {
    return {std::move(name), [size](const fs::path& folder) {
                Bytes bytes = fileOf(imageOf(sampleMachine()), folder);
                bytes.resize(size);
                return bytes;
            }};
}

double& scNameplate(MachineData& data, int row) {
    return data.shortCircuit.grid.at(row, ShortCircuitSheet::valueColumn);
}
double& nlNameplate(MachineData& data, int row) { return data.noLoad.grid.at(row, NoLoadSheet::valueColumn); }

std::vector<Seed> seeds() {
    constexpr std::size_t fullSize = dataFileRecords * recordSize;
    return {
        edited("sample", [](MachineData&) {}),
        {"empty", [](const fs::path&) { return Bytes{}; }},
        cut("cut-after-1-record", recordSize),
        cut("cut-after-9-records", 9 * recordSize),
        cut("cut-after-10-records", 10 * recordSize),
        cut("cut-after-60-records", 60 * recordSize),
        cut("cut-after-120-records", 120 * recordSize),
        cut("cut-inside-record-1", 5),
        cut("cut-inside-record-11", 10 * recordSize + 3),
        cut("cut-inside-record-121", fullSize - 1),
        {"longer-than-121-records",
         [](const fs::path& folder) {
             Bytes bytes = fileOf(imageOf(sampleMachine()), folder);
             bytes.resize(fullSize + 200, 0xA5);
             return bytes;
         }},
        patched("nameplates-largest-real", [](DataImage& image) { everyNameplate(image, largestReal); }),
        patched("nameplates-largest-negative-real",
                [](DataImage& image) { everyNameplate(image, largestNegativeReal); }),
        patched("nameplates-smallest-real", [](DataImage& image) { everyNameplate(image, smallestReal); }),
        patched("nameplates-smallest-negative-real",
                [](DataImage& image) { everyNameplate(image, smallestNegativeReal); }),
        patched("nameplates-zero", [](DataImage& image) { everyNameplate(image, {}); }),
        patched("points-largest-real", [](DataImage& image) { everyPoint(image, largestReal); }),
        patched("points-smallest-real", [](DataImage& image) { everyPoint(image, smallestReal); }),
        patched("points-zero-exponent-with-fraction", [](DataImage& image) { everyPoint(image, zeroWithFraction); }),
        edited("negative-rated-voltage",
               [](MachineData& data) {
                   nlNameplate(data, ratedLineVoltage) = -380;
                   scNameplate(data, ratedLineVoltage) = -380;
               }),
        edited("rated-excitation-100",
               [](MachineData& data) {
                   nlNameplate(data, ratedExcitationCurrent) = 100;
                   scNameplate(data, ratedExcitationCurrent) = 100;
               }),
        edited("tiny-power-factor",
               [](MachineData& data) {
                   nlNameplate(data, ratedPowerFactor) = *roundToReal6(1e-17);
                   scNameplate(data, ratedPowerFactor) = *roundToReal6(1e-17);
               }),
        edited("huge-rated-power",
               [](MachineData& data) {
                   nlNameplate(data, ratedPower) = 1e30;
                   scNameplate(data, ratedPower) = 1e30;
               }),
        edited("decreasing-short-circuit-currents",
               [](MachineData& data) {
                   const double currents[] = {10.6, 8.35, 4.71, 3.24, 0.361};
                   for (int k = 1; k <= ShortCircuitSheet::points; ++k) {
                       data.shortCircuit.grid.at(ShortCircuitSheet::firstPointRow - 1 + k, ShortCircuitSheet::icc) =
                           *roundToReal6(currents[k - 1]);
                   }
               }),
        edited("delta-connection",
               [](MachineData& data) {
                   data.noLoad.statorConnection = "triangolo";
                   data.shortCircuit.statorConnection = "Triangolo";
               }),
        edited("connection-control-bytes",
               [](MachineData& data) {
                   data.noLoad.statorConnection = std::string("st\0el\x07la\x1b\r\n\b\t", 14);
                   data.shortCircuit.statorConnection = std::string("\x01\x02\x7f\xff\x1a", 5);
               }),
        patched("connection-longest-slot",
                [](DataImage& image) {
                    setConnectionSlot(image, noLoadConnectionOffset, 255, 0x20);
                    setConnectionSlot(image, shortCircuitConnectionOffset, 255, 0x00);
                }),
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    for (const Seed& seed : seeds()) {
        const Bytes bytes = seed.make(folder);
        std::ofstream file(folder / seed.name, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", (folder / seed.name).c_str());
            return 1;
        }
    }
    return 0;
}
