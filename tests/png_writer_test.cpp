// The pictures of the frame: indexed colour with the screen's palette, at the
// frame's size and enlarged by two with every pixel a 2 x 2 square.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/palette.h"
#include "platform/png_writer.h"
#include "support/png_reader.h"

namespace {

Graphics::Pixels patternedFrame() {
    Graphics::Pixels frame{};
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>((i * 7 + i / 640) % 16);
    return frame;
}

TEST(PngWriter, KeepsEveryPaletteIndexAtBothScales) {
    const Graphics::Pixels frame = patternedFrame();
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const auto png = encodeFramePng(frame.data(), {.scale = scale});
        ASSERT_TRUE(png);
        const auto picture = readIndexedPng(*png);
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->width, Graphics::width * scale);
        ASSERT_EQ(picture->height, Graphics::height * scale);
        EXPECT_EQ(picture->palette.size(), 3 * paletteRgb.size());
        EXPECT_EQ(static_cast<std::uint8_t>(picture->palette[3 * lightRed]), paletteRgb[lightRed].r);
        bool same = true;
        for (int y = 0; y < picture->height && same; ++y) {
            for (int x = 0; x < picture->width && same; ++x) {
                const auto frameIndex = static_cast<std::size_t>((y / scale) * Graphics::width + x / scale);
                same = picture->at(x, y) == frame[frameIndex];
            }
        }
        EXPECT_TRUE(same);
    }
}

TEST(PngWriter, TheFastestLevelGivesTheSamePixels) {
    const Graphics::Pixels frame = patternedFrame();
    const auto fast = encodeFramePng(frame.data(), {.compressionLevel = 1});
    const auto small = encodeFramePng(frame.data(), {.compressionLevel = 9});
    ASSERT_TRUE(fast && small);
    EXPECT_EQ(readIndexedPng(*fast)->indices, readIndexedPng(*small)->indices);
}

}  // namespace
