// The screen each menu choice runs.
#pragma once

#include "screen/lab.h"

// Runs the screen of menu choice 1..10 and returns when the user leaves it.
void runScreen(Lab& lab, int choice);
