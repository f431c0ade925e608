// The sheet editor: a framed cursor walked over the cells with the arrow keys,
// and the entry of a new value for the cell under it, on the sheet of the
// kind given.
#pragma once

#include "screen/lab.h"
#include "sheets/sheet_layout.h"

#include <cstdint>

// The whole editing of one sheet: draws the help strip, the nameplate form
// and the measurement table, and runs the cursor loop until ESC.
void editSheet(Lab& lab, SheetKind kind);

// The cursor loop. Precondition: the sheet is drawn and the sheet area is
// the viewport. Returns on ESC with the cursor frame still drawn.
//
// The direction codes 72, 80, 75 and 77 are recognised by value alone, so the
// letters H, P, K and M move the cursor as well. In the nameplate rows the
// cursor always sits in the value column. A move off the grid beeps and leaves
// the cursor where it was.
void navigateSheet(Lab& lab, SheetKind kind);

// One entry for `cell`, starting with `firstKey`. A first key outside the
// printable codes 33..125 starts nothing. The entry collects up to 30 key
// codes, echoed in the message strip, and ends on Enter or a direction code
// (which is consumed and, being a direction, also drops the character before
// it: an arrow's 0 prefix), or on the key after the 30th character, which is
// discarded.
//
// The connection row takes the text as typed. Any other cell takes a
// non-negative decimal number: optional sign, digits with an optional point,
// optional exponent with E or e; a leading point (".5") or a trailing one
// ("5.") is accepted as long as the mantissa has a digit. The whole text must
// be the number: a comma, a blank or any control character makes the entry
// invalid. The value is stored as the nearest 6-byte real; an entry that is
// invalid, negative or out of the 6-byte range beeps and changes nothing.
void editCell(Lab& lab, SheetKind kind, std::uint8_t firstKey, SheetCell cell);
