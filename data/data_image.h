// The byte image of the two test sheets and the fit work arrays that follow
// them: the layout the data file cuts its records from. Reals take 6 bytes in
// the 6-byte real encoding, texts 256 bytes (a length byte, then 255
// character bytes of which the length byte says how many count).
#pragma once

#include "data/computed_results.h"
#include "data/machine_data.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

inline constexpr std::size_t realSize = 6;
inline constexpr std::size_t textSlotSize = 256;

inline constexpr std::size_t noLoadConnectionOffset = 0;
inline constexpr std::size_t shortCircuitConnectionOffset = noLoadConnectionOffset + textSlotSize;
// Grids lie row by row.
template <typename Grid>
inline constexpr std::size_t gridBytes = realSize* Grid::rows* Grid::columns;

inline constexpr std::size_t noLoadGridOffset = shortCircuitConnectionOffset + textSlotSize;
inline constexpr std::size_t shortCircuitGridOffset = noLoadGridOffset + gridBytes<decltype(NoLoadSheet::grid)>;
inline constexpr std::size_t fitXOffset = shortCircuitGridOffset + gridBytes<decltype(ShortCircuitSheet::grid)>;
inline constexpr std::size_t fitYOffset = fitXOffset + realSize * FitArray::size();
inline constexpr std::size_t fitWeightOffset = fitYOffset + realSize * FitArray::size();
inline constexpr std::size_t dataImageSize = fitWeightOffset + realSize * FitArray::size();

// Image offset of a grid cell, row and column counted from 1.
std::size_t noLoadCellOffset(int row, int column);
std::size_t shortCircuitCellOffset(int row, int column);

struct DataImage {
    std::array<std::uint8_t, dataImageSize> bytes{};
};

// The image of both sheets and the three fit arrays; nullopt when a value has
// no 6-byte form (out of range or not finite) or a connection text is longer
// than its slot holds.
std::optional<DataImage> packDataImage(const MachineData& data, const ComputedResults& results);

// Decodes the image back into both sheets and, of the results, into fitX,
// fitY and fitWeight only.
void unpackDataImage(const DataImage& image, MachineData& data, ComputedResults& results);
