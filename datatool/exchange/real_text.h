// The shortest decimal text of a stored sheet value: the fewest significant
// digits that, read back and rounded to the data file's 6-byte real, give the
// same value again (9.116, not 9.11599999999999).
#pragma once

#include <string>

enum class DecimalMark { Point, Comma };

// Plain positional notation for magnitudes from 1e-6 to below 1e21, an
// exponent ("e-7", "e21") beyond. `value` is expected to be a 6-byte real
// already (a loaded or computed value is first rounded to one); a value with
// no 6-byte form gets the shortest text that reads back as the same double.
// Not finite: the empty text.
std::string shortestRealText(double value, DecimalMark mark = DecimalMark::Point);

// The shortest text that reads back as exactly the same double: computed
// results in full precision. Not finite: the empty text.
std::string shortestDoubleText(double value, DecimalMark mark = DecimalMark::Point);

// At most `significant` significant digits, trailing zeros dropped, in the
// same notation: answers typed into a question. Not finite: the empty text.
std::string significantText(double value, int significant);
