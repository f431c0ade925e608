// The sheet editor driven by key sequences on the real test screens: where
// the cursor ends, what the cell holds and shows, and how often it beeps.
#include "data/format_real.h"
#include "data/real6.h"
#include "sheets/no_load_test.h"
#include "sheets/short_circuit_test.h"
#include "support/sheet_probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A key sequence and the state it must leave. Each case sets either value or text: the test looks
// at value first and reads text without asking when value is empty.
struct EditorCase {
    const char* name;
    SheetKind kind;
    std::string script;               // keys after the screen has opened
    SheetCell cell;                   // the cell whose content is checked
    std::optional<double> value;      // the number it holds, or
    std::optional<std::string> text;  // the connection text it holds (UTF-8)
    // The one cell that must be framed at the end, which may differ from the cell whose content is
    // checked.
    SheetCell cursor;
    int beeps;
};

// Thirty characters fill an entry. Down after thirty ones stores them all and also moves, from
// (11,1) to (12,1), whereas Down after a short entry such as 12 only ends it.
std::string ones(int count) { return std::string(static_cast<std::size_t>(count), '1'); }
// Cells hold numbers rounded to the six-byte real, so 8.536 must be rounded the same way before an
// exact comparison. Values such as 12 or 0.5 need no rounding. The argument must lie in that
// format's range, since the optional is read unchecked; 1e39 lies beyond it.
double real6(double x) { return *roundToReal6(x); }
// Joins copies of a script line. The cursor starts on row 11, so eleven times Up makes ten moves
// to row 1 and then one beep; fourteen times Down makes thirteen moves to row 24 and then one
// beep.
std::string repeated(const std::string& line, int count) {
    std::string script;
    for (int i = 0; i < count; ++i) script += line;
    return script;
}

// Sample values: no-load (11,1) = 0, (11,2) = 8.536, (12,1) = 0.27.
// clang-format off
const std::vector<EditorCase> editorCases{
    {"EnterStoresTheNumber", SheetKind::NoLoad, "type 12\nkey Enter\n", {11, 1}, 12, {}, {11, 1}, 0},
    {"ArrowEndsTheEntryWithoutMoving", SheetKind::NoLoad, "type 12\nkey Down\n", {11, 1}, 12, {}, {11, 1}, 0},
    {"SecondArrowMoves", SheetKind::NoLoad, "type 12\nkey Down\nkey Down\n", {11, 1}, 12, {}, {12, 1}, 0},
    {"LetterHEndsTheEntryAndDropsTheLastDigit", SheetKind::NoLoad, "type 12H\n", {11, 1}, 1, {}, {11, 1}, 0},
    {"NegativeIsRefused", SheetKind::NoLoad, "key Right\ntype -5\nkey Enter\n", {11, 2}, real6(8.536), {},
     {11, 2}, 1},
    {"CommaIsRefused", SheetKind::NoLoad, "key Right\ntype 5,5\nkey Enter\n", {11, 2}, real6(8.536), {},
     {11, 2}, 1},
    {"BlankInsideIsRefused", SheetKind::NoLoad, "key Right\ntype 5 5\nkey Enter\n", {11, 2}, real6(8.536),
     {}, {11, 2}, 1},
    {"BackspaceInsideIsRefused", SheetKind::NoLoad, "key Right\ntype 5\nkey Backspace\nkey Enter\n",
     {11, 2}, real6(8.536), {}, {11, 2}, 1},
    {"ZeroIsAccepted", SheetKind::NoLoad, "key Right\ntype 0\nkey Enter\n", {11, 2}, 0, {}, {11, 2}, 0},
    {"MinusZeroIsPlainZero", SheetKind::NoLoad, "key Right\ntype -0\nkey Enter\n", {11, 2}, 0, {}, {11, 2},
     0},
    {"LeadingPoint", SheetKind::NoLoad, "type .5\nkey Enter\n", {11, 1}, 0.5, {}, {11, 1}, 0},
    {"TrailingPoint", SheetKind::NoLoad, "type 5.\nkey Enter\n", {11, 1}, 5, {}, {11, 1}, 0},
    {"ExponentEitherCase", SheetKind::NoLoad, "type 2.5e1\nkey Enter\nkey Down\ntype 1E-1\nkey Enter\n",
     {12, 1}, real6(0.1), {}, {12, 1}, 0},
    {"BeyondTheSixByteRangeIsRefused", SheetKind::NoLoad, "type 1e39\nkey Enter\n", {11, 1}, 0, {},
     {11, 1}, 1},
    {"FirstKeyOutsidePrintableStartsNothing", SheetKind::NoLoad, "type  ~\nkey #200\nkey Backspace\n",
     {11, 1}, 0, {}, {11, 1}, 0},
    {"ThirtyCharactersThenArrowMoves", SheetKind::NoLoad, "type " + ones(30) + "\nkey Down\n", {11, 1},
     real6(std::stod(ones(30))), {}, {12, 1}, 0},
    {"ThirtyCharactersThenLetterDropsTheLast", SheetKind::NoLoad, "type " + ones(30) + "H\n", {11, 1},
     real6(std::stod(ones(29))), {}, {11, 1}, 0},
    {"ThirtyCharactersThenEnterIsLost", SheetKind::NoLoad, "type " + ones(30) + "\nkey Enter\nkey Down\n",
     {11, 1}, real6(std::stod(ones(30))), {}, {12, 1}, 0},
    {"NameplateKeepsTheValueColumn", SheetKind::NoLoad,
     "key Right\nkey Up\nkey Up\nkey Left\nkey Right\nkey Down\nkey Down\n", {11, 5}, real6(271.1),
     {}, {11, 5}, 0},
    {"UpOnRowOneBeeps", SheetKind::NoLoad, repeated("key Up\n", 11), {1, 5},
     6000, {}, {1, 5}, 1},
    {"DownOnTheLastRowBeeps", SheetKind::NoLoad, repeated("key Down\n", 14), {24, 1}, real6(8.7), {},
     {24, 1}, 1},
    {"LeftOnColumnOneBeeps", SheetKind::NoLoad, "key Left\n", {11, 1}, 0, {}, {11, 1}, 1},
    // The letters H, P, K, M move like the arrows.
    {"RightOnTheLastColumnBeeps", SheetKind::NoLoad, "type MMMMMM\n", {11, 6}, 1, {}, {11, 6}, 1},
    {"ShortCircuitNameplateRightBeeps", SheetKind::ShortCircuit, "key Up\nkey Right\n", {12, 3}, 20, {},
     {12, 3}, 1},
    {"ShortCircuitDownFromTheNameplateEntersTheValueColumn", SheetKind::ShortCircuit,
     "key Up\nkey Down\n", {13, 3}, 1, {}, {13, 3}, 0},
    {"ConnectionTakesTheText", SheetKind::NoLoad, "key Up\ntype st\nkey Enter\n", {10, 5}, {}, "st",
     {10, 5}, 0},
    {"ConnectionTakesDigitsAndLosesOnlyTheArrowPrefix", SheetKind::NoLoad, "key Up\ntype 42\nkey Down\n",
     {10, 5}, {}, "42", {10, 5}, 0},
    {"ConnectionKeepsABackspace", SheetKind::ShortCircuit, "key Up\nkey Up\nkey Up\ntype s\nkey Backspace\n"
     "type t\nkey Enter\n", {10, 3}, {}, "s\u25D8t", {10, 3}, 0},
};
// clang-format on

