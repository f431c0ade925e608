// Writes the report's own seeds into the folder given, beside the data
// file's corpus that its fuzzing also starts from: the slips the report
// names (a decimal point slipped in an EMF and in a short-circuit current,
// line EMFs typed for phase ones), an order broken by a slipped current, and
// a delta after a blank.
#include "data/data_file.h"
#include "data/real6.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

double stored(double value) { return *roundToReal6(value); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const std::vector<std::pair<std::string, std::function<void(MachineData&)>>> seeds{
        {"emf-decimal-slip", [](MachineData& d) { d.noLoad.grid.at(18, NoLoadSheet::ascendingEoy) = 1248; }},
        {"current-decimal-slip",
         [](MachineData& d) { d.shortCircuit.grid.at(16, ShortCircuitSheet::icc) = stored(83.5); }},
        {"line-emfs",
         [](MachineData& d) {
             for (int row = 11; row <= 24; ++row) {
                 for (const int column : {NoLoadSheet::ascendingEoy, NoLoadSheet::descendingEoy}) {
                     d.noLoad.grid.at(row, column) = stored(d.noLoad.grid.at(row, column) * 1.732);
                 }
             }
         }},
        {"order-broken", [](MachineData& d) { d.noLoad.grid.at(19, NoLoadSheet::ascendingIec) = stored(10.1); }},
        {"delta-after-blank",
         [](MachineData& d) {
             d.noLoad.statorConnection = "triangolo";
             d.shortCircuit.statorConnection = " triangolo";
         }},
    };
    for (const auto& [name, slip] : seeds) {
        MachineData data{};
        loadSampleData(data);
        slip(data);
        if (writeDataFile(folder, name, *packDataImage(data, {})) != WriteOutcome::Written) {
            std::fprintf(stderr, "cannot write %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
