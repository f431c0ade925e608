// Conversion of a typed text into a real number, for the sheet cells and
// the diagrams' numeric questions.
#pragma once

#include <optional>
#include <string_view>

// The value of text when, after any leading blanks, the whole rest of it is
// one decimal number: an optional sign, digits with an optional decimal point
// and fraction, and an optional exponent ("E" or "e", an optional sign, at
// least one digit). The mantissa needs at least one digit, on either side of
// the point, so ".5" and "5." are numbers and "." is not. The separator is
// always the point, whatever the locale. nullopt for an empty text, a text of
// blanks, trailing blanks, a comma, control characters, letters, "inf",
// "nan", hexadecimal, and for a value whose magnitude a double cannot hold
// (too large, or so small that it would be lost to zero).
std::optional<double> parseReal(std::string_view text);
