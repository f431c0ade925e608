// Reading a data file by path: its folder and plain name as the data-file
// code takes them.
#include "datatool/machine_file.h"

#include "data/data_file.h"
#include "data/data_image.h"

std::string_view machineFileFaultText(MachineFileFault fault) {
    return fault == MachineFileFault::Unreadable ? "archivio inesistente o non leggibile"
                                                 : "archivio incompleto: meno di 121 record";
}

std::string_view machineFileFaultCode(MachineFileFault fault) {
    return fault == MachineFileFault::Unreadable ? "file-missing" : "file-incomplete";
}

std::variant<MachineData, MachineFileFault> readMachineFile(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    DataImage image;
    switch (readDataFile(folder, file.filename().string(), image)) {
        case ReadOutcome::Unopened: return MachineFileFault::Unreadable;
        case ReadOutcome::Incomplete: return MachineFileFault::Incomplete;
        case ReadOutcome::Complete: break;
    }
    MachineData data;
    ComputedResults unused;
    unpackDataImage(image, data, unused);
    return data;
}
