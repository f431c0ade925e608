// Start-up and the dispatch loop of the program.
#pragma once

#include "screen/lab.h"

inline constexpr int exitNormal = 0;
inline constexpr int exitNoGraphics = 1;
inline constexpr int exitNoMouse = 2;

// Runs the whole program on a fresh lab and returns its exit code.
int runAlternator(Lab& lab);
