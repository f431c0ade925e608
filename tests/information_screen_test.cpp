// The information screen: every line at its place and colour, and a redraw
// that touches nothing outside the work area.
#include "app/information_screen.h"

#include "support/harness.h"

#include <gtest/gtest.h>

namespace {

TEST(InformationScreen, HeaderTitleAndNotesStandWhereTheyBelong) {
    Harness run("");
    run.runScreen(showInformation);
    const auto header = run.textsEqual("ITIS \"VESCARDI\", BORGOLUCE");
    ASSERT_EQ(header.size(), 1U);
    // Text is centred on x = 235, the middle of the 470 pixels of the work area. 26 characters of
    // 8 pixels take 208, so the line starts half of that to the left, at 131.
    EXPECT_EQ(header[0].x, 235 - 26 * 4);
    EXPECT_EQ(header[0].y, 10);
    EXPECT_EQ(header[0].colour, 0);
    const auto title = run.textsEqual("Modello di Behn-Eschemburg");
    ASSERT_EQ(title.size(), 1U);
    EXPECT_EQ(title[0].size, 2);
    EXPECT_EQ(title[0].colour, 1);
    // At size 2 a character is 16 pixels wide, so half the title is 26 * 8 = 208 and it starts at
    // 27.
    EXPECT_EQ(title[0].x, 235 - 26 * 8);
    EXPECT_EQ(title[0].y, 95);

    const auto& texts = run.host.texts();
    ASSERT_EQ(texts.size(), 5U + 24U);
    for (std::size_t n = 0; n < 24; ++n) {
        const DrawnText& note = texts[5 + n];
        EXPECT_EQ(note.x, 2);
        EXPECT_EQ(note.y, 120 + 15 * static_cast<int>(n));
        // From x = 2, a note of 58 characters ends exactly at 465; one more would fail.
        EXPECT_LE(note.x + 8 * static_cast<int>(note.text.size()) - 1, 465);
    }
    // Lines are drawn as stored, trailing blanks included.
    EXPECT_EQ(texts[5 + 5].text.size(), 57U);
    EXPECT_EQ(run.textsEqual("  velocità nominale e costante.").size(), 1U);

    const TextSettings settings = run.io.graphics().textSettings();
    EXPECT_EQ(settings, TextSettings{});
    EXPECT_EQ(run.io.graphics().colour(), 0);
    EXPECT_EQ(run.io.graphics().viewport(), (PixelRect{0, 0, 469, 479}));
}

TEST(InformationScreen, ChoiceEightRedrawsOnlyTheWorkAreaAndKeepsTheFlags) {
    Harness before("");
    EXPECT_EQ(before.runProgram(), 3);
    // Button 8 has its centre at y = 40 + 35 * 7 + 15 = 300.
    Harness after("click 555 300\n");
    EXPECT_EQ(after.runProgram(), 3);
    // One drawing comes from the start, the other from the click.
    EXPECT_EQ(after.textsEqual("  alla corrispondente misura.").size(), 2U);
    // Equal pixels also require the clicked button to be back in its normal look.
    EXPECT_EQ(before.io.graphics().pixels(), after.io.graphics().pixels());
    EXPECT_FALSE(after.lab.results.noLoadDone);
}

}  // namespace
