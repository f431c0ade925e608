// The one rule that turns a real number into screen text: seven characters,
// five significant digits from 1 up, a fixed point and never an exponent.
#pragma once

#include <string>

// Text of x at width 7, with the decimals chosen by the magnitude of x:
// 4 below 10, 3 below 100, 2 below 1000, 1 below 10000, 0 below 100000.
// The last kept decimal is rounded half away from zero on the exact binary
// value of x; a minus sign is kept even when every digit rounds to zero, and
// a negative value that carries into a new digit gives 8 characters.
// From 100000 up in magnitude the text is " \xF2" "100K" (code page 437
// "greater or equal"), 6 characters. A NaN or an infinity, which no screen
// should ever pass, gives the 7 characters "  ?????".
// The decimal separator is always '.', whatever the locale.
std::string formatReal(double x);

// The value of one unit in the last digit that formatReal shows for x: 10^-4
// below 10 up to 1 from 10000. From 100000 up the text shows no digits, and
// the unit is that of the fifth significant digit, the precision the format
// keeps for every smaller value. NaN for a value that is not finite.
double shownDigitUnit(double x);
