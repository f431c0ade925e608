// The page's working copy of the sheets: taken from a lab and put back as a
// load of a data file puts them, only while the menu waits, and never from
// bytes the editor could not have made.
#include "main/browser_sheets.h"

#include "data/data_image.h"
#include "datatool/exchange/sheet_fields.h"
#include "support/harness.h"

#include <gtest/gtest.h>

namespace {

// A lab whose sheets differ from the sample's in a cell and a text.
SheetBytes editedSheets() {
    Harness edited("");
    edited.lab.data.noLoad.grid.at(11, 3) = 2;
    edited.lab.data.shortCircuit.statorConnection = "triangolo";
    return sheetBytes(edited.lab);
}

TEST(WorkingSheets, TheSheetsComeBackAsALoadBringsThemFlagsAndResultsUntouched) {
    const SheetBytes sheets = editedSheets();
    ASSERT_EQ(sheets.size(), fitXOffset);

    Harness run("");
    run.lab.results.noLoadDone = true;
    run.lab.results.fitX[1] = 0.5;
    const ComputedResults before = run.lab.results;
    run.io.showPointer();
    ASSERT_EQ(restoreSheets(run.lab, sheets), RestoreOutcome::Restored);
    EXPECT_EQ(run.lab.data.noLoad.grid.at(11, 3), 2);
    EXPECT_EQ(run.lab.data.shortCircuit.statorConnection, "triangolo");
    EXPECT_EQ(sheetBytes(run.lab), sheets);
    EXPECT_TRUE(run.lab.results.noLoadDone);
    EXPECT_EQ(run.lab.results.fitX[1], before.fitX[1]);
}

TEST(WorkingSheets, NotWhileAScreenShowsTheSheetsNorFromBytesTheEditorCouldNotMake) {
    const SheetBytes sheets = editedSheets();
    SheetBytes longText = sheets;
    longText[shortCircuitConnectionOffset] = static_cast<std::uint8_t>(editableConnectionLength + 1);
    SheetBytes cut(sheets.begin(), sheets.end() - 1);
    const struct {
        const char* what;
        SheetBytes bytes;
        bool menuWaits;
        RestoreOutcome outcome;
    } cases[] = {
        {"a screen open", sheets, false, RestoreOutcome::NotNow},
        {"a text longer than the editor takes", longText, true, RestoreOutcome::Unreadable},
        {"a byte short", cut, true, RestoreOutcome::Unreadable},
        {"nothing", {}, true, RestoreOutcome::Unreadable},
    };
    for (const auto& c : cases) {
        Harness run("");
        if (c.menuWaits) run.io.showPointer();
        const SheetBytes sample = sheetBytes(run.lab);
        EXPECT_EQ(restoreSheets(run.lab, c.bytes), c.outcome) << c.what;
        EXPECT_EQ(sheetBytes(run.lab), sample) << c.what;
    }
}

}  // namespace
