// Random input sessions for the whole program, as script text for the
// headless host: clicks anywhere and on the menu buttons, every key
// (extended ones and raw bytes included), typed numbers and words, storms of
// ESC, waits, and saves and loads under random names.
#pragma once

#include <cstdint>
#include <string>

// The same seed gives the same script.
std::string monkeyScript(std::uint64_t seed);
