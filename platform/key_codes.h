// The bytes the keyboard gives that the screens act on. An extended key
// arrives as extendedKeyPrefix followed by its scan code; the screens compare
// the scan codes by value alone, so the letters with the same codes ("H",
// "P", "K", "M") act like the arrows.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t extendedKeyPrefix = 0;
inline constexpr std::uint8_t enterKey = 13;
inline constexpr std::uint8_t escKey = 27;
inline constexpr std::uint8_t upScanCode = 72;     // also "H"
inline constexpr std::uint8_t leftScanCode = 75;   // also "K"
inline constexpr std::uint8_t rightScanCode = 77;  // also "M"
inline constexpr std::uint8_t downScanCode = 80;   // also "P"
