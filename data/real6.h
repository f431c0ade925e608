// The 6-byte real of the data file: a biased exponent byte, then a 39-bit
// fraction with an implicit leading 1, least significant byte first, and the
// sign in the top bit of the last byte.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

using Real6Bytes = std::array<std::uint8_t, 6>;

// The bytes of the Real6 value nearest to x (ties to an even fraction).
// Zero of either sign is six zero bytes. Magnitudes below the smallest
// non-zero Real6, 2^-128, become 0 or 2^-128, whichever is nearer (exactly
// halfway, 2^-129, goes to 2^-128). nullopt when x is not finite or its
// magnitude rounds to 2^127 or more.
std::optional<Real6Bytes> encodeReal6(double x);

// The value of a Real6, exactly: its 40-bit significand fits a double.
// An exponent byte of 0 means 0 whatever the other bytes hold.
double decodeReal6(const Real6Bytes& bytes);

// x as it will be after a save and reload: decodeReal6(encodeReal6(x)).
std::optional<double> roundToReal6(double x);