void PrintTo(const EditorCase& c, std::ostream* os) { *os << c.name; }

// Each case gets a fresh Harness in the test body, so no edit of the sheet carries over to the
// next.
class SheetEditor : public testing::TestWithParam<EditorCase> {};

TEST_P(SheetEditor, KeySequence) {
    const EditorCase& c = GetParam();
    // The scripts hold no Esc, so the editor is still open at the end and its frame can be
    // examined on the screen.
    Harness run(c.script);
    // The screen waits for the next key when the script runs out.
    EXPECT_FALSE(run.runScreen(c.kind == SheetKind::NoLoad ? runNoLoadTest : runShortCircuitTest));

    // The place where the cell's text is drawn, used to compare what is shown with what is stored.
    const CellAnchor at = cellAnchor(c.kind, c.cell);
    if (c.value) {
        const double stored = sheetValue(run.lab.data, c.kind, c.cell);
        // Compared exactly: a refused entry such as -5 must leave the old 8.536 unchanged to the
        // last bit.
        EXPECT_EQ(stored, *c.value);
        // The comparison above takes -0 for 0, so the sign needs a check of its own; it is what
        // the entry -0 tests.
        EXPECT_FALSE(std::signbit(stored));
        // The last text drawn there counts, since the cell is redrawn while keys are typed. After
        // a refused entry this shows that the old number is back on the screen.
        EXPECT_EQ(lastTextAt(run, at.x, at.y), cp437ToUtf8(formatReal(*c.value)));
    } else {
        // The connection is kept in code page 437, where a typed backspace is an ordinary
        // character: s, backspace, t reads back as s, the sign U+25D8 and t.
        EXPECT_EQ(cp437ToUtf8(sheetConnection(run.lab.data, c.kind)), *c.text);
        EXPECT_EQ(lastTextAt(run, at.x, at.y), *c.text);
    }
    // The list must hold exactly one cell, so a frame left behind on a cell the cursor has moved
    // away from fails the test too.
    EXPECT_EQ(framedCells(run, c.kind), std::vector<SheetCell>{c.cursor});
    // Counts both refused entries and moves past the edge of the sheet; the cases expect one tone
    // for each.
    EXPECT_EQ(errorTones(run), c.beeps);
}

// The case names serve as test names, so a single key sequence can be run through a filter.
INSTANTIATE_TEST_SUITE_P(Cases, SheetEditor, testing::ValuesIn(editorCases),
                         [](const testing::TestParamInfo<EditorCase>& p) { return p.param.name; });

}  // namespace
