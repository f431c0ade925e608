// The image a save packs, cut into its records.
#include "datatool/exchange/sheets_file.h"

#include "data/data_file.h"

#include <optional>

std::vector<std::uint8_t> sheetsFileBytes(const MachineData& data, const ComputedResults& results) {
    const std::optional<DataImage> image = packDataImage(data, results);
    return image ? dataFileBytes(*image) : std::vector<std::uint8_t>{};
}
