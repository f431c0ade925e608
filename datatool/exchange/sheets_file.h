// The sheets the program holds as the data file a save would write now: what
// a lab report reports, on the desktop and in the page alike.
#pragma once

#include "data/computed_results.h"
#include "data/machine_data.h"

#include <cstdint>
#include <vector>

// Every value a sheet holds has its 6-byte form; were one without it, the
// bytes would be empty, which a report reads as an incomplete file.
std::vector<std::uint8_t> sheetsFileBytes(const MachineData& data, const ComputedResults& results);
