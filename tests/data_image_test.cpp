// The byte image of the sheets and fit arrays: where each value lies, in
// which bytes, and that decoding gives back what was packed.
#include "data/data_image.h"

#include "data/real6.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> bytesAt(const DataImage& image, std::size_t offset, std::size_t count) {
    return {image.bytes.begin() + offset, image.bytes.begin() + offset + count};
}

struct CellOffsetCase {
    int row, column;
    std::size_t offset;
};

TEST(DataImage, CellsLieRowByRowAfterTheTwoTextSlots) {
    // Each cell is a six-byte real, and the tables have six and three columns. No-load cell (2, 5)
    // is 512 + (6 + 4) * 6 = 572; short-circuit cell (11, 3) is 1376 + (30 + 2) * 6 = 1568.
    const CellOffsetCase noLoad[] = {{1, 1, 512}, {1, 5, 536}, {2, 5, 572}, {11, 1, 872}, {24, 6, 1370}};
    for (const CellOffsetCase& c : noLoad) EXPECT_EQ(noLoadCellOffset(c.row, c.column), c.offset) << c.row;
    const CellOffsetCase shortCircuit[] = {{1, 1, 1376}, {1, 3, 1388}, {11, 3, 1568}, {13, 1, 1592}, {17, 3, 1676}};
    for (const CellOffsetCase& c : shortCircuit) {
        EXPECT_EQ(shortCircuitCellOffset(c.row, c.column), c.offset) << c.row;
    }
    // The short-circuit table ends at 1682, and the 504 bytes left are three fit arrays of 28
    // reals.
    EXPECT_EQ(dataImageSize, 2186u);
}

TEST(DataImage, ValuesAndTextsTakeTheirFileForm) {
    MachineData data;
    ComputedResults results;
    data.noLoad.grid.at(ratedPower, NoLoadSheet::valueColumn) = 6000;
    data.shortCircuit.grid.at(ratedLineVoltage, ShortCircuitSheet::valueColumn) = 380;
    data.noLoad.grid.at(24, NoLoadSheet::descendingWeight) = 0.8;
    results.fitX[1] = -1.5;
    data.shortCircuit.statorConnection = "stella";

    const std::optional<DataImage> image = packDataImage(data, results);
    ASSERT_TRUE(image);
    EXPECT_EQ(bytesAt(*image, 536, 6), (std::vector<std::uint8_t>{0x8D, 0x00, 0x00, 0x00, 0x80, 0x3B}));
    // 380 is 2^9 times 190 / 256: the exponent byte is 0x80 + 9, and 190, or 0xBE, loses its
    // leading 1 to the sign bit and becomes 0x3E.
    EXPECT_EQ(bytesAt(*image, 1406, 6), (std::vector<std::uint8_t>{0x89, 0x00, 0x00, 0x00, 0x00, 0x3E}));
    EXPECT_EQ(bytesAt(*image, 1370, 6), (std::vector<std::uint8_t>{0x80, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}));
    // -1.5 is 2 times -0.75; here the sign sets the top bit again, so the last byte stays 0xC0.
    EXPECT_EQ(bytesAt(*image, 1682, 6), (std::vector<std::uint8_t>{0x81, 0x00, 0x00, 0x00, 0x00, 0xC0}));
    EXPECT_EQ(bytesAt(*image, 530, 6), std::vector<std::uint8_t>(6, 0)) << "zero is six zero bytes";

    EXPECT_EQ(bytesAt(*image, 256, 8), (std::vector<std::uint8_t>{6, 's', 't', 'e', 'l', 'l', 'a', 0}));
    EXPECT_EQ(bytesAt(*image, 0, 256), std::vector<std::uint8_t>(256, 0)) << "empty text";
}

TEST(DataImage, UnpackGivesBackTheSheetsAndFitArraysAndNothingElse) {
    MachineData data;
    loadSampleData(data);
    // The longest text, made of a byte above 0x7F, shows that length and characters survive even
    // where char is signed.
    data.noLoad.statorConnection = std::string(maxConnectionLength, '\x85');
    data.shortCircuit.statorConnection = "triangolo";
    data.noLoad.grid.at(10, 3) = *roundToReal6(1e-30);  // a cell no screen uses, as a file may fill it
    ComputedResults results;
    for (int k = 1; k <= FitArray::size(); ++k) {
        // Each array gets its own pattern of exactly storable values, so an exchange of arrays or
        // a shift by one index would fail the comparisons below.
        results.fitX[k] = k;
        results.fitY[k] = 100.0 + k;
        results.fitWeight[k] = 0.5 * k;
    }
    const std::optional<DataImage> image = packDataImage(data, results);
    ASSERT_TRUE(image);

    MachineData unpacked;
    ComputedResults unpackedResults;
    // The image has no place for these three results. They are set beforehand so that an unpack
    // which reset the whole object would be caught.
    unpackedResults.noLoadDone = true;
    unpackedResults.emfAtRatedExcitation = 230;
    unpackedResults.magnetizationCoefficients[2] = 7;
    unpackDataImage(*image, unpacked, unpackedResults);

    EXPECT_EQ(unpacked.noLoad.statorConnection, data.noLoad.statorConnection);
    EXPECT_EQ(unpacked.shortCircuit.statorConnection, data.shortCircuit.statorConnection);
    EXPECT_EQ(unpacked.noLoad.grid.cells, data.noLoad.grid.cells);
    EXPECT_EQ(unpacked.shortCircuit.grid.cells, data.shortCircuit.grid.cells);
    EXPECT_EQ(unpackedResults.fitX, results.fitX);
    EXPECT_EQ(unpackedResults.fitY, results.fitY);
    EXPECT_EQ(unpackedResults.fitWeight, results.fitWeight);
    EXPECT_TRUE(unpackedResults.noLoadDone);
    EXPECT_EQ(unpackedResults.emfAtRatedExcitation, 230);
    EXPECT_EQ(unpackedResults.magnetizationCoefficients[2], 7);
}

TEST(DataImage, DataWithoutAFileFormIsNotPacked) {
    const double inf = std::numeric_limits<double>::infinity();
    // The first two pass the largest six-byte real, about 1.7e38, on either side of zero; infinity
    // and NaN have no pattern in that form at all.
    const double unrepresentable[] = {1e39, -1e39, inf, std::nan("")};
    for (const double value : unrepresentable) {
        MachineData data;
        data.shortCircuit.grid.at(17, ShortCircuitSheet::weight) = value;
        EXPECT_FALSE(packDataImage(data, {})) << value;
        ComputedResults results;
        // Index 28 is the last of its array, so the check has to cover the fit arrays to their
        // end, not just the sheets.
        results.fitWeight[28] = value;
        EXPECT_FALSE(packDataImage({}, results)) << value;
    }
    MachineData longText;
    longText.noLoad.statorConnection = std::string(maxConnectionLength + 1, 'x');
    EXPECT_FALSE(packDataImage(longText, {}));
}

}  // namespace
