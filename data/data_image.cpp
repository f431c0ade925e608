// Packing the sheets and the fit arrays into their byte image and back.
#include "data/data_image.h"

#include "data/real6.h"

#include <algorithm>
#include <string>

// Pins the layout that saved files depend on: two 256-byte text slots give 512, then 24 x 6 reals
// of 6 bytes add 864 to reach 1376. A resized grid or fit array that moves one of these offsets
// stops the build here.
static_assert(noLoadGridOffset == 512 && shortCircuitGridOffset == 1376 && fitXOffset == 1682 && fitYOffset == 1850 &&
              fitWeightOffset == 2018);

namespace {

template <typename Grid>
std::size_t cellOffset(std::size_t gridOffset, int row, int column) {
    // Row and column count from 1, and the grid type supplies the row stride. No-load cell (2, 1)
    // lies at 512 + 6 * (6 * 1 + 0) = 548.
    return gridOffset + realSize * (Grid::columns * (row - 1) + (column - 1));
}

// Writes the images of values into the image; false when one has no 6-byte form.
class Packer {
public:
    explicit Packer(DataImage& image) : image_(image) {}

    bool real(std::size_t offset, double value) {
        // Encoding comes before the copy, so a value without a 6-byte form leaves its bytes in the
        // image untouched.
        const std::optional<Real6Bytes> encoded = encodeReal6(value);
        if (!encoded) return false;
        std::copy(encoded->begin(), encoded->end(), image_.bytes.begin() + offset);
        return true;
    }

    bool text(std::size_t offset, const std::string& text) {
        // 255 is also the largest count the length byte can hold; a longer text would store a
        // wrong length and run into whatever follows its slot.
        if (text.size() > maxConnectionLength) return false;
        image_.bytes[offset] = static_cast<std::uint8_t>(text.size());
        std::copy(text.begin(), text.end(), image_.bytes.begin() + offset + 1);
        return true;
    }

    template <typename Grid>
    bool grid(std::size_t gridOffset, const Grid& grid) {
        for (int row = 1; row <= Grid::rows; ++row) {
            for (int column = 1; column <= Grid::columns; ++column) {
                if (!real(cellOffset<Grid>(gridOffset, row, column), grid.at(row, column))) return false;
            }
        }
        return true;
    }

    bool array(std::size_t arrayOffset, const FitArray& values) {
        for (int index = 1; index <= FitArray::size(); ++index) {
            // Index 28 of fitX starts at 1682 + 6 * 27 = 1844 and ends just before 1850, where
            // fitY begins.
            if (!real(arrayOffset + realSize * (index - 1), values[index])) return false;
        }
        return true;
    }

private:
    DataImage& image_;
};

double realAt(const DataImage& image, std::size_t offset) {
    Real6Bytes bytes;
    std::copy_n(image.bytes.begin() + offset, realSize, bytes.begin());
    return decodeReal6(bytes);
}

std::string textAt(const DataImage& image, std::size_t offset) {
    const auto first = image.bytes.begin() + offset + 1;
    // The length byte is at most 255, so even a damaged one keeps the read inside the 256-byte
    // slot.
    return std::string(first, first + image.bytes[offset]);
}

template <typename Grid>
void unpackGrid(const DataImage& image, std::size_t gridOffset, Grid& grid) {
    for (int row = 1; row <= Grid::rows; ++row) {
        for (int column = 1; column <= Grid::columns; ++column) {
            grid.at(row, column) = realAt(image, cellOffset<Grid>(gridOffset, row, column));
        }
    }
}

void unpackArray(const DataImage& image, std::size_t arrayOffset, FitArray& values) {
    for (int index = 1; index <= FitArray::size(); ++index) {
        values[index] = realAt(image, arrayOffset + realSize * (index - 1));
    }
}

}  // namespace

std::size_t noLoadCellOffset(int row, int column) {
    return cellOffset<decltype(NoLoadSheet::grid)>(noLoadGridOffset, row, column);
}

std::size_t shortCircuitCellOffset(int row, int column) {
    return cellOffset<decltype(ShortCircuitSheet::grid)>(shortCircuitGridOffset, row, column);
}

std::optional<DataImage> packDataImage(const MachineData& data, const ComputedResults& results) {
    // Starts all zero, so the slot bytes behind a short connection text are the same on every
    // save.
    DataImage image;
    Packer pack(image);
    // The chain stops at the first item that fails, leaving the image partly filled; it is then
    // discarded, and the caller gets nullopt.
    const bool packed = pack.text(noLoadConnectionOffset, data.noLoad.statorConnection) &&
                        pack.text(shortCircuitConnectionOffset, data.shortCircuit.statorConnection) &&
                        pack.grid(noLoadGridOffset, data.noLoad.grid) &&
                        pack.grid(shortCircuitGridOffset, data.shortCircuit.grid) &&
                        pack.array(fitXOffset, results.fitX) && pack.array(fitYOffset, results.fitY) &&
                        pack.array(fitWeightOffset, results.fitWeight);
    if (!packed) return std::nullopt;
    return image;
}

void unpackDataImage(const DataImage& image, MachineData& data, ComputedResults& results) {
    // Every cell and text is overwritten from the image. After an incomplete read, items that no
    // record reached therefore take whatever the image held beforehand.
    data.noLoad.statorConnection = textAt(image, noLoadConnectionOffset);
    data.shortCircuit.statorConnection = textAt(image, shortCircuitConnectionOffset);
    unpackGrid(image, noLoadGridOffset, data.noLoad.grid);
    unpackGrid(image, shortCircuitGridOffset, data.shortCircuit.grid);
    unpackArray(image, fitXOffset, results.fitX);
    unpackArray(image, fitYOffset, results.fitY);
    unpackArray(image, fitWeightOffset, results.fitWeight);
}
