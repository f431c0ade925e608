// Writes a class of data files for measuring the report, as a class would
// hand them in: the sample machine measured again by each student, every
// reading off by the meters' scatter, and at fixed rates the slips a teacher
// meets (a decimal point slipped in one reading, line EMFs typed for phase
// EMFs, a copy, a copy with one reading changed, a connection spelt with a
// capital). The same count always gives the same files.
//
//   alt_make_class FOLDER COUNT
#include "data/data_file.h"
#include "data/real6.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A small generator of its own, so that the files are the same with any
// standard library.
class Scatter {
public:
    // Uniform in [-1, 1).
    double next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 52) - 1;
    }

private:
    std::uint64_t state_ = 20;
};

constexpr double readingScatter = 0.004;  // 0.4 % of the reading, the meters' class

double stored(double value) { return *roundToReal6(value); }

void scatterReadings(MachineData& data, Scatter& scatter) {
    for (int k = 1; k <= NoLoadSheet::points; ++k) {
        const int row = NoLoadSheet::firstPointRow - 1 + k;
        for (const int column : {NoLoadSheet::ascendingEoy, NoLoadSheet::descendingEoy}) {
            double& cell = data.noLoad.grid.at(row, column);
            cell = stored(cell * (1 + readingScatter * scatter.next()));
        }
    }
    for (int k = 1; k <= ShortCircuitSheet::points; ++k) {
        double& cell = data.shortCircuit.grid.at(ShortCircuitSheet::firstPointRow - 1 + k, ShortCircuitSheet::icc);
        cell = stored(cell * (1 + readingScatter * scatter.next()));
    }
}

// The slip of student `index`, by turns.
void slip(MachineData& data, int index, Scatter& scatter) {
    NoLoadSheet& noLoad = data.noLoad;
    switch (index % 40) {
        case 7:  // a decimal point slipped in an ascending EMF
            noLoad.grid.at(NoLoadSheet::firstPointRow + 6, NoLoadSheet::ascendingEoy) *= 10;
            break;
        case 17:  // in a short-circuit current
            data.shortCircuit.grid.at(ShortCircuitSheet::firstPointRow + 3, ShortCircuitSheet::icc) *= 10;
            break;
        case 23:  // every EMF typed as a line voltage
            for (int row = NoLoadSheet::firstPointRow; row < NoLoadSheet::firstPointRow + NoLoadSheet::points; ++row) {
                for (const int column : {NoLoadSheet::ascendingEoy, NoLoadSheet::descendingEoy}) {
                    noLoad.grid.at(row, column) = stored(noLoad.grid.at(row, column) * 1.732);
                }
            }
            break;
        case 31: data.shortCircuit.statorConnection = "Stella"; break;
        default:
            if (scatter.next() > 0.9) noLoad.statorConnection = "stella ";
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: alt_make_class CARTELLA NUMERO\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int count = std::atoi(argv[2]);
    std::filesystem::create_directories(folder);
    Scatter scatter;
    MachineData previous{};
    for (int i = 0; i < count; ++i) {
        MachineData data{};
        loadSampleData(data);
        scatterReadings(data, scatter);
        slip(data, i, scatter);
        if (i > 0 && i % 40 == 11) data = previous;  // a copy of the file before
        if (i > 0 && i % 40 == 29) {                 // the same, one reading changed
            data = previous;
            data.noLoad.grid.at(NoLoadSheet::firstPointRow + 2, NoLoadSheet::descendingEoy) += 1;
        }
        char name[16];
        std::snprintf(name, sizeof name, "ALT%05d", i + 1);
        const auto image = packDataImage(data, ComputedResults{});
        if (!image || writeDataFile(folder, name, *image) != WriteOutcome::Written) {
            std::fprintf(stderr, "alt_make_class: %s non scritto\n", name);
            return 1;
        }
        previous = data;
    }
    return 0;
}
